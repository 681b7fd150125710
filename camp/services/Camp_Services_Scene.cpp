#include "camp/services/Camp_Services_Scene.h"

#include <array>
#include <utility>
#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Trainer.h"
#include "camp/services/Camp_Offline_Campfire.h"
#include "camp/services/Camp_Offline_Farm.h"
#include "camp/services/Camp_Offline_Trainer.h"
#include "camp/services/Camp_Station_Triggers.h"
#include "camp/services/Farm_Bed_Triggers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

// The windows are interfaces of their own, found by the camp interface by
// these names; the frame inside each holds its parts.
constexpr const char* Campfire_Interface = "Campfire_Window", *Trainer_Interface = "Trainer_Window";
constexpr const char* Frame_Name = "Window";
constexpr int Window_Sort_Order = 1;  // over the camp's main interface
constexpr Color Window_Background{0.08f, 0.1f, 0.14f, 0.9f};

// The garden's plants: a sprout while the seed grows, a full plant with its
// fruit once ripe; the ripe one is what the player walks onto to reap.
constexpr Vec3 Sprout_Size{0.35f, 0.5f, 0.35f}, Plant_Size{0.9f, 1.1f, 0.9f}, Fruit_Size{0.4f, 0.4f, 0.4f};
constexpr Color Sprout_Colour{0.45f, 0.75f, 0.3f, 1}, Plant_Colour{0.25f, 0.6f, 0.2f, 1},
    Fruit_Colour{0.95f, 0.55f, 0.15f, 1};
constexpr Vec3 Harvest_Volume{2, 1.5f, 2};  // [Units: m] the box around a ripe plant

Scene_Object& Frame(Engine& e, Scene_Object& parent, const std::string& name) {
  Scene_Object& frame = e.Create_Object(name, &parent);
  frame.Add_Component<UI_Panel>().Background = Window_Background;
  return frame;
}

Scene_Object* Station(Engine& e, const std::string& name) {
  if (Scene_Object* o = e.Find(name)) return o;
  Log::Warning("The camp map has no \"" + name + "\"; the camp is built without it");
  return nullptr;
}

// A hidden window: its interface, and the framed panel `frame` inside it.
Scene_Object& Window(Engine& e, const std::string& name, const std::string& frame = Frame_Name) {
  Scene_Object& root = e.Create_Object(name);
  root.Add_Component<UI_Canvas>(Window_Sort_Order);
  root.Set_Active(false);
  return Frame(e, root, frame);
}

UI_Text& Label(Engine& e, Scene_Object& parent, const std::string& name, const std::string& text = {}) {
  return e.Create_Object(name, &parent).Add_Component<UI_Text>(text);
}

// A button telling the camp interface's object `handler`; its label is its child "Text".
UI_Text& Button(Engine& e, Scene_Object& parent, const std::string& name, Scene_Object& gui, const std::string& handler,
                const std::string& caption, Message_Arg arg = {}) {
  Scene_Object& o = e.Create_Object(name, &parent);
  o.Add_Component<UI_Button>(handler, std::move(arg), Object_Ref(gui));
  return Label(e, o, "Text", caption);
}

// One of the bed volumes on `o`, acting on bed `bed` of the farm.
template <class Bed_Trigger>
void Watch_Bed(Scene_Object& o, int bed, Camp_Offline_GUI& camp, Camp_Offline_Farm& farm) {
  auto& trigger = o.Add_Component<Bed_Trigger>();
  trigger.Bed_Index = bed;
  trigger.Camp_GUI = &camp;
  trigger.Farm = &farm;
}

void Add_Garden(Engine& e, Scene_Object& gui, Camp_Offline_GUI& camp, Camp_Offline_Farm& farm) {
  for (int bed = 0; bed < Camp_Offline_Farm::Bed_Count; ++bed) {
    const std::string n = std::to_string(bed);
    Scene_Object* empty = Station(e, "Farm_Bed_" + n);
    if (!empty) continue;
    const auto b = static_cast<std::size_t>(bed);
    Watch_Bed<Trigger_Camp_Offline_Farm_Slot>(*empty, bed, camp, farm);
    farm.Empty_Beds[b] = *empty;

    Scene_Object& growing = e.Create_Object("Farm_Plant_Growing_" + n);
    growing.Set_Position(empty->Position() + Vec3{0, Sprout_Size.y / 2, 0});
    growing.Add_Component<Shape_Renderer>(Shape_Kind::Cone, Sprout_Size, Sprout_Colour);
    growing.Set_Active(false);
    farm.Growing_Plants[b] = growing;

    Scene_Object& ripe = e.Create_Object("Farm_Plant_Ripe_" + n);
    ripe.Set_Position(empty->Position() + Vec3{0, Plant_Size.y / 2, 0});
    ripe.Add_Component<Shape_Renderer>(Shape_Kind::Cone, Plant_Size, Plant_Colour);
    Scene_Object& fruit = e.Create_Object("Fruit", &ripe);
    fruit.Set_Local_Position({0, Plant_Size.y / 2, 0});
    fruit.Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Fruit_Size, Fruit_Colour);
    ripe.Add_Component<Collider>(Collider_Geometry::Box(Harvest_Volume)).Set_Is_Trigger(true);
    Watch_Bed<Trigger_Camp_Offline_Farm_Harvest>(ripe, bed, camp, farm);
    ripe.Set_Active(false);
    farm.Ripe_Plants[b] = ripe;
  }
  (void)gui;
}

// The plant and reap buttons among the main interface's controls, hidden
// until the cat stands on a bed.
void Add_Farm_Buttons(Engine& e, Scene_Object& gui) {
  Scene_Object* controls = gui.Find_Child("Main_Interface/Controls");
  if (!controls) {
    Log::Warning("Camp services: the main interface has no controls; the farm has no buttons");
    return;
  }
  constexpr std::array<std::pair<const char*, const char*>, 2> Buttons{{
      {"Button_Farm_Plant_Seed", "Plant_Seed"},
      {"Button_Farm_Reap_Harvest", "Reap_Harvest"},
  }};
  for (const auto& [name, handler] : Buttons) {
    if (controls->Find_Child(name)) continue;
    Button(e, *controls, name, gui, handler, "");
    controls->Find_Child(name)->Set_Active(false);
  }
}

// The campfire's window: the four foods with their status, what the chosen
// one gives, the meat held, and the activate and upgrade buttons.
void Build_Campfire_Window(Engine& e, Scene_Object& gui, Camp_Offline_Campfire& fire) {
  Scene_Object& window = Window(e, Campfire_Interface);
  Label(e, window, "Text_Title", Text(e, Table::Texts_Camp_Labels, 3));
  Scene_Object& foods = e.Create_Object("Foods", &window);
  foods.Add_Component<UI_Panel>();
  for (int food = 0; food < Manager_Campfire::Food_Count; ++food) {
    const std::string n = std::to_string(food);
    Scene_Object& item = e.Create_Object("Food_" + n, &foods);
    item.Add_Component<UI_Panel>();
    // Each food is its picture; choosing it says what it gives.
    Button(e, item, "Button_Food", gui, "Campfire_Food_Choose", "", food);
    fire.Food_Status_Labels[static_cast<std::size_t>(food)] = &Label(e, item, "Text_Status");
  }
  fire.Food_Description = &Label(e, window, "Text_Food_Description");
  Scene_Object& meat = e.Create_Object("Meat", &window);
  meat.Add_Component<UI_Panel>();
  fire.Meat_Counter = &Label(e, meat, "Text_Meat");
  Scene_Object& icon = e.Create_Object("Image_Currency", &window);
  fire.Currency_Icon = &icon.Add_Component<UI_Image>(Camp_Offline_Campfire::No_Currency_Icon);
  fire.Activate_Text = &Button(e, window, "Button_Activate", gui, "Campfire_Food_Activate", "");
  fire.Upgrade_Text = &Button(e, window, "Button_Upgrade", gui, "Campfire_Upgrade", "");
  Button(e, window, "Button_Back", gui, "Button_Back", "");
}

// The trainer's window: the seven skills, the skill view with what the
// chosen one's next level gives, and the trainer's own upgrade.
void Build_Trainer_Window(Engine& e, Scene_Object& gui, Camp_Offline_Trainer& trainer) {
  Scene_Object& window = Window(e, Trainer_Interface);
  Label(e, window, "Text_Title", Text(e, Table::Texts_Camp_Labels, 0));
  Scene_Object& skills = e.Create_Object("Skills", &window);
  skills.Add_Component<UI_Panel>();
  for (int skill = 0; skill < Manager_Trainer::Skill_Count; ++skill)
    Button(e, skills, "Button_Skill_" + std::to_string(skill), gui, "Button_Trainer_Skill_Select",
           Text(e, Table::Texts_Skills, skill), skill);
  Scene_Object& view = Frame(e, *window.Parent(), "Skill_View");
  view.Set_Active(false);
  trainer.Skill_Description = &Label(e, view, "Text_Skill_Description");
  trainer.Skill_Upgrade_Text = &Button(e, view, "Button_Skill_Upgrade", gui, "Button_Trainer_Skill_Upgrade", "");
  trainer.Trainer_Upgrade_Text = &Button(e, window, "Button_Trainer_Upgrade", gui, "Button_Trainer_Upgrade", "");
  Button(e, window, "Button_Back", gui, "Button_Back", "");
}

}  // namespace

void Add_Camp_Services(Engine& e, Scene_Object& gui) {
  Camp_Offline_GUI* camp = gui.Get_Component<Camp_Offline_GUI>();
  if (!camp) {
    Log::Error("Camp services: the camp interface is not built; the stations are left out");
    return;
  }
  auto& farm = gui.Add_Component<Camp_Offline_Farm>();
  farm.Camp_GUI = camp;
  Add_Garden(e, gui, *camp, farm);
  Add_Farm_Buttons(e, gui);

  auto& fire = gui.Add_Component<Camp_Offline_Campfire>();
  fire.Camp_GUI = camp;
  camp->Campfire = gui;
  Build_Campfire_Window(e, gui, fire);
  if (Scene_Object* station = Station(e, "Campfire")) {
    auto& t = station->Add_Component<Trigger_Camp_Offline_Campfire>();
    t.Camp_GUI = camp;
    t.Campfire = &fire;
  }
  if (Scene_Object* station = Station(e, "Name_Coloring")) {
    auto& t = station->Add_Component<Trigger_Camp_Offline_Name_Coloring>();
    t.Camp_GUI = camp;
    t.Campfire = &fire;
  }

  auto& trainer = gui.Add_Component<Camp_Offline_Trainer>();
  trainer.Camp_GUI = camp;
  Build_Trainer_Window(e, gui, trainer);
  if (Scene_Object* station = Station(e, "Trainer")) {
    auto& t = station->Add_Component<Trigger_Camp_Offline_Trainer>();
    t.Camp_GUI = camp;
    t.Trainer = &trainer;
  }
  if (Scene_Object* station = Station(e, "Builder")) station->Add_Component<Trigger_Camp_Offline_Builder>().Camp_GUI = camp;
}

}  // namespace wh
