// Detour's side of a navigation mesh, shared by the mesh, the navigation
// system and its crowd. Internal: included only by engine/navigation/*.cpp.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourCrowd.h>

#include <vector>

#include "engine/Math.h"
#include "engine/navigation/Nav_Mesh.h"

namespace wh {

inline const float* Ptr(const Vec3& v) { return &v.x; }
inline Vec3 To_Vec3(const float* p) { return {p[0], p[1], p[2]}; }

// A path as Detour sees it: the polygons crossed as well as the corners, so
// that an agent can be handed the corridor without planning it again.
struct Nav_Plan {
  Nav_Path Path;
  std::vector<dtPolyRef> Polys;
  dtPolyRef End_Ref = 0;
  Vec3 End;  // the goal on the mesh, or the nearest reachable point for a partial path
};

struct Nav_Mesh_Internal {
  dtNavMesh* Mesh = nullptr;
  dtNavMeshQuery* Query = nullptr;
  dtQueryFilter Filter;
  // The tile as Detour stores it, kept for writing the cache file.
  std::vector<unsigned char> Blob;
  // Kept between searches so that planning a path allocates nothing once
  // its buffers have grown; one search at a time uses it.
  mutable Nav_Plan Scratch;
  ~Nav_Mesh_Internal() { Reset(); }
  void Reset() {
    dtFreeNavMeshQuery(Query);
    dtFreeNavMesh(Mesh);
    Query = nullptr;
    Mesh = nullptr;
    Blob.clear();
  }
  // The nearest polygon within the search box; 0 when none.
  dtPolyRef Nearest(Vec3 p, Vec3* on_mesh, float horizontal, float vertical) const {
    if (!Query) return 0;
    float ext[3] = {horizontal, vertical, horizontal};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(Query->findNearestPoly(Ptr(p), ext, &Filter, &ref, nearest)) || !ref) return 0;
    if (on_mesh) *on_mesh = To_Vec3(nearest);
    return ref;
  }
};

bool Plan_Path(const Nav_Mesh_Internal& mesh, Vec3 from, Vec3 to, Nav_Plan& plan);

// The crowd that walks the agents of the navigation.
struct Navigation_Internal {
  dtCrowd* Crowd = nullptr;
  int Capacity = 0;
  float Max_Radius = 0;
  ~Navigation_Internal() { Reset(); }
  void Reset() {
    dtFreeCrowd(Crowd);
    Crowd = nullptr;
    Capacity = 0;
  }
};

}  // namespace wh
