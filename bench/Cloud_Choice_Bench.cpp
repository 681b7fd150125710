// What choosing between the cloud and the local saved game costs when the
// main menu's first synchronisation has both: two texts of about 200 KB
// decoded for their play times. It is weighed against one load of the same
// text by the game's own load routine (every manager given its part), in the
// same loop; the "ratio" counter (choice / load) is the figure to read, at
// most 2 the goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/save/Saved_Game.h"
#include "services/Manager_Game_Services.h"
#include "tests/core/save/Saved_Text_Reader.h"

namespace wh {
namespace {

using namespace save;

// A saved game grown to about 200 KB through long friend names (what a
// damaged or hostile cloud copy could hold as well). [Units: bytes]
constexpr std::size_t Target_Bytes = 200 * 1024;

std::string Large_Save(int played_time) {
  Saved_Game g;
  g.Account.Played_Time = played_time;
  g.Character.Name = "Whiskers";
  const std::string name(Target_Bytes / Saved_Friends::Slot_Count, 'n');
  for (int i = 0; i < Saved_Friends::Slot_Count; ++i) {
    g.Friends.Ids[static_cast<std::size_t>(i)] = "friend-" + std::to_string(i);
    g.Friends.Names[static_cast<std::size_t>(i)] = name;
  }
  return Write_Saved_Game(g);
}

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_Cloud_Choice_Vs_One_Load(benchmark::State& state) {
  const std::string cloud = Large_Save(120), local = Large_Save(121);
  testing_support::Saved_Text_Reader reader;
  double choice_s = 0, load_s = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const std::string& chosen = Manager_Game_Services::Choose_Saved_Game(cloud, local);
    benchmark::DoNotOptimize(chosen.data());
    choice_s += Seconds_Since(t0);
    t0 = std::chrono::steady_clock::now();
    const Manager_DB* loaded = reader.Load(local);
    if (!loaded) {
      state.SkipWithError("the large saved game did not load");
      break;
    }
    load_s += Seconds_Since(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["choice_ms"] = choice_s / n * 1e3;
  state.counters["load_ms"] = load_s / n * 1e3;
  state.counters["ratio"] = load_s > 0 ? choice_s / load_s : 0;
  state.counters["bytes"] = static_cast<double>(cloud.size());
}
BENCHMARK(BM_Cloud_Choice_Vs_One_Load)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
