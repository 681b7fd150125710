// The animals' state machine, shared by every kind: the behaviour writes its
// six parameters, and the attack clip calls back at the bite.
#include <memory>
#include <string>

#include "ai/Zev_AI.h"
#include "engine/animation/Animator_Controller.h"

namespace wh {
namespace {

// Clip lengths and the moment of the bite. [Units: s]
constexpr float Idle_Length = 2.0f, Walk_Length = 1.0f, Attack_Length = 1.0f, Death_Length = 1.5f;
// Both moments lie inside the one-second attack clip, so each pass through it fires both events,
// the variant pick 0.45 s ahead of the bite.
constexpr float Attack_Pick_Time = 0.05f, Bite_Time = 0.5f;

// Serves the Bool parameters only. No transition tests the three Float ones, so a change of gait
// or variant does not switch the state.
Animator_Condition When(std::string_view parameter, bool on) {
  return {std::string(parameter), on ? Condition_Mode::If : Condition_Mode::If_Not, 0};
}

std::shared_ptr<const Animator_Controller> Build() {
  auto c = std::make_shared<Animator_Controller>();
  c->Name = "Animal";
  using T = Animator_Parameter_Type;
  // The names come from the constants that Zev_AI declares, so the behaviour and this controller
  // cannot drift apart when one is renamed.
  c->Parameters = {{std::string(Zev_AI::Walking_Parameter), T::Bool, 0},
                   {std::string(Zev_AI::Gait_Parameter), T::Float, 0},
                   {std::string(Zev_AI::Idle_Parameter), T::Float, 0},
                   {std::string(Zev_AI::Attacking_Parameter), T::Bool, 0},
                   {std::string(Zev_AI::Dead_Parameter), T::Bool, 0},
                   {std::string(Zev_AI::Attack_Variant_Parameter), T::Float, 0}};
  const std::string idle_name(Zev_AI::Idle_State), walk_name(Zev_AI::Walk_State),
      attack_name(Zev_AI::Attack_State), death_name(Zev_AI::Death_State);
  Animator_State idle{idle_name, {idle_name, Idle_Length, true, {}}, 1.0f, {}};
  Animator_State walk{walk_name, {walk_name, Walk_Length, true, {}}, 1.0f, {}};
  // The clip loops: while Is_Attacking stays on, the animal bites once a second, with no new
  // trigger needed for the next bite.
  Animator_State attack{attack_name,
                        {attack_name,
                         Attack_Length,
                         true,
                         {{Attack_Pick_Time, std::string(Zev_AI::Attack_Variant_Event), {}},
                          {Bite_Time, std::string(Zev_AI::Bite_Event), {}}}},
                        1.0f,
                        {}};
  // Plays once and does not loop. Its 1.5 s fit within the 2 s of Despawn_Delay, so the fall is
  // over before the body goes.
  Animator_State death{death_name, {death_name, Death_Length, false, {}}, 1.0f, {}};
  c->States = {idle, walk, attack, death};
  // With Is_Attacking off and Is_Walking on, both exits from the attack match, so the narrower
  // one, to walking, is listed ahead of the one to idle. No row names the death state as its
  // source.
  c->Transitions = {
      {"", death_name, {When(Zev_AI::Dead_Parameter, true)}, false, 1.0f, false},
      {idle_name, attack_name, {When(Zev_AI::Attacking_Parameter, true)}, false, 1.0f, false},
      {walk_name, attack_name, {When(Zev_AI::Attacking_Parameter, true)}, false, 1.0f, false},
      {attack_name, walk_name, {When(Zev_AI::Attacking_Parameter, false), When(Zev_AI::Walking_Parameter, true)}, false, 1.0f,
       false},
      {attack_name, idle_name, {When(Zev_AI::Attacking_Parameter, false)}, false, 1.0f, false},
      {idle_name, walk_name, {When(Zev_AI::Walking_Parameter, true)}, false, 1.0f, false},
      {walk_name, idle_name, {When(Zev_AI::Walking_Parameter, false)}, false, 1.0f, false},
  };
  return c;
}

}  // namespace

// Built at the first call and then shared. It is handed out as const because a change made for one
// animal would show in them all.
std::shared_ptr<const Animator_Controller> Zev_Animator_Controller() {
  static const std::shared_ptr<const Animator_Controller> controller = Build();
  return controller;
}

}  // namespace wh
