#include "online/Online_Scenes.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Assets_Folder.h"
#include "core/Managers.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "environment/Scene_Environment.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battle_Server_Spawner.h"
#include "online/Online_Battleground_Base_Helper.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Battleground_Spawner.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Peaceful_Server_GUI.h"
#include "online/Online_Peaceful_Server_Spawner.h"
#include "player/Free_Look_Camera_Controller.h"

namespace wh {
namespace {

// Each map's online layout, in the order of the map index; it holds all three
// modes' places.
constexpr const char* Map_Files[] = {"maps/suburb_online.map",   "maps/farm_online.map",
                                     "maps/abandoned_city_online.map", "maps/snowland_online.map",
                                     "maps/beach_online.map",    "maps/forest_online.map",
                                     "maps/flooded_town_online.map"};
static_assert(std::size(Map_Files) == Map_Names.size());
constexpr std::string_view Player_Spawn_Prefix = "Player_Spawn_";
constexpr std::string_view Team_Spawn_Prefix[2] = {"Team_0_Spawn_", "Team_1_Spawn_"};
constexpr const char* Spawner_Name = "Online_Spawner";
// The battle server's way back after a knock-out.
constexpr const char* Respawn_Point_Name = "Respawn_Point";

void Add_Interface(Scene_Object& gui, Online_Mode mode) {
  switch (mode) {
    case Online_Mode::Peaceful: gui.Add_Component<Online_Peaceful_Server_GUI>(); break;
    case Online_Mode::Battle: gui.Add_Component<Online_Battle_Server_GUI>(); break;
    case Online_Mode::Battleground: gui.Add_Component<Online_Battleground_GUI>(); break;
  }
}

// The battleground's base guards, in the order of their places.
constexpr const char* Base_Guard_Prefix = "Base_Guard_";
constexpr int Base_Guards = 4;

std::vector<Online_Spawn_Point> Points_Named(const Map_Data* map, std::string_view prefix) {
  std::vector<Online_Spawn_Point> out;
  if (!map) return out;
  for (const Map_Entry* e : map->Of_Kind(Map_Entry_Kind::Spawn))
    if (e->Name.rfind(prefix, 0) == 0) out.push_back({e->Position, e->Rotation()});
  return out;
}

// One online scene: the map (when it loaded), then the managers a run may
// start without, the camera, the mode's interface and the spawner.
void Build_Online_Scene(Engine& engine, const Map_Data* map, Online_Mode mode) {
  if (map) {
    Map_Builder::Build(engine, *map);
    Set_Up_Scene_Environment(engine, *map);
  }
  Ensure_Managers(engine);
  Add_Cat_Camera_Rig(engine);
  Scene_Object& gui = engine.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  Add_Interface(gui, mode);

  Scene_Object& spawner_object = engine.Create_Object(Spawner_Name);
  auto& spawner = spawner_object.Add_Component<Online_Cat_Spawner>();
  spawner.Spawn_Points = Points_Named(map, Player_Spawn_Prefix);
  if (mode == Online_Mode::Battleground)
    for (std::size_t team = 0; team < 2; ++team)
      spawner.Team_Spawn_Points[team] = Points_Named(map, Team_Spawn_Prefix[team]);
  if (mode == Online_Mode::Battle) spawner.Respawn_Point = Object_Ref(engine.Find(Respawn_Point_Name));
  if (!spawner.Spawn_Points.empty()) {
    spawner_object.Set_Position(spawner.Spawn_Points.front().Position);
    spawner_object.Set_Rotation(spawner.Spawn_Points.front().Rotation);
  }
  switch (mode) {
    case Online_Mode::Peaceful: spawner_object.Add_Component<Online_Peaceful_Server_Spawner>(); break;
    case Online_Mode::Battle: spawner_object.Add_Component<Online_Battle_Server_Spawner>(); break;
    case Online_Mode::Battleground: {
      spawner.Spawn_On_Start = false;
      auto& teams = spawner_object.Add_Component<Online_Battleground_Spawner>();
      for (int place = 0; place < Base_Guards; ++place)
        if (Scene_Object* guard = engine.Find(Base_Guard_Prefix + std::to_string(place))) {
          guard->Add_Component<Online_Battleground_Base_Helper>();
          teams.Team_Base_Colliders[static_cast<std::size_t>(place)] = Object_Ref(guard);
        }
      break;
    }
  }
}

}  // namespace

std::string Online_Map_Path(int map_index) {
  if (map_index < 0 || map_index >= static_cast<int>(std::size(Map_Files))) return {};
  return Find_Assets_Folder() + "/" + Map_Files[map_index];
}

void Register_Online_Scenes(Engine& engine) {
  for (int index = 0; index < static_cast<int>(Map_Names.size()); ++index) {
    std::string error;
    std::optional<Map_Data> loaded = Map_Data::Load_File(Online_Map_Path(index), &error);
    if (!loaded)
      Log::Error("The online map of " + std::string(Map_Names[static_cast<std::size_t>(index)]) + " does not load (" +
                 error + "); its online scenes are empty fields with one spawn point");
    std::shared_ptr<const Map_Data> map = loaded ? std::make_shared<const Map_Data>(std::move(*loaded)) : nullptr;
    for (Online_Mode mode : Online_Modes)
      engine.Register_Scene(Online_Scene(index, mode),
                            [map, mode](Engine& e) { Build_Online_Scene(e, map.get(), mode); });
  }
}

}  // namespace wh
