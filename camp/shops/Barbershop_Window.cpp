/*
 * Builds the barbershop's widgets under the given window and hands references to them to the shop
 * component, which later shows, hides and relabels them. One table row per section drives the
 * loop: it gives the object names, the range of entries and the message their buttons send.
 * Buttons reach the shop by message name with a section or entry index as argument, so these names
 * must match the ones the shop registers in Awake. The trigger on the camp station is attached
 * last, once the widgets are in place.
 */
#include "camp/shops/Barbershop_Window.h"

#include <array>
#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/Name_Colors.h"
#include "camp/shops/Camp_Offline_Barbershop.h"
#include "camp/shops/Shop_Window_Builder.h"
#include "core/Character_Name_Rules.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Shape_Material.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

using Barbershop = Camp_Offline_Barbershop;

// The list of sections, and each section, below the window.
constexpr const char* Chooser_Name = "Section_Chooser";

struct Section_Info {
  const char* Name;     // "Section_Skin", and its button in the list "Button_Section_Skin"
  const char* Entry;    // "Skin": its entry buttons "Button_Skin_N"
  const char* Chooser;  // the operation its entry buttons ask for
  int First, Last;      // the entries offered
  const char* Swatch;   // the texture whose colour a button shows; none: the palette's or none
};

// Rows stand in the order of the section numbers, because the builder indexes the table with them.
// The name row's range, 0 to -1, is empty: that section holds an input field and no entry buttons.
constexpr std::array<Section_Info, Barbershop::Section_Count> Sections = {{
    {"Section_Name", "", "", 0, -1, nullptr},
    {"Section_Skin", "Skin", "Barbershop_Choose_Skin", 0, Barbershop::Skin_Count - 1, "Skins/Cat_Skin_"},
    {"Section_Eyes", "Eyes", "Barbershop_Choose_Eyes", 0, Barbershop::Eyes_Count - 1, "Eyes/Cat_Eyes_"},
    {"Section_Name_Color", "Name_Color", "Barbershop_Choose_Name_Color", Barbershop::First_Offered_Name_Color,
     Barbershop::Last_Offered_Name_Color, nullptr},
    {"Section_Gender", "Gender", "Barbershop_Choose_Gender", 0, Barbershop::Gender_Count - 1, nullptr},
}};

// Indexed by the gender number, the same index the entry button sends.
constexpr std::array<const char*, Barbershop::Gender_Count> Gender_Icons = {"UI/Gender_Male", "UI/Gender_Female"};

// The name colour's caption comes from the camp labels, the others from the interface texts.
// Gender is the default case, so a new section needs a case of its own or it shows the gender
// caption.
std::string Section_Caption(Engine& engine, int section) {
  switch (section) {
    case Barbershop::Name: return Text(engine, Table::Texts_Interface, 22);
    case Barbershop::Skin: return Text(engine, Table::Texts_Interface, 23);
    case Barbershop::Eyes: return Text(engine, Table::Texts_Interface, 24);
    case Barbershop::Name_Color: return Text(engine, Table::Texts_Camp_Labels, 22);
    default: return Text(engine, Table::Texts_Interface, 25);
  }
}

// The colour an entry's button is filled with: its fur or eyes texture's, or
// the palette's for a name colour.
Color Swatch_Colour(Engine& e, const Section_Info& info, int section, int index) {
  // Name colours must leave here, since their row has a null Swatch and a string cannot be built
  // from null. For skin 3 the path below becomes "Skins/Cat_Skin_3"; a texture that is not there
  // gives the default colour.
  if (section == Barbershop::Name_Color) return Name_Color_Of(index, Name_Palette::Interface);
  const std::string path = std::string(info.Swatch) + std::to_string(index);
  const Resources& r = e.Get_Resources();
  const Layer_Texture* texture = r.Has(path) ? r.Load<Layer_Texture>(path) : nullptr;
  return texture ? texture->Colour : Color{};
}

// The window's part of that name when the camp made it already, else a new
// hidden panel.
Scene_Object& Part(Engine& e, Scene_Object& window, const char* name) {
  // Reusing a part that already exists keeps the window from holding two children of the same
  // name.
  if (Scene_Object* o = window.Find_Child(name)) return *o;
  return shop_window::Panel(e, name, window, false);
}

}  // namespace

Camp_Offline_Barbershop& Build_Camp_Barbershop(Engine& engine, Scene_Object& gui, Scene_Object& window,
                                               const Object_Ref& preview_cat) {
  using namespace shop_window;
  // The shop's object is created without the window as its parent, and every button built for the
  // shop names it as the receiver.
  Scene_Object& shop_object = engine.Create_Object("Camp_Offline_Barbershop");
  Barbershop& shop = shop_object.Add_Component<Barbershop>();
  shop.Camp_GUI = gui.Get_Component<Camp_Offline_GUI>();
  shop.Preview_Cat = preview_cat;
  Barbershop::Window_Widgets& w = shop.Widgets;
  w.Window = Object_Ref(window);
  // Where the preview cat is seen through the window.
  Panel(engine, "Preview_Area", window, true);

  Scene_Object& list = Part(engine, window, Chooser_Name);
  w.Section_List = Object_Ref(list);
  for (int s = 0; s < Barbershop::Section_Count; ++s) {
    const Section_Info& info = Sections[static_cast<std::size_t>(s)];
    Scene_Object& button = Button(engine, std::string("Button_") + info.Name, list, shop_object,
                                  "Barbershop_Choose_Section", Section_Caption(engine, s), s);
    // Kept apart from the other section buttons because the shop hides it unless the player's own
    // cat is steered.
    if (s == Barbershop::Gender) w.Gender_Button = Object_Ref(button);
    Scene_Object& section = Part(engine, window, info.Name);
    w.Sections[s] = Object_Ref(section);
    if (s == Barbershop::Name) {
      Scene_Object& field_object = engine.Create_Object("Input_Name", &section);
      UI_Input_Field& field = field_object.Add_Component<UI_Input_Field>();
      field.Character_Limit = Character_Name_Rules::Max_Characters;
      Label(engine, "Text_Placeholder", field_object, Text(engine, Table::Texts_Main_Menu, 9));
      w.Name_Input = Object_Ref(field_object);
      // The name section has no entries, so its label list stays empty and the shop's Set_Label
      // ignores it.
      continue;
    }
    if (s == Barbershop::Name_Color) w.Name_Preview = Object_Ref(Label(engine, "Text_Name_Preview", section).Object());
    std::vector<Object_Ref>& labels = w.Labels[s];
    // Sized by the full count and not by the range offered, so an entry's index is also its place
    // in the list. Entries outside First to Last keep an empty reference.
    labels.assign(static_cast<std::size_t>(s == Barbershop::Skin         ? Barbershop::Skin_Count
                                           : s == Barbershop::Eyes       ? Barbershop::Eyes_Count
                                           : s == Barbershop::Name_Color ? Barbershop::Name_Color_Count
                                                                         : Barbershop::Gender_Count),
                  Object_Ref{});
    for (int index = info.First; index <= info.Last; ++index) {
      Scene_Object& entry = engine.Create_Object(std::string("Button_") + info.Entry + "_" + std::to_string(index),
                                                 &section);
      entry.Add_Component<UI_Button>(info.Chooser, index, Object_Ref(shop_object));
      if (s == Barbershop::Gender)
        entry.Add_Component<UI_Image>(Gender_Icons[static_cast<std::size_t>(index)]);
      else
        entry.Add_Component<UI_Image>("", Swatch_Colour(engine, info, s, index));
      // The mark starts without text; the shop writes "APPLIED" into it for the entry in use.
      labels[static_cast<std::size_t>(index)] = Object_Ref(Label(engine, "Text_Applied", entry).Object());
    }
  }
  w.Requirement = Object_Ref(Label(engine, "Text_Requirement", window).Object());
  Scene_Object& buy = Button(engine, "Button_Barbershop_Buy_Apply", window, shop_object, "Barbershop_Buy_Apply", "");
  // Relies on Button putting its caption in a child called "Text".
  w.Button_Text = Object_Ref(buy.Find_Child("Text"));
  w.Currency_Icon = Object_Ref(Image(engine, "Icon_Currency", buy, "UI/Currency_NONE"));
  // The way back goes to the camp interface, not to the shop: the camp's back action closes a
  // section first and the window after it. A window that already has such a button keeps it.
  if (!window.Find_Child("Button_Back")) Button(engine, "Button_Back", window, gui, "Button_Back", "");
  if (Camp_Offline_GUI* camp = shop.Camp_GUI.Get()) camp->Barbershop_Texts[Camp_Offline_GUI::Barbershop_Name_Preview] = w.Name_Preview;
  // A camp without this station still gets the window and the shop, only no trigger to open them.
  if (Scene_Object* station = Find_Camp_Station(engine, Camp_Stations::Barbershop))
    station->Add_Component<Trigger_Camp_Offline_Barbershop>().Camp_GUI = shop.Camp_GUI;
  return shop;
}

}  // namespace wh
