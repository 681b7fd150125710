// A collision volume on a scene object: a box, sphere, capsule, triangle mesh
// or height field, solid or a trigger. It takes its place from its object
// (plus a local centre) and its physics layer from the object's layer; the
// physics world keeps a body for it while it is enabled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace wh {

enum class Collider_Shape { Box, Sphere, Capsule, Mesh, Height_Field };

const char* Collider_Shape_Name(Collider_Shape shape);

struct Collider_Geometry {
  Collider_Shape Shape = Collider_Shape::Box;
  Vec3 Size{1, 1, 1};       // box: full edge lengths [Units: m] [Limit: > 0]
  float Radius = 0.5f;      // sphere and capsule [Units: m] [Limit: > 0]
  float Height = 2.0f;      // capsule, end to end along local Y [Units: m] [Limit: >= 2 * Radius]
  // Mesh: triangles as index triples into the vertices (object-local).
  std::vector<Vec3> Vertices;
  std::vector<int> Indices;
  // Height field: Samples_X by Samples_Z heights (row by row along Z), the
  // first sample at the object's origin, Cell_Size apart.
  int Samples_X = 0, Samples_Z = 0;
  float Cell_Size = 1.0f;   // [Units: m] [Limit: > 0]
  std::vector<float> Heights;

  static Collider_Geometry Box(Vec3 size);
  static Collider_Geometry Sphere(float radius);
  static Collider_Geometry Capsule(float radius, float height);
  static Collider_Geometry Mesh(std::vector<Vec3> vertices, std::vector<int> indices);
  static Collider_Geometry Height_Field(int samples_x, int samples_z, float cell_size, std::vector<float> heights);
};

class Collider : public Component {
 public:
  explicit Collider(Collider_Geometry geometry = {}, Vec3 center = {});
  ~Collider() override;

  const Collider_Geometry& Geometry() const { return Geometry_; }
  void Set_Geometry(Collider_Geometry geometry);
  Collider_Shape Shape() const { return Geometry_.Shape; }
  // Offset of the volume from the object's origin, in the object's frame.
  Vec3 Center() const { return Center_; }
  void Set_Center(Vec3 center);
  // A trigger reports overlaps and never blocks movement.
  bool Is_Trigger() const { return Is_Trigger_; }
  void Set_Is_Trigger(bool trigger);
  // A collider that the game moves (an animal carried by its agent, a thrown
  // thing). Kinematic colliders and character controllers enter triggers;
  // static ones (the map's ground and walls) never do.
  bool Is_Kinematic() const { return Is_Kinematic_; }
  void Set_Is_Kinematic(bool kinematic);
  int Layer() const;
  // The world's body for this collider, 0 while it has none.
  std::uint64_t Body_Id() const { return Body_Id_; }

  void On_Enable() override;
  void On_Disable() override;

 protected:
  // A change of shape, centre or trigger flag: the body is rebuilt before
  // the next step or query.
  void Mark_Changed();

 private:
  friend class Physics_World;
  Collider_Geometry Geometry_;
  Vec3 Center_;
  bool Is_Trigger_ = false;
  bool Is_Kinematic_ = false;
  std::uint64_t Body_Id_ = 0;
};

class Box_Collider : public Collider {
 public:
  explicit Box_Collider(Vec3 size = {1, 1, 1}, Vec3 center = {});
  Vec3 Size() const { return Geometry().Size; }
  void Set_Size(Vec3 size);
};

class Sphere_Collider : public Collider {
 public:
  explicit Sphere_Collider(float radius = 0.5f, Vec3 center = {});
  float Radius() const { return Geometry().Radius; }
  void Set_Radius(float radius);
};

class Capsule_Collider : public Collider {
 public:
  explicit Capsule_Collider(float radius = 0.5f, float height = 2.0f, Vec3 center = {});
  float Radius() const { return Geometry().Radius; }
  float Height() const { return Geometry().Height; }
};

class Mesh_Collider : public Collider {
 public:
  Mesh_Collider(std::vector<Vec3> vertices, std::vector<int> indices);
};

class Height_Field_Collider : public Collider {
 public:
  Height_Field_Collider(int samples_x, int samples_z, float cell_size, std::vector<float> heights);
};

}  // namespace wh
