/*
 * Builds the set of managers the game runs with, on demand. They are components of a single kept
 * object, and the hub among them holds pointers to most of the others, through which the driver
 * and the state trace reach them. The object pool lives on a second kept object with a check of
 * its own. A later call finds the hub and returns it without building anything.
 */
#include "core/Managers.h"

#include <string>

#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Migration.h"
#include "core/Manager_Pool.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Manager_Version.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "environment/Environment_Managers.h"
#include "game/Saved_Parts.h"
#include "localisation/Manager_Localization.h"
#include "online/Manager_Multiplayer.h"
#include "platform/Object_Pool.h"
#include "player/Camp_Cat_Services.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"
#include "services/Manager_Game_Services.h"
#include "services/Manager_IAP.h"
#include "services/Manager_Rate_Game.h"

namespace wh {
namespace {

constexpr const char* Manager_Object_Name = "Managers";
constexpr const char* Pool_Object_Name = "Object_Pool";

// The check looks for Manager_Pool and not for the hub, so a pool keeper that is already there
// stays in use and no second one is made.
void Make_Pool_Keeper(Engine& engine) {
  if (engine.Find_Component<Manager_Pool>()) return;
  Scene_Object& keeper = engine.Create_Object(Pool_Object_Name);
  keeper.Dont_Destroy_On_Load();
  Object_Pool& pool = keeper.Add_Component<Object_Pool>();
  keeper.Add_Component<Manager_Pool>().Pool = &pool;
}

}  // namespace

Manager_DB& Ensure_Managers(Engine& engine) {
  if (Manager_DB* existing = Manager_DB::Find_Hub(engine)) return *existing;

  Scene_Object& managers = engine.Create_Object(Manager_Object_Name);
  managers.Set_Tag(std::string(Hub_Tag));
  // Kept from the first frame on, before any manager has started.
  managers.Dont_Destroy_On_Load();

  // Stored keys of the older format come over before anything reads them.
  managers.Add_Component<Manager_Migration>();
  // The text tables are filled as the component wakes, before any screen starts.
  managers.Add_Component<Manager_Localization>();
  // The hub is added ahead of the managers below because their addresses go into its fields as
  // they are made. A field is filled only once its own line has run, so code that runs during
  // these additions cannot count on the managers further down.
  Manager_DB& hub = managers.Add_Component<Manager_DB>();

  hub.Manager_Account_Status = &managers.Add_Component<Manager_Account_Status>();
  hub.Manager_Achievements = &managers.Add_Component<Manager_Achievements>();
  hub.Manager_Ads = &managers.Add_Component<Manager_Ads>();
  hub.Manager_Campfire = &managers.Add_Component<Manager_Campfire>();
  hub.Manager_Cats_Family = &managers.Add_Component<Manager_Cats_Family>();
  hub.Manager_Cats_House = &managers.Add_Component<Manager_Cats_House>();
  hub.Manager_Character = &managers.Add_Component<Manager_Character>();
  hub.Manager_Farm = &managers.Add_Component<Manager_Farm>();
  hub.Manager_Friends = &managers.Add_Component<Manager_Friends>();
  hub.Manager_Game_Services = &managers.Add_Component<Manager_Game_Services>();
  hub.Manager_IAP = &managers.Add_Component<Manager_IAP>();
  hub.Manager_Inventory = &managers.Add_Component<Manager_Inventory>();
  hub.Manager_Quests = &managers.Add_Component<Manager_Quests>();
  hub.Manager_Rate_Game = &managers.Add_Component<Manager_Rate_Game>();
  Manager_Scene& scenes = managers.Add_Component<Manager_Scene>();
  scenes.Hub = &hub;
  // The concrete class is chosen here: the scene manager receives only a function that returns
  // Online_Play, and no Manager_Multiplayer is made until that function is called. The component
  // goes on whichever object is passed as holder.
  scenes.Make_Online_Play = [](Scene_Object& holder) -> Online_Play& {
    return holder.Add_Component<Manager_Multiplayer>();
  };
  hub.Manager_Scene = &scenes;
  hub.Manager_Settings = &managers.Add_Component<Manager_Settings>();
  hub.Manager_Trainer = &managers.Add_Component<Manager_Trainer>();
  hub.Manager_Version = &managers.Add_Component<Manager_Version>();
  // What the camp's stations ask of the cat.
  managers.Add_Component<Camp_Cat_Services>();
  // Filled once for each hub made here, since a call that finds an existing hub returns before
  // this point and adds no part twice.
  save::Register_Saved_Parts(hub.Saved_Parts);
  Add_Environment_Managers(managers, hub);

  Make_Pool_Keeper(engine);
  return hub;
}

}  // namespace wh
