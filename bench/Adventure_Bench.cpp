// What an adventure map costs the player: loading each of the seven maps
// (file read, colliders, the animals and the interface) with its navigation
// mesh built fresh and with it read from the cache, and the median frame on
// the farm with all its animals about and the whole family (partner and
// three kittens) following the cat. The median is printed as a counter, with
// the slowest frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/Frame_Timing.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/navigation/Navigation.h"
#include "game/Game.h"
#include "platform/Engine_Settings.h"
#include "platform/Frame_Rate_Manager.h"
#include "platform/Legacy_Store_Import.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

struct Game_Engine {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Manager_DB* Hub = nullptr;
  std::string Cache;
  explicit Game_Engine(bool cached) {
    Log::Set_Min_Level(Log_Level::Error);
    engine->Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    engine->Provide<Engine_Settings>(std::make_shared<Recording_Engine_Settings>());
    engine->Provide<Frame_Rate_Manager>(std::make_shared<Recording_Frame_Rate_Manager>());
    engine->Provide<Legacy_Store_Import>(std::make_shared<Absent_Legacy_Store_Import>());
    Register_Game(*engine);
    if (cached) {
      Cache = (std::filesystem::temp_directory_path() / "wh_bench_adventure_nav").string();
      std::filesystem::create_directories(Cache);
    }
    Navigation::Of(*engine).Set_Cache_Directory(Cache);
    engine->Load_First_Scene(First_Scene);
    while (engine->Active_Scene() != "01_Main_Menu" || engine->Is_Loading()) engine->Step_Frame(Frame);
    Hub = Manager_DB::Find_Hub(*engine);
    Hub->Manager_Character->Level = 25;
    Hub->Manager_Character->Gender = 0;
  }
  void Load(const std::string& scene) {
    Hub->Manager_Scene->Load_Level_Offline(scene);
    while (engine->Active_Scene() != scene || engine->Is_Loading()) engine->Step_Frame(Frame);
  }
};

// Arg 0: the map index; arg 1: 1 with the cache warm, 0 built fresh.
void BM_Adventure_Map_Load(benchmark::State& state) {
  const std::string scene(Offline_Map_Scenes[static_cast<std::size_t>(state.range(0))]);
  const bool cached = state.range(1) != 0;
  Game_Engine g(cached);
  if (cached) g.Load(scene);  // warms the cache
  for (auto _ : state) {
    g.Load(std::string(Scene_Camp));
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
  Time_Frames(state, *g.engine, Frame);
}
BENCHMARK(BM_Adventure_Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace wh
