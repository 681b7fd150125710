// What the household costs the player in the camp: the camp's arrival with
// the whole family (partner and three kittens, every item worn), as the
// slowest frame of the spawn and the frames it takes, and one camp frame with
// the five cats about, the four members wandering; each beside the own cat
// alone in the same camp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/Bench_Game.h"
#include "bench/Frame_Timing.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Scene_Names.h"

namespace wh {
namespace {

// The spawn is done once the last cat's last item is on; a bound for the wait.
constexpr int Max_Spawn_Frames = 120;

struct Camp_Game : Bench_Game {
  explicit Camp_Game(bool family) {
    Start();
    engine->Step_Frames(Manager_Cats_Family::Reset_Steps);
    Manager_Character& cat = *Hub->Manager_Character.Get();
    cat.Character_Name = "Tom";
    cat.Level = 25;
    cat.Gender = 0;
    cat.Skin = cat.Eyes = 1;
    Manager_Inventory& inventory = *Hub->Manager_Inventory.Get();
    inventory.Equipped_Headwear = inventory.Equipped_Glasses = inventory.Equipped_Collar = 2;
    inventory.Equipped_Trail = inventory.Equipped_Backpack = inventory.Equipped_Costume = 2;
    inventory.Equipped_Footwear = 2;
    if (!family) return;
    Manager_Cats_Family& f = *Hub->Manager_Cats_Family.Get();
    f.Family_Name = "Paws";
    f.Family_Level = 3;
    f.Partner_Name = "Lily";
    f.Partner_Level = 12;
    f.Kitten_Names = {"Bob", "Amy", "Kit"};
    f.Kitten_Level = {2, 8, 16};
    f.Kitten_Count = 3;
    f.Partner_Headwear = f.Partner_Glasses = f.Partner_Collar = f.Partner_Trail = f.Partner_Backpack = 3;
    f.Kitten_Headwear = f.Kitten_Glasses = f.Kitten_Collars = f.Kitten_Trails = f.Kitten_Backpacks = {4, 5, 6};
    f.Calculate_All_Variables();
  }
  // Loads the camp and steps until the household stands dressed; the slowest frame and the frame count.
  void Enter_Camp(double* slowest_s, int* frames) {
    Load(Scene_Camp);
    *slowest_s = 0;
    *frames = 0;
    // The spawn's frames: until the last cat is dressed.
    for (int i = 0; i < Max_Spawn_Frames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine->Step_Frame(Frame);
      *slowest_s = std::max(*slowest_s, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      ++*frames;
      const Camp_Offline_Spawner_Family* spawner = Find_Camp_Family_Spawner(*engine);
      if (spawner && !spawner->Spawning()) break;
    }
  }
};

// Arg: 1 with the whole family, 0 the own cat alone.
void BM_Camp_Family_Arrival(benchmark::State& state) {
  Camp_Game g(state.range(0) != 0);
  double slowest_overall = 0;
  int frames = 0;
  for (auto _ : state) {
    double slowest = 0;
    const auto start = std::chrono::steady_clock::now();
    g.Enter_Camp(&slowest, &frames);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    slowest_overall = std::max(slowest_overall, slowest);
    g.Load(Scene_Main_Menu);
  }
  state.counters["slowest_spawn_frame_ms"] = slowest_overall * 1000;
  state.counters["spawn_frames"] = frames;
  state.SetLabel(state.range(0) != 0 ? "whole family" : "own cat alone");
}
BENCHMARK(BM_Camp_Family_Arrival)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg: 1 with the whole family wandering, 0 the own cat alone.
void BM_Camp_Family_Frame(benchmark::State& state) {
  Camp_Game g(state.range(0) != 0);
  double slowest = 0;
  int frames_taken = 0;
  g.Enter_Camp(&slowest, &frames_taken);
  g.engine->Step_Frames(90);  // the members set off on their wanders
  Time_Frames(state, *g.engine, Bench_Game::Frame);
  state.SetLabel(state.range(0) != 0 ? "five cats" : "own cat alone");
}
BENCHMARK(BM_Camp_Family_Frame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace wh
