// The camp's wardrobe on its own: the look world (hub, character, inventory,
// family, the shipped catalogue), an interface tagged "GUI" that notes the
// messages it is shown and the money updates, the wardrobe window built into
// its shop window, and the steered cat with its wardrobe, all started.
#pragma once

#include <string>
#include <vector>

#include "../../player/Look_Fixture.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "camp/shops/Wardrobe_Window.h"
#include "core/Item_Stats.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "player/Player_Inventory_SP.h"

namespace wh::testing_support {

struct Message_Window : Component {
  std::vector<std::string> Shown;
  int Money_Updates = 0;
  void Awake() override {
    Register_Message("Show_Message_Panel", [this](const Message_Arg& a) { Shown.push_back(Arg_String(a)); });
    Register_Message_Void("Update_Player_Money", [this] { ++Money_Updates; });
  }
};

struct Wardrobe_World : Look_World {
  Scene_Object& Gui = engine.Create_Object("GUI");
  Message_Window& Messages = Gui.Add_Component<Message_Window>();
  Scene_Object& Main = Panel("Main_Interface", true);
  Scene_Object& Window = Panel("Wardrobe_Shop", false);
  Camp_Offline_Shop& Shop = Build_Camp_Wardrobe(engine, Gui, Window, Object_Ref(Main));
  Scene_Object& Live_Cat = Make_Cat();

  Wardrobe_World() {
    Gui.Set_Tag(std::string(GUI_Tag));
    Live_Cat.Set_Tag(std::string(Local_Player_Tag));
    Live_Cat.Add_Component<Player_Inventory_SP>();
    Character.Level = 1;
    Frames(Settle_Frames);  // the shop finds its points, the cat its own
  }
  static constexpr int Settle_Frames = 6;
  // Long enough for every dressing routine (one category a frame).
  static constexpr int Dress_Frames = 12;

  Scene_Object& Panel(const std::string& name, bool shown) {
    Scene_Object& o = engine.Create_Object(name, &Gui);
    o.Add_Component<UI_Panel>();
    o.Set_Active(shown);
    return o;
  }

  // The level, the wallet and what is owned, for the wearer that is steered.
  void Steer(int member) { Family.Controlled_Character = member; }
  void Give(int currency, int amount) { Inventory.Currencies[static_cast<std::size_t>(currency)] = amount; }

  std::string Level_Line() const { return Text_Of(Shop.Widgets.Level_Line); }
  bool Level_Line_Red() const {
    const UI_Text* t = Shop.Widgets.Level_Line->Get_Component<UI_Text>();
    return t->Colour.r > t->Colour.g;
  }
  std::string Action() const { return Text_Of(Shop.Widgets.Action_Label); }
  std::string Icon() const { return Shop.Widgets.Action_Icon->Get_Component<UI_Image>()->Sprite_Path(); }
  std::string Label(Wardrobe_Slot slot, int index) const {
    UI_Text* t = Shop.Item_Label(slot, index);
    return t ? t->Text : "(no label)";
  }
  std::string Last_Message() const { return Messages.Shown.empty() ? "" : Messages.Shown.back(); }

  const Item_Stats& Stats(Wardrobe_Slot slot) const {
    return *Shop.Preview_Object(slot)->Get_Component<Item_Stats>();
  }
  // A price record of the test's own for one item.
  void Price(Wardrobe_Slot slot, int index, int currency, int price, int level) {
    const std::string path = Wardrobe_Preview_Path(slot, index);
    engine.Get_Resources().Register_Template(path, [=](Engine& e) -> Scene_Object& {
                                               Scene_Object& o = e.Create_Object(path.substr(path.rfind('/') + 1));
                                               o.Add_Component<Item_Stats>(currency, price, level);
                                               return o;
                                             });
  }

  // The names of the items on a point of the preview cat ("" the cat itself).
  std::vector<std::string> Preview_Items(std::string_view point) {
    return Items_At(*Shop.Preview_Cat.Get(), point);
  }

 private:
  static std::string Text_Of(const Object_Ref& o) {
    const UI_Text* t = o ? o->Get_Component<UI_Text>() : nullptr;
    return t ? t->Text : "(no text)";
  }
};

}  // namespace wh::testing_support
