// What the first visit's tour costs the player: the median frame while the
// tour walks the steered cat past the stations (the balloon up or the cat
// walking, the family following), printed as a counter with the slowest
// frame.
#include <benchmark/benchmark.h>

#include "bench/Bench_Game.h"
#include "bench/Frame_Timing.h"
#include "camp/Camp_Offline_Guide.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Scene_Names.h"
#include "engine/navigation/Navigation.h"

namespace wh {
namespace {

void BM_Camp_Tour_Frame(benchmark::State& state) {
  Bench_Game g;
  Navigation::Of(*g.engine).Set_Cache_Directory(Bench_Nav_Cache("wh_bench_camp_nav"));
  g.Start();
  Manager_Cats_Family& f = *g.Hub->Manager_Cats_Family.Get();
  f.Partner_Level = 5;
  f.Kitten_Level = {3, 9, 16};
  f.Calculate_All_Variables();
  g.Store->Set_Int(Camp_Offline_Guide::Guide_Key, 0);
  g.Load(Scene_Camp);
  g.engine->Step_Frames(45);  // the family stands and the tour begins
  Time_Frames(state, *g.engine, Bench_Game::Frame);
}
// 50 seconds of the tour's 58: every stop, walk and line.
BENCHMARK(BM_Camp_Tour_Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
}  // namespace wh
