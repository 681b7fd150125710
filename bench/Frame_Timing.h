// Times a scene's frames one by one: each benchmark iteration steps the
// engine one frame, and the run reports the median and the slowest frame
// beside the mean, since one long frame is what a player notices.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Engine.h"

namespace wh {

inline void Time_Frames(benchmark::State& state, Engine& engine, float frame_seconds) {
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step_Frame(frame_seconds);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames.push_back(s);
    state.SetIterationTime(s);
  }
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2] * 1000;
  state.counters["slowest_ms"] = frames.back() * 1000;
}

}  // namespace wh
