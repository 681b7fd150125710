/*
 * Registers one scene for each offline map and says how to build it. The map files are read and
 * checked once, at registration: a good map stays in memory for its scene's builder, and a bad one
 * gets a scene with just a message and a way back to the camp. When a good scene loads, the map's
 * objects are built first, then the environment, then the adventure's own components, which are
 * attached to objects found by name. The lookups of required places go unchecked there, because
 * Adventure_Map_Fault has already refused a map that lacks them.
 */
#include "adventure/Adventure_Scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "adventure/Adventure_Animals.h"
#include "adventure/Minimap.h"
#include "adventure/Pickups.h"
#include "adventure/Quest_Items.h"
#include "adventure/SP_Adventure_GUI.h"
#include "adventure/SP_Partner_Spawner.h"
#include "adventure/SP_Spawner.h"
#include "core/Assets_Folder.h"
#include "core/Managers.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "environment/Scene_Environment.h"
#include "localisation/Text_Tables.h"
#include "player/FloatingText.h"
#include "player/Free_Look_Camera_Controller.h"

namespace wh {
namespace {

// The map files, in the order of the map index.
constexpr const char* Map_Files[] = {"maps/suburb.map", "maps/farm.map",   "maps/abandoned_city.map",
                                     "maps/snowland.map", "maps/beach.map", "maps/forest.map",
                                     "maps/flooded_town.map"};
// Number of arrival places. Adventure_Map_Fault demands this many of each numbered entry and
// Set_Up_Adventure reads as many, so raising it calls for new entries in each map file and enough
// room in the spawner's Entry_Places.
constexpr int Places = 3;
constexpr const char* Interface_Name = "SP_Adventure_GUI";
// This name, the entry point, entry back, return trigger and candidate names below are a contract
// with the map files: a map that lacks one of them is refused as unplayable.
constexpr const char* Player_Spawn = "Player_Spawn";
constexpr const char* Entry_Point_Name = "Entry_Point_Object";
constexpr const char* Entry_Back_Name = "Entry_Back_Object";
constexpr const char* Return_Trigger = "Return_To_Camp";
constexpr const char* Candidate_Spot = "Partner_Candidate";
constexpr const char* Candidate_Spawner_Name = "SP_Partner_Spawner";
constexpr const char* Unloadable_Text = "This map could not be loaded";
constexpr float Return_Sign_Height = 2.2f;  // [Units: world units] above the way back
constexpr Color Window_Background{0.08f, 0.1f, 0.14f, 0.85f};

// Place_Name("Entry", 2) gives "Entry_2", the form in which the map files number their arrival
// places.
std::string Place_Name(const char* what, int n) { return std::string(what) + "_" + std::to_string(n); }

// --- the interface ----------------------------------------------------------

class Interface_Builder {
 public:
  // Both references are kept, so the engine and the interface must outlive the builder;
  // Set_Up_Adventure uses it as a temporary.
  Interface_Builder(Engine& engine, SP_Adventure_GUI& gui) : E_(engine), Gui_(gui) {}

  // An unfilled panel keeps the default background of UI_Panel; it serves for grouping, as with
  // the main interface and the enemy panel, while the windows are filled.
  Scene_Object& Panel(const std::string& name, Scene_Object& parent, bool shown, bool filled) {
    Scene_Object& o = E_.Create_Object(name, &parent);
    auto& panel = o.Add_Component<UI_Panel>();
    if (filled) panel.Background = Window_Background;
    o.Set_Active(shown);
    return o;
  }
  UI_Text& Text_Of(const std::string& name, Scene_Object& parent) {
    return E_.Create_Object(name, &parent).Add_Component<UI_Text>();
  }
  // The handler is the name of the message that a press sends to the interface's own object, so it
  // must match a message registered there. The caption text is not handed back, so this suits
  // captions that stay fixed.
  void Button(const std::string& name, Scene_Object& parent, const std::string& handler, const std::string& caption) {
    Scene_Object& o = E_.Create_Object(name, &parent);
    o.Add_Component<UI_Image>();
    o.Add_Component<UI_Button>(handler, Message_Arg{}, Object_Ref(Gui_.Object()));
    E_.Create_Object("Text", &o).Add_Component<UI_Text>(caption);
  }

  // Creates the whole interface under the canvas and stores references to its parts in the
  // SP_Adventure_GUI. Run it once for each interface: the food icons are appended, so a second run
  // would add them again.
  void Build(Scene_Object& canvas) {
    // Indexed by panel number, so the order must follow the panel constants of SP_Adventure_GUI,
    // not the drawing order used further down.
    static constexpr const char* Panel_Names[] = {"Loading", "Message", "Main_Interface", "Return_Confirmation",
                                                  "Partner_Offer", "Defeat"};
    // The lists get their full size first because the entries are then stored by index, and the
    // panels are not created in the order of their numbers.
    Gui_.Panels.assign(SP_Adventure_GUI::Panel_Count, Object_Ref());
    Gui_.Panel_Texts.assign(SP_Adventure_GUI::Panel_Text_Count, {});
    Gui_.Status_Texts.assign(SP_Adventure_GUI::Status_Text_Count, {});
    Gui_.Stat_Bars.assign(SP_Adventure_GUI::Stat_Bar_Count, {});
    // The main interface first, so the windows are drawn over it.
    for (int p : {SP_Adventure_GUI::Main_Panel, SP_Adventure_GUI::Return_Panel, SP_Adventure_GUI::Partner_Panel,
                  SP_Adventure_GUI::Defeat_Panel, SP_Adventure_GUI::Message_Panel, SP_Adventure_GUI::Loading_Panel})
      Gui_.Panels[static_cast<std::size_t>(p)] =
          Object_Ref(Panel(Panel_Names[p], canvas, p == SP_Adventure_GUI::Main_Panel, p != SP_Adventure_GUI::Main_Panel));
    // Reads back the reference stored by the loop above, so it works only once the panels have
    // been created.
    auto panel = [&](int p) -> Scene_Object& { return *Gui_.Panels[static_cast<std::size_t>(p)].Get(); };
    auto panel_text = [&](int t, const char* name, int p) { Gui_.Panel_Texts[static_cast<std::size_t>(t)] = &Text_Of(name, panel(p)); };

    Scene_Object& main = panel(SP_Adventure_GUI::Main_Panel);
    // Indexed by the status text constants of SP_Adventure_GUI; the three enemy texts must stay
    // next to each other, because the loop below picks them out as one range.
    static constexpr const char* Status_Names[] = {"Text_Coins", "Text_Gems", "Text_Name", "Text_Health",
                                                   "Text_Experience", "Text_Quest", "Text_Enemy_Level",
                                                   "Text_Enemy_Name", "Text_Enemy_Health", "Text_VIP"};
    // Starts hidden. The enemy's texts and health bar are its children, so showing or hiding this
    // one object covers them together.
    Scene_Object& enemy = Panel("Enemy_Panel", main, false, false);
    Gui_.Sub_Panels = {Object_Ref(enemy)};
    for (int i = 0; i < SP_Adventure_GUI::Status_Text_Count; ++i) {
      const bool on_enemy = i >= SP_Adventure_GUI::Enemy_Level_Text && i <= SP_Adventure_GUI::Enemy_Health_Text;
      Gui_.Status_Texts[static_cast<std::size_t>(i)] = &Text_Of(Status_Names[i], on_enemy ? enemy : main);
    }
    static constexpr const char* Bar_Names[] = {"Bar_Health", "Bar_Experience", "Bar_Enemy_Health"};
    for (int i = 0; i < SP_Adventure_GUI::Stat_Bar_Count; ++i)
      Gui_.Stat_Bars[static_cast<std::size_t>(i)] =
          &E_.Create_Object(Bar_Names[i], i == SP_Adventure_GUI::Enemy_Health_Bar ? &enemy : &main)
               .Add_Component<UI_Image>();
    for (int i = 0; i < SP_Adventure_GUI::Food_Bonus_Count; ++i) {
      Scene_Object& icon = E_.Create_Object("Food_Bonus_" + std::to_string(i), &main);
      icon.Add_Component<UI_Image>();
      // Hidden from the start, while the reference is still stored so that the interface can show
      // the icon later.
      icon.Set_Active(false);
      Gui_.Food_Bonus_Icons.push_back(Object_Ref(icon));
    }

    panel_text(SP_Adventure_GUI::Loading_Text, "Text_Loading", SP_Adventure_GUI::Loading_Panel);
    panel_text(SP_Adventure_GUI::Message_Text, "Text_Message", SP_Adventure_GUI::Message_Panel);
    // This button and the "no" buttons of the return and partner windows send the same Button_Back
    // message, so the interface needs one handler to dismiss any of the three.
    Button("Button_Message_Close", panel(SP_Adventure_GUI::Message_Panel), "Button_Back", "OK");
    panel_text(SP_Adventure_GUI::Return_Caption, "Text_Return_Caption", SP_Adventure_GUI::Return_Panel);
    panel_text(SP_Adventure_GUI::Return_Question, "Text_Return_Question", SP_Adventure_GUI::Return_Panel);
    Button("Button_Camp_Return_Yes", panel(SP_Adventure_GUI::Return_Panel), "Button_Camp_Return_Yes", "OK");
    Button("Button_Camp_Return_No", panel(SP_Adventure_GUI::Return_Panel), "Button_Back", "<");
    panel_text(SP_Adventure_GUI::Partner_Offer_Text, "Text_Partner_Offer", SP_Adventure_GUI::Partner_Panel);
    Button("Button_Partner_Take_Yes", panel(SP_Adventure_GUI::Partner_Panel), "Button_Partner_Take_Yes", "OK");
    Button("Button_Partner_Take_No", panel(SP_Adventure_GUI::Partner_Panel), "Button_Back", "<");
    panel_text(SP_Adventure_GUI::Defeat_Caption, "Text_Defeat_Caption", SP_Adventure_GUI::Defeat_Panel);
    panel_text(SP_Adventure_GUI::Defeat_Coins_Text, "Text_Defeat_Coins", SP_Adventure_GUI::Defeat_Panel);
    panel_text(SP_Adventure_GUI::Defeat_Gems_Text, "Text_Defeat_Gems", SP_Adventure_GUI::Defeat_Panel);
    // The two buttons of the defeat window are put together by hand, not through Button(), because
    // their captions must be kept in Panel_Texts to be filled in later.
    Scene_Object& defeat = panel(SP_Adventure_GUI::Defeat_Panel);
    Scene_Object& back = E_.Create_Object("Button_Dead_Return_To_Camp", &defeat);
    back.Add_Component<UI_Image>();
    back.Add_Component<UI_Button>("Button_Dead_Return_To_Camp", Message_Arg{}, Object_Ref(Gui_.Object()));
    Gui_.Panel_Texts[SP_Adventure_GUI::Defeat_Return_Caption] = &E_.Create_Object("Text", &back).Add_Component<UI_Text>();
    Scene_Object& advert = E_.Create_Object("Button_Dead_Watch_Ad_To_Ressurect", &defeat);
    advert.Add_Component<UI_Image>();
    advert.Add_Component<UI_Button>("Button_Dead_Watch_Ad_To_Ressurect", Message_Arg{}, Object_Ref(Gui_.Object()));
    Gui_.Panel_Texts[SP_Adventure_GUI::Defeat_Advert_Caption] =
        &E_.Create_Object("Text", &advert).Add_Component<UI_Text>();
  }

 private:
  Engine& E_;
  SP_Adventure_GUI& Gui_;
};

// Shared by playable and unloadable maps. The tag matters: a money pickup finds the interface by
// GUI_Tag to hand over its amount.
Scene_Object& Make_Interface(Engine& engine) {
  Scene_Object& o = engine.Create_Object(Interface_Name);
  o.Set_Tag(std::string(GUI_Tag));
  o.Add_Component<UI_Canvas>();
  return o;
}

// --- the map ----------------------------------------------------------------

void Set_Up_Adventure(Engine& engine, const Map_Data& map) {
  // Expects the map's objects to exist already, since the steps below look them up by name. The
  // interface is made before the map's places are wired up, because the return trigger, the
  // partner spawner and the quest items each receive a pointer to it.
  Ensure_Managers(engine);
  if (Camera* camera = Add_Cat_Camera_Rig(engine).Get_Component_In_Children<Camera>()) Give_Scene_Fog(*camera);
  Add_Floating_Text(engine);

  Scene_Object& gui_object = Make_Interface(engine);
  SP_Adventure_GUI& gui = gui_object.Add_Component<SP_Adventure_GUI>();
  gui.Map = &gui_object.Add_Component<Minimap>();
  gui.Touch_Stick = &engine.Get_Input().Touch_Stick();
  Interface_Builder(engine, gui).Build(gui_object);

  // The checked map has every one of these.
  Scene_Object* spawn = engine.Find(Player_Spawn);
  // The spawn object of the map becomes the spawner itself. It is renamed next, so a later search
  // for Player_Spawn by name would no longer find it.
  SP_Spawner& spawner = spawn->Add_Component<SP_Spawner>();
  spawn->Set_Name("SP_Spawner");
  gui.Family_Spawner = &spawner;
  for (int n = 1; n <= Places; ++n) {
    const Map_Entry* entry = map.Find(Place_Name("Entry", n));
    const Map_Entry* marker = map.Find(Place_Name("Entry_Marker", n));
    const Map_Entry* back = map.Find(Place_Name("Entry_Back", n));
    // The entries are numbered from 1 and the array from 0, so Entry_2 with its marker and way
    // back fills slot 1. Of the entry's rotation just the turn about the vertical axis is kept.
    spawner.Entry_Places[static_cast<std::size_t>(n - 1)] =
        Entry_Place{entry->Position, entry->Euler.y, marker->Position, back->Position};
  }
  Scene_Object* entry_point = engine.Find(Entry_Point_Name);
  Scene_Object* entry_back = engine.Find(Entry_Back_Name);
  spawner.Entry_Point_Object = Object_Ref(entry_point);
  spawner.Entry_Back_Object = Object_Ref(entry_back);
  // The way back rides on its object wherever the spawner puts it.
  Scene_Object* exit = engine.Find(Return_Trigger);
  exit->Set_Parent(entry_back, true);
  exit->Add_Component<Trigger_SP_Adventure_Return_To_Camp>().Adventure_GUI = &gui;
  exit->Add_Component<Minimap_Marker>().Colour = {0.95f, 0.85f, 0.3f, 1};
  // A child of the way back, so the sign stays above it when the spawner moves that object.
  Scene_Object& sign = engine.Create_Object("Return_Sign", entry_back);
  sign.Set_Local_Position({0, Return_Sign_Height, 0});
  gui.Return_Sign = Object_Ref(sign);

  Scene_Object* candidate = engine.Find(Candidate_Spot);
  // The candidate's spot is reused as the partner spawner, and takes its new name after it has
  // been found under the old one.
  candidate->Set_Name(Candidate_Spawner_Name);
  SP_Partner_Spawner& partner = candidate->Add_Component<SP_Partner_Spawner>();
  partner.Adventure_GUI = &gui;
  gui.Partner_Spawner = &partner;

  // Taking the kind without a test is sound here: a map with a species word that names no kind
  // fails Adventure_Map_Fault and never reaches this function.
  for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Animal))
    if (Scene_Object* place = engine.Find(e->Name)) Make_Animal(*place, *Zev_Kind_Of_Species(e->Value));
  Add_Pickups(engine, map);
  Add_Quest_Items(engine, map, gui);
}

// The interface of a map that cannot be played: its one control (and the
// back key) goes to the camp.
class Unloadable_Map_GUI : public Component {
 public:
  // The button built in Build_Unloadable_Scene sends this message, so the button and the back key
  // end in the same Back().
  void Awake() override { Register_Message_Void("Button_Back", [this] { Back(); }); }
  void Update() override {
    if (Get_Engine().Get_Input().Back_Pressed()) Back();
  }

 private:
  void Back() {
    // The scene manager does the load when the hub has one; without it the engine loads the camp
    // directly, so the player can leave in either case.
    Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
    if (Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr)
      scenes->Load_Level_Offline(std::string(Scene_Camp));
    else
      Get_Engine().Load_Scene(Scene_Camp);
  }
};

// A map that cannot be played: the message and the way back, nothing saved.
void Build_Unloadable_Scene(Engine& engine, const std::string& reason) {
  // The exact reason goes to the log; the player sees the fixed Unloadable_Text.
  Log::Error(reason);
  Ensure_Managers(engine);
  Scene_Object& gui = Make_Interface(engine);
  Scene_Object& window = engine.Create_Object("Message", &gui);
  window.Add_Component<UI_Panel>().Background = Window_Background;
  engine.Create_Object("Text_Message", &window).Add_Component<UI_Text>(Unloadable_Text);
  Scene_Object& back = engine.Create_Object("Button_Back", &window);
  back.Add_Component<UI_Image>();
  // Aimed at the interface object, which receives the Unloadable_Map_GUI component that answers
  // this message below.
  back.Add_Component<UI_Button>("Button_Back", Message_Arg{}, Object_Ref(gui));
  engine.Create_Object("Text", &back).Add_Component<UI_Text>(Text(engine, Table::Texts_Interface, 105));
  gui.Add_Component<Unloadable_Map_GUI>();
}

}  // namespace

// The scene list and Map_Files are paired by position, so both must keep the same order: the
// second scene gives "maps/farm.map". A name that is not in the list gives an empty string.
std::string Adventure_Map_File(std::string_view scene) {
  for (std::size_t i = 0; i < Offline_Map_Scenes.size(); ++i)
    if (Offline_Map_Scenes[i] == scene) return Map_Files[i];
  return {};
}

// Reports the first fault found: the species words are checked first, then the required places in
// the order they are listed. Set_Up_Adventure depends on these checks, so a name it starts to need
// must be added here as well.
std::optional<std::string> Adventure_Map_Fault(const Map_Data& map) {
  // A missing entry has no line of its own, so that fault points at the map's line; an unknown
  // species or a wrong kind points at the entry's line.
  const std::string at = map.File + ":" + std::to_string(map.Map_Line) + ": ";
  for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Animal))
    if (!Zev_Kind_Of_Species(e->Value))
      return map.File + ":" + std::to_string(e->Line) + ": unknown species \"" + e->Value + "\"";
  struct Need {
    std::string Name;
    Map_Entry_Kind Kind;
  };
  std::vector<Need> needs;
  for (int n = 1; n <= Places; ++n) {
    needs.push_back({Place_Name("Entry", n), Map_Entry_Kind::Spawn});
    needs.push_back({Place_Name("Entry_Marker", n), Map_Entry_Kind::Point});
    needs.push_back({Place_Name("Entry_Back", n), Map_Entry_Kind::Point});
  }
  needs.push_back({Player_Spawn, Map_Entry_Kind::Spawn});
  needs.push_back({Entry_Point_Name, Map_Entry_Kind::Point});
  needs.push_back({Entry_Back_Name, Map_Entry_Kind::Point});
  needs.push_back({Return_Trigger, Map_Entry_Kind::Trigger});
  needs.push_back({Candidate_Spot, Map_Entry_Kind::Spawn});
  // With three arrival places this makes 14 names: 3 times 3 numbered ones and 5 single ones. The
  // kind is checked too, because a name alone does not show that the entry is, say, a trigger and
  // not a point.
  for (const Need& need : needs) {
    const Map_Entry* e = map.Find(need.Name);
    if (!e) return at + "the map has no " + Map_Entry_Kind_Name(need.Kind) + " " + need.Name;
    if (e->Kind != need.Kind)
      return map.File + ":" + std::to_string(e->Line) + ": " + need.Name + " must be a " + Map_Entry_Kind_Name(need.Kind);
  }
  return std::nullopt;
}

// A read failure is passed on unchanged and a fault turns the loaded map into a failure, so a
// successful result is a map that Set_Up_Adventure can use.
Result<Map_Data> Load_Adventure_Map(const std::string& path) {
  Result<Map_Data> map = Map_Data::Load_File(path);
  if (!map) return map;
  if (std::optional<std::string> fault = Adventure_Map_Fault(*map)) return Failure{std::move(*fault)};
  return map;
}

// Each scene name is registered whether or not its file loads, so going to a broken map shows the
// message scene. Edits to a map file take effect at the next registration, not when the scene is
// loaded again.
void Register_Adventure_Scenes(Engine& engine) {
  const std::string assets = Find_Assets_Folder();
  for (std::size_t i = 0; i < Offline_Map_Scenes.size(); ++i) {
    const std::string scene(Offline_Map_Scenes[i]);
    Result<Map_Data> map = Load_Adventure_Map(assets + "/" + Map_Files[i]);
    if (!map) {
      const std::string& error = map.Error();
      Log::Error("Map of scene \"" + scene + "\" does not load: " + error);
      // The lambda copies the error text, since the reference points into a result that is gone
      // after this turn of the loop.
      engine.Register_Scene(scene, [error](Engine& e) { Build_Unloadable_Scene(e, "The map cannot be played: " + error); });
      continue;
    }
    // Shared and const: the builder can run each time the scene is loaded, and copies of it use
    // the same unchanged map.
    auto shared = std::make_shared<const Map_Data>(std::move(*map));
    engine.Register_Scene(scene, [shared](Engine& e) {
      // Must come first, because Set_Up_Adventure finds the objects made here by their names.
      Map_Builder::Build(e, *shared);
      Set_Up_Scene_Environment(e, *shared);
      Set_Up_Adventure(e, *shared);
    });
  }
}

}  // namespace wh
