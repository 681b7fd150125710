#include "player/Player_Controller_SP.h"

#include <cmath>

#include "adventure/Manager_Quests.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Math_Func.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Physics_World.h"
#include "player/Attack_Target.h"
#include "player/Controlled_Cat.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Passive_Skill.h"

namespace wh {
namespace {

// The stick's forward input is quantised to three gaits.
constexpr float Backwards_Below = -0.15f;  // at or below: walk backwards
constexpr float Trot_From = 0.15f;         // from here to Run_Above: trot
constexpr float Run_Above = 0.75f;         // above: run
constexpr float Blend_Backwards = 0, Blend_Trot = 0.5f, Blend_Run = 1;
constexpr float Held_Axis = 0.01f;         // an axis at least this far counts as pressed
constexpr double Multiplier_Delay_S = 1;   // [Units: s]

// A device's axis read as -1..1; a value that is not a number reads as rest,
// so a faulty pad never turns the cat by an undefined angle.
float Stick_Value(float v) { return std::isfinite(v) ? Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }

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

void Player_Controller_SP::Start() {
  Hub();
  if (!animator) animator = Get_Component<Animator>();
  if (!character_controller) character_controller = Get_Component<Character_Controller>();
  if (!camera_controller)
    if (Scene_Object* rig = Get_Engine().Find(Camera_Rig_Name))
      camera_controller = rig->Get_Component<Free_Look_Camera_Controller>();
  Enemy_Layer_Mask = static_cast<int>(Layer_Bit(Animal_Layer));
  Gravity = 9.81f;
  Move_Speed_Id_ = Animator::String_To_Hash(Move_Speed_Parameter);
  Attack_Speed_Id_ = Animator::String_To_Hash(Attack_Speed_Parameter);
  Moving_Id_ = Animator::String_To_Hash(Moving_Parameter);
  Blend_Id_ = Animator::String_To_Hash(Blend_Parameter);
  Jump_Id_ = Animator::String_To_Hash(Jump_Parameter);
  Attack_Id_ = Animator::String_To_Hash(Attack_Parameter);
  Move_Velocity = {};
  Multipliers_ = Start_Routine(Apply_Animator_Multipliers());
}

Manager_DB* Player_Controller_SP::Hub() {
  if (!hub) hub = Manager_DB::Find_Hub(Get_Engine());
  return hub.Get();
}

void Player_Controller_SP::Animator_Parameters_Update() {
  Multipliers_ = Start_Routine(Apply_Animator_Multipliers());
}

Routine Player_Controller_SP::Apply_Animator_Multipliers() {
  co_await Wait_Seconds(Multiplier_Delay_S);
  Manager_DB* h = Hub();
  Manager_Character* c = h ? h->Manager_Character.Get() : nullptr;
  Animator* a = animator.Get();
  if (!c || !a) co_return;
  a->Set_Float(Move_Speed_Id_, c->Move_Speed_Factor);
  a->Set_Float(Attack_Speed_Id_, c->Attack_Speed_Factor);
}

void Player_Controller_SP::Write_Moving(bool moving) {
  Moving_ = moving;
  if (Animator* a = animator.Get()) a->Set_Bool(Moving_Id_, moving);
}
void Player_Controller_SP::Write_Blend(float blend) {
  Blend_ = blend;
  if (Animator* a = animator.Get()) a->Set_Float(Blend_Id_, blend);
}
void Player_Controller_SP::Write_Jump(bool jump) {
  Jump_ = jump;
  if (Animator* a = animator.Get()) a->Set_Bool(Jump_Id_, jump);
}

Player_Controller_SP::Frame_Input Player_Controller_SP::Read_Input() {
  Input& input = Get_Engine().Get_Input();
  // A game pad or keyboard in use switches the on-screen controls off.
  if (input.Device() != Input_Device::Touch) input.Touch_Stick().Enabled = false;
  Frame_Input pressed;
  if (input.Touch_Stick().Enabled) {
    Vec2 d = input.Touch_Stick().Direction();
    Turn_Input = Stick_Value(d.x);
    Forward_Input = Stick_Value(d.y);
    pressed.Jump = input.Get_Button_Down(Jump_Button);
    pressed.Attack = input.Get_Button_Down(Attack_Button);
  } else {
    // Held counts on every frame, not only the first.
    auto axis = [&input](std::string_view name, float stick) {
      float v = Stick_Value(input.Get_Axis(name));
      return v != 0 ? v : stick;
    };
    Vec2 stick = input.Left_Stick();
    Turn_Input = axis(Turn_Axis, stick.x);
    Forward_Input = axis(Forward_Axis, stick.y);
    pressed.Jump = input.Get_Axis(Jump_Axis) >= Held_Axis || input.Get_Button(Jump_Button);
    pressed.Attack = input.Get_Axis(Attack_Axis) >= Held_Axis || input.Get_Button(Attack_Button);
  }
  return pressed;
}

void Player_Controller_SP::Update() {
  float dt = Time().Delta_Time;
  Frame_Input input = Read_Input();
  Turn_And_Blend(dt);
  Character_Controller* body = character_controller.Get();
  if (body && body->Is_Grounded()) Grounded_Step(input);
  // Gravity every frame; in the air the horizontal velocity keeps its last
  // grounded value, so turning does not steer a jump.
  Move_Velocity.y -= Gravity * dt;
  if (body && Move_Velocity != Vec3{}) body->Move(Move_Velocity * dt);
  Couple_Camera();
  if (Combat_Timer > 0) Combat_Timer -= dt;
}

void Player_Controller_SP::Turn_And_Blend(float dt) {
  if (Turn_Input == 0 && Forward_Input == 0) {
    Write_Moving(false);
    return;
  }
  Scene_Object& cat = Object();
  cat.Set_Rotation(Quat::Angle_Axis(Turn_Input * Turn_Rate * dt, Vec3::Up()) * cat.Rotation());
  Write_Moving(true);
  if (Forward_Input <= Backwards_Below) {
    Forward_Input = -1;
    Write_Blend(Blend_Backwards);
  } else if (Forward_Input >= Trot_From && Forward_Input <= Run_Above) {
    Forward_Input = 0.5f;
    Write_Blend(Blend_Trot);
  } else if (Forward_Input > Run_Above) {
    Forward_Input = 1;
    Write_Blend(Blend_Run);
  }
  // Between the two thresholds the input creeps as read; the blend stays.
}

void Player_Controller_SP::Grounded_Step(const Frame_Input& input) {
  Manager_DB* h = Hub();
  Manager_Character* c = h ? h->Manager_Character.Get() : nullptr;
  Move_Velocity = Object().Forward() * Forward_Input;
  if (c) {
    // Backwards at walk speed, a half stick at trot speed, a full stick at
    // run speed; a creep is left unscaled.
    if (Forward_Input == -1) Move_Velocity *= c->Walk_Speed;
    else if (Forward_Input == 0.5f) Move_Velocity *= 2 * c->Trot_Speed;
    else if (Forward_Input == 1) Move_Velocity *= c->Run_Speed;
  }
  if (Jump_) Write_Jump(false);
  if (input.Jump) {
    Move_Velocity.y = c ? c->Jump_Height : 0;
    if (!Jump_) {
      Write_Jump(true);
      if (Manager_Quests* q = h ? h->Manager_Quests.Get() : nullptr) q->Quest_Daily_Add_Progress(1, Jump_Quest_Kind);
    }
    Switch_Auto_Camera_On();
  }
  if (input.Attack) Attack_Press();
}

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
  if (Animator* a = animator.Get()) a->Set_Trigger(Attack_Id_);
  Switch_Auto_Camera_On();
}

void Player_Controller_SP::Face(const Scene_Object& target) {
  Vec3 at = target.Position();
  at.y = Object().Position().y;
  if ((at - Object().Position()).Length_Squared() > 0) Object().Look_At(at);
}

void Player_Controller_SP::Switch_Auto_Camera_On() {
  Free_Look_Camera_Controller* cam = camera_controller.Get();
  Follow_Camera_Rig* rig = cam ? cam->Auto_Camera.Get() : nullptr;
  if (rig && !rig->Enabled()) rig->Set_Enabled(true);
}

void Player_Controller_SP::Couple_Camera() {
  Free_Look_Camera_Controller* cam = camera_controller.Get();
  if (!cam) return;
  if (Move_Velocity.x == 0 && Move_Velocity.z == 0) {
    cam->Is_Follow_Locked = false;
    return;
  }
  // While the cat moves the rig follows it and the right stick is ignored.
  Switch_Auto_Camera_On();
  cam->Is_Follow_Locked = true;
}

void Player_Controller_SP::Animation_Event_Attack() {
  if (!Enabled()) return;
  Manager_DB* h = Hub();
  if (Scene_Object* target = Target.Get()) {
    if ((target->Position() - Object().Position()).Length_Squared() <= Hit_Reach_Squared) {
      Damage_Range range = h ? Damage_Of(*h, Controlled_Character(*h)) : Damage_Range{};
      Random& rng = Get_Engine().Rng();
      int damage = rng.Range_Int(range.Min, range.Max + 1);
      int roll = rng.Range_Int(1, 101);
      int kind = Attack_Target::Hit_Normal;
      if (h && roll <= Critical_Chance(*h)) {
        damage = static_cast<int>(Math_Func::Rounding(static_cast<float>(damage) * Critical_Factor, 0));
        kind = Attack_Target::Hit_Critical;
      }
      if (Attack_Target* animal = target->Get_Component<Attack_Target>()) animal->NPC_Set_Damage(damage, kind);
      Combat_Timer = Combat_Time;
    } else {
      Target.Reset();
      if (Scene_Object* gui = h ? h->Scene_GUI.Get() : nullptr) gui->Send_Message(Target_Lost_Message);
      Find_Attack_Target();
    }
  }
  if (Manager_Quests* q = h ? h->Manager_Quests.Get() : nullptr) q->Quest_Daily_Add_Progress(1, Hit_Quest_Kind);
}

void Player_Controller_SP::Find_Attack_Target() {
  if (Scene_Object* current = Target.Get()) {
    Face(*current);
    return;
  }
  Physics_World& world = Physics_World::Of(Get_Engine());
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

std::shared_ptr<const Animator_Controller> Cat_Animator_Controller() {
  static const std::shared_ptr<const Animator_Controller> controller = [] {
    using P = Animator_Parameter_Type;
    auto c = std::make_shared<Animator_Controller>();
    c->Name = "Cat";
    c->Parameters = {{std::string(Player_Controller_SP::Move_Speed_Parameter), P::Float, 1},
                     {std::string(Player_Controller_SP::Attack_Speed_Parameter), P::Float, 1},
                     {std::string(Player_Controller_SP::Moving_Parameter), P::Bool, 0},
                     {std::string(Player_Controller_SP::Blend_Parameter), P::Float, 0},
                     {std::string(Player_Controller_SP::Jump_Parameter), P::Bool, 0},
                     {std::string(Player_Controller_SP::Attack_Parameter), P::Trigger, 0}};
    constexpr float Attack_Length = 0.6f;  // [Units: s]
    constexpr float Hit_Frame = 0.3f;      // [Units: s] into the attack clip
    Animation_Clip attack{"A_punch_R", Attack_Length, false,
                          {{Hit_Frame, "Animation_Event_Attack", {}},
                           {Attack_Length, "Animation_Event_Attack_END", {}}}};
    c->States = {{"Idle", {"Idle", 2.0f, true, {}}, 1, ""},
                 {"Locomotion", {"Locomotion", 0.8f, true, {}}, 1,
                  std::string(Player_Controller_SP::Move_Speed_Parameter)},
                 {"Jump", {"Jump", 0.7f, false, {}}, 1, ""},
                 {"A_punch_R", attack, 1, std::string(Player_Controller_SP::Attack_Speed_Parameter)}};
    using M = Condition_Mode;
    const std::string moving(Player_Controller_SP::Moving_Parameter), jump(Player_Controller_SP::Jump_Parameter),
        attack_trigger(Player_Controller_SP::Attack_Parameter);
    c->Transitions = {{"", "A_punch_R", {{attack_trigger, M::If, 0}}, false, 1, true},
                      {"", "Jump", {{jump, M::If, 0}}, false, 1, false},
                      {"Jump", "Idle", {{jump, M::If_Not, 0}}, false, 1, false},
                      {"A_punch_R", "Idle", {}, true, 1, false},
                      {"Idle", "Locomotion", {{moving, M::If, 0}}, false, 1, false},
                      {"Locomotion", "Idle", {{moving, M::If_Not, 0}}, false, 1, false}};
    return c;
  }();
  return controller;
}

}  // namespace wh
