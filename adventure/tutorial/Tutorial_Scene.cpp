/*
 * Builds the tutorial's scene over a map that is already in place: environment, camera and
 * floating text first, then the interface, then the triggers that point at it, and last the cat's
 * spawner and the rooster. Interface_Builder fills the lists of Tutorial_GUI in the order its
 * index constants and enums expect, so the name tables here and those constants must change
 * together. Objects of the map are found by name, and a missing one is logged while the set-up
 * carries on. Register_Tutorial_Scene hands the set-up function and the map's path to Map_Builder.
 */
#include "adventure/tutorial/Tutorial_Scene.h"

#include <string>
#include <vector>

#include "adventure/SP_Spawner.h"
#include "adventure/tutorial/Tutorial_GUI.h"
#include "adventure/tutorial/Tutorial_Triggers.h"
#include "ai/Zev_AI.h"
#include "ai/Zev_Profiles.h"
#include "core/Assets_Folder.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio_Source.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "environment/Scene_Environment.h"
#include "player/FloatingText.h"
#include "player/Free_Look_Camera_Controller.h"

namespace wh {
namespace {

constexpr const char* Map_File = "maps/tutorial.map";
constexpr const char* Interface_Name = "Tutorial_GUI";
constexpr const char* Player_Spawn = "Player_Spawn";
constexpr const char* Rooster_Spawn = "Rooster_Spawn";
constexpr int Animal_Layer = 11;
constexpr const char* Animal_Tag = "Animal";  // how scripts count the lesson's opponents
// The rooster's body and walk. [Units: world units]
constexpr float Rooster_Radius = 0.3f, Rooster_Stopping_Distance = 0.8f, Rooster_Hit_Point_Height = 0.4f;

// A name's position becomes its index in Tutorial_GUI::Screens, so "Hint_Window" must stay at 2
// and "Play_Controls" at 3. The entry at 1 keeps the later ones from moving down.
constexpr const char* Screen_Names[] = {"Loading", "Unused_Screen", "Hint_Window", "Play_Controls"};
constexpr int Hint_Page_Count = 5;
// The triggers write to slots 7 and 9, which the table below puts on pages 2 and 4, the same pages
// those triggers open. Moving a slot to another page would leave its text out of sight when it is
// set.
constexpr int Hint_Text_Count = 10;
// Which page shows each hint text (-1: the loading screen, -2: none).
constexpr int Hint_Text_Page[Hint_Text_Count] = {-1, -2, 0, 1, 1, 1, 1, 2, 3, 4};
// Indexed by Hud_Text, so the names follow the enum's order. A list that is too short still
// compiles but ends in null names, from which no std::string can be built.
constexpr const char* Hud_Text_Names[Tutorial_GUI::Hud_Text_Count] = {
    "Text_Coins",       "Text_Gems",       "Text_Name",          "Text_Health", "Text_Experience",
    "Text_Objective",   "Text_Enemy_Level", "Text_Enemy_Name",   "Text_Enemy_Health", "Text_VIP"};
constexpr const char* Hud_Bar_Names[Tutorial_GUI::Hud_Bar_Count] = {"Bar_Health", "Bar_Experience",
                                                                   "Bar_Enemy_Health"};
constexpr const char* Trigger_Marker_Names[] = {"Trigger_Marker_0"};
// The lesson's triggers use these by position: 0 is hidden by the first hint trigger and shown
// again by the second, which hides 1.
constexpr const char* Goal_Marker_Names[] = {"Goal_Marker_0", "Goal_Marker_1", "Goal_Marker_2"};
constexpr const char* Look_Target_Names[] = {"Look_Target_0", "Look_Target_1", "Look_Target_2", "Look_Target_3"};

// Holds plain references, so it lives no longer than the engine and the interface it was given.
// Build appends to the interface's lists, so it is meant to run once for an interface; a second
// run would double the entries.
class Interface_Builder {
 public:
  Interface_Builder(Engine& engine, Tutorial_GUI& gui) : Engine_(engine), Gui_(gui) {}

  // A panel that starts hidden is created all the same, so that the lists have no gaps and a page
  // can later be switched on by its index.
  Scene_Object& Panel(const std::string& name, Scene_Object& parent, bool shown) {
    Scene_Object& o = Engine_.Create_Object(name, &parent);
    o.Add_Component<UI_Panel>();
    o.Set_Active(shown);
    return o;
  }
  UI_Text& Text(const std::string& name, Scene_Object& parent) {
    return Engine_.Create_Object(name, &parent).Add_Component<UI_Text>();
  }
  UI_Image& Bar(const std::string& name, Scene_Object& parent) {
    return Engine_.Create_Object(name, &parent).Add_Component<UI_Image>();
  }

  // The order of the steps counts: the pages hang under a screen and the texts under a page or a
  // screen, and each parent is taken from the lists without a null check. Only the play controls
  // start shown.
  void Build(Scene_Object& canvas) {
    for (const char* name : Screen_Names)
      Gui_.Screens.push_back(Object_Ref(Panel(name, canvas, std::string(name) == "Play_Controls")));
    Scene_Object& window = *Gui_.Screens[Tutorial_GUI::Hint_Window].Get();
    for (int i = 0; i < Hint_Page_Count; ++i)
      Gui_.Hint_Pages.push_back(Object_Ref(Panel("Hint_Page_" + std::to_string(i), window, false)));
    // Slot 0 has page -1 and goes to the loading screen, slot 1 has -2 and goes to screen 1, and
    // slot 7 has 2 and goes to "Hint_Page_2".
    for (int i = 0; i < Hint_Text_Count; ++i) {
      int page = Hint_Text_Page[i];
      Scene_Object& parent = page >= 0    ? *Gui_.Hint_Pages[static_cast<std::size_t>(page)].Get()
                             : page == -1 ? *Gui_.Screens[Tutorial_GUI::Loading_Screen].Get()
                                          : *Gui_.Screens[1].Get();
      Gui_.Hint_Texts.push_back(&Text("Text_Hint_" + std::to_string(i), parent));
    }
    // The window's close control does what the back key does.
    Scene_Object& close = Engine_.Create_Object("Button_Back", &window);
    close.Add_Component<UI_Image>();
    close.Add_Component<UI_Button>("Button_Back", Message_Arg{}, Object_Ref(Gui_.Object()));

    Scene_Object& controls = *Gui_.Screens[Tutorial_GUI::Play_Controls].Get();
    // Placed under the canvas, beside the play controls and not inside them, so each of the two is
    // switched on its own.
    Scene_Object& enemy = Panel("Enemy_Panel", canvas, false);
    Gui_.Enemy_Panels.push_back(Object_Ref(enemy));
    for (int i = 0; i < Tutorial_GUI::Hud_Text_Count; ++i) {
      // Relies on the enemy's entries standing together in the enum: 6, 7 and 8 go to the enemy
      // panel, while VIP_Text, at 9, goes back to the play controls.
      bool on_enemy = i >= Tutorial_GUI::Enemy_Level_Text && i <= Tutorial_GUI::Enemy_Health_Text;
      Gui_.Hud_Texts.push_back(&Text(Hud_Text_Names[i], on_enemy ? enemy : controls));
    }
    for (int i = 0; i < Tutorial_GUI::Hud_Bar_Count; ++i)
      Gui_.Hud_Bars.push_back(&Bar(Hud_Bar_Names[i], i == Tutorial_GUI::Enemy_Health_Bar ? enemy : controls));
  }

 private:
  Engine& Engine_;
  Tutorial_GUI& Gui_;
};

// A name that is not found still adds an empty reference, so positions keep matching the names:
// without "Goal_Marker_1", "Goal_Marker_2" is still at index 2.
void Collect(Engine& engine, std::vector<Object_Ref>& list, const char* const* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    Scene_Object* o = engine.Find(names[i]);
    if (!o) Log::Warning(std::string("The tutorial's map has no \"") + names[i] + "\"");
    list.push_back(Object_Ref(o));
  }
}

// Works for a component with a Tutorial_GUI reference to set. If the map lacks the named object,
// only that step of the lesson is lost.
template <class Trigger>
void Give_Trigger(Engine& engine, const char* name, Tutorial_GUI& gui) {
  Scene_Object* o = engine.Find(name);
  if (!o) {
    Log::Warning(std::string("The tutorial's map has no trigger \"") + name + "\"");
    return;
  }
  o->Add_Component<Trigger>().Tutorial_GUI = &gui;
}

// Zev_AI::Start looks on this same object for the Animator, Nav_Agent and Audio_Source, so all
// three have to be here before it runs.
void Place_Rooster(Engine& engine, const Map_Entry& spawn) {
  Scene_Object& rooster = engine.Create_Object("Rooster");
  rooster.Set_Tag(Animal_Tag);
  rooster.Set_Layer(Animal_Layer);
  rooster.Set_Position(spawn.Position);
  rooster.Set_Rotation(spawn.Rotation());
  Nav_Agent& agent = rooster.Add_Component<Nav_Agent>();
  agent.Radius = Rooster_Radius;
  agent.Stopping_Distance = Rooster_Stopping_Distance;
  // The centre is raised by the radius, so the sphere reaches from 0 to 0.6 above the object's
  // origin and does not sink halfway into the ground.
  rooster.Add_Component<Sphere_Collider>(Rooster_Radius, Vec3{0, Rooster_Radius, 0}).Set_Is_Kinematic(true);
  rooster.Add_Component<Animator>(Zev_Animator_Controller());
  rooster.Add_Component<Audio_Source>();
  Scene_Object& hit_point = engine.Create_Object("Hit_Point", &rooster);
  hit_point.Set_Local_Position({0, Rooster_Hit_Point_Height, 0});
  // Its figure comes with its kind's profile when it starts.
  Zev_AI& ai = rooster.Add_Component<Zev_AI>();
  ai.Hit_Effect_Anchor = Object_Ref(hit_point);
  rooster.Add_Component<Zev_AI_Rooster_Level_0>();
}

// Where the camera sits behind and above the cat. [Units: world units, degrees]

}  // namespace

std::string Tutorial_Map_Path() { return Find_Assets_Folder() + "/" + Map_File; }

void Set_Up_Tutorial_Scene(Engine& engine, const Map_Data& map) {
  Set_Up_Scene_Environment(engine, map);
  Add_Cat_Camera_Rig(engine);
  Add_Floating_Text(engine);

  Scene_Object& gui_object = engine.Create_Object(Interface_Name);
  gui_object.Set_Tag(std::string(GUI_Tag));
  gui_object.Add_Component<UI_Canvas>();
  Tutorial_GUI& gui = gui_object.Add_Component<Tutorial_GUI>();
  gui.Touch_Stick = &engine.Get_Input().Touch_Stick();
  Interface_Builder(engine, gui).Build(gui_object);

  Collect(engine, gui.Trigger_Markers, Trigger_Marker_Names, std::size(Trigger_Marker_Names));
  Collect(engine, gui.Goal_Markers, Goal_Marker_Names, std::size(Goal_Marker_Names));
  Collect(engine, gui.Look_Targets, Look_Target_Names, std::size(Look_Target_Names));
  // Hidden until the first hint trigger shows it. This has to follow the Collect calls, which fill
  // the list.
  gui.Show(gui.Trigger_Markers, 0, false);

  Give_Trigger<Tutorial_Trigger_0>(engine, "Tutorial_Trigger_0", gui);
  Give_Trigger<Tutorial_Collectible>(engine, "Tutorial_Collectible", gui);
  Give_Trigger<Tutorial_Trigger_1>(engine, "Tutorial_Trigger_1", gui);
  Give_Trigger<Tutorial_Trigger_2>(engine, "Tutorial_Trigger_2", gui);

  // Without the entry the interface's Player_Spawner stays empty, and the rest of the scene is
  // still built.
  if (const Map_Entry* spawn = map.Find(Player_Spawn)) {
    Scene_Object& spawner = engine.Create_Object("SP_Spawner");
    spawner.Set_Position(spawn->Position);
    spawner.Set_Rotation(spawn->Rotation());
    gui.Player_Spawner = &spawner.Add_Component<SP_Spawner>();
  } else {
    Log::Error("The tutorial's map has no \"Player_Spawn\"; no cat is placed");
  }
  if (const Map_Entry* spawn = map.Find(Rooster_Spawn))
    Place_Rooster(engine, *spawn);
  else
    Log::Error("The tutorial's map has no \"Rooster_Spawn\"; the lesson has no opponent");
}

// The path is worked out now, at registration, and not each time the scene loads, so the assets
// folder must already be there to find.
void Register_Tutorial_Scene(Engine& engine) {
  Map_Builder::Register_Scene(engine, std::string(Scene_Tutorial), Tutorial_Map_Path(), Set_Up_Tutorial_Scene);
}

}  // namespace wh
