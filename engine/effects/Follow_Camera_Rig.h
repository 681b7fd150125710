// The automatic follow rig of a third-person camera: it moves after its
// target and, while the target walks, swings round behind it, both smoothed
// over time. The camera itself is a child of the rig, offset back and up. The
// player's free-look controller switches the rig off to orbit by hand and on
// again when the cat moves.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"

namespace wh {

class Follow_Camera_Rig : public Component {
 public:
  float Move_Speed = 3.0f;       // [Units: 1/s] share of the gap closed per second
  float Turn_Speed = 1.0f;       // [Units: 1/s] share of the turn made per second
  float Turn_Min_Speed = 0.1f;   // [Units: m/s] a slower target does not turn the rig
  // A target that moved further than this in one step was put somewhere
  // (a respawn, a warp): the rig jumps after it. [Units: m] [Limit: > 0]
  float Warp_Distance = 5.0f;

  void Set_Target(Scene_Object* target);
  Scene_Object* Target() const { return Target_.Get(); }
  // Jumps to the target's place and heading at once (after a spawn or a warp).
  void Snap();
  // One step of following; Late_Update calls it with the frame time.
  void Follow(float dt);

  void Late_Update() override;

 private:
  Object_Ref Target_;
  Vec3 Last_Target_Position_;
  bool Has_Last_ = false;
};

}  // namespace wh
