/*
 * Gives each collider its shape data and keeps the physics world informed of it. The setters only
 * store the new value and call Mark_Changed, which passes the collider to the world once it has a
 * body. On_Enable and On_Disable enter it in the world and take it out again. The derived classes
 * add no state: they choose a geometry factory and edit the geometry through Set_Geometry.
 */
#include "engine/physics/Collider.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/physics/Physics_World.h"

namespace wh {

const char* Collider_Shape_Name(Collider_Shape shape) {
  switch (shape) {
    case Collider_Shape::Box: return "box";
    case Collider_Shape::Sphere: return "sphere";
    case Collider_Shape::Capsule: return "capsule";
    case Collider_Shape::Mesh: return "mesh";
    case Collider_Shape::Height_Field: return "height_field";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "?";
}

Collider_Geometry Collider_Geometry::Box(Vec3 size) {
  Collider_Geometry g;
  g.Shape = Collider_Shape::Box;
  g.Size = size;
  return g;
}

Collider_Geometry Collider_Geometry::Sphere(float radius) {
  Collider_Geometry g;
  g.Shape = Collider_Shape::Sphere;
  g.Radius = radius;
  return g;
}

// The height includes both round ends: radius 0.5 and height 2 leave a straight middle of 1 m.
Collider_Geometry Collider_Geometry::Capsule(float radius, float height) {
  Collider_Geometry g;
  g.Shape = Collider_Shape::Capsule;
  g.Radius = radius;
  g.Height = height;
  return g;
}

Collider_Geometry Collider_Geometry::Mesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  Collider_Geometry g;
  g.Shape = Collider_Shape::Mesh;
  g.Vertices = std::move(vertices);
  g.Indices = std::move(indices);
  return g;
}

// The heights must number samples_x * samples_z: 3 by 2 samples take 6 heights and span 2 cells by
// 1.
Collider_Geometry Collider_Geometry::Height_Field(int samples_x, int samples_z, float cell_size,
                                                  std::vector<float> heights) {
  Collider_Geometry g;
  g.Shape = Collider_Shape::Height_Field;
  g.Samples_X = samples_x;
  g.Samples_Z = samples_z;
  g.Cell_Size = cell_size;
  g.Heights = std::move(heights);
  return g;
}

Collider::Collider(Collider_Geometry geometry, Vec3 center) : Geometry_(std::move(geometry)), Center_(center) {}

// Does not take the collider out of the world; On_Disable does, and has to run first, since the
// body keeps a plain pointer to its owner.
Collider::~Collider() = default;

int Collider::Layer() const { return Object().Layer(); }

void Collider::Set_Geometry(Collider_Geometry geometry) {
  Geometry_ = std::move(geometry);
  Mark_Changed();
}

void Collider::Set_Center(Vec3 center) {
  Center_ = center;
  Mark_Changed();
}

void Collider::Set_Is_Trigger(bool trigger) {
  // An unchanged flag costs no rebuild; Set_Geometry and Set_Center make no such comparison.
  if (Is_Trigger_ == trigger) return;
  Is_Trigger_ = trigger;
  Mark_Changed();
}

void Collider::Set_Is_Kinematic(bool kinematic) {
  if (Is_Kinematic_ == kinematic) return;
  Is_Kinematic_ = kinematic;
  Mark_Changed();
}

void Collider::Mark_Changed() {
  // Without a body there is nothing to rebuild, so a collider can be set up freely before it is
  // enabled.
  if (Body_Id_ == 0) return;
  if (Physics_World* world = Get_Engine().Service<Physics_World>()) world->Collider_Changed(*this);
}

void Collider::On_Enable() { Physics_World::Of(Get_Engine()).Add_Collider(*this); }

void Collider::On_Disable() {
  // Looks the world up instead of calling Of, which could install a new one just to remove a
  // collider from it.
  if (Physics_World* world = Get_Engine().Service<Physics_World>()) world->Remove_Collider(*this);
}

Box_Collider::Box_Collider(Vec3 size, Vec3 center) : Collider(Collider_Geometry::Box(size), center) {}

void Box_Collider::Set_Size(Vec3 size) {
  // Edits a copy, so the other fields keep their values and the change still passes through
  // Mark_Changed.
  Collider_Geometry g = Geometry();
  g.Size = size;
  Set_Geometry(std::move(g));
}

Sphere_Collider::Sphere_Collider(float radius, Vec3 center) : Collider(Collider_Geometry::Sphere(radius), center) {}

void Sphere_Collider::Set_Radius(float radius) {
  Collider_Geometry g = Geometry();
  g.Radius = radius;
  Set_Geometry(std::move(g));
}

Capsule_Collider::Capsule_Collider(float radius, float height, Vec3 center)
    : Collider(Collider_Geometry::Capsule(radius, height), center) {}

Mesh_Collider::Mesh_Collider(std::vector<Vec3> vertices, std::vector<int> indices)
    : Collider(Collider_Geometry::Mesh(std::move(vertices), std::move(indices))) {}

Height_Field_Collider::Height_Field_Collider(int samples_x, int samples_z, float cell_size, std::vector<float> heights)
    : Collider(Collider_Geometry::Height_Field(samples_x, samples_z, cell_size, std::move(heights))) {}

}  // namespace wh
