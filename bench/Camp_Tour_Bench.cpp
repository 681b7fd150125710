// What the first visit's tour costs the player: the median frame while the
// tour walks the steered cat past the stations (the balloon up or the cat
// walking, the family following), printed as a counter with the slowest
// frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/Frame_Timing.h"
#include "camp/Camp_Offline_Guide.h"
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

struct Camp_Game {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::shared_ptr<Memory_Key_Value_Store> Store = std::make_shared<Memory_Key_Value_Store>();
  Manager_DB* Hub = nullptr;
  Camp_Game() {
    Log::Set_Min_Level(Log_Level::Error);
    engine->Provide<Key_Value_Store>(Store);
    engine->Provide<Engine_Settings>(std::make_shared<Recording_Engine_Settings>());
    engine->Provide<Frame_Rate_Manager>(std::make_shared<Recording_Frame_Rate_Manager>());
    engine->Provide<Legacy_Store_Import>(std::make_shared<Absent_Legacy_Store_Import>());
    Register_Game(*engine);
    const std::string cache = (std::filesystem::temp_directory_path() / "wh_bench_camp_nav").string();
    std::filesystem::create_directories(cache);
    Navigation::Of(*engine).Set_Cache_Directory(cache);
    engine->Load_First_Scene(First_Scene);
    while (engine->Active_Scene() != "01_Main_Menu" || engine->Is_Loading()) engine->Step_Frame(Frame);
    Hub = Manager_DB::Find_Hub(*engine);
  }
  void Load(const std::string& scene) {
    Hub->Manager_Scene->Load_Level_Offline(scene);
    while (engine->Active_Scene() != scene || engine->Is_Loading()) engine->Step_Frame(Frame);
  }
};

void BM_Camp_Tour_Frame(benchmark::State& state) {
  Camp_Game g;
  Manager_Cats_Family& f = *g.Hub->Manager_Cats_Family.Get();
  f.Partner_Level = 5;
  f.Kitten_Level = {3, 9, 16};
  f.Calculate_All_Variables();
  g.Store->Set_Int(Camp_Offline_Guide::Guide_Key, 0);
  g.Load(std::string(Scene_Camp));
  g.engine->Step_Frames(45);  // the family stands and the tour begins
  Time_Frames(state, *g.engine, Frame);
}
// 50 seconds of the tour's 58: every stop, walk and line.
BENCHMARK(BM_Camp_Tour_Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
}  // namespace wh
