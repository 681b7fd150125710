/*
 * Holds the camera on the line from the pivot above its rig to the rest position, as far out as
 * the merged static parts allow. Each late update, Place asks Clear_Share for the free part of
 * that line and moves Distance_ towards it. Distance_ carries over between frames: it shrinks at
 * once and grows at a limited speed.
 */
#include "engine/effects/Camera_Clearance.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Mesh_Combiner.h"

namespace wh {
namespace {

// Where the segment a + s (b - a), s in 0..1, enters the box [-0.5, 0.5]^3
// of a merged part's frame: the entering share, or 1 when it misses or
// starts inside.
float Enter_Share(const Combined_Part& part, Vec3 a, Vec3 b) {
  const Mat4& m = part.World;
  const Vec3 centre{m[12], m[13], m[14]};
  float enter = 0, leave = 1;
  bool inside_at_start = true;
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 column{m[std::size_t(4 * axis)], m[std::size_t(4 * axis + 1)], m[std::size_t(4 * axis + 2)]};
    const float length_squared = column.Length_Squared();
    // An axis without length cannot be divided by, so such a part counts as missed.
    if (!(length_squared > 0)) return 1;
    // The segment's ends in the part's unit frame along this axis.
    const float start = Dot(a - centre, column) / length_squared;
    // Dividing by the squared length measures in part sizes: on a 4 m wide axis, a point 2 m from
    // the centre gives 8 / 16 = 0.5, exactly the face.
    const float end = Dot(b - centre, column) / length_squared;
    if (std::fabs(start) > 0.5f) inside_at_start = false;
    const float step = end - start;
    // A segment parallel to these two faces is either outside them all the way or not limited by
    // them.
    if (std::fabs(step) < 1e-9f) {
      if (std::fabs(start) > 0.5f) return 1;
      continue;
    }
    float t0 = (-0.5f - start) / step, t1 = (0.5f - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    // The segment is inside the box only between the latest entry and the earliest exit over the
    // axes. From -2 to 2 on one axis that is 0.375 to 0.625.
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return 1;
  }
  return inside_at_start ? 1 : enter;
}

}  // namespace

float Camera_Clearance::Clear_Share(Engine& engine, Vec3 from, Vec3 to) {
  const float reach = Distance(from, to);
  float share = 1;
  for (const Combined_Mesh* mesh : Combined_Mesh_List::Of(engine).Items())
    for (const Combined_Part& part : mesh->Parts) {
      // Parts out of reach are passed over without the box test.
      const Vec3 centre{part.World[12], part.World[13], part.World[14]};
      const float half_diagonal =
          0.5f * std::sqrt(Vec3{part.World[0], part.World[1], part.World[2]}.Length_Squared() +
                           Vec3{part.World[4], part.World[5], part.World[6]}.Length_Squared() +
                           Vec3{part.World[8], part.World[9], part.World[10]}.Length_Squared());
      if (Distance(centre, from) > reach + half_diagonal) continue;
      share = std::min(share, Enter_Share(part, from, to));
    }
  return share;
}

void Camera_Clearance::Place(float dt) {
  Scene_Object& camera = Object();
  Scene_Object* rig = camera.Parent();
  if (!rig) return;
  const Vec3 pivot_local{0, Pivot_Height, 0};
  // Measured in the rig's local units; the share found in world space carries over because it is a
  // ratio along the same line.
  const float full = Distance(pivot_local, Rest_Position);
  // Past this test full exceeds Nearest, which std::clamp below needs for its bounds.
  if (!(full > Nearest)) {
    camera.Set_Local_Position(Rest_Position);
    return;
  }
  const float clear =
      Clear_Share(Get_Engine(), rig->Transform_Point(pivot_local), rig->Transform_Point(Rest_Position)) * full;
  // With full = 4 and a share of 0.5, the camera wants 2 - 0.25 = 1.75; a free line gets the full
  // distance without the margin.
  const float wanted = clear >= full ? full : std::clamp(clear - Margin, Nearest, full);
  // The first placement, any move inwards and a step without time take effect at once, so a shape
  // is not left in front of the camera while easing.
  if (Distance_ < 0 || wanted < Distance_ || !(dt > 0)) Distance_ = wanted;
  else Distance_ = std::min(wanted, Distance_ + Ease_Out * dt);
  const Vec3 direction = (Rest_Position - pivot_local) * (1.0f / full);
  camera.Set_Local_Position(pivot_local + direction * Distance_);
}

void Camera_Clearance::Late_Update() { Place(Time().Delta_Time); }

}  // namespace wh
