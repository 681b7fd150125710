#include "camp/shops/Wardrobe_Window.h"

#include <string>

#include "camp/shops/Camp_Offline_Shop.h"
#include "camp/shops/Shop_Preview_Cat.h"
#include "engine/Engine.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

Scene_Object& Panel(Engine& e, const std::string& name, Scene_Object& parent) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Panel>();
  return o;
}

UI_Text& Label(Engine& e, const std::string& name, Scene_Object& parent, const std::string& text = {}) {
  return e.Create_Object(name, &parent).Add_Component<UI_Text>(text);
}

// A category's section: a button for each item (its place in the grid is the
// layout's, by index), each
// with its number and its label (the item-label list entry of its index).
void Build_Section(Engine& e, Scene_Object& window, Camp_Offline_Shop& shop, const Wardrobe_Category& c) {
  Scene_Object& section = Panel(e, std::string(c.Section), window);
  section.Set_Active(false);
  shop.Widgets.Sections[static_cast<std::size_t>(c.Slot)] = Object_Ref(section);
  Scene_Object& items = Panel(e, "Items", section);
  auto& labels = shop.Widgets.Item_Labels[static_cast<std::size_t>(c.Slot)];
  labels.assign(static_cast<std::size_t>(Wardrobe_Item_Count(c.Slot)), Object_Ref{});
  for (int index = 1; index < Wardrobe_Item_Count(c.Slot); ++index) {
    // Only the items the catalogue has are offered.
    if (!e.Get_Resources().Has(Wardrobe_Preview_Path(c.Slot, index))) continue;
    Scene_Object& button = e.Create_Object("Button_Item_" + std::to_string(index), &items);
    button.Add_Component<UI_Button>(std::string(c.Chooser), index, Object_Ref(shop.Object()));
    Label(e, "Text", button, std::to_string(index));
    labels[static_cast<std::size_t>(index)] = Object_Ref(Label(e, "Text_Label", button).Object());
  }
}

}  // namespace

Camp_Offline_Shop& Build_Camp_Wardrobe(Engine& engine, Scene_Object& gui, Scene_Object& window,
                                       const Object_Ref& main_interface) {
  Scene_Object& shop_object = engine.Create_Object("Camp_Offline_Shop");
  Camp_Offline_Shop& shop = shop_object.Add_Component<Camp_Offline_Shop>();
  shop.Camp_GUI = Object_Ref(gui);
  shop.Preview_Cat = Object_Ref(Build_Preview_Cat(engine));
  shop.Widgets.Window = Object_Ref(window);
  shop.Widgets.Main_Interface = main_interface;

  // The camp's shell of the window may bring its title and way back.
  Scene_Object* title = window.Find_Child("Text_Title");
  if (!title) title = &Label(engine, "Text_Title", window).Object();
  shop.Widgets.Title = Object_Ref(title);
  Panel(engine, "Preview_Area", window);
  for (const Wardrobe_Category& c : Wardrobe_Categories()) Build_Section(engine, window, shop, c);
  shop.Widgets.Level_Line = Object_Ref(Label(engine, "Text_Level", window).Object());
  Scene_Object& action = engine.Create_Object("Button_Shop_Action", &window);
  action.Add_Component<UI_Button>("Shop_Item_Buy_Apply", Message_Arg{}, Object_Ref(shop_object));
  // The button's own picture is the price's currency, drawn before its words.
  action.Add_Component<UI_Image>(Camp_Offline_Shop::No_Icon);
  shop.Widgets.Action_Icon = Object_Ref(action);
  shop.Widgets.Action_Label = Object_Ref(Label(engine, "Text", action).Object());
  if (!window.Find_Child("Button_Back")) {
    Scene_Object& back = engine.Create_Object("Button_Back", &window);
    back.Add_Component<UI_Button>("Button_Back", Message_Arg{}, Object_Ref(gui));
  }
  return shop;
}

}  // namespace wh
