// What an adventure map costs the player: loading each of the seven maps
// (file read, colliders, the animals and the interface) with its navigation
// mesh built fresh and with it read from the cache, and the median frame on
// the farm with all its animals about and the whole family (partner and
// three kittens) following the cat. The median is printed as a counter, with
// the slowest frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/Bench_Game.h"
#include "bench/Frame_Timing.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Scene_Names.h"
#include "engine/navigation/Navigation.h"

namespace wh {
namespace {

struct Game_Engine : Bench_Game {
  explicit Game_Engine(bool cached) {
    Navigation::Of(*engine).Set_Cache_Directory(cached ? Bench_Nav_Cache("wh_bench_adventure_nav") : std::string());
    Start();
    Hub->Manager_Character->Level = 25;
    Hub->Manager_Character->Gender = 0;
  }
};

// Arg 0: the map index; arg 1: 1 with the cache warm, 0 built fresh.
void BM_Adventure_Map_Load(benchmark::State& state) {
  const std::string scene(Offline_Map_Scenes[static_cast<std::size_t>(state.range(0))]);
  const bool cached = state.range(1) != 0;
  Game_Engine g(cached);
  if (cached) g.Load(scene);  // warms the cache
  for (auto _ : state) {
    g.Load(Scene_Camp);
    if (!cached) Navigation::Of(*g.engine).Set_Cache_Directory({});
    const auto start = std::chrono::steady_clock::now();
    g.Load(scene);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(scene + (cached ? " cached" : " fresh"));
}
BENCHMARK(BM_Adventure_Map_Load)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_Adventure_Frame(benchmark::State& state) {
  Game_Engine g(true);
  Manager_Cats_Family& f = *g.Hub->Manager_Cats_Family.Get();
  f.Partner_Level = 5;
  f.Kitten_Level = {3, 9, 16};
  f.Calculate_All_Variables();
  g.Hub->Manager_Scene->Area_Tier = 2;
  g.Load("04_Farm_1_Offline");
  g.engine->Step_Frames(60);  // the family arrives and the animals start wandering
  Time_Frames(state, *g.engine, Bench_Game::Frame);
}
BENCHMARK(BM_Adventure_Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace wh
