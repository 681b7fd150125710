// Keeps a follow camera out of what stands still in the scene. Each frame it
// looks along the line from the point its rig circles (the rig's place,
// raised a little) to the camera's resting place on the rig; where one of
// the scene's merged static shapes (houses, trees, rocks, the stations'
// stalls and arches) lies across that line, the camera stands just before
// it, so a cat walking in under an awning or through an arch is seen from in
// front of the structure, never from inside it. Moving back out is eased so
// the view does not jump when a post slips past. Shapes that hold the circled
// point itself (the cat stands in them) are looked through.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wh {

class Engine;

class Camera_Clearance : public Component {
 public:
  // The camera's local place on its rig with nothing in the way. [Units: m]
  Vec3 Rest_Position;
  float Pivot_Height = 0.4f;  // [Units: m] of the circled point above the rig
  float Margin = 0.25f;       // [Units: m] kept between the camera and a shape along the line
  float Nearest = 0.3f;       // [Units: m] the camera never comes nearer the circled point
  float Ease_Out = 3.0f;      // [Units: m/s] how fast the camera moves back out

  // The share (0..1) of the way from `from` to `to` at which the line first
  // enters a merged static shape of `engine` (taken as the box it fills);
  // 1 when it enters none. Shapes that hold `from` do not count.
  static float Clear_Share(Engine& engine, Vec3 from, Vec3 to);

  // Places the camera for the rig's pose now; Late_Update calls it.
  void Place(float dt);
  void Late_Update() override;

 private:
  float Distance_ = -1;  // along the line now; below zero: not placed yet
};

}  // namespace wh
