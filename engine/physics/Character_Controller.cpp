#include "engine/physics/Character_Controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Physics_Internal.h"

namespace wh {
namespace {

constexpr int Max_Slide_Iterations = 4;
constexpr float Min_Move = 1e-5f;           // [Units: m] shorter moves are no moves
constexpr float Edge_Probe_Inset = 0.02f;    // [Units: m] how far past a ledge's edge the ground probe looks
constexpr float Edge_Probe_Height = 0.05f;   // [Units: m]

// Whether a body stands in the capsule's way: solid, not its own object's,
// on a layer its layer collides with.
bool Blocks(const Physics_Internal& physics, const Physics_Body& self, const btBroadphaseProxy* proxy) {
  const Physics_Body* b = Body_Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return b && b != &self && !b->Trigger && !(b->Object == self.Object) && physics.Layers_Collide(self.Layer, b->Layer);
}

// The nearest blocking hit of the swept capsule, ignoring its own body,
// triggers, layers it does not collide with, and surfaces it moves away from
// (so a capsule resting against a wall can always leave it).
struct Sweep_Callback : btCollisionWorld::ClosestConvexResultCallback {
  const Physics_Internal& Physics;
  const Physics_Body& Self;
  btVector3 Direction;
  Sweep_Callback(const Physics_Internal& p, const Physics_Body& self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), Physics(p), Self(self), Direction(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(Physics, Self, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(Direction) >= 0) return btScalar(1);
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
};

struct Ground_Ray_Callback : btCollisionWorld::ClosestRayResultCallback {
  const Physics_Internal& Physics;
  const Physics_Body& Self;
  Ground_Ray_Callback(const Physics_Internal& p, const Physics_Body& self, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), Physics(p), Self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(Physics, Self, proxy); }
};

struct Sweep_Result {
  float Moved = 0;  // how far the capsule may go
  bool Hit = false;
  Vec3 Normal;
  Vec3 Point;
};

struct Move_Result {
  Vec3 Center;
  std::uint32_t Flags = Collided_None;
  bool Wall_Hit = false;
  bool Steep_Landing = false;
  Vec3 Ground_Normal{0, 1, 0};
};

class Mover {
 public:
  Mover(Physics_Internal& p, Physics_Body& b, float skin, float slope_limit_deg)
      : P_(p), B_(b), Skin_(skin), Min_Ground_Y_(std::cos(slope_limit_deg * Deg_To_Rad) - 1e-4f) {}

  // Sweeps `distance` along a unit direction; a hit within distance + skin +
  // probe counts, and the capsule stops a skin short of it.
  Sweep_Result Sweep(Vec3 from, Vec3 dir, float distance, float probe) const {
    Sweep_Result r;
    float cast = distance + Skin_ + probe;
    btVector3 a = To_Bt(from), b = To_Bt(from + dir * cast);
    Sweep_Callback cb(P_, B_, a, b);
    btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
    P_.World->convexSweepTest(static_cast<btConvexShape*>(B_.Shape.get()), ta, tb, cb);
    if (!cb.hasHit()) {
      r.Moved = distance;
      return r;
    }
    float at = float(cb.m_closestHitFraction) * cast;
    r.Moved = std::clamp(at - Skin_, 0.0f, distance);
    r.Hit = true;
    r.Normal = From_Bt(cb.m_hitNormalWorld).Normalized();
    r.Point = From_Bt(cb.m_hitPointWorld);
    return r;
  }

  bool Walkable(Vec3 n) const { return n.y >= Min_Ground_Y_; }

  // A capsule landing on a ledge's edge touches it with a tilted normal; the
  // surface just beyond the contact, seen from the capsule's axis, tells
  // whether it is ground (a ledge's top) or not (a steep slope).
  bool Walkable_Ground(const Sweep_Result& hit, Vec3 center, Vec3* normal, float* ground_y) const {
    *normal = hit.Normal;
    *ground_y = hit.Point.y;
    if (Walkable(hit.Normal)) return true;
    Vec3 outward{hit.Point.x - center.x, 0, hit.Point.z - center.z};
    Vec3 start = hit.Point + outward.Normalized() * Edge_Probe_Inset + Vec3{0, Edge_Probe_Height, 0};
    btVector3 a = To_Bt(start), b = To_Bt(start - Vec3{0, Edge_Probe_Height * 2, 0});
    Ground_Ray_Callback cb(P_, B_, a, b);
    P_.World->rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    Vec3 n = From_Bt(cb.m_hitNormalWorld).Normalized();
    if (!Walkable(n)) return false;
    *normal = n;
    *ground_y = float(cb.m_hitPointWorld.y());
    return true;
  }

  // One attempt: up (the step and any upward speed), along, then down. A
  // stepped attempt may not end on ground higher than `max_ground_y`.
  Move_Result Try(Vec3 center, Vec3 horizontal, float vertical, float step, float max_ground_y) const {
    Move_Result m;
    Vec3 p = center;
    float step_used = 0;
    float rise = step + std::max(vertical, 0.0f);
    if (rise > 0) {
      Sweep_Result up = Sweep(p, Vec3::Up(), rise, 0);
      p.y += up.Moved;
      step_used = std::min(up.Moved, step);
      if (up.Hit && vertical > 0) m.Flags |= Collided_Above;
    }
    Vec3 remaining = horizontal;
    for (int i = 0; i < Max_Slide_Iterations && remaining.Length() > Min_Move; ++i) {
      float d = remaining.Length();
      Vec3 dir = remaining / d;
      Sweep_Result side = Sweep(p, dir, d, 0);
      p += dir * side.Moved;
      if (!side.Hit) break;
      Vec3 n = side.Normal;
      if (!Walkable(n)) {
        // A wall or a slope too steep: slide along it, never up it.
        m.Flags |= Collided_Sides;
        m.Wall_Hit = true;
        n = Vec3{n.x, 0, n.z}.Normalized();
        if (n.Length_Squared() == 0) break;
      }
      Vec3 left = dir * (d - side.Moved);
      remaining = left - n * Dot(left, n);
      if (Dot(remaining, horizontal) <= 0) break;
    }
    float fall = step_used + std::max(-vertical, 0.0f);
    Sweep_Result down = Sweep(p, -Vec3::Up(), fall, Skin_);
    p.y -= down.Moved;
    if (down.Hit) {
      Vec3 n;
      float ground_y = 0;
      if (Walkable_Ground(down, p, &n, &ground_y) && ground_y <= max_ground_y) {
        m.Flags |= Collided_Below;
        m.Ground_Normal = n;
      } else {
        m.Flags |= Collided_Sides;
        m.Steep_Landing = true;
      }
    }
    m.Center = p;
    return m;
  }

 private:
  Physics_Internal& P_;
  Physics_Body& B_;
  float Skin_;
  float Min_Ground_Y_;
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Character_Controller::Character_Controller(float radius, float height)
    : Character_Controller(radius, height, Vec3{0, height * 0.5f, 0}) {}

Character_Controller::Character_Controller(float radius, float height, Vec3 center)
    : Collider(Collider_Geometry::Capsule(radius, height), center) {}

void Character_Controller::Set_Slope_Limit(float degrees) { Slope_Limit_ = Mathf::Clamp(degrees, 0.0f, 90.0f); }
void Character_Controller::Set_Step_Offset(float metres) { Step_Offset_ = std::max(0.0f, metres); }
void Character_Controller::Set_Skin_Width(float metres) { Skin_Width_ = std::max(0.001f, metres); }

Collision_Flags Character_Controller::Move(Vec3 delta) {
  if (!Finite(delta)) {
    Log::Error("Character_Controller.Move on \"" + Object().Path() + "\": the delta is not a number");
    return Collided_None;
  }
  if (!Is_Active_And_Enabled()) {
    Log::Warning("Character_Controller.Move on \"" + Object().Path() + "\": the controller is not active");
    return Collided_None;
  }
  Physics_World& world = Physics_World::Of(Get_Engine());
  Physics_Internal& p = world.Internal();
  p.Flush_Pending();
  Physics_Body* body = p.Find(Body_Id());
  Vec3 start_feet = Object().Position();
  if (!body || !body->In_World) {
    // A capsule of no size collides with nothing (its build said so); it still moves.
    Object().Set_Position(start_feet + delta);
    Flags_ = Collided_None;
    Grounded_ = false;
    return Flags_;
  }
  Vec3 start = start_feet + body->Shape_Offset;
  Vec3 horizontal{delta.x, 0, delta.z};
  Mover mover(p, *body, Skin_Width_, Slope_Limit_);
  Move_Result r = mover.Try(start, horizontal, delta.y, 0, std::numeric_limits<float>::infinity());
  if (r.Wall_Hit && Grounded_ && Step_Offset_ > 0) {
    Move_Result stepped = mover.Try(start, horizontal, delta.y, Step_Offset_, start_feet.y + Step_Offset_ + Skin_Width_);
    auto progress = [&](const Move_Result& m) { return Dot(m.Center - start, horizontal); };
    if (!stepped.Steep_Landing && (stepped.Flags & Collided_Below) && progress(stepped) > progress(r) + Min_Move)
      r = stepped;
  }
  Vec3 moved = r.Center - start;
  Object().Set_Position(start_feet + moved);
  p.Place(*body);
  Flags_ = static_cast<Collision_Flags>(r.Flags);
  Grounded_ = (r.Flags & Collided_Below) != 0;
  Ground_Normal_ = Grounded_ ? r.Ground_Normal : Vec3::Up();
  float dt = Time().Delta_Time;
  Velocity_ = dt > 0 ? moved / dt : Vec3{};
  return Flags_;
}

}  // namespace wh
