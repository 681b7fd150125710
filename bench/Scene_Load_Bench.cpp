// What a scene change costs the player: a load through the scene manager
// (unload, build, the per-scene set-up of the managers) of an empty scene and
// of one with 2,000 objects, in frames and time per load, against building the
// same objects directly on an engine. The ratio is printed as a
// counter so it can be read off a noisy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/Bench_Game.h"
#include "core/Tags.h"

namespace wh {
namespace {

struct Prop : Component {
  int Ticks = 0;
  void Update() override { ++Ticks; }
};

// A map-like scene: an interface object and `count` props, each a root with a child.
void Build_Props(Engine& e, int count, std::vector<Scene_Object*>* made) {
  Scene_Object& gui = e.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  if (made) made->push_back(&gui);
  for (int i = 0; i < count; ++i) {
    Scene_Object& root = e.Create_Object("Prop");
    root.Set_Position({static_cast<float>(i % 50), 0, static_cast<float>(i / 50)});
    root.Add_Component<Prop>();
    e.Create_Object("Mesh", &root);
    if (made) made->push_back(&root);
  }
}

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

struct Game_Engine : Bench_Game {
  explicit Game_Engine(int count) {
    engine->Register_Scene("Bench_A", [count](Engine& e) { Build_Props(e, count, nullptr); });
    engine->Register_Scene("Bench_B", [count](Engine& e) { Build_Props(e, count, nullptr); });
    Start();
  }
};

void BM_Scene_Load(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Game_Engine game(count);
  game.Load("Bench_A");

  // The same objects built directly on an engine of their own, made and
  // dropped outside the timing.
  std::vector<Scene_Object*> made;
  double load_s = 0, direct_s = 0;
  long frames = 0, loads = 0;
  bool flip = false;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frames += game.Load(flip ? "Bench_A" : "Bench_B");
    double l = Seconds_Since(t0);
    flip = !flip;
    ++loads;

    state.PauseTiming();
    auto direct = std::make_unique<Engine>();
    made.clear();
    state.ResumeTiming();
    auto t1 = std::chrono::steady_clock::now();
    Build_Props(*direct, count, &made);
    double d = Seconds_Since(t1);
    state.PauseTiming();
    direct.reset();
    state.ResumeTiming();

    load_s += l;
    direct_s += d;
    state.SetIterationTime(l);
  }
  state.counters["objects"] = count;
  state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(loads);
  state.counters["ms_per_load"] = 1000.0 * load_s / static_cast<double>(loads);
  state.counters["ms_direct"] = 1000.0 * direct_s / static_cast<double>(loads);
  state.counters["ratio_vs_direct"] = direct_s > 0 ? load_s / direct_s : 0;
}
BENCHMARK(BM_Scene_Load)->Arg(0)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
