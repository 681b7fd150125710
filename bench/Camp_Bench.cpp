// What entering the camp costs the player: loading the camp scene (its map
// with every station, the colliders, the navigation mesh read from the cache
// or built fresh, every window of the interface and the station triggers)
// until the interface's start-up has written its texts, against loading an
// empty scene the same way. The aim is under half a second; the seconds and
// the ratio to the empty scene are printed as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/Bench_Game.h"
#include "camp/Camp_Offline_GUI.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/navigation/Navigation.h"

namespace wh {
namespace {

constexpr const char* Empty_Scene = "Bench_Empty";

struct Game_Engine : Bench_Game {
  explicit Game_Engine(const std::string& cache) {
    engine->Register_Scene(Empty_Scene, [](Engine& e) { e.Create_Object("GUI").Set_Tag(std::string(GUI_Tag)); });
    Navigation::Of(*engine).Set_Cache_Directory(cache);
    Start();
  }
  // Seconds until the scene shows and, in the camp, the interface has started up.
  double Load(const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    Bench_Game::Load(scene);
    if (scene == Scene_Camp)
      while (true) {
        auto* gui = engine->Find_Component<Camp_Offline_GUI>();
        if (gui && gui->Calls.Count("Initialize_Camp_HUD") > 0) break;
        engine->Step_Frame(Frame);
      }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// Arg 0: 1 with the navigation mesh read from a warm cache, 0 built fresh.
void BM_Camp_Load(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  Game_Engine g(cached ? Bench_Nav_Cache("wh_bench_camp_nav") : std::string());
  if (cached) g.Load(std::string(Scene_Camp));  // warms the cache
  double camp = 0, empty = 0;
  for (auto _ : state) {
    empty += g.Load(Empty_Scene);
    const double seconds = g.Load(std::string(Scene_Camp));
    camp += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["camp_s"] = camp / n;
  state.counters["over_empty"] = empty > 0 ? camp / empty : 0;
  state.SetLabel(cached ? "cached navigation mesh" : "navigation mesh built");
}
BENCHMARK(BM_Camp_Load)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wh
