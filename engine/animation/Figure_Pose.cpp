/*
 * Derives eased weights for walking, lunging, jumping, sitting and lying from the animator's
 * current state, then blends them into offsets for the joints. Pose runs from Late_Update, moving
 * the weights first and placing the joints after. Each joint is set from its recorded rest pose
 * rather than from where it stood last frame, so offsets do not pile up.
 */
#include "engine/animation/Figure_Pose.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace wh {
namespace {

constexpr float Turn = 6.2831853f;  // radians in a turn
// How fast a motion fades in and out. [Units: 1/s]
constexpr float Stride_Rate = 6, Sit_Rate = 2.5f, Down_Rate = 2.5f, Snap_Rate = 12;
// Shares of the body joint's height by which the body moves. [Units: share]
constexpr float Lunge_Reach = 0.35f, Sit_Drop = 0.4f, Bob = 0.05f;
// Turns of the joints. [Units: degrees]
constexpr float Lunge_Pitch = 12, Lunge_Front_Reach = 50, Lunge_Rear_Push = 15;
constexpr float Jump_Front_Tuck = 45, Jump_Rear_Tuck = 50, Jump_Pitch = 10;
constexpr float Sit_Pitch = 38, Sit_Rear_Fold = 75, Sit_Head_Lift = 20, Sit_Tail_Drop = 40;
constexpr float Down_Roll = 85, Down_Leg_Spread = 15, Down_Head_Drop = 15, Run_Rock = 6, Tail_Sway = 12;
constexpr float Run_Gait = 0.7f;  // from this gait on the legs bound in pairs

float Smooth(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

float Approach(float current, float target, float rate, float dt) {
  return Mathf::Move_Towards(current, target, rate * dt);
}

}  // namespace

void Figure_Pose::Start() { Take_Rest(); }

void Figure_Pose::Take_Rest() {
  Rest_.clear();
  // A missing joint still gets an entry, because Pose finds body, head and tail at 0, 1 and 2 and
  // leg i at 3 + i.
  auto keep = [this](const Object_Ref& joint) {
    const Scene_Object* o = joint.Get();
    Rest_.push_back({joint, o ? o->Local_Position() : Vec3{}, o ? o->Local_Rotation() : Quat{}});
  };
  keep(Body);
  keep(Head);
  keep(Tail);
  for (const Leg& leg : Legs) keep(leg.Joint);
  Rested_ = true;
}

float Figure_Pose::Hit_Share(const Animator& animator) const {
  const Animator_State* state = animator.Playing();
  if (!state || !(state->Clip.Length > 0)) return 0.5f;
  // The clamp keeps this share and 1 minus it above zero, as Pose divides by both. An event at 0.2
  // s of a 0.8 s clip gives 0.25.
  for (const Animation_Event& e : state->Clip.Events)
    if (e.Function == Motions.Hit_Event) return Mathf::Clamp(e.Time / state->Clip.Length, 0.05f, 0.95f);
  return 0.5f;
}

Figure_Motion Figure_Pose::Motion() const {
  // The tests run in order of precedence: a figure that is mostly down counts as Down even while
  // another weight is still fading.
  if (Down_ > 0.5f) return Figure_Motion::Down;
  if (Lunge_ > 0.05f) return Figure_Motion::Lunge;
  if (Jump_ > 0.05f) return Figure_Motion::Jump;
  if (Sit_ > 0.5f) return Figure_Motion::Sit;
  if (Stride_ > 0.05f) return Figure_Motion::Walk;
  return Figure_Motion::Stand;
}

void Figure_Pose::Late_Update() { Pose(Time().Delta_Time); }

void Figure_Pose::Pose(float dt) {
  if (!Rested_) Take_Rest();
  if (!(dt >= 0)) dt = 0;
  Clock_ += dt;
  const Animator* animator = Get_Component<Animator>();
  const Animator_State* state = animator ? animator->Playing() : nullptr;
  const std::string* name = state ? &state->Name : nullptr;
  const float t = animator ? animator->Normalized_Time() : 0;

  const bool walking =
      name && std::find(Motions.Walk_States.begin(), Motions.Walk_States.end(), *name) != Motions.Walk_States.end();
  const float gait = Motions.Gait_Parameter.empty() || !animator
                         ? 0.5f
                         : Mathf::Clamp01(animator->Get_Float(Motions.Gait_Parameter));
  // A gait of 0.5 aims at 0.35 + 0.65 * 0.5 = 0.675, and even the slowest walk keeps 0.35 of the
  // swing.
  Stride_ = Approach(Stride_, walking ? 0.35f + 0.65f * gait : 0.0f, Stride_Rate, dt);
  // Held when walking stops, so the legs fade out from where they were instead of jumping to
  // another point of the stride.
  if (walking) Phase_ = t - std::floor(t);

  const bool attacking = name && !Motions.Attack_State.empty() && *name == Motions.Attack_State;
  float lunge = 0;
  if (attacking) {
    const float u = std::min(t, 1.0f), hit = Hit_Share(*animator);
    // Rises to 1 at the hit and falls to 0 at the clip's end: with a hit at 0.25, u = 0.125 and u
    // = 0.625 both give 0.5.
    lunge = u < hit ? Smooth(u / hit) : 1 - Smooth((u - hit) / (1 - hit));
  }
  Lunge_ = attacking ? lunge : Approach(Lunge_, 0, Snap_Rate, dt);
  const bool jumping = name && !Motions.Jump_State.empty() && *name == Motions.Jump_State;
  // Half a sine wave over the clip, so the tuck is deepest midway and gone at the end.
  Jump_ = jumping ? std::sin(3.14159265f * Mathf::Clamp01(t)) : Approach(Jump_, 0, Snap_Rate, dt);

  const bool resting = name && !Motions.Rest_State.empty() && *name == Motions.Rest_State;
  Rest_Time_ = resting ? Rest_Time_ + dt : 0;
  const bool sitting = resting && Motions.Sit_After_S >= 0 && Rest_Time_ >= Motions.Sit_After_S;
  Sit_ = Approach(Sit_, sitting ? 1.0f : 0.0f, Sit_Rate, dt);
  const bool down = Knocked_Out || (name && !Motions.Down_State.empty() && *name == Motions.Down_State);
  Down_ = Approach(Down_, down ? 1.0f : 0.0f, Down_Rate, dt);
  const float up = 1 - Down_;  // lying down stills every other motion

  // The trunk.
  const float run = Smooth((gait - Run_Gait) / (1 - Run_Gait)) * Stride_;
  Vec3 shift{0, 0, 0};
  shift.z += Lunge_Reach * Body_Height * Lunge_ * up;
  shift.y -= Sit_Drop * Body_Height * Sit_ * up;
  shift.y += Bob * Body_Height * Stride_ * std::fabs(std::sin(Phase_ * Turn * 2)) * up;
  // Not scaled by up, since this is the lying motion itself: with the default heights the body
  // sinks by 0.25 - 0.08 = 0.17.
  shift.y -= (Body_Height - Lying_Height) * Down_;
  float pitch = (Lunge_Pitch * Lunge_ - Jump_Pitch * Jump_ - Sit_Pitch * Sit_ + Run_Rock * run * std::sin(Phase_ * Turn)) * up;
  float roll = Down_Roll * Smooth(Down_);

  auto place = [](const Rest& r, Vec3 shift_by, Quat turn) {
    if (Scene_Object* o = r.Joint.Get()) {
      o->Set_Local_Position(r.Position + shift_by);
      o->Set_Local_Rotation(r.Rotation * turn);
    }
  };
  place(Rest_[0], shift, Quat::Euler(pitch, 0, roll));
  // The body joint carries the head, so the head takes back part of the trunk's turn: fully
  // seated, -38 from the trunk and 18 here leave -20.
  place(Rest_[1], {}, Quat::Euler((Sit_Pitch - Sit_Head_Lift) * Sit_ * up - Lunge_Pitch * Lunge_ * up + Down_Head_Drop * Down_, 0, 0));
  place(Rest_[2], {}, Quat::Euler(Sit_Tail_Drop * Sit_ * up, Tail_Sway * std::sin(Clock_ * 2.5f) * up, 0));

  // Legs added after the rest poses were taken have no entry there and are left alone.
  for (std::size_t i = 0; i < Legs.size() && 3 + i < Rest_.size(); ++i) {
    const Leg& leg = Legs[i];
    // Diagonal pairs step together at a walk and a trot; at a run the front
    // pair and the hind pair bound together.
    const float walk_offset = leg.Front == leg.Left ? 0.0f : 0.5f;
    const float run_offset = leg.Front ? 0.0f : 0.5f;
    // Below Run_Gait the blend is 0. At a gait of 0.85 it is 0.5, which puts the right front leg
    // halfway from 0.5 to 0, at 0.25.
    const float offset = walk_offset + (run_offset - walk_offset) * Smooth((gait - Run_Gait) / (1 - Run_Gait));
    float swing = Swing_Degrees * Stride_ * std::sin((Phase_ + offset) * Turn);
    if (leg.Front) {
      // Adding Sit_Pitch cancels the trunk's tilt, so the front legs keep their rest direction
      // while the figure sits.
      swing += -Lunge_Front_Reach * Lunge_ - Jump_Front_Tuck * Jump_ + Sit_Pitch * Sit_;
    } else {
      swing += Lunge_Rear_Push * Lunge_ + Jump_Rear_Tuck * Jump_ - Sit_Rear_Fold * Sit_ + Sit_Pitch * Sit_;
    }
    swing *= up;
    const float spread = Down_Leg_Spread * Down_ * (leg.Front ? -1.0f : 1.0f);
    place(Rest_[3 + i], {}, Quat::Euler(swing + spread, 0, 0));
  }
}

}  // namespace wh
