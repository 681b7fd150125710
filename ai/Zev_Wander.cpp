#include "ai/Zev_Wander.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/physics/Physics_World.h"

namespace wh {

Vec3 Random_Inside_Unit_Sphere(Random& rng) {
  // A direction from a height and an angle, and a radius whose cube is
  // uniform: three draws, never a loop of rejections.
  float z = rng.Range_Float(-1.0f, 1.0f);
  float angle = rng.Range_Float(0.0f, 2.0f * Pi);
  float r = std::cbrt(rng.Value());
  float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3{ring * std::cos(angle), ring * std::sin(angle), z} * r;
}

bool Drop_To_Ground(Engine& engine, Vec3 from, Vec3 down, float length, std::uint32_t ground_mask, Vec3* hit) {
  Raycast_Hit h;
  if (!Physics_World::Of(engine).Raycast(from, down, length, ground_mask, &h)) return false;
  *hit = h.Point;
  return true;
}

}  // namespace wh
