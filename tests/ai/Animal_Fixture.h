// A field for animals and companions: the managers of a running game, a flat
// ground 100 by 100 with its navigation mesh and a small walled pen, an
// interface object that notes what it is sent, and a stand-in cat that the
// tests move, kill and make fight.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/Zev_AI.h"
#include "ai/Zev_Cat.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "core/Call_Record.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Managers.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "services/Manager_Achievements.h"

namespace wh::testing_support {

inline constexpr float Frame = 1.0f / 30;

// The cat as the animals see it.
class Fake_Cat : public Component, public Zev_Cat_Link {
 public:
  bool Dead = false;
  Object_Ref Fighting;
  float Combat = 0;
  std::vector<int> Bites;
  bool Cat_Is_Dead() const override { return Dead; }
  void Cat_Take_Bite(int damage) override { Bites.push_back(damage); }
  Scene_Object* Cat_Target() const override { return Fighting.Get(); }
  float Cat_Combat_Timer() const override { return Combat; }
};

// The scene's interface: notes every message an animal sends it.
class Noting_Interface : public Component {
 public:
  void Awake() override {
    Record_Messages(*this, Calls, {"Update_Enemy_HP", "Update_Player_Money", "Hide_Enemy_HP", "On_Enemy_Defeated"});
  }
  Call_Record Calls;
};

inline constexpr const char* Field_Map = R"(map Field
ground   Ground   shape=box position=0,-0.5,0 size=100,1,100
obstacle Pen_W    shape=box position=-45,1,40 size=0.5,2,8
obstacle Pen_E    shape=box position=-37,1,40 size=0.5,2,8
obstacle Pen_N    shape=box position=-41,1,44 size=8.5,2,0.5
obstacle Pen_S    shape=box position=-41,1,36 size=8.5,2,0.5
)";

struct Animal_Fixture : ::testing::Test {
  Engine engine;
  Manager_DB* hub = nullptr;
  Manager_Scene* scenes = nullptr;
  Manager_Inventory* inventory = nullptr;
  Manager_Character* character = nullptr;
  Manager_Quests* quests = nullptr;
  Manager_Achievements* achievements = nullptr;
  Noting_Interface* gui = nullptr;
  Fake_Cat* cat = nullptr;

  void SetUp() override {
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    hub = &Ensure_Managers(engine);
    Scene_Object& managers = hub->Object();
    if (!hub->Manager_Character) hub->Manager_Character = &managers.Add_Component<Manager_Character>();
    if (!hub->Manager_Inventory) hub->Manager_Inventory = &managers.Add_Component<Manager_Inventory>();
    if (!hub->Manager_Account_Status)
      hub->Manager_Account_Status = &managers.Add_Component<Manager_Account_Status>();
    engine.Step_Frames(4);  // the managers fill their new-game values
    scenes = hub->Manager_Scene.Get();
    inventory = hub->Manager_Inventory.Get();
    character = hub->Manager_Character.Get();
    quests = hub->Manager_Quests.Get();
    achievements = hub->Manager_Achievements.Get();
    character->Character_Name = "Tom";
    character->Level = 1;
    character->Calculate_Exp_To_New_Level();
    scenes->Current_Scene_Name = "04_Farm_1_Offline";

    auto map = Map_Data::Parse(Field_Map, "field.map");
    ASSERT_TRUE(map) << map.Error();
    ASSERT_TRUE(Map_Builder::Build(engine, *map));

    Scene_Object& gui_object = engine.Create_Object("GUI");
    gui_object.Set_Tag(std::string(GUI_Tag));
    gui = &gui_object.Add_Component<Noting_Interface>();
    hub->Scene_GUI = &gui_object;

    Scene_Object& c = engine.Create_Object("Cat");
    c.Set_Tag("Player_Local");
    c.Set_Layer(Zev_AI::Player_Layer);
    c.Set_Position({30, 0, 30});
    c.Add_Component<Sphere_Collider>(0.4f, Vec3{0, 0.4f, 0}).Set_Is_Kinematic(true);
    cat = &c.Add_Component<Fake_Cat>();
    engine.Step_Frame(Frame);
  }

  // An animal with the behaviour model's authored values, at `at`.
  Zev_AI& Make_Animal(Vec3 at, const std::string& name = "Animal") {
    Scene_Object& o = engine.Create_Object(name);
    o.Set_Layer(11);
    o.Set_Position(at);
    Nav_Agent& agent = o.Add_Component<Nav_Agent>();
    agent.Stopping_Distance = 0.3f;
    agent.Radius = 0.35f;
    o.Add_Component<Sphere_Collider>(0.4f, Vec3{0, 0.4f, 0}).Set_Is_Kinematic(true);
    Zev_AI& ai = o.Add_Component<Zev_AI>();
    engine.Step_Frame(Frame);  // started: home recorded, sensing running
    return ai;
  }

  // Moves the cat at once, where the physics queries see it too.
  void Put_Cat(Vec3 at) {
    cat->Object().Set_Position(at);
    Physics_World::Of(engine).Sync_Transforms();
  }
  // Moves an animal at once, its agent with it.
  static void Put(Zev_AI& ai, Vec3 at) {
    if (Nav_Agent* agent = ai.Agent.Get()) agent->Warp(at);
    ai.Object().Set_Position(at);
  }
  void Step_Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 30 + 0.5); i < n; ++i) engine.Step_Frame(Frame);
  }
  int Sent(const std::string& name) const { return gui->Calls.Count(name); }
};

}  // namespace wh::testing_support
