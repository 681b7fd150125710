// The walkable surface of a map for the animals and companions: built with
// Recast from the map's walkable geometry (obstacles cut holes in it) and
// queried with Detour for paths, the nearest point on the mesh and random
// reachable points. A build can be cached in a file and loaded again when the
// geometry and settings have not changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace wh {

class Random;

// Triangles for the build. Walkable triangles give ground where they are flat
// enough; obstacle triangles only take space away.
struct Nav_Geometry {
  std::vector<Vec3> Vertices;
  std::vector<int> Indices;            // three per triangle
  std::vector<std::uint8_t> Walkable;  // one per triangle: 1 ground, 0 obstacle

  void Add_Triangle(Vec3 a, Vec3 b, Vec3 c, bool walkable);
  // A box with its faces; its top is ground when walkable.
  void Add_Box(Vec3 center, Quat rotation, Vec3 size, bool walkable);
  std::size_t Triangle_Count() const { return Walkable.size(); }
  // Stable over runs and builds: the cache key of a build.
  std::uint64_t Hash() const;
};

struct Nav_Build_Settings {
  float Cell_Size = 0.2f;         // [Units: m] [Limit: > 0] horizontal voxel size
  float Cell_Height = 0.1f;       // [Units: m] [Limit: > 0]
  float Agent_Height = 1.0f;      // [Units: m] lowest clearance an animal passes under
  float Agent_Radius = 0.3f;      // [Units: m] how far the mesh keeps from walls
  float Agent_Max_Climb = 0.4f;   // [Units: m] highest ledge that still connects
  float Agent_Max_Slope = 45.0f;  // [Units: degrees] [Limit: 0..90]
  float Region_Min_Size = 8;      // [Units: cells] smaller islands are dropped
  float Region_Merge_Size = 20;   // [Units: cells]
  float Edge_Max_Length = 12;     // [Units: m]
  float Edge_Max_Error = 1.3f;    // [Units: cells]
  int Verts_Per_Poly = 6;         // [Limit: 3..6]
  float Detail_Sample_Distance = 6;   // [Units: cells]
  float Detail_Sample_Max_Error = 1;  // [Units: cell heights]

  std::uint64_t Hash() const;
};

enum class Nav_Path_Status { Complete, Partial, Invalid };

const char* Nav_Path_Status_Name(Nav_Path_Status status);

struct Nav_Path {
  Nav_Path_Status Status = Nav_Path_Status::Invalid;
  std::vector<Vec3> Corners;  // from the start to the end (or the nearest reachable point)
  float Length() const;
};

struct Nav_Mesh_Internal;

class Nav_Mesh {
 public:
  // How far from the mesh a point may be to count as on it.
  static constexpr float Search_Horizontal = 2.0f;  // [Units: m]
  // A goal may lie farther off: a point picked on the ground inside a rock's
  // footprint or under a ledge leads to the mesh's nearest edge.
  static constexpr float Goal_Search_Horizontal = 6.0f;  // [Units: m]
  static constexpr float Search_Vertical = 4.0f;    // [Units: m]
  // Builds slower than one frame are written to the cache file.
  static constexpr double Cache_After_S = 1.0 / 30;  // [Units: s]

  Nav_Mesh();
  ~Nav_Mesh();
  Nav_Mesh(const Nav_Mesh&) = delete;
  Nav_Mesh& operator=(const Nav_Mesh&) = delete;

  // False (and a log line) when the geometry gives no walkable ground.
  bool Build(const Nav_Geometry& geometry, const Nav_Build_Settings& settings = {});
  // Loads `cache_path` when it holds this geometry's build; otherwise builds
  // and writes it there. `loaded` tells which happened.
  bool Build_Or_Load(const Nav_Geometry& geometry, const Nav_Build_Settings& settings, const std::string& cache_path,
                     bool* loaded = nullptr);
  bool Save(const std::string& path) const;
  // False for a missing, broken or out-of-date file (the key differs).
  bool Load(const std::string& path, std::uint64_t key);

  bool Ready() const;
  int Poly_Count() const;
  std::uint64_t Key() const { return Key_; }
  float Agent_Radius() const { return Agent_Radius_; }

  Nav_Path Find_Path(Vec3 from, Vec3 to) const;
  // The same into `path`, whose buffer is reused: no allocation once it has grown.
  void Find_Path(Vec3 from, Vec3 to, Nav_Path& path) const;
  // The nearest point on the mesh within max_distance.
  bool Sample_Position(Vec3 point, float max_distance, Vec3* out) const;
  // A point reachable from the mesh near `center`, within `radius` of it.
  bool Random_Point_In_Radius(Vec3 center, float radius, Random& rng, Vec3* out) const;

  Nav_Mesh_Internal& Internal() const { return *I_; }

 private:
  std::unique_ptr<Nav_Mesh_Internal> I_;
  std::uint64_t Key_ = 0;
  float Agent_Radius_ = 0.3f;
};

}  // namespace wh
