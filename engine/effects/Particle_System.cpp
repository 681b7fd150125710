/*
 * Emits, moves and retires the particles of one effect. Update runs Simulate, which first ages and
 * moves the living particles, then removes the expired ones, and last emits new ones, so a new
 * particle stays at its start until the next step. Play restarts the emission cycle, while
 * Cycle_Time_ and Emit_Carry_ carry it from frame to frame.
 */
#include "engine/effects/Particle_System.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"

namespace wh {
namespace {

constexpr float Gravity = 9.81f;  // [Units: m/s²]

}  // namespace

void Particle_System::Start() {
  Rng_.Seed(Serial());  // its own draws: effects never shift the game's random numbers
  Started_Once_ = true;
  if (Play_On_Awake) Play();
}

void Particle_System::Play() {
  // Play can come before Start, so it seeds the generator itself.
  if (!Started_Once_) {
    Rng_.Seed(Serial());
    Started_Once_ = true;
  }
  Playing_ = true;
  // Only the cycle restarts; particles already in flight live on.
  Cycle_Time_ = 0;
  Emit_Carry_ = 0;
  if (Emission_Enabled) Emit(Burst_Count);
}

void Particle_System::Stop(bool clear) {
  Playing_ = false;
  if (clear) Clear();
}

void Particle_System::Emit(int count) {
  const Scene_Object& o = Object();
  Vec3 origin = o.Position();
  Quat facing = o.Rotation();
  float cone = Mathf::Clamp(Cone_Angle, 0.0f, 180.0f);
  // At Max_Particles the rest of the count is dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(Particles_.size()) < Max_Particles; ++i) {
    // A direction inside the cone around the forward.
    float tilt = Rng_.Range_Float(0, cone);
    float spin = Rng_.Range_Float(0, 360);
    // Read from the right: tilt away from the forward, spin about it, then turn to the object's
    // facing. A cone of 0 shoots straight ahead, 180 reaches every direction.
    Vec3 dir = facing * (Quat::Angle_Axis(spin, Vec3::Forward()) * (Quat::Angle_Axis(tilt, Vec3::Right()) * Vec3::Forward()));
    Vec3 start = origin;
    if (!(Emitter_Box == Vec3{})) {
      const Vec3 half = Emitter_Box * 0.5f;
      // The offset is drawn in the object's own frame, so the box turns with it.
      start = o.Transform_Point({Rng_.Range_Float(-half.x, half.x), Rng_.Range_Float(-half.y, half.y),
                                 Rng_.Range_Float(-half.z, half.z)});
    }
    Particles_.push_back({start, dir * Start_Speed, 0, std::max(1e-3f, Start_Lifetime)});
  }
}

void Particle_System::Simulate(float dt) {
  if (!(dt > 0)) return;
  // The change of velocity in this step; a negative Gravity_Modifier makes particles rise.
  Vec3 fall{0, -Gravity * Gravity_Modifier * dt, 0};
  for (Particle& p : Particles_) {
    p.Age += dt;
    p.Velocity += fall;
    p.Position += p.Velocity * dt;
  }
  const bool bounded = !Trigger_Volumes.empty();
  Particles_.erase(std::remove_if(Particles_.begin(), Particles_.end(),
                                  [&](const Particle& p) {
                                    return p.Age >= p.Lifetime || (bounded && !Inside_Trigger_Volumes(p.Position));
                                  }),
                   Particles_.end());
  // A stopped system gets this far, so its remaining particles still finish their lives.
  if (!Playing_) return;
  float duration = std::max(1e-3f, Duration);
  float left = dt;
  // Emission is spread over the cycle; a looping effect bursts again at each cycle's start.
  while (left > 0 && Playing_) {
    // Cut at the cycle's end: a looping 0.2 s cycle splits a 0.5 s step into 0.2, 0.2 and 0.1,
    // with a burst after each of the first two.
    float step = std::min(left, duration - Cycle_Time_);
    // The fraction is kept between steps: 10 per second at 0.016 s adds 0.16 a step, so the
    // seventh step emits one and carries 0.12. Without it, low rates would emit nothing.
    Emit_Carry_ += Emission_Enabled ? std::max(0.0f, Emission_Rate) * step : 0.0f;
    int whole = static_cast<int>(Emit_Carry_);
    Emit_Carry_ -= static_cast<float>(whole);
    Emit(whole);
    Cycle_Time_ += step;
    left -= step;
    if (Cycle_Time_ >= duration) {
      if (Looping) {
        Cycle_Time_ = 0;
        if (Emission_Enabled) Emit(Burst_Count);
      } else {
        // Ends the loop too; the rest of the step emits nothing.
        Playing_ = false;
      }
    }
  }
}

void Particle_System::Update() { Simulate(Time().Delta_Time); }

// Enabled again (a pooled effect handed out anew): it plays from the start,
// as at its first start.
void Particle_System::On_Enable() {
  Particle_List::Of(Get_Engine()).Add(*this);
  // On the very first enabling Start does the playing, so the opening burst is not emitted here as
  // well.
  if (Started_Once_ && Play_On_Awake) Play();
}

void Particle_System::On_Disable() {
  Playing_ = false;
  // Nothing from this use is left to show when the object is enabled again.
  Particles_.clear();
  Particle_List::Of(Get_Engine()).Remove(*this);
}

// A box volume's own frame tells; a volume gone or of another shape keeps
// nothing.
bool Particle_System::Inside_Trigger_Volumes(Vec3 point) const {
  for (const Object_Ref& ref : Trigger_Volumes) {
    const Scene_Object* volume = ref.Get();
    const Collider* box = volume ? volume->Get_Component<Collider>() : nullptr;
    if (!box || box->Shape() != Collider_Shape::Box) continue;
    // In the volume's own frame its rotation drops out, leaving a plain comparison with half the
    // size on each axis. Being inside one volume is enough.
    const Vec3 local = volume->Inverse_Transform_Point(point) - box->Center();
    const Vec3 half = box->Geometry().Size * 0.5f;
    if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z) return true;
  }
  return false;
}

}  // namespace wh
