// A particle effect (hit sparks, a level-up burst, splashes, a trail, snow,
// rain, bubbles): it emits particles at a rate and in bursts for its
// duration, looping or once, each flying out from the object (or from a
// random point of its emitter box) in a cone along its forward, falling under
// gravity and dying at the end of its lifetime or when it leaves the trigger
// volumes it was given. Its emission can be switched off while the effect
// plays, so the particles in flight finish. The window draws the particles
// as small shapes of the effect's colour; headless nothing is drawn, but the
// particles are simulated so that the effect lives as long as it would on
// screen.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Component_List.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace wh {

struct Particle {
  Vec3 Position;  // world
  Vec3 Velocity;  // [Units: m/s]
  float Age = 0;
  float Lifetime = 1;
};

class Particle_System : public Component, public List_Slot {
 public:
  float Duration = 1.0f;         // [Units: s] [Limit: > 0] one cycle of emission
  bool Looping = true;
  bool Play_On_Awake = true;
  float Start_Lifetime = 1.0f;   // [Units: s] [Limit: > 0]
  float Start_Speed = 2.0f;      // [Units: m/s]
  float Emission_Rate = 10.0f;   // [Units: particles/s] [Limit: >= 0]
  int Burst_Count = 0;           // particles at the start of each cycle [Limit: >= 0]
  int Max_Particles = 200;       // [Limit: >= 0]
  float Cone_Angle = 25.0f;      // [Units: degrees] half angle around the forward [Limit: 0..180]
  float Gravity_Modifier = 0.0f; // times 9.81 m/s² downwards
  // Off: neither the rate nor the bursts emit, while the effect plays on.
  bool Emission_Enabled = true;
  // Particles start anywhere in this box around the object, in its frame
  // (zero: at the object). [Units: m]
  Vec3 Emitter_Box;
  // How the window draws each particle: a small sphere, or a streak as long
  // as its size's y along its flight (rain). [Units: m]
  Color Colour{1, 1, 1, 1};
  Vec3 Particle_Size{0.1f, 0.1f, 0.1f};
  bool Streaks = false;
  // Trigger volumes that keep the particles: one that is inside none of
  // them dies (bubbles that reach the water's surface). Empty: no bound.
  std::vector<Object_Ref> Trigger_Volumes;

  void Play();
  // Stops emitting; the living particles fly on unless `clear`.
  void Stop(bool clear = false);
  void Clear() { Particles_.clear(); }
  void Emit(int count);
  bool Is_Playing() const { return Playing_; }
  // Playing, or particles still in flight.
  bool Is_Alive() const { return Playing_ || !Particles_.empty(); }
  int Particle_Count() const { return static_cast<int>(Particles_.size()); }
  const std::vector<Particle>& Particles() const { return Particles_; }
  // Advances by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  void Start() override;
  void Update() override;
  void On_Enable() override;
  void On_Disable() override;

 private:
  bool Inside_Trigger_Volumes(Vec3 point) const;
  std::vector<Particle> Particles_;
  bool Playing_ = false;
  bool Started_Once_ = false;
  float Cycle_Time_ = 0;
  float Emit_Carry_ = 0;  // fraction of a particle owed by the rate
  Random Rng_;
};

// The enabled particle effects of one engine, for the window to draw.
using Particle_List = Component_List<Particle_System>;

}  // namespace wh
