#include "camp/Camp_Offline_Daily_Chest.h"

#include <memory>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/Object_Destroy.h"
#include "engine/Engine.h"
#include "engine/Scene_Object.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Animator_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {
namespace {

constexpr const char* Hit_Trigger = "is_Hit";
constexpr int Chest_Layer = 11;  // the layer the cat's attack looks on
constexpr float Effect_Life_S = 1.5f;  // [Units: s]

// Closed, then the hit that lifts the lid once.
std::shared_ptr<const Animator_Controller> Chest_Animator_Controller() {
  static const std::shared_ptr<const Animator_Controller> controller = [] {
    auto c = std::make_shared<Animator_Controller>();
    c->Name = "Daily_Chest";
    c->Parameters = {{Hit_Trigger, Animator_Parameter_Type::Trigger, 0}};
    c->States = {{"Closed", {"Closed", 1.0f, true, {}}, 1, ""}, {"Hit", {"Hit", 1.0f, false, {}}, 1, ""}};
    c->Transitions = {{"Closed", "Hit", {{Hit_Trigger, Condition_Mode::If, 0}}, false, 1.0f, false}};
    return c;
  }();
  return controller;
}

}  // namespace

void Camp_Offline_Daily_Chest::Start() {
  Is_Opened = false;
  Hub = Manager_DB::Find_Hub(Get_Engine());
  Start_Routine(Wait_For_Manager_DB());
}

// Whether the chest stands is decided once a visit: a claim during the
// visit leaves it where it is.
Routine Camp_Offline_Daily_Chest::Wait_For_Manager_DB() {
  while (true) {
    co_await Wait_Seconds(Hub_Wait_S);
    if (Manager_DB* hub = Hub.Get()) {
      const Manager_Account_Status* account = hub->Manager_Account_Status.Get();
      Standing_ = account && account->Is_Reward_Available;
      for (const auto& renderer : Chest_Renderers)
        if (Shape_Renderer* r = renderer.Get()) r->Set_Enabled(Standing_);
      if (Collider* c = Chest_Collider.Get()) c->Set_Enabled(Standing_);
      Chest_Animator = Get_Component<Animator>() ? Object_Ref(Object()) : Object_Ref();
      co_return;
    }
    Hub = Manager_DB::Find_Hub(Get_Engine());
  }
}

void Camp_Offline_Daily_Chest::NPC_Set_Damage(int, int) { Chest_Set_Damage(); }

void Camp_Offline_Daily_Chest::Chest_Set_Damage() {
  if (Is_Opened) return;
  Animator* animator = Chest_Animator ? Chest_Animator->Get_Component<Animator>() : nullptr;
  if (!animator) {
    Roll_Chest_Reward();
    return;
  }
  animator->Set_Trigger(Hit_Trigger);
  Start_Routine(Open_Chest_After_Hit());
}

Routine Camp_Offline_Daily_Chest::Open_Chest_After_Hit() {
  co_await Wait_Seconds(Open_Delay_S);
  Scene_Object& effect = Get_Engine().Create_Object("Open_Effect", &Object());
  effect.Set_Position(Object().Position());
  effect.Set_Rotation(Object().Rotation());
  effect.Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Vec3{1, 1, 1}, Color{1, 0.9f, 0.4f, 0.7f});
  effect.Add_Component<Object_Destroy>(Effect_Life_S);
  Roll_Chest_Reward();
}

// The draw is kept, not shown: the window the chest opens pays the day's
// reward of the schedule, and its texts say so.
void Camp_Offline_Daily_Chest::Roll_Chest_Reward() {
  Random& rng = Get_Engine().Rng();
  Rolled = {rng.Range_Int(Coins_Min, Coins_Max + 1), rng.Range_Int(Gems_Min, Gems_Max + 1),
            rng.Range_Int(Meat_Min, Meat_Max + 1)};
  if (Camp_Offline_GUI* gui = Chest_GUI.Get()) gui->Open_Daily_Reward_Window();
  Is_Opened = true;
}

void Add_Camp_Daily_Chest(Engine& e, Camp_Offline_GUI& gui) {
  Scene_Object* o = Find_Camp_Station(e, Camp_Stations::Daily_Chest);
  if (!o) return;
  auto& chest = o->Add_Component<Camp_Offline_Daily_Chest>();
  chest.Chest_GUI = &gui;
  // The chest is struck as the animals are: solid, on their layer.
  o->Set_Layer(Chest_Layer);
  Collider* body = o->Get_Component<Collider>();
  if (body) body->Set_Is_Trigger(false);
  chest.Chest_Collider = body;
  for (Shape_Renderer* r : o->Get_Components_In_Children<Shape_Renderer>(true)) chest.Chest_Renderers.emplace_back(r);
  // A chest with a lid to lift.
  o->Add_Component<Animator>(Chest_Animator_Controller());
}

}  // namespace wh
