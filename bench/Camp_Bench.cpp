// What entering the camp costs the player: loading the camp scene (its map
// with every station, the colliders, the navigation mesh read from the cache
// or built fresh, every window of the interface and the station triggers)
// until the interface's start-up has written its texts, against loading an
// empty scene the same way. The aim is under half a second; the seconds and
// the ratio to the empty scene are printed as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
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
constexpr const char* Empty_Scene = "Bench_Empty";

struct Game_Engine {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Manager_DB* Hub = nullptr;
  explicit Game_Engine(const std::string& cache) {
    Log::Set_Min_Level(Log_Level::Error);
    engine->Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    engine->Provide<Engine_Settings>(std::make_shared<Recording_Engine_Settings>());
    engine->Provide<Frame_Rate_Manager>(std::make_shared<Recording_Frame_Rate_Manager>());
    engine->Provide<Legacy_Store_Import>(std::make_shared<Absent_Legacy_Store_Import>());
    Register_Game(*engine);
    engine->Register_Scene(Empty_Scene, [](Engine& e) { e.Create_Object("GUI").Set_Tag(std::string(GUI_Tag)); });
    Navigation::Of(*engine).Set_Cache_Directory(cache);
    engine->Load_First_Scene(First_Scene);
    while (engine->Active_Scene() != "01_Main_Menu" || engine->Is_Loading()) engine->Step_Frame(Frame);
    Hub = Manager_DB::Find_Hub(*engine);
  }
  // Until the scene shows and, in the camp, the interface has started up.
  double Load(const std::string& scene) {
    const auto start = std::chrono::steady_clock::now();
    Hub->Manager_Scene->Load_Level_Offline(scene);
    while (engine->Active_Scene() != scene || engine->Is_Loading()) engine->Step_Frame(Frame);
    if (scene == Scene_Camp)
      while (true) {
        auto* gui = engine->Find_Component<Camp_Offline_GUI>();
        if (gui && gui->Calls.Count("Initialize_Camp_HUD") > 0) break;
        engine->Step_Frame(Frame);
      }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// Arg 0: 1 with the navigation mesh read from a warm cache, 0 built fresh.
void BM_Camp_Load(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  const std::string cache =
      cached ? (std::filesystem::temp_directory_path() / "wh_bench_camp_nav").string() : std::string();
  if (cached) std::filesystem::create_directories(cache);
  Game_Engine g(cache);
  if (cached) g.Load(std::string(Scene_Camp));  // warms the cache
  double camp = 0, empty = 0;
  for (auto _ : state) {
    empty += g.Load(Empty_Scene);
    const double seconds = g.Load(std::string(Scene_Camp));
    camp += seconds;
    state.SetIterationTime(seconds);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["camp_s"] = camp / n;
  state.counters["over_empty"] = empty > 0 ? camp / empty : 0;
  state.SetLabel(cached ? "cached navigation mesh" : "navigation mesh built");
}
BENCHMARK(BM_Camp_Load)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace wh
