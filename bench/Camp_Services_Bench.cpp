// What the camp's services cost a frame while the player walks elsewhere in
// the camp: one steady camp frame with the garden (its beds and sixteen
// hidden plants), the campfire's and trainer's windows and the station
// triggers, beside the same camp with all of them taken out. The stations
// answer trigger contacts and button presses only, so both should cost the
// same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/Bench_Game.h"
#include "camp/services/Camp_Offline_Campfire.h"
#include "camp/services/Camp_Offline_Farm.h"
#include "camp/services/Camp_Offline_Trainer.h"
#include "camp/services/Camp_Station_Triggers.h"
#include "camp/services/Farm_Bed_Triggers.h"
#include "core/Manager_Character.h"
#include "core/Scene_Names.h"

namespace wh {
namespace {

constexpr int Settle_Frames = 120;  // the household placed, the start-up routines done

Bench_Game Camp() {
  Bench_Game g;
  g.Start();
  g.Hub->Manager_Character->Character_Name = "Tom";
  g.Load(Scene_Camp);
  g.engine->Step_Frames(Settle_Frames);
  return g;
}

template <class T>
void Take_Out(Engine& e) {
  for (T* c : e.Find_Components<T>()) e.Destroy(c);
}

// Everything the services put into the camp, gone.
void Remove_Services(Engine& e) {
  Take_Out<Camp_Offline_Farm>(e);
  Take_Out<Camp_Offline_Campfire>(e);
  Take_Out<Camp_Offline_Trainer>(e);
  Take_Out<Trigger_Camp_Offline_Farm_Slot>(e);
  Take_Out<Trigger_Camp_Offline_Farm_Harvest>(e);
  Take_Out<Trigger_Camp_Offline_Campfire>(e);
  Take_Out<Trigger_Camp_Offline_Name_Coloring>(e);
  Take_Out<Trigger_Camp_Offline_Trainer>(e);
  Take_Out<Trigger_Camp_Offline_Builder>(e);
  for (const char* window : {"Campfire_Window", "Trainer_Window"})
    if (Scene_Object* o = e.Find(window)) e.Destroy(o);
  for (int bed = 0; bed < Camp_Offline_Farm::Bed_Count; ++bed)
    for (const char* plant : {"Farm_Plant_Growing_", "Farm_Plant_Ripe_"})
      if (Scene_Object* o = e.Find(plant + std::to_string(bed))) e.Destroy(o);
  e.Step_Frames(2);
}

// Arg 1: with the services; 0: without them.
void BM_Camp_Frame_With_Services(benchmark::State& state) {
  Bench_Game g = Camp();
  Engine* engine = g.engine.get();
  if (state.range(0) == 0) Remove_Services(*engine);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine->Step_Frame(Bench_Game::Frame);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(state.range(0) ? "with the services" : "without them");
}
BENCHMARK(BM_Camp_Frame_With_Services)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace wh

