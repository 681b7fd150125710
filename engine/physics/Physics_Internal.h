// Bullet's side of the physics world, shared by the world, the colliders and
// the character controller. Internal: included only by engine/physics/*.cpp.
#pragma once

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/physics/Physics_World.h"

namespace wh {

class Collider;

inline btVector3 To_Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 From_Bt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion To_Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

// One collider's body. Lives exactly as long as its collider is enabled.
struct Physics_Body {
  std::uint64_t Id = 0;  // increasing: the order colliders were enabled
  Collider* Owner = nullptr;
  Object_Ref Object;
  bool Trigger = false;
  bool Character = false;
  bool Kinematic = false;  // moved by the game: enters triggers
  int Layer = 0;
  bool In_World = false;
  bool Shape_Dirty = true;
  std::unique_ptr<btCollisionShape> Shape;
  std::unique_ptr<btTriangleMesh> Mesh;  // a mesh shape's triangles
  std::vector<float> Heights;            // a height field's samples, read by its shape
  Vec3 Shape_Offset;                     // from the object's origin to the shape's origin, object frame
  Vec3 Built_Scale{1, 1, 1};
  Vec3 Placed_Position;
  Quat Placed_Rotation;
  btCollisionObject Body;
};

struct Physics_Internal {
  btDefaultCollisionConfiguration Configuration;
  btCollisionDispatcher Dispatcher{&Configuration};
  btDbvtBroadphase Broadphase;
  std::unique_ptr<btCollisionWorld> World;
  std::unique_ptr<btOverlapFilterCallback> Pair_Filter;

  std::uint64_t Next_Body_Id = 1;
  std::map<std::uint64_t, std::unique_ptr<Physics_Body>> Bodies;  // by id: creation order
  std::vector<std::uint64_t> Pending;  // bodies to build or rebuild before use
  std::array<std::uint32_t, Physics_World::Layer_Count> Matrix{};  // bit b of row a: a and b collide

  // Overlaps of a trigger body (first) and another body (second), as of the
  // last dispatch, sorted and without repeats.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Touching;
  // The dispatch's own lists, kept between fixed steps so that a cat
  // standing in a trigger costs no allocation each step.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Touching_Now;
  struct Trigger_Event {
    int Kind;  // a Physics_World::Trigger_Call
    std::pair<std::uint64_t, std::uint64_t> Pair;
  };
  std::vector<Trigger_Event> Trigger_Events;
  std::vector<std::pair<Object_Ref, Object_Ref>> Exit_Objects;

  Physics_Body* Find(std::uint64_t id) {
    auto it = Bodies.find(id);
    return it == Bodies.end() ? nullptr : it->second.get();
  }
  bool Layers_Collide(int a, int b) const {
    if (a < 0 || a >= Physics_World::Layer_Count || b < 0 || b >= Physics_World::Layer_Count) return false;
    return (Matrix[a] >> b) & 1u;
  }
  // Builds pending bodies and puts them into the world.
  void Flush_Pending();
  // Places a body at its object's transform; true when it moved.
  bool Place(Physics_Body& body);
};

inline Physics_Body* Body_Of(const btCollisionObject* o) {
  return o ? static_cast<Physics_Body*>(o->getUserPointer()) : nullptr;
}

}  // namespace wh
