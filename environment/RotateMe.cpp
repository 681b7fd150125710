/*
 * Spins an object about a pivot that Start works out once and Update then uses every frame,
 * scaling the turn by the frame time.
 */
#include "environment/RotateMe.h"

#include "engine/Scene_Object.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/Engine.h"

namespace wh {

void RotateMe::Start() {
  const auto renderers = Object().Get_Components_In_Children<Shape_Renderer>();
  // Without this exit the mean below would divide by zero renderers.
  if (renderers.empty()) {
    Pivot = Object().Position();
    return;
  }
  Vec3 sum;
  for (const Shape_Renderer* r : renderers) sum += r->Object().Transform_Point(r->Offset);
  Pivot = sum / static_cast<float>(renderers.size());
}

void RotateMe::Update() {
  const float dt = Time().Delta_Time;
  Rotate_Around(Vec3::Up(), Up_Rate * dt);
  Rotate_Around(Vec3::Forward(), Forward_Rate * dt);
}

void RotateMe::Rotate_Around(Vec3 axis, float degrees) {
  Scene_Object& o = Object();
  const Quat turn = Quat::Angle_Axis(degrees, axis);
  // The offset from the pivot is turned and the rotation multiplied from the left by the same
  // turn, so the object orbits and spins as one rigid body about a world axis.
  o.Set_Position(Pivot + turn * (o.Position() - Pivot));
  o.Set_Rotation(turn * o.Rotation());
}

}  // namespace wh
