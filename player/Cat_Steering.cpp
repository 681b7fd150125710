/*
 * Turns a frame's input into a turn, an animator blend, a ground velocity and a camera lock.
 * Turn_And_Blend snaps the forward value in place, and Ground_Velocity expects that snapped value,
 * so the turn comes first. Pose::Hash has to run before the other Pose methods write, because they
 * address the animator by the ids it stores.
 */
#include "player/Cat_Steering.h"

#include <cmath>

#include "core/Manager_Character.h"
#include "engine/Input.h"
#include "engine/Scene_Object.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "player/Free_Look_Camera_Controller.h"

namespace wh::Cat_Steering {
namespace {

constexpr float Backwards_Below = -0.15f;  // at or below: walk backwards
constexpr float Trot_From = 0.15f;         // from here to Run_Above: trot
constexpr float Run_Above = 0.75f;         // above: run
constexpr float Blend_Backwards = 0, Blend_Trot = 0.5f, Blend_Run = 1;
constexpr float Held_Axis = 0.01f;         // an axis at least this far counts as pressed

// A device's axis read as -1..1; a value that is not a number reads as rest,
// so a faulty pad never turns the cat by an undefined angle.
float Stick_Value(float v) { return std::isfinite(v) ? Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

Frame_Input Read_Input(Input& input) {
  // Switching the touch stick off here sends other devices down the second path below; nothing
  // here switches it on again.
  if (input.Device() != Input_Device::Touch) input.Touch_Stick().Enabled = false;
  Frame_Input read;
  if (input.Touch_Stick().Enabled) {
    const Vec2 d = input.Touch_Stick().Direction();
    read.Turn = Stick_Value(d.x);
    read.Forward = Stick_Value(d.y);
    read.Jump = input.Get_Button_Down(Jump_Button);
    read.Attack = input.Get_Button_Down(Attack_Button);
    return read;
  }
  read.On_Screen = false;
  // The named axis wins over the stick, which counts only while the axis reads exactly 0: axis 0.3
  // with stick -1 gives 0.3.
  auto axis = [&input](std::string_view name, float stick) {
    const float v = Stick_Value(input.Get_Axis(name));
    return v != 0 ? v : stick;
  };
  const Vec2 stick = input.Left_Stick();
  read.Turn = axis(Turn_Axis, stick.x);
  read.Forward = axis(Forward_Axis, stick.y);
  read.Jump = input.Get_Axis(Jump_Axis) >= Held_Axis || input.Get_Button(Jump_Button);
  read.Attack = input.Get_Axis(Attack_Axis) >= Held_Axis || input.Get_Button(Attack_Button);
  return read;
}

Gait Quantise_Forward(float forward) {
  if (forward <= Backwards_Below) return {-1, Blend_Backwards};
  if (forward >= Trot_From && forward <= Run_Above) return {0.5f, Blend_Trot};
  if (forward > Run_Above) return {1, Blend_Run};
  return {forward, std::nullopt};
}

Vec3 Ground_Velocity(Vec3 forward_dir, float forward, const Manager_Character* c) {
  Vec3 v = forward_dir * forward;
  if (!c) return v;
  // Exact comparison works because Quantise_Forward assigns these very values, and floats hold
  // them exactly. A trot's 0.5 is doubled back to full speed: with Trot_Speed 3, 0.5 * 2 * 3 is 3.
  // Walking backwards needs no sign here, as -1 has already reversed the direction. Other values
  // keep their unscaled length.
  if (forward == -1) v *= c->Walk_Speed;
  else if (forward == 0.5f) v *= 2 * c->Trot_Speed;
  else if (forward == 1) v *= c->Run_Speed;
  return v;
}

void Pose::Hash() {
  Move_Speed_Id_ = Animator::String_To_Hash(Move_Speed_Parameter);
  Attack_Speed_Id_ = Animator::String_To_Hash(Attack_Speed_Parameter);
  Moving_Id_ = Animator::String_To_Hash(Moving_Parameter);
  Blend_Id_ = Animator::String_To_Hash(Blend_Parameter);
  Jump_Id_ = Animator::String_To_Hash(Jump_Parameter);
  Attack_Id_ = Animator::String_To_Hash(Attack_Parameter);
}

void Pose::Set_Multipliers(Animator* a, const Manager_Character& c) const {
  if (!a) return;
  a->Set_Float(Move_Speed_Id_, c.Move_Speed_Factor);
  a->Set_Float(Attack_Speed_Id_, c.Attack_Speed_Factor);
}

// The state is remembered even without an animator; the blend and jump writers do the same.
void Pose::Write_Moving(Animator* a, bool moving) {
  Moving_ = moving;
  if (a) a->Set_Bool(Moving_Id_, moving);
}
void Pose::Write_Blend(Animator* a, float blend) {
  Blend_ = blend;
  if (a) a->Set_Float(Blend_Id_, blend);
}
void Pose::Write_Jump(Animator* a, bool jump) {
  Jump_ = jump;
  if (a) a->Set_Bool(Jump_Id_, jump);
}
void Pose::Trigger_Attack(Animator* a) const {
  if (a) a->Set_Trigger(Attack_Id_);
}

bool Pose::Turn_And_Blend(Scene_Object& cat, Animator* a, float turn, float& forward, float rate, float dt) {
  if (turn == 0 && forward == 0) {
    Write_Moving(a, false);
    return false;
  }
  // The angle is turn * rate * dt: 0.5 at rate 120 over 0.02 s turns the cat by 1.2. Multiplying
  // from the left turns it about the world's up axis, even if the cat is tilted.
  cat.Set_Rotation(Quat::Angle_Axis(turn * rate * dt, Vec3::Up()) * cat.Rotation());
  Write_Moving(a, true);
  const Gait gait = Quantise_Forward(forward);
  forward = gait.Forward;
  if (gait.Blend) Write_Blend(a, *gait.Blend);
  return true;
}

void Face(Scene_Object& cat, const Scene_Object& target) {
  Vec3 at = target.Position();
  // Taking the cat's own height keeps it level when the target stands higher or lower. A target
  // straight above or below then leaves no direction to look in, and the cat keeps its facing.
  at.y = cat.Position().y;
  if ((at - cat.Position()).Length_Squared() > 0) cat.Look_At(at);
}

void Switch_Auto_Camera_On(Free_Look_Camera_Controller* camera) {
  Follow_Camera_Rig* rig = camera ? camera->Auto_Camera.Get() : nullptr;
  if (rig && !rig->Enabled()) rig->Set_Enabled(true);
}

void Couple_Camera(Free_Look_Camera_Controller* camera, Vec3 v) {
  if (!camera) return;
  // Height is left out, so a jump on the spot releases the lock. The release does not switch the
  // automatic camera off.
  if (v.x == 0 && v.z == 0) {
    camera->Is_Follow_Locked = false;
    return;
  }
  Switch_Auto_Camera_On(camera);
  camera->Is_Follow_Locked = true;
}

}  // namespace wh::Cat_Steering
