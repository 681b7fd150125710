// The pieces of a wander leg shared by the animals and the companions: a
// random point in a sphere round a centre, lifted and dropped onto the ground
// by a downward ray, and how often one call may try again at once when the
// navigation cannot reach the point whole.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace wh {

class Engine;
class Random;

// A point picked for a wander leg is lifted this far, then a ray looks down
// for the ground over this length. [Units: world units]
inline constexpr float Wander_Lift = 32.0f;
inline constexpr float Wander_Ray_Length = 40.0f;

// One wander call tries this many points in a row while the paths to them
// are partial or invalid; after that it gives up for this frame, and the
// per-frame check asks again on a later frame.
inline constexpr int Wander_Attempts_Per_Call = 4;

// What one try of a wander leg came to.
enum class Wander_Try { Walking, No_Ground, Unreachable };

// Uniform inside the unit sphere, from a fixed number of draws.
Vec3 Random_Inside_Unit_Sphere(Random& rng);

// The first ground hit of a ray from `from` along `down`; false when none
// within `length`.
bool Drop_To_Ground(Engine& engine, Vec3 from, Vec3 down, float length, std::uint32_t ground_mask, Vec3* hit);

}  // namespace wh
