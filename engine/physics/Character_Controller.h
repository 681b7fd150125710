// The capsule that carries a walking character (the player's cat): it moves by
// the delta it is given, slides along walls, climbs slopes up to its slope
// limit and steps onto ledges up to its step offset, and reports what it
// touched. Gravity and jumping are the caller's: it passes its own vertical
// speed times the frame time in the delta. The capsule stays upright.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/physics/Collider.h"

namespace wh {

// What a move touched; combine with &.
enum Collision_Flags : std::uint32_t {
  Collided_None = 0,
  Collided_Sides = 1,
  Collided_Above = 2,
  Collided_Below = 4,
};

class Character_Controller : public Collider {
 public:
  // Feet at the object's origin.
  explicit Character_Controller(float radius = 0.5f, float height = 2.0f);
  Character_Controller(float radius, float height, Vec3 center);

  float Radius() const { return Geometry().Radius; }
  float Height() const { return Geometry().Height; }
  // Steepest ground it walks on [Units: degrees] [Limit: 0..90].
  float Slope_Limit() const { return Slope_Limit_; }
  void Set_Slope_Limit(float degrees);
  // Highest ledge it steps onto while walking [Units: m] [Limit: >= 0].
  float Step_Offset() const { return Step_Offset_; }
  void Set_Step_Offset(float metres);
  // Gap kept between the capsule and what it touches [Units: m] [Limit: > 0].
  float Skin_Width() const { return Skin_Width_; }
  void Set_Skin_Width(float metres);

  // Moves by `delta` (world metres) as far as the world allows.
  Collision_Flags Move(Vec3 delta);
  // Standing on walkable ground after the last move.
  bool Is_Grounded() const { return Grounded_; }
  Collision_Flags Last_Flags() const { return Flags_; }
  // The last move's displacement over the frame time [Units: m/s].
  Vec3 Velocity() const { return Velocity_; }
  Vec3 Ground_Normal() const { return Ground_Normal_; }

 private:
  float Slope_Limit_ = 45.0f;
  float Step_Offset_ = 0.3f;
  float Skin_Width_ = 0.02f;
  bool Grounded_ = false;
  Collision_Flags Flags_ = Collided_None;
  Vec3 Velocity_;
  Vec3 Ground_Normal_{0, 1, 0};
};

}  // namespace wh
