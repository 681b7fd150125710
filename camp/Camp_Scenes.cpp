#include "camp/Camp_Scenes.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "core/Assets_Folder.h"
#include "core/Placeholder_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/maps/Map_Builder.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "environment/Scene_Environment.h"
#include "localisation/Text_Tables.h"
#include "services/Friend_List_Creator.h"

namespace wh {
namespace {

constexpr Color Window_Background{0.08f, 0.1f, 0.14f, 0.85f};
constexpr const char* Map_List_Names[3] = {"Peaceful_Maps", "Battle_Maps", "Battleground_Maps"};
constexpr int Map_Count = 7;
constexpr const char* Camp_Map_File = "maps/camp.map";
constexpr int Locations_Per_Map = 3;
constexpr int Adventure_Location_Count = Map_Count * Locations_Per_Map;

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

void Button(Engine& e, const std::string& name, Scene_Object& parent, Scene_Object& gui, const std::string& handler,
            const std::string& caption, Message_Arg arg = {}) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Button>(handler, std::move(arg), Object_Ref(gui));
  Label(e, "Text", o, caption);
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

// The online window: the mode list with the language choice, a map list per
// mode and the friend list.
void Build_Online_Window(Engine& e, Scene_Object& gui) {
  Scene_Object& window = Panel(e, "Online_Window", gui, false, true);
  Scene_Object& modes = Panel(e, "Mode_List", window, true);
  Label(e, "Text_Language", modes, Text(Table::Texts_Language, 0));
  Toggle(e, "Toggle_Language_Any", modes, gui, Text(Table::Texts_Language, 1), true);
  Toggle(e, "Toggle_Language_Own", modes, gui, Text(Table::Texts_Language, 2), false);
  Button(e, "Button_Peaceful_Server", modes, gui, "Button_Peaceful_Server", Text(Table::Texts_Online_Modes, 0));
  Button(e, "Button_Battle_Server", modes, gui, "Button_Battle_Server", Text(Table::Texts_Online_Modes, 1));
  Button(e, "Button_Battleground_Server", modes, gui, "Button_Battleground_Server",
         Text(Table::Texts_Online_Modes, 2));
  Button(e, "Button_Friend_List_Open", modes, gui, "Button_Friend_List_Open", Text(Table::Texts_Friends, 0));
  Button(e, "Button_Back", modes, gui, "Button_Back", "<");
  for (int mode = 0; mode < 3; ++mode) {
    Scene_Object& list = Panel(e, Map_List_Names[mode], window, false);
    Label(e, "Text_Title", list, Text(Table::Texts_Online_Modes, mode));
    for (int map = 0; map < Map_Count; ++map) {
      const int code = Camp_Offline_GUI::Peaceful_Codes + 10 * mode + map;
      Button(e, "Button_Map_" + std::to_string(code), list, gui, "Button_Load_Level", Text(Table::Texts_Maps, map),
             code);
    }
    Button(e, "Button_Back", list, gui, "Button_Back", "<");
  }
  Scene_Object& friends = Panel(e, "Friend_List", window, false);
  Label(e, "Text_Title", friends, Text(Table::Texts_Friends, 0));
  Button(e, "Button_Back", friends, gui, "Button_Back", "<");
  Scene_Object& rows_object = Panel(e, "Friend_Rows", friends, true);
  rows_object.Add_Component<Friend_List_Creator>().Buttons_Target = Object_Ref(gui);
}

}  // namespace

// The camp is still a placeholder: its clearing with the sun, the sky and the
// pond, and an interface with the main buttons, the loading and message
// windows and the online window.
void Register_Camp_Scenes(Engine& engine) {
  Map_Builder::Register_Scene(engine, std::string(Scene_Camp), Find_Assets_Folder() + "/" + Camp_Map_File,
                              [](Engine& e, const Map_Data& map) {
    Set_Up_Scene_Environment(e, map);
    Scene_Object& gui = Build_Placeholder_Scene(e, std::string(Scene_Camp));
    gui.Add_Component<UI_Canvas>();
    Scene_Object& main = Panel(e, "Main_Interface", gui, true);
    Button(e, "Button_Online", main, gui, "Button_Online_Open", Text(Table::Texts_Camp_Labels, 10));
    // Until the camp's stations are built, the leaderboard station is a button.
    Button(e, "Button_Leaderboard_Station", main, gui, "Leaderboard_Station_Entered", Text(Table::Texts_Camp_Labels, 11));
    // The steered cat's stats panel.
    for (const char* name : {"Text_Name", "Text_Health", "Text_Experience"}) Label(e, name, main, "");
    for (const char* name : {"Bar_Health", "Bar_Experience"}) e.Create_Object(name, &main).Add_Component<UI_Image>();
    // Until the camp's map chooser is built, every adventure location is a
    // button: map by map, its three places.
    Scene_Object& locations = Panel(e, "Adventure_Locations", main, true);
    for (int code = 1; code <= Adventure_Location_Count; ++code) {
      const int map = (code - 1) / Locations_Per_Map, place = (code - 1) % Locations_Per_Map + 1;
      Button(e, "Button_Location_" + std::to_string(code), locations, gui, "Button_Load_Level",
             Text(Table::Texts_Maps, map) + " " + std::to_string(place), code);
    }
    Scene_Object& loading = Panel(e, "Loading", gui, false, true);
    Label(e, "Text_Loading", loading, Text(Table::Texts_Main_Menu, 0));
    Scene_Object& leaderboard = Panel(e, "Leaderboard", gui, false, true);
    Label(e, "Text_Title", leaderboard, Text(Table::Texts_Camp_Labels, 11));
    Button(e, "Button_Leaderboard_Show", leaderboard, gui, "Button_Leaderboard_Show", Text(Table::Texts_Interface, 175), 1);
    Button(e, "Button_Back", leaderboard, gui, "Button_Back", "<");
    Scene_Object& rating = Panel(e, "Rating", gui, false, true);
    Label(e, "Text_Rate_Game", rating, Text(Table::Texts_Rate_Game, 0));
    Button(e, "Button_Rate_Game_Yes", rating, gui, "Button_Rate_Game_Yes", Text(Table::Texts_Rate_Game, 3));
    Button(e, "Button_Rate_Game_Back", rating, gui, "Button_Back", Text(Table::Texts_Rate_Game, 4));
    Scene_Object& processing = Panel(e, "Processing", gui, false, true);
    Label(e, "Text_Processing", processing, Text(Table::Texts_Interface, 61));
    Scene_Object& message = Panel(e, "Message", gui, false, true);
    Label(e, "Text_Message", message, "");
    Button(e, "Button_Message_Close", message, gui, "Button_Back", "OK");
    Build_Online_Window(e, gui);
    gui.Add_Component<Camp_Offline_GUI>();
  });
}

}  // namespace wh
