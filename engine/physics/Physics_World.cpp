/*
 * Gives each registered collider a Bullet collision object and turns Bullet's results into trigger
 * calls and query answers. Adding or changing a collider only queues its id; Flush_Pending later
 * builds the shape and puts the body into the world, and it runs before each step and each query
 * that passes its argument checks. A fixed step copies object poses to bodies, runs detection,
 * then compares the touching pairs with those of the step before to choose Enter, Stay or Exit.
 * That list of pairs is shared with Remove_Collider, which ends overlaps on the spot, so game code
 * may remove colliders from inside a trigger call.
 */
#include "engine/physics/Physics_World.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Installed_System.h"
#include "engine/physics/Physics_Internal.h"

namespace wh {
namespace {

constexpr float Max_Ray_Length = 100000.0f;  // [Units: m] an "infinite" ray stops here

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Max_Abs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Only a trigger and a moving body make a pair that reaches the narrow phase:
// nothing else in this world needs contacts (movement uses sweeps, queries
// test on demand), and the map's static colliders never enter triggers.
struct Trigger_Pair_Filter : btOverlapFilterCallback {
  const Physics_Internal* Physics;
  explicit Trigger_Pair_Filter(const Physics_Internal* p) : Physics(p) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Physics_Body* a = Body_Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    Physics_Body* b = Body_Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    // Two triggers or two solid bodies give equal flags and are dropped, so past this line exactly
    // one of the pair is a trigger.
    if (!a || !b || a->Trigger == b->Trigger) return false;
    if (!(a->Trigger ? b : a)->Kinematic) return false;
    // An object that carries both a trigger and a moving body does not trigger itself.
    if (a->Object == b->Object) return false;
    return Physics->Layers_Collide(a->Layer, b->Layer);
  }
};

bool Query_Sees(const Physics_Body* b, Layer_Mask mask, Trigger_Query triggers) {
  // Layer_Bit yields 0 for a layer outside 0..31, so such a body is seen by no mask. A mask of 5
  // (bits 0 and 2) sees layers 0 and 2.
  if (!b || !(mask & Layer_Bit(b->Layer))) return false;
  return !b->Trigger || triggers == Trigger_Query::Collide;
}

struct Overlap_Callback : btCollisionWorld::ContactResultCallback {
  Layer_Mask Mask;
  Trigger_Query Triggers;
  std::vector<Physics_Body*>& Out;
  Overlap_Callback(Layer_Mask m, Trigger_Query t, std::vector<Physics_Body*>& out) : Mask(m), Triggers(t), Out(out) {}
  // Replaces Bullet's own group and mask test, so the layer mask and trigger option alone decide.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Query_Sees(Body_Of(static_cast<btCollisionObject*>(proxy->m_clientObject)), Mask, Triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap between the surfaces; exactly 0 still counts as touching.
    if (cp.getDistance() > 0) return 0;
    // One of the two sides is the query's probe, which has no Physics_Body attached, so the other
    // side is tried when the first gives none.
    Physics_Body* b = Body_Of(w0->getCollisionObject());
    if (!b) b = Body_Of(w1->getCollisionObject());
    // Drops only repeats that arrive in a row, as several points of one body do;
    // Overlap_Sphere_Colliders removes the rest after sorting.
    if (b && (Out.empty() || Out.back() != b)) Out.push_back(b);
    return 0;
  }
};

struct Ray_Callback : btCollisionWorld::ClosestRayResultCallback {
  Layer_Mask Mask;
  Trigger_Query Triggers;
  Ray_Callback(const btVector3& from, const btVector3& to, Layer_Mask m, Trigger_Query t)
      : ClosestRayResultCallback(from, to), Mask(m), Triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Query_Sees(Body_Of(static_cast<btCollisionObject*>(proxy->m_clientObject)), Mask, Triggers);
  }
};

std::string Describe(const Collider& c) { return "\"" + c.Object().Path() + "\""; }

// Makes the Bullet shape of a collider at the object's scale; false (and one
// log line) for a shape with no volume or broken data.
bool Build_Shape(Physics_Body& body, const Collider& c, Vec3 scale) {
  const Collider_Geometry& g = c.Geometry();
  // Cleared before any check, so a failed build leaves the body without a shape. The shape goes
  // before the mesh and heights because it holds raw pointers to them.
  body.Shape.reset();
  body.Mesh.reset();
  body.Heights.clear();
  Vec3 local_offset;
  auto fail = [&](const char* why) {
    Log::Error("Collider on " + Describe(c) + ": " + Collider_Shape_Name(g.Shape) + " " + why +
               "; it collides with nothing");
    return false;
  };
  switch (g.Shape) {
    case Collider_Shape::Box: {
      Vec3 half = Scale(g.Size, scale) * 0.5f;
      // A mirrored object has a negative scale: size 2 at scale -3 gives -3 here, and the box
      // needs the half extent 3.
      half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
      if (!Finite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) return fail("of zero size");
      body.Shape = std::make_unique<btBoxShape>(To_Bt(half));
      break;
    }
    case Collider_Shape::Sphere: {
      // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, -2, 0.5)
      // becomes 1.
      float r = g.Radius * std::max(Max_Abs(scale.x, scale.y), std::fabs(scale.z));
      if (!std::isfinite(r) || r <= 0) return fail("of zero size");
      body.Shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case Collider_Shape::Capsule: {
      float r = g.Radius * Max_Abs(scale.x, scale.z);
      float h = g.Height * std::fabs(scale.y);
      if (!std::isfinite(r) || !std::isfinite(h) || r <= 0 || h <= 0) return fail("of zero size");
      // Height counts the round caps, while Bullet wants only the straight part between them.
      // Radius 0.5 and height 2 leave 1; height 0.6 would leave -0.4, so it becomes 0 and the
      // capsule is a sphere of radius 0.5.
      body.Shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
      break;
    }
    case Collider_Shape::Mesh: {
      if (g.Indices.size() < 3 || g.Indices.size() % 3 != 0) return fail("needs whole triangles");
      auto mesh = std::make_unique<btTriangleMesh>();
      for (std::size_t i = 0; i < g.Indices.size(); i += 3) {
        btVector3 v[3];
        for (int k = 0; k < 3; ++k) {
          int index = g.Indices[i + k];
          if (index < 0 || static_cast<std::size_t>(index) >= g.Vertices.size()) return fail("has an index out of range");
          Vec3 p = Scale(g.Vertices[index], scale);
          if (!Finite(p)) return fail("has a vertex that is not a number");
          v[k] = To_Bt(p);
        }
        // The false skips Bullet's search for equal vertices, so each triangle adds its own three.
        mesh->addTriangle(v[0], v[1], v[2], false);
      }
      // The shape keeps a raw pointer to the mesh, so the body must own the mesh for as long as
      // the shape lives. Moving the unique_ptr leaves the mesh at the same address.
      body.Shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      body.Mesh = std::move(mesh);
      break;
    }
    case Collider_Shape::Height_Field: {
      // Written as !(x > 0) so that a NaN cell size fails too. The counts are widened before
      // multiplying so that large grids do not overflow int; 3 by 4 samples need 12 heights.
      if (g.Samples_X < 2 || g.Samples_Z < 2 || !(g.Cell_Size > 0) ||
          g.Heights.size() != static_cast<std::size_t>(g.Samples_X) * static_cast<std::size_t>(g.Samples_Z))
        return fail("needs at least 2 by 2 samples, one height each, and a cell size above zero");
      float lo = g.Heights[0], hi = g.Heights[0];
      for (float h : g.Heights) {
        if (!std::isfinite(h)) return fail("has a height that is not a number");
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
      // Bullet reads the samples through the pointer it is given and makes no copy, so the body
      // keeps its own. This vector must not be resized while the shape exists.
      body.Heights = g.Heights;
      auto shape = std::make_unique<btHeightfieldTerrainShape>(g.Samples_X, g.Samples_Z, body.Heights.data(), lo, hi,
                                                               1, false);
      // Bullet spaces samples one unit apart, so the cell size goes into the x and z scaling.
      // Heights are already in object units and take only the object's y scale.
      shape->setLocalScaling(btVector3(g.Cell_Size * scale.x, scale.y, g.Cell_Size * scale.z));
      // Bullet centres a height field on its bounds; ours starts at the origin.
      local_offset = {(g.Samples_X - 1) * g.Cell_Size * 0.5f, (lo + hi) * 0.5f, (g.Samples_Z - 1) * g.Cell_Size * 0.5f};
      body.Shape = std::move(shape);
      break;
    }
  }
  // The offset is scaled here but not rotated; Place turns it by the object's rotation each time.
  body.Shape_Offset = Scale(c.Center() + local_offset, scale);
  // Sync_Transforms compares this with the object's current scale to notice when the shape is out
  // of date.
  body.Built_Scale = scale;
  return true;
}

}  // namespace

// --- internals -----------------------------------------------------------------

bool Physics_Internal::Place(Physics_Body& body) {
  Scene_Object* o = body.Object.Get();
  if (!o) return false;
  Vec3 p = o->Position();
  Quat q = o->Rotation();
  // An unmoved body costs nothing more. A body outside the world is placed even at an unchanged
  // pose, because a rebuild may have given it a new Shape_Offset.
  if (body.In_World && p == body.Placed_Position && q == body.Placed_Rotation) return false;
  body.Placed_Position = p;
  body.Placed_Rotation = q;
  btTransform t(To_Bt(q), To_Bt(p + q * body.Shape_Offset));
  body.Body.setWorldTransform(t);
  // Automatic bounds updates are off for sleeping bodies, and all but triggers are kept asleep, so
  // without this call the broadphase would go on using the old place.
  if (body.In_World) World->updateSingleAabb(&body.Body);
  return true;
}

void Physics_Internal::Flush_Pending() {
  if (Pending.empty()) return;
  std::vector<std::uint64_t> ids;
  // Taking the whole list leaves Pending empty for new requests. Ids are queued instead of
  // pointers, so a collider removed in the meantime is simply not found.
  ids.swap(Pending);
  for (std::uint64_t id : ids) {
    Physics_Body* body = Find(id);
    // An id queued several times is rebuilt once, since the first pass clears the flag.
    if (!body || !body->Shape_Dirty) continue;
    body->Shape_Dirty = false;
    // The body leaves the world before Build_Shape frees the old shape, which Bullet would
    // otherwise still point to. If the build then fails, the body stays out.
    if (body->In_World) {
      World->removeCollisionObject(&body->Body);
      body->In_World = false;
    }
    Scene_Object* o = body->Object.Get();
    if (!o || !Build_Shape(*body, *body->Owner, o->Lossy_Scale())) continue;
    // The pair filter and the queries read these three copies, not the collider, so they must be
    // set before the body enters the world.
    body->Trigger = body->Owner->Is_Trigger();
    body->Layer = body->Owner->Layer();
    body->Kinematic = body->Character || body->Owner->Is_Kinematic();
    body->Body.setCollisionShape(body->Shape.get());
    // Being a trigger takes precedence: a kinematic trigger gets only the no-response flag.
    int flags = body->Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                              : (body->Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT
                                                 : btCollisionObject::CF_STATIC_OBJECT);
    body->Body.setCollisionFlags(flags);
    // Only triggers are awake: the narrow phase then runs for trigger pairs
    // alone, and bodies that never move cost nothing per step.
    body->Body.forceActivationState(body->Trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    body->Body.setUserPointer(body);
    // In_World is still false here, so Place cannot return early and does not ask Bullet to update
    // bounds for an object it does not hold yet. The body then enters at its proper place.
    Place(*body);
    // The Bullet groups let everything through; layers are judged by Trigger_Pair_Filter and by
    // the query callbacks.
    World->addCollisionObject(&body->Body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->In_World = true;
  }
}

// --- world ---------------------------------------------------------------------

Physics_World::Physics_World(Engine& engine) : Engine_(engine), I_(std::make_unique<Physics_Internal>()) {
  I_->World = std::make_unique<btCollisionWorld>(&I_->Dispatcher, &I_->Broadphase, &I_->Configuration);
  // Bullet then refreshes only the bounds of active objects by itself; Place does it for whatever
  // moved.
  I_->World->setForceUpdateAllAabbs(false);
  // The pair cache keeps only a raw pointer to the filter, and the filter one to the internals, so
  // the internals own it.
  I_->Pair_Filter = std::make_unique<Trigger_Pair_Filter>(I_.get());
  I_->World->getPairCache()->setOverlapFilterCallback(I_->Pair_Filter.get());
  I_->Matrix.fill(All_Layers);
}

Physics_World::~Physics_World() {
  Engine_.Remove_System(this);
  for (auto& [id, body] : I_->Bodies) {
    if (body->In_World) I_->World->removeCollisionObject(&body->Body);
    // A collider may outlive this world; with id 0 it counts as having no body.
    if (body->Owner) body->Owner->Body_Id_ = 0;
  }
  I_->Bodies.clear();
}

Physics_World& Physics_World::Of(Engine& engine) { return Installed_System<Physics_World>(engine); }

void Physics_World::Set_Layer_Collision(int a, int b, bool collide) {
  if (a < 0 || a >= Layer_Count || b < 0 || b >= Layer_Count) {
    Log::Error("Set_Layer_Collision: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " must be in 0..31");
    return;
  }
  // Both halves of the matrix are written to keep it symmetric. Switching off layers 3 and 5
  // clears bit 5 in row 3 and bit 3 in row 5.
  auto set = [&](int row, int col) {
    if (collide) I_->Matrix[row] |= Layer_Bit(col);
    else I_->Matrix[row] &= ~Layer_Bit(col);
  };
  set(a, b);
  set(b, a);
  // Existing pairs are filtered again when their bodies next enter the world.
  for (auto& [id, body] : I_->Bodies)
    if (body->In_World && (body->Layer == a || body->Layer == b)) {
      // The rebuild takes the body out and puts it back, which makes Bullet form its pairs anew.
      // It happens at the next flush, not inside this call.
      body->Shape_Dirty = true;
      I_->Pending.push_back(id);
    }
}

bool Physics_World::Layers_Collide(int a, int b) const { return I_->Layers_Collide(a, b); }

std::size_t Physics_World::Body_Count() const { return I_->Bodies.size(); }

void Physics_World::Add_Collider(Collider& collider) {
  // A nonzero id means the collider already has a body, so adding it twice does nothing.
  if (collider.Body_Id_ != 0) return;
  auto body = std::make_unique<Physics_Body>();
  // Ids only grow, so sorting by id gives the order in which colliders were added.
  body->Id = I_->Next_Body_Id++;
  body->Owner = &collider;
  body->Object = Object_Ref(collider.Object());
  body->Character = dynamic_cast<Character_Controller*>(&collider) != nullptr;
  collider.Body_Id_ = body->Id;
  // No shape is built yet, so any changes made before the next flush are covered by one build.
  I_->Pending.push_back(body->Id);
  I_->Bodies.emplace(body->Id, std::move(body));
}

void Physics_World::Collider_Changed(Collider& collider) {
  Physics_Body* body = I_->Find(collider.Body_Id_);
  if (!body) return;
  body->Shape_Dirty = true;
  I_->Pending.push_back(body->Id);
}

void Physics_World::Remove_Collider(Collider& collider) {
  std::uint64_t id = collider.Body_Id_;
  // Cleared before any game code runs, so a nested call for this collider finds no body.
  collider.Body_Id_ = 0;
  auto it = I_->Bodies.find(id);
  if (it == I_->Bodies.end()) return;
  // Whatever this body was touching is left now; the survivors hear of it.
  std::vector<std::pair<Object_Ref, Object_Ref>> exits;  // (trigger side, other side)
  // Dropping the pairs here keeps the next step from reporting the same exit again, and lets a
  // dispatch in progress skip calls still queued for them.
  std::erase_if(I_->Touching, [&](const std::pair<std::uint64_t, std::uint64_t>& p) {
    if (p.first != id && p.second != id) return false;
    Physics_Body* t = I_->Find(p.first);
    Physics_Body* o = I_->Find(p.second);
    // References to the objects are kept because the body itself is gone by the time the calls are
    // made.
    if (t && o) exits.emplace_back(t->Object, o->Object);
    return true;
  });
  if (it->second->In_World) I_->World->removeCollisionObject(&it->second->Body);
  I_->Bodies.erase(it);
  // Calls come last, when the world and the lists no longer hold this body, since a call may
  // remove further colliders.
  for (auto& [a, b] : exits) Deliver_Trigger_Call(Trigger_Call::Exit, a.Get(), b.Get());
}

void Physics_World::Sync_Transforms() {
  I_->Flush_Pending();
  for (auto& [id, body] : I_->Bodies) {
    if (!body->In_World) continue;
    Scene_Object* o = body->Object.Get();
    if (!o) continue;
    // Layer and scale are polled, so a change to a parent's scale is caught without a notice from
    // the collider. Neither can be fixed by moving the body, so it is queued for a rebuild, which
    // also places it.
    if (body->Layer != body->Owner->Layer() || !(o->Lossy_Scale() == body->Built_Scale)) {
      body->Shape_Dirty = true;
      I_->Pending.push_back(id);
      continue;
    }
    I_->Place(*body);
  }
  // Rebuilds the bodies the loop has just queued, so that they take part in the coming detection.
  I_->Flush_Pending();
}

void Physics_World::Fixed_Step(float /*dt*/) {
  // The order matters: detection needs the current poses, and the dispatch reads the manifolds
  // that detection leaves. The time step plays no part, as bodies are tested where they stand.
  Sync_Transforms();
  I_->World->performDiscreteCollisionDetection();
  Dispatch_Trigger_Changes();
}

void Physics_World::Dispatch_Trigger_Changes() {
  // Read what Bullet found, then change nothing of Bullet's while calling the
  // game: a call may enable, disable or move colliders.
  auto& now = I_->Touching_Now;
  now.clear();
  for (int i = 0, n = I_->Dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = I_->Dispatcher.getManifoldByIndexInternal(i);
    Physics_Body* a = Body_Of(m->getBody0());
    Physics_Body* b = Body_Of(m->getBody1());
    if (!a || !b || a->Trigger == b->Trigger) continue;
    bool touching = false;
    // A manifold can exist for shapes that are close but apart, so at least one point must have a
    // distance of 0 or less.
    for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
    if (!touching) continue;
    // The trigger goes first whichever way Bullet ordered the two, so that a pair compares equal
    // from step to step: trigger 7 and body 3 are stored as (7, 3).
    if (b->Trigger) std::swap(a, b);
    now.emplace_back(a->Id, b->Id);
  }
  // The binary searches below need sorted lists, and sorting also brings duplicates together for
  // unique. Remove_Collider erases from Touching without disturbing the order.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  const auto holds = [](const std::vector<std::pair<std::uint64_t, std::uint64_t>>& pairs,
                        const std::pair<std::uint64_t, std::uint64_t>& p) {
    return std::binary_search(pairs.begin(), pairs.end(), p);
  };
  auto& events = I_->Trigger_Events;
  events.clear();
  // If the last step held (1,2) and (1,3) and this one holds (1,3) and (4,2), the events are Exit
  // (1,2), Stay (1,3) and Enter (4,2). Exits come first.
  for (auto& p : I_->Touching)
    if (!holds(now, p)) events.push_back({static_cast<int>(Trigger_Call::Exit), p});
  for (auto& p : now)
    events.push_back({static_cast<int>(holds(I_->Touching, p) ? Trigger_Call::Stay : Trigger_Call::Enter), p});
  auto& exit_objects = I_->Exit_Objects;
  exit_objects.clear();
  // The objects of all exits are looked up before the first call, because a call may remove the
  // bodies their ids lead to.
  for (auto& e : events) {
    if (e.Kind != static_cast<int>(Trigger_Call::Exit)) continue;
    Physics_Body* t = I_->Find(e.Pair.first);
    Physics_Body* o = I_->Find(e.Pair.second);
    exit_objects.emplace_back(t ? t->Object : Object_Ref(), o ? o->Object : Object_Ref());
  }
  // Both lists keep their buffers: the last step's overlaps become the
  // scratch list of the next.
  std::swap(I_->Touching, now);

  // Indexed, not iterated: a call may remove colliders (and their overlaps)
  // but never dispatches again, so the lists stay where they are.
  std::size_t exit_index = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto e = events[i];
    if (e.Kind == static_cast<int>(Trigger_Call::Exit)) {
      // Exit_Objects was filled in event order, so this index moves on once per Exit event.
      auto [t, o] = exit_objects[exit_index++];
      Deliver_Trigger_Call(Trigger_Call::Exit, t.Get(), o.Get());
      continue;
    }
    // An earlier call may have ended this overlap (and said so already).
    if (!holds(I_->Touching, e.Pair)) continue;
    Physics_Body* t = I_->Find(e.Pair.first);
    Physics_Body* o = I_->Find(e.Pair.second);
    if (!t || !o) continue;
    Deliver_Trigger_Call(static_cast<Trigger_Call>(e.Kind), t->Object.Get(), o->Object.Get());
  }
}

void Physics_World::Deliver_Trigger_Call(Trigger_Call kind, Scene_Object* trigger, Scene_Object* other) {
  if (!trigger || !other) return;
  // Held as references so that an object destroyed by one call is noticed before the next.
  Object_Ref trigger_ref(trigger), other_ref(other);
  auto call_all = [&](const Object_Ref& to, const Object_Ref& about) {
    // The objects and the component count are read again on each turn, since a call may destroy
    // either object or change the component list.
    for (std::size_t i = 0;; ++i) {
      Scene_Object* target = to.Get();
      Scene_Object* subject = about.Get();
      if (!target || !subject || i >= target->Components().size()) return;
      Component& c = *target->Components()[i];
      if (!c.Is_Active_And_Enabled()) continue;
      switch (kind) {
        case Trigger_Call::Enter: c.On_Trigger_Enter(*subject); break;
        case Trigger_Call::Stay: c.On_Trigger_Stay(*subject); break;
        case Trigger_Call::Exit: c.On_Trigger_Exit(*subject); break;
      }
    }
  };
  call_all(trigger_ref, other_ref);
  call_all(other_ref, trigger_ref);
}

void Physics_World::On_Scene_Unloading() {
  // The scene's colliders go with their objects; nothing to keep.
}

// --- queries -------------------------------------------------------------------

std::vector<Collider*> Physics_World::Overlap_Sphere_Colliders(Vec3 center, float radius, Layer_Mask mask,
                                                               Trigger_Query triggers) {
  std::vector<Collider*> out;
  if (!Finite(center) || !std::isfinite(radius) || radius <= 0) {
    Log::Error("Overlap_Sphere: the centre and a radius above zero must be numbers");
    return out;
  }
  I_->Flush_Pending();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), To_Bt(center)));
  std::vector<Physics_Body*> found;
  Overlap_Callback callback(mask, triggers, found);
  I_->World->contactTest(&probe, callback);
  // Sorting by id puts the result in the order the colliders were added and brings repeats
  // together for unique.
  std::sort(found.begin(), found.end(), [](Physics_Body* a, Physics_Body* b) { return a->Id < b->Id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.reserve(found.size());
  for (Physics_Body* b : found) out.push_back(b->Owner);
  return out;
}

std::vector<Scene_Object*> Physics_World::Overlap_Sphere(Vec3 center, float radius, Layer_Mask mask,
                                                         Trigger_Query triggers) {
  std::vector<Scene_Object*> out;
  for (Collider* c : Overlap_Sphere_Colliders(center, radius, mask, triggers)) {
    Scene_Object* o = &c->Object();
    // Keeps the first appearance: colliders of objects A, B, A give A, B.
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  }
  return out;
}

bool Physics_World::Raycast(Vec3 origin, Vec3 direction, float max_distance, Layer_Mask mask, Raycast_Hit* hit,
                            Trigger_Query triggers) {
  Vec3 dir = direction.Normalized();
  if (!Finite(origin) || !Finite(direction) || std::isnan(max_distance)) {
    Log::Error("Raycast: the origin, direction and length must be numbers");
    return false;
  }
  // A direction with no length or a distance of 0 or less is a plain miss and logs nothing.
  if (dir.Length_Squared() == 0 || max_distance <= 0) return false;
  // Infinity passes the check above and is cut to 100000 here, which keeps the end point finite.
  float length = std::min(max_distance, Max_Ray_Length);
  I_->Flush_Pending();
  btVector3 from = To_Bt(origin), to = To_Bt(origin + dir * length);
  Ray_Callback callback(from, to, mask, triggers);
  I_->World->rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  if (hit) {
    Physics_Body* b = Body_Of(callback.m_collisionObject);
    hit->Point = From_Bt(callback.m_hitPointWorld);
    hit->Normal = From_Bt(callback.m_hitNormalWorld).Normalized();
    // The fraction runs along the shortened ray, so it is multiplied by length and not by
    // max_distance: 0.2 of a ray of 50 is 10.
    hit->Distance = float(callback.m_closestHitFraction) * length;
    hit->Hit_Collider = b ? b->Owner : nullptr;
    hit->Object = b ? b->Object.Get() : nullptr;
  }
  return true;
}

}  // namespace wh
