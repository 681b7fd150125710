// How often a steady frame of the game allocates: the tutorial lane, the camp
// and the farm, each loaded as a player reaches it and left to settle (the
// interface built, the animals wandering, the family arrived), then stepped
// frame by frame with the replaced global operator new counting. A steady
// frame should allocate nothing: the counters are allocations per frame, the
// share of frames that allocate at all and the most any one frame made.
//
// WH_BENCH_ALLOC_TRACE=N prints the call stack of the first N allocations
// made in measured frames to standard error (the program's own symbols; pipe
// through c++filt), to find where they come from.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/Bench_Game.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "game/Game.h"

#include "bench/Counting_Allocator.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
// Frames the game waits at most for a scene to be shown.
constexpr int Max_Load_Frames = 30 * 60;
// Frames after the scene is shown before counting: the first frames build
// what a scene keeps (pools, interface texts, paths), which is not a steady
// frame.
constexpr int Settle_Frames = 300;
// Frames counted in one round. [Units: frames] ten seconds of play
constexpr int Measured_Frames = 300;

long Trace_Left = 0;

void Print_Stack(std::size_t bytes) {
  if (Trace_Left <= 0) return;
  --Trace_Left;
  void* frames[24];
  const int n = backtrace(frames, 24);
  char head[64];
  const int length = std::snprintf(head, sizeof head, "-- allocation of %zu bytes\n", bytes);
  if (write(STDERR_FILENO, head, static_cast<std::size_t>(length)) < 0) return;
  // Skips the counting allocator's own frames.
  backtrace_symbols_fd(frames + 2, std::max(0, n - 2), STDERR_FILENO);
}

struct Game_At {
  std::unique_ptr<Engine> Game = std::make_unique<Engine>();
  Manager_DB* Hub = nullptr;
  std::string Error;

  explicit Game_At(const std::string& scene) {
    Make_Bench_Game(*Game, std::make_shared<Memory_Key_Value_Store>());
    Game->Load_First_Scene(First_Scene);
    if (!Wait_For(std::string(Scene_Main_Menu))) return;
    Hub = Manager_DB::Find_Hub(*Game);
    if (!Hub) {
      Error = "no hub at the main menu";
      return;
    }
    // A cat of the middle levels with its whole family, so the camp and the
    // maps show everyone who follows the player.
    Hub->Manager_Character->Character_Name = "Whiskers";
    Hub->Manager_Character->Level = 25;
    Manager_Cats_Family& family = *Hub->Manager_Cats_Family.Get();
    family.Partner_Level = 5;
    family.Kitten_Level = {3, 9, 16};
    family.Calculate_All_Variables();
    if (!Hub->Manager_Scene->Load_Level_Offline(scene)) {
      Error = "the scene " + scene + " was refused";
      return;
    }
    if (!Wait_For(scene)) return;
    Game->Step_Frames(Settle_Frames);
  }

  bool Wait_For(const std::string& scene) {
    for (int i = 0; i < Max_Load_Frames && (Game->Active_Scene() != scene || Game->Is_Loading()); ++i)
      Game->Step_Frame(Frame);
    if (Game->Active_Scene() != scene || Game->Is_Loading()) Error = "the game did not reach " + scene;
    return Error.empty();
  }
};

void BM_Steady_Frame_Allocations(benchmark::State& state, std::string_view scene) {
  if (!bench_allocations::Counts_Allocations) {
    state.SkipWithError("a sanitized build counts no allocations; build the benchmarks without WH_SANITIZE");
    return;
  }
  Game_At at{std::string(scene)};
  if (!at.Error.empty()) {
    state.SkipWithError(at.Error.c_str());
    return;
  }
  if (const char* trace = std::getenv("WH_BENCH_ALLOC_TRACE")) Trace_Left = std::atol(trace);
  bench_allocations::On_Counted = Print_Stack;
  long allocations = 0, frames = 0, allocating_frames = 0, most = 0;
  for (auto _ : state) {
    for (int i = 0; i < Measured_Frames; ++i) {
      const long n = bench_allocations::Count_Allocations([&] { at.Game->Step_Frame(Frame); });
      allocations += n;
      allocating_frames += n > 0 ? 1 : 0;
      most = std::max(most, n);
    }
    frames += Measured_Frames;
  }
  bench_allocations::On_Counted = nullptr;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocating_frames_pct"] = 100.0 * static_cast<double>(allocating_frames) / static_cast<double>(frames);
  state.counters["most_in_a_frame"] = static_cast<double>(most);
  std::printf("%s: %.3f allocations per frame, %ld of %ld frames allocate, at most %ld in one\n",
              std::string(scene).c_str(), static_cast<double>(allocations) / static_cast<double>(frames),
              allocating_frames, frames, most);
}
BENCHMARK_CAPTURE(BM_Steady_Frame_Allocations, tutorial, Scene_Tutorial)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Steady_Frame_Allocations, camp, Scene_Camp)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Steady_Frame_Allocations, farm, Offline_Map_Scenes[1])->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
