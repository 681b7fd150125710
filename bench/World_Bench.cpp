// What the world layer costs: a game frame of a busy map as the animals (and
// as many walking characters) grow from 10 to 200, a path query through the
// engine against the same query made directly on Detour, a navigation-mesh
// build of the largest map against its cached load, and sphere overlaps and
// ray casts through the engine against raw Bullet. Ratios are counters, so
// they can be read off a noisy machine.
#include <benchmark/benchmark.h>

// The raw libraries' headers are there when the build gives this program
// Bullet's and Recast's include folders (bench/CMakeLists.txt); without them
// only the engine's side is measured.
#if __has_include(<btBulletCollisionCommon.h>) && __has_include(<DetourNavMesh.h>)
#define WH_BENCH_RAW 1
#include <btBulletCollisionCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#else
#define WH_BENCH_RAW 0
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/maps/Map_Data.h"
#include "engine/navigation/Nav_Agent.h"
#if WH_BENCH_RAW
#include "engine/navigation/Nav_Internal.h"
#endif
#include "engine/navigation/Navigation.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr int Animal_Layer = 11;
constexpr int Queries = 10000;

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string Maps_Folder() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "maps").string();
}

// An adventure-sized field: 120 by 120 m of ground with rocks and walls
// scattered over it, larger than any map shipped so far. Scaled, it keeps the
// same density of rocks on a smaller or larger square.
struct Field {
  std::vector<std::pair<Vec3, Vec3>> Obstacles;  // centre, size
  Vec3 Ground_Size{120, 1, 120};
  float Half = 55;  // [Units: m] where things are scattered
  explicit Field(float scale = 1) {
    Ground_Size = {120 * scale, 1, 120 * scale};
    Half = 55 * scale;
    // Fences round the edge keep the walkers on the field.
    float edge = Ground_Size.x * 0.5f;
    Obstacles.push_back({{0, 1, edge}, {Ground_Size.x, 2, 0.5f}});
    Obstacles.push_back({{0, 1, -edge}, {Ground_Size.x, 2, 0.5f}});
    Obstacles.push_back({{edge, 1, 0}, {0.5f, 2, Ground_Size.z}});
    Obstacles.push_back({{-edge, 1, 0}, {0.5f, 2, Ground_Size.z}});
    Random rng(11);
    int rocks = static_cast<int>(120 * scale * scale + 0.5f);
    for (int i = 0; i < rocks; ++i) {
      Vec3 c{rng.Range_Float(-Half, Half), 1, rng.Range_Float(-Half, Half)};
      Vec3 s{rng.Range_Float(1, 4), 2, rng.Range_Float(1, 4)};
      Obstacles.emplace_back(c, s);
    }
  }
  Nav_Geometry Geometry() const {
    Nav_Geometry g;
    g.Add_Box({0, -0.5f, 0}, {}, Ground_Size, true);
    for (auto& [c, s] : Obstacles) g.Add_Box(c, {}, s, false);
    return g;
  }
  void Place_Colliders(Engine& engine) const {
    Scene_Object& ground = engine.Create_Object("Ground");
    ground.Set_Position({0, -0.5f, 0});
    ground.Set_Layer(Map_Data::Ground_Layer);
    ground.Add_Component<Box_Collider>(Ground_Size);
    for (auto& [c, s] : Obstacles) {
      Scene_Object& o = engine.Create_Object("Rock");
      o.Set_Position(c);
      o.Add_Component<Box_Collider>(s);
    }
  }
};

const Field& The_Field() {
  static const Field field;
  return field;
}

// An animal that wanders from point to point around its home.
struct Wanderer : Component {
  Nav_Agent* Agent = nullptr;
  Vec3 Home;
  void Start() override {
    Agent = Get_Component<Nav_Agent>();
    Home = Object().Position();
  }
  void Update() override {
    if (Agent->Has_Path() && Agent->Remaining_Distance() > Agent->Stopping_Distance + 0.2f) return;
    Vec3 p;
    if (Navigation::Of(Get_Engine()).Random_Point_In_Radius(Home, 15, &p)) Agent->Set_Destination(p);
  }
};

// A walking character that turns away from what it bumps into.
struct Walker : Component {
  Character_Controller* Controller = nullptr;
  float Heading = 0;
  float Vertical = 0;
  void Start() override { Controller = Get_Component<Character_Controller>(); }
  void Update() override {
    float dt = Time().Delta_Time;
    if (Controller->Is_Grounded()) Vertical = -1;
    Vertical -= 9.81f * dt;
    Vec3 dir = Quat::Euler(0, Heading, 0) * Vec3::Forward();
    Controller->Move(dir * (3 * dt) + Vec3{0, Vertical * dt, 0});
    if (Controller->Last_Flags() & Collided_Sides) Heading += 97;
  }
};

// Runs frames of `field` with n wandering animals and n walking characters.
void Run_World_Frames(benchmark::State& state, const Field& field, std::map<int, double>& seconds_by_count) {
  const int n = static_cast<int>(state.range(0));
  Engine engine;
  engine.Mutable_Time().Fixed_Delta_Time = 0.02f;
  field.Place_Colliders(engine);
  Navigation::Of(engine).Load_Map("", field.Geometry());
  Random rng(5);
  for (int i = 0; i < n; ++i) {
    Vec3 at;
    Navigation::Of(engine).Random_Point_In_Radius({0, 0, 0}, field.Half - 5, &at);
    Scene_Object& animal = engine.Create_Object("Animal");
    animal.Set_Position(at);
    animal.Set_Layer(Animal_Layer);
    Nav_Agent& agent = animal.Add_Component<Nav_Agent>();
    agent.Radius = 0.4f;
    agent.Stopping_Distance = 0.5f;
    animal.Add_Component<Capsule_Collider>(0.4f, 1.0f, Vec3{0, 0.5f, 0}).Set_Is_Kinematic(true);
    animal.Add_Component<Wanderer>();

    Scene_Object& cat = engine.Create_Object("Walker");
    cat.Set_Position({rng.Range_Float(-field.Half, field.Half), 0.05f, rng.Range_Float(-field.Half, field.Half)});
    cat.Set_Layer(10);
    cat.Add_Component<Character_Controller>(0.3f, 0.9f);
    cat.Add_Component<Walker>().Heading = rng.Range_Float(0, 360);
  }
  engine.Step_Frames(30);  // everyone started and on their way

  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    auto t = std::chrono::steady_clock::now();
    engine.Step_Frame(Frame);
    double s = Seconds_Since(t);
    total += s;
    ++frames;
    state.SetIterationTime(s);
  }
  double per_frame = total / static_cast<double>(frames);
  seconds_by_count[n] = per_frame;
  state.counters["ms_per_frame"] = per_frame * 1e3;
  state.counters["agents"] = n;
  state.counters["controllers"] = n;
  if (n != 10 && seconds_by_count.count(10)) {
    // Above 1 the cost per agent grows with the crowd; at 1 it is linear.
    state.counters["per_agent_vs_10"] = (per_frame / n) / (seconds_by_count[10] / 10);
  }
}

// One map, more and more animals on it: the crowd grows denser as it grows.
void BM_World_Frame(benchmark::State& state) {
  static std::map<int, double> seconds;
  Run_World_Frames(state, The_Field(), seconds);
}

BENCHMARK(BM_World_Frame)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same number of animals per square metre as 200 on the full field: what
// the frame costs per animal when only their number grows.
void BM_World_Frame_Same_Density(benchmark::State& state) {
  static std::map<int, double> seconds;
  Field field(std::sqrt(static_cast<float>(state.range(0)) / 200.0f));
  Run_World_Frames(state, field, seconds);
}
BENCHMARK(BM_World_Frame_Same_Density)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The largest map: the generated field (the shipped maps are smaller), and the
// tutorial's lane as it loads.
void BM_Nav_Build_And_Cached_Load(benchmark::State& state) {
  Nav_Geometry g;
  if (state.range(0) == 0) {
    g = The_Field().Geometry();
  } else {
    auto map = Map_Data::Load_File(Maps_Folder() + "/tutorial.map");
    if (!map) {
      state.SkipWithError(map.Error().c_str());
      return;
    }
    g = map->Navigation_Geometry();
  }
  std::string file = (std::filesystem::temp_directory_path() / "wh-bench-world.navmesh").string();
  double build_s = 0, load_s = 0;
  for (auto _ : state) {
    Nav_Mesh built;
    auto t0 = std::chrono::steady_clock::now();
    built.Build(g);
    double b = Seconds_Since(t0);
    built.Save(file);
    Nav_Mesh loaded;
    auto t1 = std::chrono::steady_clock::now();
    loaded.Load(file, built.Key());
    double l = Seconds_Since(t1);
    build_s += b;
    load_s += l;
    state.SetIterationTime(b + l);
  }
  std::filesystem::remove(file);
  double n = static_cast<double>(state.iterations());
  state.counters["build_ms"] = build_s / n * 1e3;
  state.counters["cached_load_ms"] = load_s / n * 1e3;
  state.counters["build_vs_load"] = build_s / load_s;
  state.SetLabel(state.range(0) == 0 ? "field 120x120 m" : "tutorial");
}
BENCHMARK(BM_Nav_Build_And_Cached_Load)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

#if WH_BENCH_RAW
// --- paths ---------------------------------------------------------------------------

// The same query on Detour itself: nearest polygons, path, straight path.
int Detour_Path(const Nav_Mesh_Internal& mesh, dtNavMeshQuery& query, Vec3 from, Vec3 to, float* corners) {
  const float ext[3] = {Nav_Mesh::Search_Horizontal, Nav_Mesh::Search_Vertical, Nav_Mesh::Search_Horizontal};
  const float goal_ext[3] = {Nav_Mesh::Goal_Search_Horizontal, Nav_Mesh::Search_Vertical,
                             Nav_Mesh::Goal_Search_Horizontal};
  dtPolyRef start = 0, end = 0;
  float s[3], e[3];
  query.findNearestPoly(&from.x, ext, &mesh.Filter, &start, s);
  query.findNearestPoly(&to.x, goal_ext, &mesh.Filter, &end, e);
  if (!start || !end) return 0;
  dtPolyRef polys[2048];
  int count = 0;
  dtStatus status = query.findPath(start, end, s, e, &mesh.Filter, polys, &count, 2048);
  if (dtStatusFailed(status) || count == 0) return 0;
  if (polys[count - 1] != end) query.closestPointOnPoly(polys[count - 1], e, e, nullptr);
  int n = 0;
  query.findStraightPath(s, e, polys, count, corners, nullptr, nullptr, &n, 512);
  return n;
}

void BM_Path_Query_Engine_vs_Detour(benchmark::State& state) {
  Nav_Mesh mesh;
  mesh.Build(The_Field().Geometry());
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh.Internal().Mesh, 4096);
  Random rng(3);
  std::vector<std::pair<Vec3, Vec3>> pairs;
  while (pairs.size() < 256) {
    Vec3 a, b;
    if (mesh.Random_Point_In_Radius({0, 0, 0}, 55, rng, &a) && mesh.Random_Point_In_Radius({0, 0, 0}, 55, rng, &b))
      pairs.emplace_back(a, b);
  }
  std::vector<float> corners(512 * 3);
  double engine_s = 0, raw_s = 0;
  std::size_t i = 0;
  std::size_t corner_sum = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i % pairs.size()];
    // Each goes first every other time, so neither gains from the other having warmed the caches.
    bool engine_first = (i++ / pairs.size()) % 2 == 0;
    double e = 0, r = 0;
    Nav_Path p;
    int n = 0;
    for (int turn = 0; turn < 2; ++turn) {
      auto t = std::chrono::steady_clock::now();
      if ((turn == 0) == engine_first) {
        p = mesh.Find_Path(a, b);
        e = Seconds_Since(t);
      } else {
        n = Detour_Path(mesh.Internal(), *query, a, b, corners.data());
        r = Seconds_Since(t);
      }
    }
    corner_sum += p.Corners.size() + static_cast<std::size_t>(n);
    engine_s += e;
    raw_s += r;
    state.SetIterationTime(e);
  }
  benchmark::DoNotOptimize(corner_sum);
  dtFreeNavMeshQuery(query);
  state.counters["ratio_vs_detour"] = engine_s / raw_s;
}
BENCHMARK(BM_Path_Query_Engine_vs_Detour)->UseManualTime()->Unit(benchmark::kMicrosecond);


// --- overlaps and rays -----------------------------------------------------------------

// The same boxes and capsules in a plain Bullet collision world.
struct Raw_Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<int> layers;
  void Add(btCollisionShape* shape, Vec3 at, int layer) {
    shapes.emplace_back(shape);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    o->setUserIndex(static_cast<int>(layers.size()));
    layers.push_back(layer);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
};

struct Raw_Overlap : btCollisionWorld::ContactResultCallback {
  const std::vector<int>& Layers;
  Layer_Mask Mask;
  std::vector<const btCollisionObject*>& Out;
  Raw_Overlap(const std::vector<int>& l, Layer_Mask m, std::vector<const btCollisionObject*>& out)
      : Layers(l), Mask(m), Out(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->getUserIndex() >= 0 && (Mask & Layer_Bit(Layers[static_cast<std::size_t>(o->getUserIndex())]));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) Out.push_back(w0->getCollisionObject());
    return 0;
  }
};

struct Raw_Ray : btCollisionWorld::ClosestRayResultCallback {
  const std::vector<int>& Layers;
  Layer_Mask Mask;
  Raw_Ray(const btVector3& a, const btVector3& b, const std::vector<int>& l, Layer_Mask m)
      : ClosestRayResultCallback(a, b), Layers(l), Mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->getUserIndex() >= 0 && (Mask & Layer_Bit(Layers[static_cast<std::size_t>(o->getUserIndex())]));
  }
};

struct Query_Scene {
  Engine engine;
  Raw_Bullet raw;
  std::vector<Vec3> points;
  Query_Scene() {
    The_Field().Place_Colliders(engine);
    raw.Add(new btBoxShape(btVector3(60, 0.5f, 60)), {0, -0.5f, 0}, Map_Data::Ground_Layer);
    for (auto& [c, s] : The_Field().Obstacles) raw.Add(new btBoxShape(btVector3(s.x / 2, s.y / 2, s.z / 2)), c, 0);
    Random rng(9);
    for (int i = 0; i < 300; ++i) {
      Vec3 at{rng.Range_Float(-55, 55), 0.5f, rng.Range_Float(-55, 55)};
      Scene_Object& a = engine.Create_Object("Animal");
      a.Set_Position(at);
      a.Set_Layer(Animal_Layer);
      a.Add_Component<Capsule_Collider>(0.4f, 1.0f).Set_Is_Kinematic(true);
      raw.Add(new btCapsuleShape(0.4f, 0.2f), at, Animal_Layer);
    }
    engine.Step_Frames(2);
    raw.world.updateAabbs();
    for (int i = 0; i < Queries; ++i) points.push_back({rng.Range_Float(-55, 55), 0.5f, rng.Range_Float(-55, 55)});
  }
};

void BM_Sphere_Overlaps_Engine_vs_Bullet(benchmark::State& state) {
  Query_Scene scene;
  Physics_World& physics = Physics_World::Of(scene.engine);
  const Layer_Mask mask = Layer_Bit(Animal_Layer) | Layer_Bit(0);
  double engine_s = 0, raw_s = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const Vec3& p : scene.points) found += physics.Overlap_Sphere_Colliders(p, 1.2f, mask).size();
    double e = Seconds_Since(t0);
    auto t1 = std::chrono::steady_clock::now();
    for (const Vec3& p : scene.points) {
      std::vector<const btCollisionObject*> out;
      btSphereShape sphere(1.2f);
      btCollisionObject probe;
      probe.setCollisionShape(&sphere);
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      Raw_Overlap cb(scene.raw.layers, mask, out);
      scene.raw.world.contactTest(&probe, cb);
      found += out.size();
    }
    double r = Seconds_Since(t1);
    engine_s += e;
    raw_s += r;
    state.SetIterationTime(e);
  }
  benchmark::DoNotOptimize(found);
  state.counters["queries"] = Queries;
  state.counters["ratio_vs_bullet"] = engine_s / raw_s;
}
BENCHMARK(BM_Sphere_Overlaps_Engine_vs_Bullet)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Ray_Casts_Engine_vs_Bullet(benchmark::State& state) {
  Query_Scene scene;
  Physics_World& physics = Physics_World::Of(scene.engine);
  const Layer_Mask mask = Layer_Bit(Map_Data::Ground_Layer);
  double engine_s = 0, raw_s = 0;
  float sum = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const Vec3& p : scene.points) {
      Raycast_Hit hit;
      if (physics.Raycast(p + Vec3{0, 32, 0}, {0, -1, 0}, 40, mask, &hit)) sum += hit.Point.y;
    }
    double e = Seconds_Since(t0);
    auto t1 = std::chrono::steady_clock::now();
    for (const Vec3& p : scene.points) {
      btVector3 from(p.x, p.y + 32, p.z), to(p.x, p.y - 8, p.z);
      Raw_Ray cb(from, to, scene.raw.layers, mask);
      scene.raw.world.rayTest(from, to, cb);
      if (cb.hasHit()) sum += float(cb.m_hitPointWorld.y());
    }
    double r = Seconds_Since(t1);
    engine_s += e;
    raw_s += r;
    state.SetIterationTime(e);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["queries"] = Queries;
  state.counters["ratio_vs_bullet"] = engine_s / raw_s;
}
BENCHMARK(BM_Ray_Casts_Engine_vs_Bullet)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif  // WH_BENCH_RAW

}  // namespace
}  // namespace wh
