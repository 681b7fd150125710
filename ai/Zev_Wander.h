// The idle and wander cycle that the wild animals and the companions share:
// a leg walks to a random point round a centre (lifted, then dropped onto the
// ground by a downward ray) at a gait drawn one in three; on arrival, and when
// an idle's timer ends, a 50/50 draw idles again or starts a new leg. Each
// behaviour says what differs: its guards, what a leg switches on and off,
// its three gaits, the centre, and when an idle still counts as idle.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Math.h"
#include "engine/Routine.h"

namespace wh {

class Engine;
class Nav_Agent;
class Random;

// A point picked for a wander leg is lifted this far, then a ray looks down
// for the ground over this length. [Units: world units]
inline constexpr float Wander_Lift = 32.0f;
inline constexpr float Wander_Ray_Length = 40.0f;

// One wander call tries this many points in a row while the paths to them
// are partial or invalid; after that it gives up for this frame, and the
// per-frame check asks again on a later frame.
inline constexpr int Wander_Attempts_Per_Call = 4;

// After an arrival or an idle, a draw in [1, 100] at most this idles again.
inline constexpr float Idle_Chance = 50.0f;
// An idle lasts between these. [Units: s]
inline constexpr int Idle_Wait_Min = 2, Idle_Wait_Max = 8;

// What one try of a wander leg came to.
enum class Wander_Try { Walking, No_Ground, Unreachable };

// One gait of a wander leg: the animator's blend and the agent's speed.
struct Wander_Gait {
  float Blend = 0;
  float Speed = 0;  // [Units: world units per second]
};
using Wander_Gaits = std::array<Wander_Gait, 3>;

// Uniform inside the unit sphere, from a fixed number of draws.
Vec3 Random_Inside_Unit_Sphere(Random& rng);

// The first ground hit of a ray from `from` along `down`; false when none
// within `length`.
bool Drop_To_Ground(Engine& engine, Vec3 from, Vec3 down, float length, std::uint32_t ground_mask, Vec3* hit);

// Stopped (or never started) agents count as arrived.
bool Arrived(const Nav_Agent& agent);

// The point a leg's ray starts from: a random spot within `radius` of
// `centre`, lifted.
Vec3 Wander_Ray_Start_Round(Random& rng, Vec3 centre, int radius);

// How long an idle lasts: whole seconds in [2, 8), or any time in [2, 8].
float Draw_Idle_Wait(Random& rng, bool whole_seconds);

class Wanderer {
 public:
  virtual void NPC_Set_Idle() = 0;
  virtual void NPC_Set_Wander() = 0;
  // Wander points tried so far (each try draws a gait and a point).
  int Wander_Tries() const { return Wander_Tries_; }

 protected:
  ~Wanderer() = default;

  // A leg begins: the wandering flag and the animator (walking on, no attack).
  virtual void Begin_Wander_Leg() = 0;
  virtual Wander_Gaits Gaits() const = 0;
  virtual void Set_Gait(float blend, float speed) = 0;
  // Where the ray of a leg's point starts.
  virtual Vec3 Wander_Ray_Start(Random& rng) = 0;
  // When an idle's timer ends: nothing else has started since.
  virtual bool Still_Idle() const = 0;

  // The 50/50 draw between idling again and a new leg.
  void Idle_Or_Wander(Random& rng);
  // One wander call: legs tried in a row while the path to the point is
  // partial or invalid, at most Wander_Attempts_Per_Call of them.
  void Wander_Legs(Engine& engine, Nav_Agent* agent, Vec3 down, std::uint32_t ground_mask);
  // An idle's timer. Timers are never cancelled: each one decides again when
  // it ends, if the wanderer is still idle then.
  Routine Idle_Timer(Engine& engine, float wait);

 private:
  Wander_Try Wander_Once(Engine& engine, Nav_Agent* agent, Vec3 down, std::uint32_t ground_mask);

  int Wander_Tries_ = 0;
};

}  // namespace wh
