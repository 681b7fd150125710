/*
 * Runs the shared legs and idles on the engine's random source: Wander_Legs retries Wander_Once,
 * and Idle_Timer leads to Idle_Or_Wander, which calls back into the deriving class. The only state
 * kept here is the try counter; the destination is handed to the agent.
 */
#include "ai/Zev_Wander.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/physics/Physics_World.h"

namespace wh {

Vec3 Random_Inside_Unit_Sphere(Random& rng) {
  // A direction from a height and an angle, and a radius whose cube is
  // uniform: three draws, never a loop of rejections.
  float z = rng.Range_Float(-1.0f, 1.0f);
  float angle = rng.Range_Float(0.0f, 2.0f * Pi);
  // The cube root offsets volume growing with r cubed, so points do not crowd the centre: a draw
  // of 0.125 gives radius 0.5, which holds an eighth of the volume.
  float r = std::cbrt(rng.Value());
  // The max keeps rounding from handing sqrt a negative when z is near 1 or -1.
  float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3{ring * std::cos(angle), ring * std::sin(angle), z} * r;
}

bool Drop_To_Ground(Engine& engine, Vec3 from, Vec3 down, float length, std::uint32_t ground_mask, Vec3* hit) {
  Raycast_Hit h;
  if (!Physics_World::Of(engine).Raycast(from, down, length, ground_mask, &h)) return false;
  *hit = h.Point;
  return true;
}

bool Arrived(const Nav_Agent& agent) { return agent.Remaining_Distance() <= agent.Stopping_Distance; }

Vec3 Wander_Ray_Start_Round(Random& rng, Vec3 centre, int radius) {
  return centre + Random_Inside_Unit_Sphere(rng) * static_cast<float>(radius) + Vec3(0, Wander_Lift, 0);
}

float Draw_Idle_Wait(Random& rng, bool whole_seconds) {
  if (whole_seconds) return static_cast<float>(rng.Range_Int(Idle_Wait_Min, Idle_Wait_Max));
  return rng.Range_Float(static_cast<float>(Idle_Wait_Min), static_cast<float>(Idle_Wait_Max));
}

void Wanderer::Idle_Or_Wander(Random& rng) {
  if (rng.Range_Float(1.0f, 100.0f) <= Idle_Chance)
    NPC_Set_Idle();
  else
    NPC_Set_Wander();
}

void Wanderer::Wander_Legs(Engine& engine, Nav_Agent* agent, Vec3 down, std::uint32_t ground_mask) {
  // Only an unreachable point is worth another draw; missing ground ends the call at once.
  for (int attempt = 0; attempt < Wander_Attempts_Per_Call; ++attempt)
    if (Wander_Once(engine, agent, down, ground_mask) != Wander_Try::Unreachable) return;
}

Wander_Try Wanderer::Wander_Once(Engine& engine, Nav_Agent* agent, Vec3 down, std::uint32_t ground_mask) {
  ++Wander_Tries_;
  Begin_Wander_Leg();
  Random& rng = engine.Rng();
  const Wander_Gait gait = Gaits()[static_cast<std::size_t>(rng.Range_Int(0, 3))];
  Set_Gait(gait.Blend, gait.Speed);
  Vec3 ground;
  if (!Drop_To_Ground(engine, Wander_Ray_Start(rng), down, Wander_Ray_Length, ground_mask, &ground))
    return Wander_Try::No_Ground;
  if (!agent) return Wander_Try::No_Ground;
  if (agent->Path_Status_To(ground) != Nav_Path_Status::Complete) return Wander_Try::Unreachable;
  agent->Set_Destination(ground);
  return Wander_Try::Walking;
}

Routine Wanderer::Idle_Timer(Engine& engine, float wait) {
  co_await Wait_Seconds(wait);
  // The wanderer may have left its idle during the wait, so the state is tested after it, not
  // before.
  if (Still_Idle()) Idle_Or_Wander(engine.Rng());
}

}  // namespace wh
