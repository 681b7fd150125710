// The collision world of a scene: a body per enabled collider, layers and a
// collision matrix, trigger overlaps turned into enter, stay and exit calls on
// the components of both objects after each fixed step, and the queries the
// game asks (sphere overlaps, ray casts). Bullet does the geometry.
//
// Installed on first use (Physics_World::Of); it steps in the engine's fixed
// step. Queries see every collider's place as of the last fixed step, plus
// colliders added since.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace wh {

class Collider;
class Scene_Object;

// Bit n selects physics layer n.
using Layer_Mask = std::uint32_t;
inline constexpr Layer_Mask All_Layers = 0xffffffffu;
constexpr Layer_Mask Layer_Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// Whether a query sees trigger volumes.
enum class Trigger_Query { Ignore, Collide };

struct Raycast_Hit {
  Vec3 Point;
  Vec3 Normal;
  float Distance = 0;
  Collider* Hit_Collider = nullptr;
  Scene_Object* Object = nullptr;
};

struct Physics_Internal;

class Physics_World : public Engine_System {
 public:
  static constexpr int Layer_Count = 32;

  explicit Physics_World(Engine& engine);
  ~Physics_World() override;
  Physics_World(const Physics_World&) = delete;
  Physics_World& operator=(const Physics_World&) = delete;

  // The engine's physics world, installed on first use.
  static Physics_World& Of(Engine& engine);

  // --- collision matrix (character movement and triggers; queries use masks)
  void Set_Layer_Collision(int layer_a, int layer_b, bool collide);
  bool Layers_Collide(int layer_a, int layer_b) const;

  // --- queries --------------------------------------------------------------
  // Objects with a collider on the mask that overlaps the sphere, each once,
  // in the order their colliders were enabled.
  std::vector<Scene_Object*> Overlap_Sphere(Vec3 center, float radius, Layer_Mask mask = All_Layers,
                                            Trigger_Query triggers = Trigger_Query::Ignore);
  // The same, as colliders (an object with two colliders appears twice).
  std::vector<Collider*> Overlap_Sphere_Colliders(Vec3 center, float radius, Layer_Mask mask = All_Layers,
                                                  Trigger_Query triggers = Trigger_Query::Ignore);
  // The nearest collider on the mask along the ray; false when none within max_distance.
  bool Raycast(Vec3 origin, Vec3 direction, float max_distance, Layer_Mask mask = All_Layers,
               Raycast_Hit* hit = nullptr, Trigger_Query triggers = Trigger_Query::Ignore);

  // Moves every body to its object's current place (the fixed step does this).
  void Sync_Transforms();
  std::size_t Body_Count() const;

  void Fixed_Step(float dt) override;
  void On_Scene_Unloading() override;

  // For colliders and the character controller.
  void Add_Collider(Collider& collider);
  void Remove_Collider(Collider& collider);
  void Collider_Changed(Collider& collider);
  Physics_Internal& Internal() { return *I_; }

 private:
  enum class Trigger_Call { Enter, Stay, Exit };
  void Dispatch_Trigger_Changes();
  // Calls the trigger's components about the other object and the other's
  // components about the trigger (active and enabled components only).
  static void Deliver_Trigger_Call(Trigger_Call kind, Scene_Object* trigger, Scene_Object* other);
  Engine& Engine_;
  std::unique_ptr<Physics_Internal> I_;
};

}  // namespace wh
