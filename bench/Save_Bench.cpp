// What saving and loading the player's progress costs: one full save text
// (all eleven sub-tables) written by our writer, and one text decoded and
// read back into the records, for a large state (every ownership list full,
// long names), each against nlohmann-json doing the same work on the same
// document (dump, parse). Both sides run in the same loop, one after the
// other; the "ratio" counter (ours / nlohmann) is the figure to read: at most
// 2 is the goal. The last benchmark runs the hub's save routine in a game and
// reports its most expensive single frame ("max_frame_us").
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <stdlib.h>
#include <memory>
#include <string>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/Sqlite_Key_Value_Store.h"
#include "game/Game.h"

namespace wh {
namespace {

using namespace save;

// A long name with letters of two scripts, a quote and a backslash. [Units: bytes] about 90
const std::string Long_Name = "Whiskerholt \"the Great\" \\ Мурлыка Пушистая Long-Tailed of the Old Barn";

Saved_Game Large_State() {
  Saved_Game g;
  g.Account.Account_Id = "3f2b8c1e-9a4d-4e7f-8b21-6c5d4e3f2a1b";
  g.Account.Account_Id_Old = "3f2b8c1e-9a4d-4e7f-8b21-6c5d4e3f2a1b";
  g.Account.Played_Time = 123456;
  g.Family.Family_Name = Long_Name;
  g.Family.Partner.Name = Long_Name;
  for (auto& kitten : g.Family.Kittens) kitten.Name = Long_Name;
  g.Character.Name = Long_Name;
  g.Character.Level = 50;
  g.Inventory.Currencies = {2147483647, 2147483647, 99999, 88888, 77777};
  for (std::vector<int>* list :
       {&g.Inventory.Headwear_Owned, &g.Inventory.Glasses_Owned, &g.Inventory.Collars_Owned,
        &g.Inventory.Trails_Owned, &g.Inventory.Backpacks_Owned, &g.Inventory.Costumes_Owned,
        &g.Inventory.Footwear_Owned, &g.Inventory.Skins_Owned, &g.Inventory.Eyes_Owned,
        &g.Inventory.Name_Colors_Owned})
    std::fill(list->begin(), list->end(), 1);
  for (int i = 0; i < Saved_Friends::Slot_Count; ++i) {
    g.Friends.Ids[static_cast<std::size_t>(i)] = "friend-user-id-" + std::to_string(1000000 + i);
    g.Friends.Names[static_cast<std::size_t>(i)] = Long_Name;
  }
  g.House.Parts.assign(20, 1);
  for (int& p : g.Achievements.Progress) p = 1000;
  return g;
}

// This thread's processor time: unlike the wall clock it does not count the
// moments another program on a busy machine had the processor. [Units: s]
double Thread_Cpu_Seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_Save_Text_Write_Vs_Nlohmann_Dump(benchmark::State& state) {
  const Saved_Game game = Large_State();
  const nlohmann::json same = nlohmann::json::parse(Write_Saved_Game(game));
  double ours_s = 0, theirs_s = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::string text = Write_Saved_Game(game);
    benchmark::DoNotOptimize(text.data());
    ours_s += Seconds_Since(t0);
    t0 = std::chrono::steady_clock::now();
    std::string dumped = same.dump();
    benchmark::DoNotOptimize(dumped.data());
    theirs_s += Seconds_Since(t0);
    bytes = text.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours_s / n * 1e6;
  state.counters["nlohmann_us"] = theirs_s / n * 1e6;
  state.counters["ratio"] = theirs_s > 0 ? ours_s / theirs_s : 0;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Save_Text_Write_Vs_Nlohmann_Dump)->Unit(benchmark::kMicrosecond);

void BM_Save_Text_Read_Vs_Nlohmann_Parse(benchmark::State& state) {
  const Saved_Game game = Large_State();
  const std::string text = Write_Saved_Game(game);
  Read_Limits limits;
  limits.House_Length = game.House.Parts.size();
  double ours_s = 0, theirs_s = 0, decode_s = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::optional<Json> main = Decode_Saved_Game(text);
    decode_s += Seconds_Since(t0);
    Saved_Game read = Read_Saved_Game(*main, nullptr, limits);
    benchmark::DoNotOptimize(read.Character.Level);
    ours_s += Seconds_Since(t0);
    t0 = std::chrono::steady_clock::now();
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(parsed.size());
    theirs_s += Seconds_Since(t0);
    if (Write_Saved_Game(read) != text) state.SkipWithError("the large state did not read back");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours_s / n * 1e6;
  state.counters["nlohmann_us"] = theirs_s / n * 1e6;
  state.counters["ratio"] = theirs_s > 0 ? ours_s / theirs_s : 0;
  // Of ours: the engine's JSON decoding alone (the rest is reading the records).
  state.counters["decode_us"] = decode_s / n * 1e6;
}
BENCHMARK(BM_Save_Text_Read_Vs_Nlohmann_Parse)->Unit(benchmark::kMicrosecond);

// The save routine in a game at the main menu, storing in memory (argument
// 0) or in an SQLite store on disk (1): each frame timed on its own.
void BM_Save_Routine_Worst_Frame(benchmark::State& state) {
  Log::Set_Min_Level(Log_Level::Error);
  Engine engine;
  std::string dir;
  if (state.range(0) == 1) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wh-save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("no temporary folder");
      return;
    }
    dir = pattern;
    engine.Provide<Key_Value_Store>(Sqlite_Key_Value_Store::Open_Sqlite_Store(dir + "/store.db"));
  } else {
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
  }
  Register_Game(engine);
  engine.Load_First_Scene(First_Scene);
  for (int i = 0; i < 30 * 10 && engine.Active_Scene() != "01_Main_Menu"; ++i) engine.Step_Frame(1.0f / 30);
  engine.Step_Frames(5);
  Manager_DB* hub = Manager_DB::Find_Hub(engine);
  if (!hub) {
    state.SkipWithError("no hub");
    return;
  }
  hub->Manager_Character->Character_Name = Long_Name;
  hub->Manager_Character->Level = 50;
  auto& inv = *hub->Manager_Inventory.Get();
  for (std::vector<int>* list : {&inv.Owned_Headwear, &inv.Owned_Glasses, &inv.Owned_Collar, &inv.Owned_Costume,
                                 &inv.Owned_Footwear, &inv.Owned_Trail, &inv.Owned_Skins, &inv.Owned_Eyes,
                                 &inv.Owned_Name_Colors, &inv.Owned_Backpack})
    std::fill(list->begin(), list->end(), 1);
  // Per frame of the routine, averaged over the saves: the most expensive
  // step is the figure, a moment the machine was busy elsewhere is not.
  constexpr int Frames = 16;
  std::array<double, Frames> frame_s{};
  double worst_seen_s = 0;
  int saves = 0;
  const double cpu_start_s = Thread_Cpu_Seconds();
  for (auto _ : state) {
    hub->Save_Data(false);
    ++saves;
    for (int frame = 0; frame < Frames; ++frame) {
      auto t0 = std::chrono::steady_clock::now();
      engine.Step_Frame(1.0f / 30);
      const double s = Seconds_Since(t0);
      frame_s[static_cast<std::size_t>(frame)] += s;
      worst_seen_s = std::max(worst_seen_s, s);
    }
  }
  const double cpu_saving_s = Thread_Cpu_Seconds() - cpu_start_s;
  // As many rounds of the same frames with no save: what the routine adds to
  // them is the save's own cost; the rest is the main menu's frame, which
  // grows with every system that steps there. The processor-time figure
  // holds on a busy machine, where the wall clock can double.
  double bare_s = 0;
  const double cpu_bare_start_s = Thread_Cpu_Seconds();
  for (int round = 0; round < saves; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    for (int frame = 0; frame < Frames; ++frame) engine.Step_Frame(1.0f / 30);
    bare_s += Seconds_Since(t0);
  }
  const double cpu_bare_s = Thread_Cpu_Seconds() - cpu_bare_start_s;
  state.counters["save_cpu_us_per_save"] = (cpu_saving_s - cpu_bare_s) / saves * 1e6;
  double worst_step_s = 0, total_s = 0;
  for (double s : frame_s) {
    worst_step_s = std::max(worst_step_s, s / saves);
    total_s += s;
  }
  state.counters["bare_frames_us"] = bare_s / saves * 1e6;
  state.counters["save_us_per_save"] = (total_s - bare_s) / saves * 1e6;
  state.counters["max_frame_us"] = worst_step_s * 1e6;
  state.counters["worst_single_frame_us"] = worst_seen_s * 1e6;
  state.counters["frames_us_per_save"] = total_s / saves * 1e6;
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}
BENCHMARK(BM_Save_Routine_Worst_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace wh
