// The game as a benchmark plays it: an engine with in-memory services, only
// errors logged and every scene of the game registered; Start() walks it
// through the intro to the main menu, and Load() changes scenes the way the
// level choice does. A benchmark adds its own scenes or a navigation cache
// between making the game and starting it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/Manager_DB.h"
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

// The game's services and every scene of it on an engine, with only errors
// logged, as every benchmark plays it.
inline void Make_Bench_Game(Engine& engine, std::shared_ptr<Key_Value_Store> store) {
  Log::Set_Min_Level(Log_Level::Error);
  engine.Provide<Key_Value_Store>(std::move(store));
  engine.Provide<Engine_Settings>(std::make_shared<Recording_Engine_Settings>());
  engine.Provide<Frame_Rate_Manager>(std::make_shared<Recording_Frame_Rate_Manager>());
  engine.Provide<Legacy_Store_Import>(std::make_shared<Absent_Legacy_Store_Import>());
  Register_Game(engine);
}

struct Bench_Game {
  static constexpr float Frame = 1.0f / 30;

  std::shared_ptr<Memory_Key_Value_Store> Store = std::make_shared<Memory_Key_Value_Store>();
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Manager_DB* Hub = nullptr;  // found once the main menu shows

  Bench_Game() { Make_Bench_Game(*engine, Store); }

  void Start() {
    engine->Load_First_Scene(First_Scene);
    Step_Until_Shown(Scene_Main_Menu);
    Hub = Manager_DB::Find_Hub(*engine);
  }

  // The frames stepped until the scene shows.
  int Load(std::string_view scene) {
    Hub->Manager_Scene->Load_Level_Offline(std::string(scene));
    return Step_Until_Shown(scene);
  }

  int Step_Until_Shown(std::string_view scene) {
    int frames = 0;
    for (; engine->Active_Scene() != scene || engine->Is_Loading(); ++frames) engine->Step_Frame(Frame);
    return frames;
  }
};

// A navigation cache under the temporary folder that outlives the run, so
// every load after the first reads the map's mesh instead of building it.
inline std::string Bench_Nav_Cache(std::string_view name) {
  const std::string dir = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace wh
