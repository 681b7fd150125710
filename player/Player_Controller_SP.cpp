/*
 * Moves the offline cat and carries out its attacks. Each Update reads the input, turns the cat,
 * sets a new velocity if it stands on the ground, then applies gravity and moves the body. An
 * attack has two halves: the button press picks a target and triggers the animation, and the
 * clip's hit event later rolls the damage and lands it if the target is still in reach. Target is
 * the state the two halves share. The animator controller built at the end supplies those events,
 * so their names must match the messages registered in Awake.
 */
#include "player/Player_Controller_SP.h"

#include <cmath>

#include "core/Hit_Roll.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/Math_Func.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Physics_World.h"
#include "core/Attack_Target.h"
#include "player/Controlled_Cat.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Passive_Skill.h"

namespace wh {
namespace {

constexpr double Multiplier_Delay_S = 1;  // [Units: s]

// Accepts null and objects without an Attack_Target, so the results of a physics query can be
// passed in unchecked.
Attack_Target* Living_Target(Scene_Object* o) {
  Attack_Target* t = o ? o->Get_Component<Attack_Target>() : nullptr;
  return t && t->Is_Alive() ? t : nullptr;
}

}  // namespace

void Player_Controller_SP::Awake() {
  Register_Message_Void("Animation_Event_Attack", [this] { Animation_Event_Attack(); });
  Register_Message_Void("Animation_Event_Attack_END", [this] { Animation_Event_Attack_END(); });
  Register_Message_Void("Animator_Parameters_Update", [this] { Animator_Parameters_Update(); });
}

// References that are already set are kept; only the empty ones are looked up. The camera rig is
// found by name and may be absent, which leaves camera_controller empty.
void Player_Controller_SP::Start() {
  Hub();
  if (!animator) animator = Get_Component<Animator>();
  if (!character_controller) character_controller = Get_Component<Character_Controller>();
  if (!camera_controller)
    if (Scene_Object* rig = Get_Engine().Find(Camera_Rig_Name))
      camera_controller = rig->Get_Component<Free_Look_Camera_Controller>();
  // Held as an int, so both sphere queries cast it back to Layer_Mask.
  Enemy_Layer_Mask = static_cast<int>(Layer_Bit(Animal_Layer));
  Gravity = 9.81f;
  Pose_.Hash();
  Move_Velocity = {};
  Multipliers_ = Start_Routine(Apply_Animator_Multipliers());
}

Manager_DB* Player_Controller_SP::Hub() {
  if (!hub) hub = Manager_DB::Find_Hub(Get_Engine());
  return hub.Get();
}

// The multipliers follow one second after this message and come from the character as it is then,
// not as it was when the message arrived.
void Player_Controller_SP::Animator_Parameters_Update() {
  Multipliers_ = Start_Routine(Apply_Animator_Multipliers());
}

// The hub, the character and the animator are all fetched after the wait, so none of them has to
// exist when the routine starts. Without a character nothing is written.
Routine Player_Controller_SP::Apply_Animator_Multipliers() {
  co_await Wait_Seconds(Multiplier_Delay_S);
  Manager_DB* h = Hub();
  if (Manager_Character* c = h ? h->Manager_Character.Get() : nullptr) Pose_.Set_Multipliers(animator.Get(), *c);
}

// Turn and forward are also stored in members, because Turn_And_Blend and Grounded_Step take them
// from there; jump and attack travel only in the returned value.
Player_Controller_SP::Frame_Input Player_Controller_SP::Read_Input() {
  Frame_Input read = Cat_Steering::Read_Input(Get_Engine().Get_Input());
  Turn_Input = read.Turn;
  Forward_Input = read.Forward;
  return read;
}

// The order matters: input comes first because the turn uses it, and the turn comes before
// Grounded_Step because the ground velocity is built from the direction the cat then faces.
void Player_Controller_SP::Update() {
  float dt = Time().Delta_Time;
  Frame_Input input = Read_Input();
  Turn_And_Blend(dt);
  Character_Controller* body = character_controller.Get();
  if (body && body->Is_Grounded()) Grounded_Step(input);
  // Gravity every frame; in the air the horizontal velocity keeps its last
  // grounded value, so turning does not steer a jump.
  Move_Velocity.y -= Gravity * dt;
  // The velocity is in units per second, so it is scaled by the frame time here. At a frame time
  // of 0.02 s gravity has just taken 9.81 * 0.02 = 0.1962 off its y part.
  if (body && Move_Velocity != Vec3{}) body->Move(Move_Velocity * dt);
  Cat_Steering::Couple_Camera(camera_controller.Get(), Move_Velocity);
  if (Combat_Timer > 0) Combat_Timer -= dt;
}

void Player_Controller_SP::Turn_And_Blend(float dt) {
  Pose_.Turn_And_Blend(Object(), animator.Get(), Turn_Input, Forward_Input, Turn_Rate, dt);
}

// Runs only while the body is grounded. It replaces the whole velocity, which also discards the
// fall speed gravity has built up.
void Player_Controller_SP::Grounded_Step(const Frame_Input& input) {
  Manager_DB* h = Hub();
  Manager_Character* c = h ? h->Manager_Character.Get() : nullptr;
  Move_Velocity = Cat_Steering::Ground_Velocity(Object().Forward(), Forward_Input, c);
  if (Pose_.Jumping()) Pose_.Write_Jump(animator.Get(), false);
  if (input.Jump) {
    // Has to come after Ground_Velocity, which would overwrite it. Without a character the upward
    // speed is 0 and the cat stays down.
    Move_Velocity.y = c ? c->Jump_Height : 0;
    if (!Pose_.Jumping()) {
      Pose_.Write_Jump(animator.Get(), true);
      if (Manager_Quests* q = h ? h->Manager_Quests.Get() : nullptr) q->Quest_Daily_Add_Progress(1, Jump_Quest_Kind);
    }
    Cat_Steering::Switch_Auto_Camera_On(camera_controller.Get());
  }
  if (input.Attack) Attack_Press();
}

// A target already held is kept and only faced; the search runs when there is none. The attack is
// triggered either way, so the cat can also strike at nothing.
void Player_Controller_SP::Attack_Press() {
  if (Scene_Object* current = Target.Get()) {
    Face(*current);
  } else {
    Physics_World& world = Physics_World::Of(Get_Engine());
    // Each living animal in reach becomes the target in turn: the last one
    // the query returns stays.
    for (Scene_Object* o : world.Overlap_Sphere(Object().Position(), Attack_Reach,
                                                static_cast<Layer_Mask>(Enemy_Layer_Mask))) {
      if (!Living_Target(o)) continue;
      Target = o;
      Face(*o);
    }
  }
  Pose_.Trigger_Attack(animator.Get());
  Cat_Steering::Switch_Auto_Camera_On(camera_controller.Get());
}

void Player_Controller_SP::Face(const Scene_Object& target) { Cat_Steering::Face(Object(), target); }

void Player_Controller_SP::Animation_Event_Attack() {
  // The animation can still send its event while this component is switched off; such a hit is
  // ignored.
  if (!Enabled()) return;
  Manager_DB* h = Hub();
  if (Scene_Object* target = Target.Get()) {
    // The reach is tested at the hit frame, not at the button press, so a target that moved away
    // in between is not hit.
    if ((target->Position() - Object().Position()).Length_Squared() <= Hit_Reach_Squared) {
      Damage_Range range = h ? Damage_Of(*h, Controlled_Character(*h)) : Damage_Range{};
      Random& rng = Get_Engine().Rng();
      // Range_Int's upper bound is taken as exclusive, hence the + 1 to include Max and the 101
      // for rolls of 1 to 100.
      int damage = rng.Range_Int(range.Min, range.Max + 1);
      const int roll = rng.Range_Int(1, 101);
      const Hit_Roll hit = Roll_Critical(damage, roll, h ? Critical_Chance(*h) : 0, Critical_Factor);
      if (Attack_Target* animal = target->Get_Component<Attack_Target>()) animal->NPC_Set_Damage(hit.Damage, hit.Kind);
      Combat_Timer = Combat_Time;
    } else {
      // Must come before Find_Attack_Target, which only faces the current target and returns while
      // one is set. The interface is told of the loss before a new target is looked for.
      Target.Reset();
      if (Scene_Object* gui = h ? h->Scene_GUI.Get() : nullptr) gui->Send_Message(Target_Lost_Message);
      Find_Attack_Target();
    }
  }
  // Outside the target check, so progress is added for each hit frame handled here, whether or not
  // an animal was struck.
  if (Manager_Quests* q = h ? h->Manager_Quests.Get() : nullptr) q->Quest_Daily_Add_Progress(1, Hit_Quest_Kind);
}

// Picks the nearest living animal, unlike Attack_Press, which keeps the last one found.
void Player_Controller_SP::Find_Attack_Target() {
  if (Scene_Object* current = Target.Get()) {
    Face(*current);
    return;
  }
  Physics_World& world = Physics_World::Of(Get_Engine());
  // Starting from the limit rather than from infinity leaves out animals at or beyond it, even
  // when the sphere query returns them. With a limit above 1.5 and squared distances of 1.5, 0.9
  // and 1.2, the target goes to the first, then the second, and stays there. On a tie the earlier
  // one is kept.
  float best = Retarget_Reach_Squared;
  for (Scene_Object* o : world.Overlap_Sphere(Object().Position(), Attack_Reach,
                                              static_cast<Layer_Mask>(Enemy_Layer_Mask))) {
    if (!Living_Target(o)) continue;
    float d = (o->Position() - Object().Position()).Length_Squared();
    if (d < best) {
      best = d;
      Target = o;
      Face(*o);
    }
  }
}

// Built on the first call and shared from then on. It is handed out as const because every cat
// using it reads the same object.
std::shared_ptr<const Animator_Controller> Cat_Animator_Controller() {
  static const std::shared_ptr<const Animator_Controller> controller = [] {
    using P = Animator_Parameter_Type;
    auto c = std::make_shared<Animator_Controller>();
    c->Name = "Cat";
    // Both speed parameters start at 1, so walking and attacking play at normal speed until
    // Apply_Animator_Multipliers writes the character's values.
    c->Parameters = {{std::string(Player_Controller_SP::Move_Speed_Parameter), P::Float, 1},
                     {std::string(Player_Controller_SP::Attack_Speed_Parameter), P::Float, 1},
                     {std::string(Player_Controller_SP::Moving_Parameter), P::Bool, 0},
                     // The camp tour writes it as it walks the cat (1) and stops it (0).
                     {"Direction", P::Float, 0},
                     {std::string(Player_Controller_SP::Blend_Parameter), P::Float, 0},
                     {std::string(Player_Controller_SP::Jump_Parameter), P::Bool, 0},
                     {std::string(Player_Controller_SP::Attack_Parameter), P::Trigger, 0},
                     // What the family's companion behaviour writes while a cat follows.
                     {"Is_Walking", P::Bool, 0},
                     {"Gait_Blend", P::Float, 0}};
    constexpr float Attack_Length = 0.6f;  // [Units: s]
    // Also sets when an attack may follow another: the transition from the attack to itself uses
    // Hit_Frame / Attack_Length = 0.3 / 0.6 = 0.5 of the clip. As a fraction it stays in step with
    // the hit event when the attack speed changes.
    constexpr float Hit_Frame = 0.3f;      // [Units: s] into the attack clip
    const std::string idle(Cat_Steering::Idle_State), locomotion(Cat_Steering::Locomotion_State),
        jumping(Cat_Steering::Jump_State), punch(Cat_Steering::Attack_State);
    // The clip does not loop, and its end event sits exactly at its length, so Hit_Frame must stay
    // below Attack_Length for the hit to come first.
    Animation_Clip attack{punch, Attack_Length, false,
                          {{Hit_Frame, std::string(Cat_Steering::Hit_Event), {}},
                           {Attack_Length, "Animation_Event_Attack_END", {}}}};
    c->States = {{idle, {idle, 2.0f, true, {}}, 1, ""},
                 {locomotion, {locomotion, 0.8f, true, {}}, 1,
                  std::string(Player_Controller_SP::Move_Speed_Parameter)},
                 {jumping, {jumping, 0.7f, false, {}}, 1, ""},
                 {punch, attack, 1, std::string(Player_Controller_SP::Attack_Speed_Parameter)},
                 // The defeat pose, played and left by the adventure interface.
                 {"C_dead", {"C_dead", 1.0f, false, {}}, 1, ""},
                 // The garden's dig, played and left by the farm (idle again after it).
                 {"A_dig", {"A_dig", 1.0f, true, {}}, 1, ""}};
    using M = Condition_Mode;
    const std::string moving(Player_Controller_SP::Moving_Parameter), jump(Player_Controller_SP::Jump_Parameter),
        attack_trigger(Player_Controller_SP::Attack_Parameter);
    // An attack starts again only once its hit frame has passed: a trigger
    // set before (a held attack sets it every frame) waits for it, so every
    // attack lands, and a player tapping fast still starts the next one at
    // once after the hit.
    c->Transitions = {{"", punch, {{attack_trigger, M::If, 0}}, false, 1, false},
                      {punch, punch, {{attack_trigger, M::If, 0}}, true, Hit_Frame / Attack_Length, false},
                      {"", jumping, {{jump, M::If, 0}}, false, 1, false},
                      {jumping, idle, {{jump, M::If_Not, 0}}, false, 1, false},
                      {punch, idle, {}, true, 1, false},
                      {idle, locomotion, {{moving, M::If, 0}}, false, 1, false},
                      {locomotion, idle, {{moving, M::If_Not, 0}}, false, 1, false}};
    return c;
  }();
  return controller;
}

}  // namespace wh
