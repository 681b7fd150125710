/*
 * Turns map triangles into a Detour navigation mesh and answers path and point queries on it.
 * Build checks its input and runs the Recast steps in order, each feeding the next, until one tile
 * blob comes out; Load reads such a blob from a cache file instead. Both end in Install_Tile,
 * which sets up the mesh and the query together or leaves neither. A key hashed from geometry,
 * settings and cache version decides whether a cached blob still fits. The queries snap their
 * points to the mesh first, and share one Detour query and one scratch plan, so two threads must
 * not search the same mesh at once.
 */
#include "engine/navigation/Nav_Mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/navigation/Nav_Internal.h"

namespace wh {
namespace {

constexpr int Max_Path_Polys = 2048;     // polygons a path may cross
constexpr int Max_Path_Corners = 512;    // corners of one straight path
// A search that uses up its nodes still succeeds in Detour, with a path to the polygon it found
// nearest the goal; Plan_Path reports that as partial.
constexpr int Query_Nodes = 4096;        // Detour's search node pool
constexpr int Random_Point_Tries = 8;    // draws before settling for the nearest point
constexpr unsigned short Walk_Flag = 1;  // every walkable polygon carries it (the default filter needs a flag)
constexpr char Cache_Magic[8] = {'W', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when the file layout or the build steps change: it is checked in the file header and
// also hashed into the key, so older caches stop matching either way.
constexpr std::uint32_t Cache_Version = 1;

// FNV-1a, 64 bits: stable across runs, builds and machines.
struct Hasher {
  std::uint64_t H = 1469598103934665603ull;
  void Bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      H ^= b[i];
      H *= 1099511628211ull;
    }
  }
  // Hashes the bit pattern, not the value, so 0.0 and -0.0 give different keys. That costs at most
  // a needless rebuild.
  void Float(float f) { Bytes(&f, sizeof f); }
  // Widened to 64 bits so that an int and a size feed the same number of bytes on platforms where
  // their own sizes differ.
  void Int(std::int64_t i) { Bytes(&i, sizeof i); }
};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Recast's messages go to our log; only its errors matter.
class Build_Context : public rcContext {
 public:
  // The true switches the context's logging on; without it Recast would not call doLog.
  Build_Context() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Log::Error("Navigation mesh build: " + std::string(msg, static_cast<std::size_t>(len)));
  }
};

// The free function is part of the type, so the deleter holds no state. With these pointers each
// early return in Build releases whatever Recast objects exist by then.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield_Ptr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact_Ptr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours_Ptr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using Poly_Mesh_Ptr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail_Ptr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Settings_Valid(const Nav_Build_Settings& s) {
  // Each comparison is false for NaN, so a NaN in a compared setting is refused as well. The
  // product at the end catches infinity in the three sizes that have no upper limit here.
  return s.Cell_Size > 0 && s.Cell_Height > 0 && s.Agent_Height > 0 && s.Agent_Radius >= 0 &&
         s.Agent_Max_Climb >= 0 && s.Agent_Max_Slope >= 0 && s.Agent_Max_Slope <= 90 && s.Verts_Per_Poly >= 3 &&
         s.Verts_Per_Poly <= DT_VERTS_PER_POLYGON && std::isfinite(s.Cell_Size * s.Cell_Height * s.Agent_Height);
}

// Detour's random point picks take a plain function; a build is on one thread.
thread_local Random* Draw_Source = nullptr;
float Draw_Unit() {
  float v = Draw_Source ? Draw_Source->Value() : 0.5f;
  // 0.99999994f is the largest float below 1.
  return v < 1.0f ? v : 0.99999994f;  // Detour wants [0, 1)
}

}  // namespace

// --- geometry -------------------------------------------------------------------

void Nav_Geometry::Add_Triangle(Vec3 a, Vec3 b, Vec3 c, bool walkable) {
  // Vertices are not shared between triangles: each call adds three vertices, three indices and
  // one flag. Build relies on that ratio of three indices to one flag.
  int base = static_cast<int>(Vertices.size());
  Vertices.push_back(a);
  Vertices.push_back(b);
  Vertices.push_back(c);
  Indices.insert(Indices.end(), {base, base + 1, base + 2});
  Walkable.push_back(walkable ? 1 : 0);
}

// The ground face is the box's own top, chosen before the rotation. A box turned upside down
// therefore gives no ground: its flagged face looks down and fails the slope test, and the face
// now on top is not flagged.
void Nav_Geometry::Add_Box(Vec3 center, Quat rotation, Vec3 size, bool walkable) {
  Vec3 h = size * 0.5f;
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side on each axis: 1 for x, 2 for y, 4 for z. Corner 6 is binary
    // 110, so it lies at -x, +y, +z. The four corners of face 0 (2, 6, 7, 3) all have bit 2 set,
    // which makes it the top.
    Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    corner[i] = center + rotation * local;
  }
  int base = static_cast<int>(Vertices.size());
  Vertices.insert(Vertices.end(), corner, corner + 8);
  // Faces wound counter-clockwise seen from outside (Recast takes the normal from the winding).
  static constexpr int Faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (int f = 0; f < 6; ++f) {
    bool top = f == 0;
    const int* q = Faces[f];
    // Splits the quad along its first and third corners, keeping the winding: face 0 becomes 2, 6,
    // 7 and 2, 7, 3. Two triangles need the two flags below.
    Indices.insert(Indices.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
    Walkable.push_back(walkable && top ? 1 : 0);
    Walkable.push_back(walkable && top ? 1 : 0);
  }
}

// Depends on order: the same triangles added in another order give another key and so a new build.
// Each count goes in before its elements so that vertices and indices cannot run into each other.
std::uint64_t Nav_Geometry::Hash() const {
  Hasher h;
  h.Int(static_cast<std::int64_t>(Vertices.size()));
  for (const Vec3& v : Vertices) {
    h.Float(v.x);
    h.Float(v.y);
    h.Float(v.z);
  }
  h.Int(static_cast<std::int64_t>(Indices.size()));
  for (int i : Indices) h.Int(i);
  h.Bytes(Walkable.data(), Walkable.size());
  return h.H;
}

// A setting that changes the build must be hashed here; left out, a cache made with its old value
// would still be loaded.
std::uint64_t Nav_Build_Settings::Hash() const {
  Hasher h;
  for (float f : {Cell_Size, Cell_Height, Agent_Height, Agent_Radius, Agent_Max_Climb, Agent_Max_Slope, Region_Min_Size,
                  Region_Merge_Size, Edge_Max_Length, Edge_Max_Error, Detail_Sample_Distance, Detail_Sample_Max_Error})
    h.Float(f);
  h.Int(Verts_Per_Poly);
  h.Int(Cache_Version);
  return h.H;
}

const char* Nav_Path_Status_Name(Nav_Path_Status status) {
  switch (status) {
    case Nav_Path_Status::Complete: return "complete";
    case Nav_Path_Status::Partial: return "partial";
    case Nav_Path_Status::Invalid: return "invalid";
  }
  return "?";
}

// Zero for a path with fewer than two corners. Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
float Nav_Path::Length() const {
  float total = 0;
  for (std::size_t i = 1; i < Corners.size(); ++i) total += Distance(Corners[i - 1], Corners[i]);
  return total;
}

// --- mesh -------------------------------------------------------------------------

Nav_Mesh::Nav_Mesh() : I_(std::make_unique<Nav_Mesh_Internal>()) {}
// Defined here because the unique_ptr needs the complete Nav_Mesh_Internal to delete it, and the
// public header only declares that type.
Nav_Mesh::~Nav_Mesh() = default;

bool Nav_Mesh::Ready() const { return I_->Mesh && I_->Query; }

int Nav_Mesh::Poly_Count() const {
  if (!I_->Mesh) return 0;
  // Through a pointer to const the call picks Detour's public getTile; the non-const overload is
  // private.
  const dtNavMesh* mesh = I_->Mesh;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

namespace {

// Hands a finished tile to Detour; takes the blob (Detour frees its own copy).
bool Install_Tile(Nav_Mesh_Internal& I, std::vector<unsigned char> blob) {
  // The old mesh goes first, so after a failure there is no mesh at all rather than the previous
  // one.
  I.Reset();
  auto* data = static_cast<unsigned char*>(dtAlloc(blob.size(), DT_ALLOC_PERM));
  if (!data) return false;
  // Detour links the polygons inside its own buffer, so the copy kept in Blob stays as it was
  // built and is what Save writes.
  std::memcpy(data, blob.data(), blob.size());
  I.Mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with dtFree; that is why it was
  // taken from dtAlloc.
  if (!I.Mesh || dtStatusFailed(I.Mesh->init(data, static_cast<int>(blob.size()), DT_TILE_FREE_DATA))) {
    if (!I.Mesh) dtFree(data);
    I.Reset();
    return false;
  }
  // The query keeps a pointer to the mesh, so the mesh is set up first, and Reset frees the query
  // before it.
  I.Query = dtAllocNavMeshQuery();
  if (!I.Query || dtStatusFailed(I.Query->init(I.Mesh, Query_Nodes))) {
    I.Reset();
    return false;
  }
  I.Blob = std::move(blob);
  return true;
}

std::uint64_t Blob_Hash(const std::vector<unsigned char>& blob) {
  Hasher h;
  h.Bytes(blob.data(), blob.size());
  return h.H;
}

std::uint64_t Build_Key(const Nav_Geometry& geometry, const Nav_Build_Settings& settings) {
  Hasher h;
  h.Int(static_cast<std::int64_t>(geometry.Hash()));
  h.Int(static_cast<std::int64_t>(settings.Hash()));
  return h.H;
}

}  // namespace

// Resets before checking anything: a failed build leaves the mesh not Ready and the key 0, even if
// an earlier build was good.
bool Nav_Mesh::Build(const Nav_Geometry& g, const Nav_Build_Settings& s) {
  I_->Reset();
  Key_ = 0;
  auto fail = [](const std::string& why) {
    Log::Error("Navigation mesh: " + why + "; animals cannot walk on this map");
    return false;
  };
  if (!Settings_Valid(s)) return fail("the build settings are out of range");
  // Refusing empty geometry here, and stray indices below, also proves that at least one vertex
  // exists, which taking the address of Vertices[0] needs.
  if (g.Indices.size() != g.Walkable.size() * 3 || g.Walkable.empty()) return fail("the geometry has no whole triangles");
  for (int i : g.Indices)
    if (i < 0 || static_cast<std::size_t>(i) >= g.Vertices.size()) return fail("a triangle names a vertex that does not exist");
  // One NaN or infinity would spoil the bounds, and with them the size of the whole grid.
  for (const Vec3& v : g.Vertices)
    if (!Finite(v)) return fail("a vertex is not a number");

  Build_Context ctx;
  const float* verts = &g.Vertices[0].x;
  const int nv = static_cast<int>(g.Vertices.size());
  const int nt = static_cast<int>(g.Walkable.size());

  rcConfig cfg{};
  cfg.cs = s.Cell_Size;
  cfg.ch = s.Cell_Height;
  cfg.walkableSlopeAngle = s.Agent_Max_Slope;
  // Recast counts in cells, and the rounding leans to the careful side: height and radius go up,
  // climb goes down. With the defaults a height of 1.0 m is 10 cells, a climb of 0.4 m is 4, and a
  // radius of 0.3 m is 1.5 cells rounded to 2, so the mesh keeps 0.4 m from walls.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.Agent_Height / s.Cell_Height));
  cfg.walkableClimb = static_cast<int>(std::floor(s.Agent_Max_Climb / s.Cell_Height));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.Agent_Radius / s.Cell_Size));
  cfg.maxEdgeLen = static_cast<int>(s.Edge_Max_Length / s.Cell_Size);
  cfg.maxSimplificationError = s.Edge_Max_Error;
  // The setting is the side of a square, Recast wants its area: 8 becomes 64 cells, which is 2.56
  // square metres at a cell size of 0.2 m.
  cfg.minRegionArea = static_cast<int>(s.Region_Min_Size * s.Region_Min_Size);
  cfg.mergeRegionArea = static_cast<int>(s.Region_Merge_Size * s.Region_Merge_Size);
  cfg.maxVertsPerPoly = s.Verts_Per_Poly;
  // A distance of 0 turns off the sampling of heights inside polygons. The default 6 cells become
  // 1.2 m.
  cfg.detailSampleDist = s.Detail_Sample_Distance < 0.9f ? 0 : s.Cell_Size * s.Detail_Sample_Distance;
  cfg.detailSampleMaxError = s.Cell_Height * s.Detail_Sample_Max_Error;
  rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) return fail("the geometry is flat to a line");
  // Multiplied as long long because the product of two ints could overflow before the comparison.
  // At 0.2 m cells the limit is a square of about 894 m a side.
  if (static_cast<long long>(cfg.width) * cfg.height > 20'000'000)
    return fail("the map is too large for one tile at this cell size");

  // Walkable triangles flat enough become ground; the rest only block.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.Indices.data(), nt, areas.data());
  // The marking above looks at slope alone, so obstacles are cleared after it; otherwise their
  // flat tops would count as ground.
  for (int t = 0; t < nt; ++t)
    if (!g.Walkable[static_cast<std::size_t>(t)]) areas[static_cast<std::size_t>(t)] = RC_NULL_AREA;

  Heightfield_Ptr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field");
  if (!rcRasterizeTriangles(&ctx, verts, nv, g.Indices.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return fail("the triangles could not be rasterised");
  // Must run before the other two filters: it makes spans walkable when they rise no more than the
  // climb above walkable ground, such as kerbs. The next two then take away ledges and places with
  // too little headroom, those spans included.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact_Ptr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact height field could not be built");
  // The compact field replaces the solid one from here on; freeing it now lowers the peak memory
  // of a large map.
  solid.reset();
  // Shrinks the ground by the agent's radius, so paths can treat the agent as a point and still
  // run along the mesh's edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("the walkable area could not be eroded");
  // The regions are grown from the distance field, so that comes first. The border size is 0
  // because a single tile has no neighbours to join.
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("the regions could not be built");

  Contours_Ptr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("the contours could not be built");
  Poly_Mesh_Ptr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh))
    return fail("the polygons could not be built");
  Detail_Ptr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("the detail mesh could not be built");
  if (pmesh->npolys == 0) return fail("no walkable ground is left after the build");
  // Polygons store vertex indices in 16 bits, and 0xffff marks an unused corner.
  if (pmesh->nverts >= 0xffff) return fail("the mesh has too many vertices for one tile");
  // A polygon with no flag is passed over by the query filter, so without this step no search
  // would find anything.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? Walk_Flag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in metres, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.Agent_Height;
  params.walkableRadius = s.Agent_Radius;
  params.walkableClimb = s.Agent_Max_Climb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour refused the polygons");
  std::vector<unsigned char> blob(data, data + size);
  // The buffer belongs to the caller and came from Detour's allocator, so dtFree must release it.
  dtFree(data);
  if (!Install_Tile(*I_, std::move(blob))) return fail("Detour could not take the tile");
  // Set only once the tile is installed, so the key always describes the mesh in place.
  Key_ = Build_Key(g, s);
  Agent_Radius_ = s.Agent_Radius;
  return true;
}

// A cache that is absent, stale or broken only costs a build, and a failed Save does not change
// the result; false means that the build itself failed.
bool Nav_Mesh::Build_Or_Load(const Nav_Geometry& geometry, const Nav_Build_Settings& settings,
                             const std::string& cache_path, bool* loaded) {
  if (loaded) *loaded = false;
  std::uint64_t key = Build_Key(geometry, settings);
  if (!cache_path.empty() && std::filesystem::exists(cache_path) && Load(cache_path, key)) {
    if (loaded) *loaded = true;
    return true;
  }
  auto start = std::chrono::steady_clock::now();
  if (!Build(geometry, settings)) return false;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A build that fits in a frame is cheaper than a file; only slow ones are kept.
  if (!cache_path.empty() && seconds > Cache_After_S) Save(cache_path);
  return true;
}

// Writes to a temporary file and renames it at the end, so an interrupted write does not leave
// half a file under the real name. The header is magic, version, key, agent radius, blob size and
// blob hash, in the machine's byte order; Load must read the same fields in the same order and
// widths.
bool Nav_Mesh::Save(const std::string& path) const {
  if (!Ready() || I_->Blob.empty()) {
    Log::Error("Navigation mesh: nothing built to write to \"" + path + "\"");
    return false;
  }
  std::error_code ec;
  std::filesystem::path target(path);
  // An error here is not looked at: if the directory is missing, the stream fails to open and the
  // check after the writes reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    std::uint64_t size = I_->Blob.size(), hash = Blob_Hash(I_->Blob);
    out.write(Cache_Magic, sizeof Cache_Magic);
    out.write(reinterpret_cast<const char*>(&Cache_Version), sizeof Cache_Version);
    out.write(reinterpret_cast<const char*>(&Key_), sizeof Key_);
    out.write(reinterpret_cast<const char*>(&Agent_Radius_), sizeof Agent_Radius_);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
    out.write(reinterpret_cast<const char*>(I_->Blob.data()), static_cast<std::streamsize>(size));
    out.flush();
    if (!out) {
      Log::Warning("Navigation mesh: cannot write the cache \"" + path + "\"; the next load builds again");
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The block above has closed the stream by now; some platforms refuse to rename an open file.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Warning("Navigation mesh: cannot write the cache \"" + path + "\": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// The current mesh is left alone until the file has passed its checks. Only Install_Tile replaces
// it, and if Detour refuses the tile there the mesh ends up empty.
bool Nav_Mesh::Load(const std::string& path, std::uint64_t key) {
  auto refuse = [&](const char* why) {
    Log::Warning("Navigation mesh cache \"" + path + "\": " + why + "; it is built again");
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be read");
  char magic[sizeof Cache_Magic];
  std::uint32_t version = 0;
  std::uint64_t file_key = 0, size = 0, hash = 0;
  float radius = 0;
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(&version), sizeof version);
  in.read(reinterpret_cast<char*>(&file_key), sizeof file_key);
  in.read(reinterpret_cast<char*>(&radius), sizeof radius);
  in.read(reinterpret_cast<char*>(&size), sizeof size);
  in.read(reinterpret_cast<char*>(&hash), sizeof hash);
  // A file shorter than the header sets the stream's fail state, so it is refused here before its
  // fields are used.
  if (!in || std::memcmp(magic, Cache_Magic, sizeof magic) != 0 || version != Cache_Version)
    return refuse("is not a navigation mesh of this version");
  if (file_key != key) return false;  // the map or its settings changed: quietly out of date
  constexpr std::uint64_t Max_Blob = 256ull << 20;
  // The size comes from the file, so it is limited to 256 MiB before memory is allocated for it.
  if (size == 0 || size > Max_Blob || !std::isfinite(radius)) return refuse("is damaged");
  std::vector<unsigned char> blob(size);
  in.read(reinterpret_cast<char*>(blob.data()), static_cast<std::streamsize>(size));
  if (!in || in.gcount() != static_cast<std::streamsize>(size) || Blob_Hash(blob) != hash) return refuse("is damaged");
  if (!Install_Tile(*I_, std::move(blob))) return refuse("was refused by Detour");
  Key_ = key;
  Agent_Radius_ = radius;
  return true;
}

// --- queries ----------------------------------------------------------------------

bool Plan_Path(const Nav_Mesh_Internal& I, Vec3 from, Vec3 to, Nav_Plan& plan) {
  // Cleared, not replaced: a plan kept between searches keeps its buffers.
  plan.Path.Status = Nav_Path_Status::Invalid;
  // On failure the status stays Invalid, Corners empty and End_Ref 0, but Polys may still hold the
  // corridor when a late step fails; callers go by the return value.
  plan.Path.Corners.clear();
  plan.Polys.clear();
  plan.End_Ref = 0;
  if (!I.Query || !Finite(from) || !Finite(to)) return false;
  Vec3 start, end;
  dtPolyRef start_ref = I.Nearest(from, &start, Nav_Mesh::Search_Horizontal, Nav_Mesh::Search_Vertical);
  dtPolyRef end_ref = I.Nearest(to, &end, Nav_Mesh::Goal_Search_Horizontal, Nav_Mesh::Search_Vertical);
  if (!start_ref || !end_ref) return false;
  // Detour writes into the vector directly, so it is opened to the full 2048 entries and cut to
  // the real count afterwards. Neither step gives up capacity.
  plan.Polys.resize(Max_Path_Polys);
  int count = 0;
  dtStatus status =
      I.Query->findPath(start_ref, end_ref, Ptr(start), Ptr(end), &I.Filter, plan.Polys.data(), &count, Max_Path_Polys);
  if (dtStatusFailed(status) || count == 0) {
    plan.Polys.clear();
    return false;
  }
  plan.Polys.resize(static_cast<std::size_t>(count));
  // Both tests are needed: a path cut off because it crosses more than Max_Path_Polys polygons
  // does not carry the partial flag, but its last polygon is not the goal's.
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || plan.Polys.back() != end_ref;
  if (partial) {
    // The nearest reachable point to the goal on the last polygon.
    float closest[3];
    if (dtStatusFailed(I.Query->closestPointOnPoly(plan.Polys.back(), Ptr(end), closest, nullptr))) return false;
    // The straight path must end on the last polygon of the corridor, so the goal is moved there
    // before the corners are computed.
    end = To_Vec3(closest);
  }
  float corners[Max_Path_Corners * 3];
  int corner_count = 0;
  if (dtStatusFailed(I.Query->findStraightPath(Ptr(start), Ptr(end), plan.Polys.data(), count, corners, nullptr,
                                               nullptr, &corner_count, Max_Path_Corners)) ||
      corner_count == 0)
    return false;
  plan.Path.Corners.reserve(static_cast<std::size_t>(corner_count));
  for (int i = 0; i < corner_count; ++i) plan.Path.Corners.push_back(To_Vec3(corners + 3 * i));
  plan.Path.Status = partial ? Nav_Path_Status::Partial : Nav_Path_Status::Complete;
  plan.End_Ref = plan.Polys.back();
  plan.End = end;
  return true;
}

Nav_Path Nav_Mesh::Find_Path(Vec3 from, Vec3 to) const {
  Nav_Path path;
  Find_Path(from, to, path);
  return path;
}

// Const, yet it writes to Scratch and uses the shared query. The first swap lends the caller's
// path to the plan, the second gives it back filled; the polygon list stays in Scratch for the
// next search. With no path found the caller gets Invalid and no corners.
void Nav_Mesh::Find_Path(Vec3 from, Vec3 to, Nav_Path& path) const {
  Nav_Plan& plan = I_->Scratch;
  // The caller's corners are planned into, so their buffer is reused too.
  std::swap(plan.Path, path);
  Plan_Path(*I_, from, to, plan);
  std::swap(plan.Path, path);
}

bool Nav_Mesh::Sample_Position(Vec3 point, float max_distance, Vec3* out) const {
  if (!Ready() || !Finite(point) || !std::isfinite(max_distance) || max_distance <= 0) return false;
  Vec3 on;
  if (!I_->Nearest(point, &on, max_distance, max_distance)) return false;
  // The search covers a box, whose corners lie up to about 1.73 times max_distance away, so the
  // true distance is checked as well.
  if (Distance(on, point) > max_distance) return false;
  if (out) *out = on;
  return true;
}

bool Nav_Mesh::Random_Point_In_Radius(Vec3 center, float radius, Random& rng, Vec3* out) const {
  if (!Ready() || !Finite(center) || !std::isfinite(radius) || radius <= 0) return false;
  Vec3 start;
  // Looks at least Search_Horizontal around the centre, so for a small radius the start itself may
  // lie outside the circle; the fallback at the end checks for that.
  dtPolyRef start_ref = I_->Nearest(center, &start, std::max(radius, Search_Horizontal), Search_Vertical);
  if (!start_ref) return false;
  // Draw_Unit reads the generator through this pointer. Leave the loop by break, not return, so
  // that it is cleared below and does not outlast rng.
  Draw_Source = &rng;
  bool found = false;
  for (int attempt = 0; attempt < Random_Point_Tries && !found; ++attempt) {
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(I_->Query->findRandomPointAroundCircle(start_ref, Ptr(start), radius, &I_->Filter, Draw_Unit,
                                                               &ref, p)))
      break;
    Vec3 v = To_Vec3(p);
    Vec3 flat = v - center;
    // Height is left out: the radius is measured on the ground plane, so a point up a slope still
    // counts.
    flat.y = 0;
    // Detour picks polygons that touch the circle; the point itself may lie outside it.
    if (flat.Length() <= radius) {
      if (out) *out = v;
      found = true;
    }
  }
  Draw_Source = nullptr;
  if (!found) {
    // No draw fell inside the circle, so the snapped centre is used if it does. With a radius of 1
    // m and the nearest mesh 1.5 m to the side, the answer is false.
    Vec3 flat = start - center;
    flat.y = 0;
    if (flat.Length() > radius) return false;
    if (out) *out = start;
    found = true;
  }
  return found;
}

}  // namespace wh
