// What the world environment costs. One game frame of a scene with the sun,
// the sky, a camera, the day-and-night cycle and the sky manager on the
// persistent managers, 20 water objects (two scrolling surfaces each, with
// their splash trigger) and a snowfall of 2,800 particles, against the same
// frame of the bare scene: the added microseconds. And merging 1,000 child
// shapes into one mesh: the time of the merge, and in a window (run under
// xvfb-run; skipped with no display) the draw calls and the time of a drawn
// frame before and after, the first drawn frame after the merge (which
// builds the merged mesh's buffers) apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Manager_Settings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Light.h"
#include "engine/effects/Particle_System.h"
#include "engine/effects/Sky_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Scene_Lighting.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/Water_Surface.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "environment/Manager_Day_And_Night_Cycle.h"
#include "environment/Manager_Sky_System.h"
#include "environment/WaterColor.h"
#include "environment/Water_Splash.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr int Water_Objects = 20;
constexpr int Merged_Shapes = 1000;
constexpr int Warm_Up_Frames = 60;

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The scene's own things, the same in both: ground and a few dozen shapes.
void Build_Bare(Engine& e) {
  e.Create_Object("Ground").Add_Component<Shape_Renderer>(Shape_Kind::Box, Vec3{80, 1, 80}, Color{0.4f, 0.6f, 0.3f, 1});
  for (int i = 0; i < 40; ++i) {
    Scene_Object& rock = e.Create_Object("Rock_" + std::to_string(i));
    rock.Set_Position({float(i % 8) * 6 - 24, 0.5f, float(i / 8) * 6 - 12});
    rock.Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Vec3::One(), Color{0.5f, 0.5f, 0.5f, 1});
  }
  Scene_Object& camera = e.Create_Object("Camera");
  camera.Set_Tag(std::string(Camera::Main_Camera_Tag));
  camera.Add_Component<Camera>();
}

void Build_Environment(Engine& e) {
  Scene_Object& managers = e.Create_Object("Managers");
  managers.Dont_Destroy_On_Load();
  auto& settings = managers.Add_Component<Manager_Settings>();
  managers.Add_Component<Manager_Sky_System>().Settings = &settings;
  managers.Add_Component<Manager_Day_And_Night_Cycle>().Settings = &settings;
  e.Step_Frame(Frame);
  settings.Day_Night_Cycle = "True";
  e.Register_Scene("Lit", [](Engine& s) {
    Build_Bare(s);
    Scene_Object& sun = s.Create_Object("Sun");
    sun.Set_Tag(std::string(Manager_Day_And_Night_Cycle::Sun_Light_Tag));
    sun.Add_Component<Light>(1.0f);
    Scene_Object& sky = s.Create_Object("Sky");
    sky.Set_Tag(std::string(Manager_Sky_System::Sky_Tag));
    sky.Add_Component<Sky_Controller>();
    for (int i = 0; i < Water_Objects; ++i) {
      Scene_Object& water = s.Create_Object("Water_" + std::to_string(i));
      water.Set_Position({float(i % 5) * 12 - 24, 0.05f, float(i / 5) * 12 - 18});
      water.Add_Component<Collider>(Collider_Geometry::Box({8, 1, 8})).Set_Is_Trigger(true);
      water.Add_Component<Water_Splash>();
      Scene_Object& colour = s.Create_Object("Colour", &water);
      colour.Set_Local_Scale({8, 1, 8});
      auto material = std::make_shared<Surface_Material>();
      auto& top = s.Create_Object("Top", &colour).Add_Component<Water_Surface>(Vec2{1, 1}, material);
      auto& deep = s.Create_Object("Deep", &colour).Add_Component<Water_Surface>(Vec2{1, 1}, material);
      colour.Add_Component<WaterColor>(&top, &deep).Tiling = 0.25f;
    }
    Scene_Object& snow = s.Create_Object("Snowfall");
    snow.Set_Position({0, 14, 0});
    snow.Set_Rotation(Quat::Euler(90, 0, 0));
    auto& effect = snow.Add_Component<Particle_System>();
    effect.Emitter_Box = {70, 70, 14};
    effect.Start_Speed = 1.6f;
    effect.Start_Lifetime = 10;
    effect.Emission_Rate = 260;
    effect.Max_Particles = 2800;
  });
  e.Load_Scene("Lit");
}

// One engine's frames, timed.
struct Timed_Engine {
  Engine Game;
  double Seconds = 0;
  void Step() {
    const auto t = std::chrono::steady_clock::now();
    Game.Step_Frame(Frame);
    Seconds += Seconds_Since(t);
  }
};

void BM_Environment_Frame(benchmark::State& state) {
  Log::Set_Min_Level(Log_Level::Error);
  Timed_Engine bare, lit;
  bare.Game.Register_Scene("Bare", Build_Bare);
  bare.Game.Load_Scene("Bare");
  Build_Environment(lit.Game);
  for (int i = 0; i < Warm_Up_Frames * 10; ++i) {  // the snowfall fills up
    bare.Game.Step_Frame(Frame);
    lit.Game.Step_Frame(Frame);
  }
  long frames = 0;
  for (auto _ : state) {
    // Alternating, so both see the same machine.
    bare.Step();
    lit.Step();
    ++frames;
  }
  if (frames == 0) return;
  state.counters["bare_us"] = bare.Seconds / double(frames) * 1e6;
  state.counters["environment_us"] = lit.Seconds / double(frames) * 1e6;
  state.counters["added_us"] = (lit.Seconds - bare.Seconds) / double(frames) * 1e6;
}
BENCHMARK(BM_Environment_Frame)->Unit(benchmark::kMicrosecond);

// A thousand posts of two colours and two kinds under one object.
Scene_Object& Build_Posts(Engine& e) {
  Scene_Object& root = e.Create_Object("Fence");
  for (int i = 0; i < Merged_Shapes; ++i) {
    Scene_Object& post = e.Create_Object("Post", &root);
    post.Set_Local_Position({float(i % 40) - 20, 0.5f, float(i / 40) - 12});
    post.Add_Component<Shape_Renderer>(i % 2 ? Shape_Kind::Box : Shape_Kind::Cylinder, Vec3{0.3f, 1, 0.3f},
                                       i % 3 ? Color{0.5f, 0.35f, 0.2f, 1} : Color{0.4f, 0.4f, 0.42f, 1});
  }
  return root;
}

void BM_Combine_Meshes(benchmark::State& state) {
  Log::Set_Min_Level(Log_Level::Error);
  double merge_s = 0;
  long merges = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine e;
    Scene_Object& root = Build_Posts(e);
    Mesh_Combiner& combiner = root.Add_Component<Mesh_Combiner>();
    combiner.Set_Create_Multi_Material_Mesh(state.range(0) != 0);
    combiner.Set_Deactivate_Combined_Children_Mesh_Renderers(true);
    e.Step_Frame(Frame);
    state.ResumeTiming();
    const auto t = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(combiner.Combine_Meshes(true));
    merge_s += Seconds_Since(t);
    ++merges;
  }
  if (merges) state.counters["merge_ms"] = merge_s / double(merges) * 1e3;
}
BENCHMARK(BM_Combine_Meshes)->Arg(1)->Arg(0)->ArgName("multi_material")->Unit(benchmark::kMillisecond);

// Drawn: the frame before the merge, the first after (its buffers are built)
// and the frames after.
void BM_Draw_Combined(benchmark::State& state) {
  Log::Set_Min_Level(Log_Level::Error);
  const Result<void> available = Game_Window::Available();
  if (!available) {
    state.SkipWithError(("no window here (" + available.Error() + "); run under xvfb-run").c_str());
    return;
  }
  Game_Window window;
  Window_Options options;
  options.Width = 1280;
  options.Height = 720;
  Gl_Renderer renderer;
  if (!window.Open(options) || !renderer.Init()) {
    state.SkipWithError("the window or its drawing did not start");
    return;
  }
  Engine e;
  Scene_Object& root = Build_Posts(e);
  Scene_Object& camera = e.Create_Object("Camera");
  camera.Set_Tag(std::string(Camera::Main_Camera_Tag));
  camera.Set_Position({0, 12, -30});
  camera.Set_Rotation(Quat::Euler(25, 0, 0));
  camera.Add_Component<Camera>();
  e.Step_Frame(Frame);
  renderer.Set_Combined(&Combined_Mesh_List::Of(e));
  const auto draw = [&] {
    const auto t = std::chrono::steady_clock::now();
    renderer.Draw(Render_List::Of(e), Scene_View(e), 1280, 720);
    Gl_Renderer::Finish();
    return Seconds_Since(t);
  };
  for (int i = 0; i < 5; ++i) draw();
  double before_s = 0;
  for (int i = 0; i < 20; ++i) before_s += draw();
  const int calls_before = renderer.Last_Stats().Draw_Calls;
  Mesh_Combiner& combiner = root.Add_Component<Mesh_Combiner>();
  combiner.Set_Create_Multi_Material_Mesh(true);
  combiner.Set_Deactivate_Combined_Children_Mesh_Renderers(true);
  combiner.Combine_Meshes(true);
  const double first_after_s = draw();
  double after_s = 0;
  long frames = 0;
  for (auto _ : state) {
    const double s = draw();
    after_s += s;
    ++frames;
    state.SetIterationTime(s);
  }
  state.counters["draw_calls_before"] = calls_before;
  state.counters["draw_calls_after"] = renderer.Last_Stats().Draw_Calls;
  state.counters["frame_ms_before"] = before_s / 20 * 1e3;
  state.counters["first_frame_ms_after"] = first_after_s * 1e3;
  if (frames) state.counters["frame_ms_after"] = after_s / double(frames) * 1e3;
}
BENCHMARK(BM_Draw_Combined)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
