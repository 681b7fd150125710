// A small offline scene around the steered cat: flat ground, the cat with its
// character controller, animator, controller and set-up, a camera rig with
// the free look, the rising texts, an interface that notes every message it
// is sent, and animals that note the hits they take.
#pragma once

#include <string>
#include <vector>

#include "Player_Fixture.h"
#include "core/Call_Record.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "core/Attack_Target.h"
#include "player/FloatingText.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"

namespace wh::testing_support {

// Stands in for an animal as the target of the cat's attacks. A hit is only noted, with its damage
// and kind in order of arrival, and takes no health, so the animal stays alive until a test clears
// Alive itself.
struct Test_Animal : Attack_Target {
  bool Alive = true;
  struct Hit {
    int Damage, Kind;
  };
  std::vector<Hit> Hits;
  int Stop_Chasing = 0;
  bool Is_Alive() const override { return Alive; }
  void NPC_Set_Damage(int damage, int kind) override { Hits.push_back({damage, kind}); }
  void NPC_Set_Stop_Chasing() override { ++Stop_Chasing; }
};

// The scene's interface, reduced to a list of messages. Awake names the messages to be noted in
// Calls, and Interface() later counts them by name.
struct Recording_GUI : Component {
  Call_Record Calls;
  void Awake() override {
    Record_Messages(*this, Calls,
                    {"Hide_Enemy_HP", "Update_Player_HP", "Update_Food_Bonus_Indicators", "Player_Death_Main_Character",
                     "Player_Death_Partner", "Player_Death_Kitten_1", "Player_Death_Kitten_2",
                     "Player_Death_Kitten_3"});
  }
};

// The pointers are null until Load_Scene has run, and they own nothing: the objects belong to the
// loaded scene, so they must not be used after another scene has replaced it. A derived fixture
// calls Load_Scene itself, after the base SetUp.
struct Cat_Scene_Fixture : Player_Fixture {
  Scene_Object* cat = nullptr;
  Player_Controller_SP* controller = nullptr;
  Player_Initialization_SP* life = nullptr;
  Character_Controller* body = nullptr;
  Animator* animator = nullptr;
  Free_Look_Camera_Controller* free_look = nullptr;
  Follow_Camera_Rig* rig = nullptr;
  Recording_GUI* scene_gui = nullptr;

  // Builds the test scene under `scene_name` (the tutorial's name makes it
  // the sheltered scene) and loads it.
  void Load_Scene(const std::string& scene_name = "Test_Map") {
    engine.Register_Scene(scene_name, [](Engine& e) { Build(e); });
    engine.Load_Scene(scene_name);
    // Loading is spread over frames, so frames are stepped until the scene is the active one. The
    // limit of ten keeps a load that never finishes from hanging the test run.
    for (int i = 0; i < 10 && (engine.Is_Loading() || engine.Active_Scene() != scene_name); ++i)
      engine.Step_Frame(Frame);
    cat = engine.Find("Cat");
    controller = cat->Get_Component<Player_Controller_SP>();
    life = cat->Get_Component<Player_Initialization_SP>();
    body = cat->Get_Component<Character_Controller>();
    animator = cat->Get_Component<Animator>();
    Scene_Object* rig_object = engine.Find(Player_Controller_SP::Camera_Rig_Name);
    free_look = rig_object->Get_Component<Free_Look_Camera_Controller>();
    rig = rig_object->Get_Component<Follow_Camera_Rig>();
    scene_gui = engine.Find("GUI")->Get_Component<Recording_GUI>();
    // The managers send their messages to the hub's Scene_GUI, so it has to point at this scene's
    // recorder before the cat's first messages are to be counted.
    hub->Scene_GUI = &scene_gui->Object();
    // The cat settles on the ground.
    engine.Step_Frames(3);
  }
  // Runs as the scene's builder during loading and is static because it gets nothing but the
  // engine. Load_Scene finds the objects by name afterwards, so "Cat", "GUI" and the rig's name
  // must agree in both places.
  static void Build(Engine& e) {
    Scene_Object& ground = e.Create_Object("Ground");
    ground.Set_Layer(9);
    ground.Set_Position({0, -0.5f, 0});
    // The box is 1 high and centred at -0.5, which puts its upper face at y = 0. The cat starts
    // just above that, at 0.02.
    ground.Add_Component<Box_Collider>(Vec3{60, 1, 60});

    Scene_Object& rig_object = e.Create_Object(std::string(Player_Controller_SP::Camera_Rig_Name));
    rig_object.Add_Component<Follow_Camera_Rig>();
    rig_object.Add_Component<Free_Look_Camera_Controller>();

    Scene_Object& gui = e.Create_Object("GUI");
    gui.Set_Tag("GUI");
    gui.Add_Component<Recording_GUI>();
    Add_Floating_Text(e);

    Scene_Object& c = e.Create_Object("Cat");
    c.Set_Tag("Player_Local");
    c.Set_Layer(10);
    c.Set_Position({0, 0.02f, 0});
    c.Add_Component<Character_Controller>(0.25f, 0.6f);
    c.Add_Component<Animator>(Cat_Animator_Controller());
    c.Add_Component<Player_Controller_SP>();
    c.Add_Component<Player_Initialization_SP>();
  }
  // Call it after Load_Scene, so that the animal joins the loaded scene. Its collider is
  // kinematic, so physics does not push it away or let it fall, and it stays where the test put
  // it. Layer 11 keeps it apart from the ground on 9 and the cat on 10.
  Test_Animal& Add_Animal(Vec3 at, std::string name = "Animal") {
    Scene_Object& o = engine.Create_Object(std::move(name));
    o.Set_Layer(11);
    o.Set_Position(at);
    auto& collider = o.Add_Component<Sphere_Collider>(0.2f);
    collider.Set_Is_Kinematic(true);
    return o.Add_Component<Test_Animal>();
  }
  // The chance skills as the trainer left them.
  void Set_Chances(int critical, int dodge) {
    // The skills sit on the hub's object beside the managers. They are added together, so finding
    // the critical strike stands for both, and a second call only changes the chances. The frames
    // let new components start before their chances are written.
    Scene_Object& managers = hub->Object();
    if (!managers.Get_Component<Passive_Skill_Critical_Strike>()) {
      managers.Add_Component<Passive_Skill_Critical_Strike>();
      managers.Add_Component<Passive_Skill_Dodge>();
      engine.Step_Frames(3);
    }
    managers.Get_Component<Passive_Skill_Critical_Strike>()->Skill_Chance = critical;
    managers.Get_Component<Passive_Skill_Dodge>()->Skill_Chance = dodge;
  }
  int Interface(const std::string& message) const { return scene_gui->Calls.Count(message); }
};

}  // namespace wh::testing_support
