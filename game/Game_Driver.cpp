/*
 * Fits the headless driver to this game: it tells the runner how to load a scene, then lets the
 * subsystems add their own commands to the same runner.
 */
#include "game/Game.h"

#include "adventure/Adventure_Driver.h"
#include "camp/Camp_Driver.h"
#include "camp/family/Family_Driver.h"
#include "camp/services/Camp_Services_Driver.h"
#include "camp/shops/Shops_Driver.h"
#include "camp/shops/Wardrobe_Driver.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/save/Save_Driver.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "environment/Environment_Driver.h"
#include "online/Online_Driver.h"
#include "player/Player_Driver.h"
#include "services/Services_Driver.h"

namespace wh {

void Register_Driver(Script_Runner& runner) {
  // `load NAME` changes scenes as the game itself does, through the scene
  // manager; before the managers exist, through the engine.
  Engine& engine = runner.Get_Engine();
  // The hub is looked up at each load, not once here, so managers made after this registration are
  // still found. A missing hub or an unset scene manager falls back to the engine. The hook holds
  // the engine by reference, so the engine must outlive it.
  runner.Hooks().Load_Scene = [&engine](const std::string& scene) {
    Manager_DB* hub = Manager_DB::Find_Hub(engine);
    Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
    return scenes ? scenes->Load_Level_Offline(scene) : engine.Load_Scene(scene);
  };
  Register_Player_Driver(runner);
  Register_Save_Driver(runner);
  Register_Online_Driver(runner);
  Register_Services_Driver(runner);
  Register_Environment_Driver(runner);
  Register_Adventure_Driver(runner);
  Register_Family_Driver(runner);
  Register_Camp_Services_Driver(runner);
  Register_Wardrobe_Driver(runner);
  Register_Shops_Driver(runner);
  Register_Camp_Driver(runner);
}

}  // namespace wh
