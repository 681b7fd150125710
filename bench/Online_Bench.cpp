// What an online battle room costs a game frame as it fills: the game with
// its own cat on the beach battle map, and 0, 1, 7 or 15 other players, each
// a bare room client whose cat (built by the game as a copy) walks a circle
// round the game's cat, streaming its pose at the room's send rate, now and
// then hitting the game's cat and now and then speaking in a balloon. A
// game frame is the game's room client step and its engine step. The
// baseline is a bare room client in a second room of the same shape, with
// its own moving cat and the same other players doing the same to it: the
// same traffic, without the game. The server runs on its own thread; frames
// are paced at 30 a second of wall time, so that the traffic per frame is
// what a player sees.
//
// Counters: ms_per_frame (the game) and room_client_ms_per_frame (its room
// client's step, the callbacks into the game included), bare_ms_per_frame,
// ratio_vs_bare; ms_per_other_added ((frame - frame with nobody else) /
// others, about the same for every room size when the cost grows with the
// number of cats) for both and their ratio; the allocations per frame of
// both in the steady state, counted on the main thread only by the replaced
// global operator new; the 99th percentile and the slowest game frame; the
// time of one scan of the scene for the cats' presences (cat_scan_us), as a
// hit does; and, to show the traffic did what it should, the copies made,
// the calls the game refused and the health its cat lost.
// WH_BENCH_LOG=1 shows the game's warnings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include "bench/Counting_Allocator.h"
#include "bench/Online_Bench_Scene.h"

namespace wh {
namespace {

using bench_allocations::Count_Allocations;
using namespace online_bench;

struct Round {
  double Game_S = 0, Game_Client_S = 0, Bare_S = 0;
  long Game_Allocations = 0, Game_Client_Allocations = 0, Bare_Allocations = 0;
};

// The frames of each room size so far (repetitions too), for the cost each
// other player adds over the median frame with nobody else.
std::map<int, std::vector<double>> Game_Frames_By_Others, Bare_Frames_By_Others;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_Online_Battle_Frame(benchmark::State& state) {
  const int others = static_cast<int>(state.range(0));
  Online_Room_Scene scene;
  if (!scene.Set_Up(others)) {
    state.SkipWithError(scene.Error.c_str());
    scene.Tear_Down();
    return;
  }
  Round total;
  int frames = 0;
  std::vector<double> frame_times;
  for (auto _ : state) {
    Round r;
    for (int i = 0; i < Measured_Frames; ++i) {
      // The game's frame, its room client's step and the engine's apart.
      auto t = Clock::now();
      r.Game_Client_Allocations += Count_Allocations([&] { scene.Game_Client->Step(); });
      const double client_s = Seconds_Since(t);
      r.Game_Allocations += Count_Allocations([&] { scene.Game.engine->Step_Frame(Frame); });
      const double game_s = Seconds_Since(t);
      r.Game_S += game_s;
      r.Game_Client_S += client_s;
      frame_times.push_back(game_s);
      t = Clock::now();
      r.Bare_Allocations += Count_Allocations([&] { scene.Step_Bare(); });
      r.Bare_S += Seconds_Since(t);
      scene.Wait_For_Next_Frame();
    }
    state.SetIterationTime(r.Game_S / Measured_Frames);
    total.Game_S += r.Game_S;
    total.Game_Client_S += r.Game_Client_S;
    total.Bare_S += r.Bare_S;
    total.Game_Allocations += r.Game_Allocations + r.Game_Client_Allocations;
    total.Game_Client_Allocations += r.Game_Client_Allocations;
    total.Bare_Allocations += r.Bare_Allocations;
    frames += Measured_Frames;
  }
  // What became of the traffic: every copy's refused calls (a hit out of
  // reach or too soon, say) and the health the game's own cat lost.
  const std::size_t copies = scene.Spawner() ? scene.Spawner()->Copy_Count() : 0;
  const std::size_t scene_objects = scene.Game.engine->Object_Count();
  // What finding the cats' presences by a scan of the scene costs in the
  // full room (a hit on a cat looks up the attacker's cat so).
  constexpr int Lookups = 200;
  std::size_t found = 0;
  const auto lookup_start = Clock::now();
  for (int i = 0; i < Lookups; ++i) found += scene.Game.engine->Find_Components<Player_Initialization_MP>().size();
  const double lookup_s = Seconds_Since(lookup_start) / Lookups;
  benchmark::DoNotOptimize(found);
  int refused = 0, health_lost = 0;
  for (auto* cat : scene.Game.engine->Find_Components<Player_Initialization_MP>()) {
    refused += cat->Refused_Calls;
    if (cat->Is_Mine()) health_lost = cat->HP_Cap - cat->Current_HP;
  }
  scene.Tear_Down();

  const double per_frame = total.Game_S / frames, bare_per_frame = total.Bare_S / frames;
  Game_Frames_By_Others[others].push_back(per_frame);
  Bare_Frames_By_Others[others].push_back(bare_per_frame);
  state.counters["others"] = others;
  state.counters["copies"] = static_cast<double>(copies);
  state.counters["scene_objects"] = static_cast<double>(scene_objects);
  state.counters["ms_per_frame"] = per_frame * 1e3;
  std::sort(frame_times.begin(), frame_times.end());
  if (!frame_times.empty()) {
    state.counters["p99_ms_per_frame"] = frame_times[frame_times.size() * 99 / 100] * 1e3;
    state.counters["max_ms_per_frame"] = frame_times.back() * 1e3;
  }
  state.counters["cat_scan_us"] = lookup_s * 1e6;
  state.counters["room_client_ms_per_frame"] = total.Game_Client_S / frames * 1e3;
  state.counters["refused_calls"] = refused;
  state.counters["own_health_lost"] = health_lost;
  state.counters["bare_ms_per_frame"] = bare_per_frame * 1e3;
  state.counters["ratio_vs_bare"] = total.Bare_S > 0 ? total.Game_S / total.Bare_S : 0;
  const auto game_none = Game_Frames_By_Others.find(0), bare_none = Bare_Frames_By_Others.find(0);
  if (game_none != Game_Frames_By_Others.end() && bare_none != Bare_Frames_By_Others.end() && others > 0) {
    const double game_added = (per_frame - Median(game_none->second)) / others;
    const double bare_added = (bare_per_frame - Median(bare_none->second)) / others;
    state.counters["ms_per_other_added"] = game_added * 1e3;
    state.counters["bare_ms_per_other_added"] = bare_added * 1e3;
    if (bare_added > 0) state.counters["ratio_per_other_vs_bare"] = game_added / bare_added;
  }
  if (bench_allocations::Counts_Allocations) {
    state.counters["allocs_per_frame"] = static_cast<double>(total.Game_Allocations) / frames;
    state.counters["room_client_allocs_per_frame"] = static_cast<double>(total.Game_Client_Allocations) / frames;
    state.counters["bare_allocs_per_frame"] = static_cast<double>(total.Bare_Allocations) / frames;
  }
}
BENCHMARK(BM_Online_Battle_Frame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(7)
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

}  // namespace
}  // namespace wh
