/*
 * Moves the rig after its target each late update and turns it to the target's heading while the
 * target is fast enough. Follow compares the target's place with the last one to get its speed and
 * to spot a warp, which it hands to Snap.
 */
#include "engine/effects/Follow_Camera_Rig.h"

#include <cmath>

#include "engine/Engine.h"

namespace wh {
namespace {

// The target's heading about the vertical axis, as a rotation.
Quat Heading_Of(const Scene_Object& target) {
  Vec3 f = target.Forward();
  f.y = 0;
  // A target facing straight up or down has no horizontal part to normalise.
  if (f.Length_Squared() < 1e-8f) return Quat::Identity();
  return Quat::Look_Rotation(f.Normalized());
}

}  // namespace

void Follow_Camera_Rig::Set_Target(Scene_Object* target) {
  Target_ = Object_Ref(target);
  // The gap between the old and new target must not be read as speed or as a warp.
  Has_Last_ = false;
}

void Follow_Camera_Rig::Snap() {
  Scene_Object* t = Target_.Get();
  if (!t) return;
  Object().Set_Position(t->Position());
  Object().Set_Rotation(Heading_Of(*t));
  Last_Target_Position_ = t->Position();
  Has_Last_ = true;
}

void Follow_Camera_Rig::Follow(float dt) {
  Scene_Object* t = Target_.Get();
  if (!t || !(dt > 0)) return;
  Vec3 target = t->Position();
  if (Has_Last_ && Distance(target, Last_Target_Position_) > Warp_Distance) {
    Snap();
    return;
  }
  float speed = Has_Last_ ? Distance(target, Last_Target_Position_) / dt : 0.0f;
  Last_Target_Position_ = target;
  Has_Last_ = true;
  Scene_Object& rig = Object();
  // At 3 per second, a 0.02 s step closes 6 percent of the gap; the clamp prevents overshooting on
  // steps longer than a third of a second.
  rig.Set_Position(Lerp(rig.Position(), target, Mathf::Clamp01(Move_Speed * dt)));
  if (speed > Turn_Min_Speed) rig.Set_Rotation(Slerp(rig.Rotation(), Heading_Of(*t), Mathf::Clamp01(Turn_Speed * dt)));
}

void Follow_Camera_Rig::Late_Update() { Follow(Time().Delta_Time); }

}  // namespace wh
