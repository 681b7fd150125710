// What a player feels when a stall or the barbershop opens: the slowest
// frame of the preview cat's dressing with all seven categories worn (four
// textures and five models, one category a frame), beside a steady camp
// frame with nothing being dressed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/Bench_Game.h"
#include "camp/shops/Camp_Offline_Shop.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Scene_Names.h"

namespace wh {
namespace {

constexpr int Settle_Frames = 120;  // the household placed, the start-up routines done
constexpr int Dressing_Frames = 8;  // the dressing's six frames and a margin

Bench_Game Camp_Wearing_Everything() {
  Bench_Game g;
  g.Start();
  Manager_DB* hub = g.Hub;
  hub->Manager_Character->Character_Name = "Tom";
  hub->Manager_Character->Skin = 3;
  Manager_Inventory& worn = *hub->Manager_Inventory.Get();
  worn.Equipped_Headwear = 3;
  worn.Equipped_Glasses = 2;
  worn.Equipped_Collar = 4;
  worn.Equipped_Trail = 1;
  worn.Equipped_Costume = 6;
  worn.Equipped_Footwear = 2;
  worn.Equipped_Backpack = 5;
  g.Load(Scene_Camp);
  g.engine->Step_Frames(Settle_Frames);
  return g;
}

// Arg 1: the slowest frame of a dressing; 0: one camp frame with none.
void BM_Preview_Dressing_Slowest_Frame(benchmark::State& state) {
  Bench_Game g = Camp_Wearing_Everything();
  Engine* engine = g.engine.get();
  Camp_Offline_Shop* shop = engine->Find_Component<Camp_Offline_Shop>();
  const bool dressing = state.range(0) == 1;
  for (auto _ : state) {
    if (dressing && shop) shop->Shop_Update_Appearance();
    double slowest = 0;
    for (int i = 0; i < (dressing ? Dressing_Frames : 1); ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine->Step_Frame(Bench_Game::Frame);
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(slowest);
  }
  state.SetLabel(dressing ? "slowest frame of a dressing, seven categories worn" : "a camp frame, nothing dressed");
}
BENCHMARK(BM_Preview_Dressing_Slowest_Frame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace wh
