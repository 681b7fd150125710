// What a player feels when a stall or the barbershop opens: the slowest
// frame of the preview cat's dressing with all seven categories worn (four
// textures and five models, one category a frame), beside a steady camp
// frame with nothing being dressed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "camp/shops/Camp_Offline_Shop.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "game/Game.h"
#include "platform/Engine_Settings.h"
#include "platform/Frame_Rate_Manager.h"
#include "platform/Legacy_Store_Import.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr int Settle_Frames = 120;  // the household placed, the start-up routines done
constexpr int Dressing_Frames = 8;  // the dressing's six frames and a margin

std::unique_ptr<Engine> Camp_Wearing_Everything() {
  Log::Set_Min_Level(Log_Level::Error);
  auto engine = std::make_unique<Engine>();
  engine->Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
  engine->Provide<Engine_Settings>(std::make_shared<Recording_Engine_Settings>());
  engine->Provide<Frame_Rate_Manager>(std::make_shared<Recording_Frame_Rate_Manager>());
  engine->Provide<Legacy_Store_Import>(std::make_shared<Absent_Legacy_Store_Import>());
  Register_Game(*engine);
  engine->Load_First_Scene(First_Scene);
  while (engine->Active_Scene() != "01_Main_Menu" || engine->Is_Loading()) engine->Step_Frame(Frame);
  Manager_DB* hub = Manager_DB::Find_Hub(*engine);
  hub->Manager_Character->Character_Name = "Tom";
  hub->Manager_Character->Skin = 3;
  Manager_Inventory& worn = *hub->Manager_Inventory.Get();
  worn.Equipped_Headwear = 3;
  worn.Equipped_Glasses = 2;
  worn.Equipped_Collar = 4;
  worn.Equipped_Trail = 1;
  worn.Equipped_Costume = 6;
  worn.Equipped_Footwear = 2;
  worn.Equipped_Backpack = 5;
  hub->Manager_Scene->Load_Level_Offline(std::string(Scene_Camp));
  while (engine->Active_Scene() != Scene_Camp || engine->Is_Loading()) engine->Step_Frame(Frame);
  engine->Step_Frames(Settle_Frames);
  return engine;
}

// Arg 1: the slowest frame of a dressing; 0: one camp frame with none.
void BM_Preview_Dressing_Slowest_Frame(benchmark::State& state) {
  std::unique_ptr<Engine> engine = Camp_Wearing_Everything();
  Camp_Offline_Shop* shop = engine->Find_Component<Camp_Offline_Shop>();
  const bool dressing = state.range(0) == 1;
  for (auto _ : state) {
    if (dressing && shop) shop->Shop_Update_Appearance();
    double slowest = 0;
    for (int i = 0; i < (dressing ? Dressing_Frames : 1); ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine->Step_Frame(Frame);
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(slowest);
  }
  state.SetLabel(dressing ? "slowest frame of a dressing, seven categories worn" : "a camp frame, nothing dressed");
}
BENCHMARK(BM_Preview_Dressing_Slowest_Frame)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace wh
