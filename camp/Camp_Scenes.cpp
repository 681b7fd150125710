#include "camp/Camp_Scenes.h"

#include <string>
#include <vector>

#include "camp/Camp_Daily_Rewards.h"
#include "camp/Camp_Offline_Exchange.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Offline_IAP.h"
#include "camp/Camp_Offline_Guide.h"
#include "camp/Camp_Station_Triggers.h"
#include "camp/family/Camp_Family_Scene.h"
#include "camp/shops/Barbershop_Window.h"
#include "camp/shops/Camp_Offline_Barbershop.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "camp/shops/Exp_Shop_Window.h"
#include "camp/shops/Shop_Inventory_Dummy.h"
#include "camp/shops/Wardrobe_Stalls.h"
#include "camp/shops/Wardrobe_Window.h"
#include "camp/services/Camp_Services_Scene.h"
#include "core/Assets_Folder.h"
#include "core/Managers.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/maps/Map_Builder.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/UI_World_Anchor.h"
#include "engine/ui/Widgets.h"
#include "environment/Scene_Environment.h"
#include "localisation/Text_Tables.h"
#include "services/Friend_List_Creator.h"

namespace wh {
namespace {

constexpr Color Window_Background{0.08f, 0.1f, 0.14f, 0.85f};
constexpr int Map_Count = 7;
constexpr const char* Camp_Map_File = "maps/camp.map";
constexpr int Locations_Per_Map = 3;
// The camp's interface draws over the windows that are interfaces of their
// own (sort order 1), so its message and loading windows stay on top of
// them; while such a window is open the main interface is hidden.
constexpr int Camp_Interface_Sort_Order = 2;

Scene_Object& Panel(Engine& e, const std::string& name, Scene_Object& parent, bool shown, bool filled = false) {
  Scene_Object& o = e.Create_Object(name, &parent);
  auto& panel = o.Add_Component<UI_Panel>();
  if (filled) panel.Background = Window_Background;
  o.Set_Active(shown);
  return o;
}

UI_Text& Label(Engine& e, const std::string& name, Scene_Object& parent, const std::string& text) {
  return e.Create_Object(name, &parent).Add_Component<UI_Text>(text);
}

Scene_Object& Button(Engine& e, const std::string& name, Scene_Object& parent, Scene_Object& gui,
                     const std::string& handler, const std::string& caption, Message_Arg arg = {}) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Button>(handler, std::move(arg), Object_Ref(gui));
  Label(e, "Text", o, caption);
  return o;
}

// The toggle tells the interface its new state under its own name.
void Toggle(Engine& e, const std::string& name, Scene_Object& parent, Scene_Object& gui, const std::string& caption,
            bool on) {
  Scene_Object& o = e.Create_Object(name, &parent);
  auto& toggle = o.Add_Component<UI_Toggle>();
  toggle.Is_On = on;
  toggle.Change_Handler = name;
  toggle.Target = Object_Ref(gui);
  Label(e, "Text", o, caption);
}

// The last name of a window's or section's path.
std::string Leaf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A window of the camp with its title and its way back, hidden.
Scene_Object& Window(Engine& e, Scene_Object& gui, int panel, const std::string& title) {
  Scene_Object& w = Panel(e, Leaf(Camp_Offline_GUI::Panel_Names[static_cast<std::size_t>(panel)]), gui, false, true);
  Label(e, "Text_Title", w, title);
  Button(e, "Button_Back", w, gui, "Button_Back", "<");
  return w;
}

// Sections of a window, hidden until their window's owner shows them.
void Sections(Engine& e, Scene_Object& window, std::initializer_list<int> sub_panels) {
  for (int s : sub_panels) Panel(e, Leaf(Camp_Offline_GUI::Sub_Panel_Names[static_cast<std::size_t>(s)]), window, false);
}

// The level choice: a row a map, its name and its three places, each place
// a button that shows the level it asks.
void Build_Level_Choice(Engine& e, Scene_Object& gui) {
  Scene_Object& w = Window(e, gui, Camp_Panel::Level_Choice, Text(e, Table::Texts_Camp_Labels, 9));
  for (int map = 0; map < Map_Count; ++map) {
    Scene_Object& row = Panel(e, "Map_" + std::to_string(map), w, true);
    Label(e, "Level_Choice_Text_" + std::to_string(4 * map), row, Text(e, Table::Texts_Maps, map));
    for (int k = 0; k < Locations_Per_Map; ++k) {
      const int code = Locations_Per_Map * map + k + 1;
      Scene_Object& b = e.Create_Object("Button_Location_" + std::to_string(code), &row);
      b.Add_Component<UI_Button>("Button_Load_Level", code, Object_Ref(gui));
      Label(e, "Level_Choice_Text_" + std::to_string(4 * map + 1 + k), b, "");
    }
  }
}

// The online window: the mode list with the language choice, a map list per
// mode and the friend list.
void Build_Online_Window(Engine& e, Scene_Object& gui) {
  Scene_Object& window = Panel(e, "Online_Window", gui, false, true);
  Scene_Object& modes = Panel(e, "Mode_List", window, true);
  Label(e, "Text_Title", modes, Text(e, Table::Texts_Camp_Labels, 10));
  Label(e, "Text_Language", modes, Text(e, Table::Texts_Language, 0));
  Toggle(e, "Toggle_Language_Any", modes, gui, Text(e, Table::Texts_Language, 1), true);
  Toggle(e, "Toggle_Language_Own", modes, gui, Text(e, Table::Texts_Language, 2), false);
  Button(e, "Button_Peaceful_Server", modes, gui, "Button_Peaceful_Server", Text(e, Table::Texts_Online_Modes, 0));
  Button(e, "Button_Battle_Server", modes, gui, "Button_Battle_Server", Text(e, Table::Texts_Online_Modes, 1));
  Button(e, "Button_Battleground_Server", modes, gui, "Button_Battleground_Server",
         Text(e, Table::Texts_Online_Modes, 2));
  Button(e, "Button_Friend_List_Open", modes, gui, "Button_Friend_List_Open", Text(e, Table::Texts_Friends, 0));
  Button(e, "Button_Back", modes, gui, "Button_Back", "<");
  constexpr const char* Map_List_Names[3] = {"Peaceful_Maps", "Battle_Maps", "Battleground_Maps"};
  for (int mode = 0; mode < 3; ++mode) {
    Scene_Object& list = Panel(e, Map_List_Names[mode], window, false);
    Label(e, "Text_Title", list, Text(e, Table::Texts_Online_Modes, mode));
    for (int map = 0; map < Map_Count; ++map) {
      const int code = Camp_Offline_GUI::Peaceful_Codes + 10 * mode + map;
      Button(e, "Button_Map_" + std::to_string(code), list, gui, "Button_Load_Level", Text(e, Table::Texts_Maps, map),
             code);
    }
    Button(e, "Button_Back", list, gui, "Button_Back", "<");
  }
  Scene_Object& friends = Panel(e, "Friend_List", window, false);
  Label(e, "Text_Title", friends, Text(e, Table::Texts_Friends, 0));
  Button(e, "Button_Back", friends, gui, "Button_Back", "<");
  // Twenty rows: more than the window holds, so they scroll.
  Scene_Object& rows_object = Panel(e, "Friend_Rows", friends, true);
  rows_object.Add_Component<UI_Scroll_View>();
  rows_object.Add_Component<Friend_List_Creator>().Buttons_Target = Object_Ref(gui);
}

// The main interface: the wallet, the steered cat's card and the controls.
void Build_Main_Interface(Engine& e, Scene_Object& gui) {
  Scene_Object& main = Panel(e, "Main_Interface", gui, true);
  for (const char* name : {"Text_Coins", "Text_Gems", "Text_VIP"}) Label(e, name, main, "");
  for (const char* name : {"Text_Name", "Text_Health", "Text_Experience"}) Label(e, name, main, "");
  for (const char* name : {"Bar_Health", "Bar_Experience"}) e.Create_Object(name, &main).Add_Component<UI_Image>();
  Panel(e, "Controls", main, true);
}

// The windows whose insides other camp components build: each opens and
// closes, empty, until they do.
void Build_Station_Shells(Engine& e, Scene_Object& gui) {
  namespace Sub = Camp_Sub_Panel;
  // The wardrobe fills its window itself (Build_Camp_Wardrobe).
  Window(e, gui, Camp_Panel::Wardrobe_Shop, Text(e, Table::Texts_Camp_Labels, 12));
  Scene_Object& barbershop = Window(e, gui, Camp_Panel::Barbershop, Text(e, Table::Texts_Camp_Labels, 2));
  Sections(e, barbershop, {Sub::Barbershop_Chooser, Sub::Barbershop_Name, Sub::Barbershop_Skin, Sub::Barbershop_Eyes,
                           Sub::Barbershop_Name_Color, Sub::Barbershop_Gender});
  Scene_Object& purchase = Window(e, gui, Camp_Panel::Purchase, Text(e, Table::Texts_Camp_Labels, 7));
  Sections(e, purchase, {Sub::Coin_Packs, Sub::Gem_Packs});
  Window(e, gui, Camp_Panel::Helper, Text(e, Table::Texts_Camp_Labels, 4));
  Window(e, gui, Camp_Panel::Exp_Shop, Text(e, Table::Texts_Camp_Labels, 5));
  Scene_Object& exchange = Window(e, gui, Camp_Panel::Exchange, Text(e, Table::Texts_Camp_Labels, 23));
  for (int notice : {Sub::Coins_Notice, Sub::Gems_Notice}) {
    Scene_Object& n = Panel(e, Leaf(Camp_Offline_GUI::Sub_Panel_Names[static_cast<std::size_t>(notice)]), exchange,
                            false);
    Label(e, "Text_Caption", n, "");
  }
}

void Build_Dialogs(Engine& e, Scene_Object& gui) {
  Scene_Object& leaderboard = Panel(e, "Leaderboard", gui, false, true);
  Label(e, "Text_Title", leaderboard, Text(e, Table::Texts_Camp_Labels, 11));
  Button(e, "Button_Leaderboard_Show", leaderboard, gui, "Button_Leaderboard_Show", Text(e, Table::Texts_Interface, 175),
         Camp_Offline_GUI::Leaderboard_All_Time);
  Button(e, "Button_Back", leaderboard, gui, "Button_Back", "<");
  Scene_Object& exit = Panel(e, "Exit_Window", gui, false, true);
  Label(e, "Text_Exit", exit, Text(e, Table::Texts_Interface, 138));
  Button(e, "Button_Exit_To_Main_Menu", exit, gui, "Button_Exit_To_Main_Menu", Text(e, Table::Texts_Interface, 138));
  Button(e, "Button_Back", exit, gui, "Button_Back", "<");
  Scene_Object& rating = Panel(e, "Rating", gui, false, true);
  Label(e, "Text_Rate_Game", rating, Text(e, Table::Texts_Rate_Game, 0));
  Button(e, "Button_Rate_Game_Yes", rating, gui, "Button_Rate_Game_Yes", Text(e, Table::Texts_Rate_Game, 3));
  Button(e, "Button_Rate_Game_Back", rating, gui, "Button_Back", Text(e, Table::Texts_Rate_Game, 4));
  Scene_Object& skip = Button(e, "Button_Tutorial_Skip", gui, gui, "Button_Tutorial_Skip", "");
  skip.Set_Active(false);
  Scene_Object& processing = Panel(e, "Processing", gui, false, true);
  Label(e, "Text_Processing", processing, Text(e, Table::Texts_Interface, 61));
  // Last, so they stand over every window.
  Scene_Object& loading = Panel(e, "Loading", gui, false, true);
  Label(e, "Text_Loading", loading, Text(e, Table::Texts_Main_Menu, 0));
  Scene_Object& message = Panel(e, "Message", gui, false, true);
  Label(e, "Text_Message", message, "");
  Button(e, "Button_Message_Close", message, gui, "Button_Back", "OK");
}

// The texts of the labels over the stations. The window draws no text in
// the scene yet, so they are kept, hidden, with the interface.
// Farther than this from the camera a station's label is not drawn, so the
// labels of the far side of the camp do not crowd the near ones.
// [Units: m] [Limit: > 0]
constexpr float Station_Label_Distance = 22;

// Each label stands over its station, at the map's label point (the texts are
// the camp interface's to write); a station the map left out has no label.
void Build_Station_Labels(Engine& e, Scene_Object& gui) {
  Scene_Object& labels = Panel(e, "Station_Labels", gui, true);
  for (int i = 0; i < Camp_Offline_GUI::Station_Label_Count; ++i) {
    UI_Text& text = Label(e, "Text_Station_Label_" + std::to_string(i), labels, "");
    auto& anchor = text.Object().Add_Component<UI_World_Anchor>();
    anchor.Max_Distance = Station_Label_Distance;
    // A stall seen from close keeps its label on the screen; a far row of
    // stalls shows the nearest label of each place it crowds.
    anchor.Keep_In_Height = true;
    anchor.Give_Way = true;
    if (Scene_Object* point = Find_Camp_Station(e, Camp_Points::Numbered(Camp_Points::Station_Label_Prefix, i)))
      anchor.Follow = Object_Ref(point);
    else
      text.Set_Enabled(false);
  }
}

// The labels keep out from under the heads-up display: the cat's card, the
// wallet and the quest line along the top, the controls and the tour's skip
// button. A label the camera would put there stands just below them.
void Keep_Station_Labels_Clear_Of_The_Hud(Scene_Object& gui) {
  Scene_Object* labels = gui.Find_Child("Station_Labels");
  if (!labels) return;
  std::vector<Object_Ref> hud;
  for (const char* part : {"Main_Interface", "Button_Tutorial_Skip"})
    if (Scene_Object* o = gui.Find_Child(part)) hud.emplace_back(o);
  for (Scene_Object* label : labels->Children())
    if (auto* anchor = label->Get_Component<UI_World_Anchor>()) anchor->Keep_Clear_Of = hud;
}

template <class Trigger>
Trigger* Put_Trigger(Engine& e, std::string_view station, Camp_Offline_GUI& camp) {
  Scene_Object* o = Find_Camp_Station(e, station);
  if (!o) return nullptr;
  Trigger& t = o->Add_Component<Trigger>();
  t.Camp_GUI = &camp;
  return &t;
}

void Put_Station_Triggers(Engine& e, Camp_Offline_GUI& camp) {
  using namespace Camp_Stations;
  Put_Trigger<Trigger_Camp_Offline_Singleplayer>(e, Portal, camp);
  Put_Trigger<Trigger_Camp_Offline_Multiplayer>(e, Online, camp);
  Put_Trigger<Trigger_Camp_Offline_IAP_Coins>(e, Coins_Shop, camp);
  Put_Trigger<Trigger_Camp_Offline_IAP_Gems>(e, Gems_Shop, camp);
  Put_Trigger<Trigger_Camp_Offline_Currency_Exchange>(e, Exchange, camp);
  Put_Trigger<Trigger_Camp_Offline_Leaderboard>(e, Leaderboard, camp);
  if (Put_Trigger<Trigger_Camp_Offline_Helper>(e, Helper, camp))
    Find_Camp_Station(e, Helper)->Add_Component<Camp_Offline_Helper>();
  Put_Wardrobe_Stall_Triggers(e, camp);
}

}  // namespace

std::string Camp_Points::Numbered(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

Scene_Object* Find_Camp_Station(Engine& engine, std::string_view name) {
  if (Scene_Object* o = engine.Find(name)) return o;
  Log::Warning("The camp map has no \"" + std::string(name) + "\"; the camp is built without it");
  return nullptr;
}

void Set_Up_Camp_Scene(Engine& e, const Map_Data& map) {
  Set_Up_Scene_Environment(e, map);
  // A run may start in the camp (a test, a script): the managers are made
  // once and found again afterwards.
  Ensure_Managers(e);
  Scene_Object& gui = e.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  gui.Add_Component<UI_Canvas>(Camp_Interface_Sort_Order);
  Build_Main_Interface(e, gui);
  Build_Level_Choice(e, gui);
  Build_Station_Shells(e, gui);
  Build_Online_Window(e, gui);
  Build_Station_Labels(e, gui);
  Build_Dialogs(e, gui);
  Keep_Station_Labels_Clear_Of_The_Hud(gui);
  auto& camp = gui.Add_Component<Camp_Offline_GUI>();
  camp.Touch_Stick = &e.Get_Input().Touch_Stick();
  Put_Station_Triggers(e, camp);
  Scene_Object* wardrobe = gui.Find_Child(Camp_Offline_GUI::Panel_Names[Camp_Panel::Wardrobe_Shop]);
  Camp_Offline_Shop& shop = Build_Camp_Wardrobe(
      e, gui, *wardrobe, Object_Ref(gui.Find_Child(Camp_Offline_GUI::Panel_Names[Camp_Panel::Main_Interface])));
  camp.Shop = Object_Ref(shop.Object());
  auto window = [&gui](int panel) -> Scene_Object& {
    return *gui.Find_Child(Camp_Offline_GUI::Panel_Names[static_cast<std::size_t>(panel)]);
  };
  // The barbershop shows its looks on the wardrobe's preview cat.
  camp.Barbershop = Object_Ref(Build_Camp_Barbershop(e, gui, window(Camp_Panel::Barbershop), shop.Preview_Cat).Object());
  Build_Camp_Exp_Shop(e, gui, window(Camp_Panel::Exp_Shop));
  Build_Camp_Exchange(e, gui, window(Camp_Panel::Exchange));
  Build_Camp_Purchase_Window(e, window(Camp_Panel::Purchase), camp);
  Set_Up_Camp_Family(e, gui);
  Add_Camp_Services(e, gui);
  Place_Shop_Mannequins(e);
  Add_Camp_Daily_Parts(e, gui, camp);
}

void Register_Camp_Scenes(Engine& engine) {
  Register_Speech_Balloon(engine);
  Map_Builder::Register_Scene(engine, std::string(Scene_Camp), Find_Assets_Folder() + "/" + Camp_Map_File,
                              [](Engine& e, const Map_Data& map) { Set_Up_Camp_Scene(e, map); });
}

}  // namespace wh
