/*
 * Registration loads each map's layout once and gives the engine one builder per mode, and a
 * builder runs when its scene is made. Building goes from the map to the interface, the mode's own
 * objects and the spawner, because the later steps find by name what the map step created. Map
 * entries are matched to their purpose by kind and name prefix, so names in the layouts are part
 * of the contract with this code. A layout that does not load leaves a null map, and the steps
 * that need it are passed over.
 */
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
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Chat.h"
#include "online/Online_Interface_Screen.h"
#include "online/Online_Peaceful_Server_Fruit.h"
#include "online/Online_Safe_Zone_Trigger.h"
#include "ai/Zev_Body.h"
#include "engine/physics/Collider.h"
#include "online/Player_Controller_MP.h"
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
// A map added to Map_Names without a layout here stops the build, so an index valid for one is
// valid for the other.
static_assert(std::size(Map_Files) == Map_Names.size());
constexpr std::string_view Player_Spawn_Prefix = "Player_Spawn_";
constexpr std::string_view Team_Spawn_Prefix[2] = {"Team_0_Spawn_", "Team_1_Spawn_"};
constexpr const char* Spawner_Name = "Online_Spawner";
// The battle server's way back after a knock-out.
constexpr const char* Respawn_Point_Name = "Respawn_Point";

// The interface's root is named after its mode: its layout files are found by that name.
const char* Interface_Root_Name(Online_Mode mode) {
  switch (mode) {
    case Online_Mode::Peaceful: return "Online_Peaceful_Server_GUI";
    case Online_Mode::Battle: return "Online_Battle_Server_GUI";
    case Online_Mode::Battleground: break;
  }
  return "Online_Battleground_GUI";
}

// The component must be on the root before Build_Online_Interface_Screen is called for it, as
// Build_Online_Scene does.
void Add_Interface(Scene_Object& gui, Online_Mode mode) {
  switch (mode) {
    case Online_Mode::Peaceful: gui.Add_Component<Online_Peaceful_Server_GUI>(); break;
    case Online_Mode::Battle: gui.Add_Component<Online_Battle_Server_GUI>(); break;
    case Online_Mode::Battleground: gui.Add_Component<Online_Battleground_GUI>(); break;
  }
}

// The places of the modes' own objects in each map.
constexpr const char* Boss_Place = "Boss_Spawn";
// This name also begins with Fruit_Prefix, so the fruit loop has to leave it out by name.
constexpr const char* Market_Name = "Fruit_Market";
constexpr std::string_view Fruit_Prefix = "Fruit_";
constexpr std::string_view Battle_Zone_Prefix = "Safe_Zone_Battle_";
constexpr std::string_view Battleground_Zone_Prefix = "Safe_Zone_Battleground_";
// The boss: a yeti's figure at this scale, and the box it is hit in. [Units: m]
constexpr float Boss_Scale = 2.2f;
constexpr Vec3 Boss_Box{1.6f, 2.4f, 1.6f};

// The battleground's base guards, in the order of their places.
constexpr const char* Base_Guard_Prefix = "Base_Guard_";
constexpr int Base_Guards = 4;

// Collects the spawn entries whose names start with the prefix, in the order the map gives them. A
// null map gives an empty list, which callers must allow for.
std::vector<Online_Spawn_Point> Points_Named(const Map_Data* map, std::string_view prefix) {
  std::vector<Online_Spawn_Point> out;
  if (!map) return out;
  for (const Map_Entry* e : map->Of_Kind(Map_Entry_Kind::Spawn))
    if (e->Name.rfind(prefix, 0) == 0) out.push_back({e->Position, e->Rotation()});
  return out;
}

void Add_Chat(Engine& engine, Online_Mode mode) {
  Scene_Object& chat = engine.Create_Object("Online_Chat");
  switch (mode) {
    case Online_Mode::Peaceful: chat.Add_Component<Online_Peaceful_Server_Chat>(); break;
    case Online_Mode::Battle: chat.Add_Component<Online_Battle_Server_Chat>(); break;
    case Online_Mode::Battleground: chat.Add_Component<Online_Battleground_Chat>(); break;
  }
}

// The trigger volumes are already in the scene from Map_Builder; this only adds the behaviour to
// them. An entry with no scene object of its name is passed over.
void Add_Safe_Zones(Engine& engine, const Map_Data& map, Online_Mode mode) {
  const std::string_view prefix = mode == Online_Mode::Battle ? Battle_Zone_Prefix : Battleground_Zone_Prefix;
  for (const Map_Entry& e : map.Entries) {
    if (e.Kind != Map_Entry_Kind::Trigger || e.Name.rfind(prefix, 0) != 0) continue;
    Scene_Object* zone = engine.Find(e.Name);
    if (!zone) continue;
    // The two branches add different types, so one is cast to the common base to give the
    // conditional a single type.
    Online_Safe_Zone_Trigger& trigger = mode == Online_Mode::Battle
                                            ? static_cast<Online_Safe_Zone_Trigger&>(
                                                  zone->Add_Component<Online_Battle_Server_Safe_Zone_Trigger>())
                                            : zone->Add_Component<Online_Battleground_Safe_Zone_Trigger>();
    // Holds measures with this radius, so it has to match the trigger volume's shape. An entry
    // without a shape gets 0, and then only the slack gives it any reach.
    trigger.Radius = e.Shape ? e.Shape->Radius : 0;
  }
}

// A map without the boss's place simply has no boss.
void Add_Boss(Engine& engine, const Map_Data& map) {
  const Map_Entry* place = map.Find(Boss_Place);
  if (!place) return;
  Scene_Object& boss = engine.Create_Object("Boss");
  boss.Set_Tag(std::string(Online_Battle_Server_Boss::Boss_Tag));
  boss.Set_Layer(Player_Controller_MP::Players_Layer);
  boss.Set_Position(place->Position);
  boss.Set_Rotation(place->Rotation());
  // The box is centred half its height up, at 1.2 m, so its bottom lies at the object's origin on
  // the ground point.
  boss.Add_Component<Box_Collider>(Boss_Box, Vec3{0, Boss_Box.y / 2, 0}).Set_Is_Kinematic(true);
  Add_Zev_Body(boss, Zev_Kind::Yeti);
  auto& component = boss.Add_Component<Online_Battle_Server_Boss>();
  // The figure's "Body" child is looked for after Add_Zev_Body has had its turn. Only that child
  // is scaled, so the hit box keeps the size given in metres.
  for (Scene_Object* child : boss.Children())
    if (child->Name() == "Body") {
      child->Set_Local_Scale({Boss_Scale, Boss_Scale, Boss_Scale});
      component.Body = Object_Ref(child);
    }
}

// Without a market object no fruit gets its behaviour, since there would be nothing to count it.
void Add_Fruits(Engine& engine, const Map_Data& map) {
  Scene_Object* market_object = engine.Find(Market_Name);
  if (!market_object) return;
  auto& market = market_object->Add_Component<Online_Peaceful_Server_Fruit_Market>();
  for (const Map_Entry& e : map.Entries) {
    if (e.Kind != Map_Entry_Kind::Trigger || e.Name == Market_Name || e.Name.rfind(Fruit_Prefix, 0) != 0) continue;
    Scene_Object* fruit_object = engine.Find(e.Name);
    if (!fruit_object) continue;
    auto& fruit = fruit_object->Add_Component<Online_Peaceful_Server_Fruit>();
    fruit.Market = &market;
    // "Fruit_<kind>_<n>": the kind chooses the "+1"'s look.
    const std::size_t kind_at = Fruit_Prefix.size();
    // A single character is read: "Fruit_2_14" has '2' at position 6, which gives kind 2. A
    // character that is no digit gives a kind outside 0 to 2, and such a fruit shows no "+1" when
    // picked.
    fruit.Fruit_Kind = kind_at < e.Name.size() ? e.Name[kind_at] - '0' : 0;
  }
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
  Scene_Object& gui = engine.Create_Object(Interface_Root_Name(mode));
  gui.Set_Tag(std::string(GUI_Tag));
  Add_Interface(gui, mode);
  Build_Online_Interface_Screen(engine, gui, mode);

  Add_Chat(engine, mode);
  if (map) {
    // Each mode takes only its own objects from the shared layout: fruits for the peaceful one,
    // the boss for battle, and safe zones for both fighting modes.
    if (mode == Online_Mode::Peaceful) Add_Fruits(engine, *map);
    if (mode == Online_Mode::Battle) Add_Boss(engine, *map);
    if (mode != Online_Mode::Peaceful) Add_Safe_Zones(engine, *map, mode);
  }

  Scene_Object& spawner_object = engine.Create_Object(Spawner_Name);
  // The cat spawner and the mode's spawner share this object, because Online_Mode_Spawner finds
  // the cat spawner among its own object's components.
  auto& spawner = spawner_object.Add_Component<Online_Cat_Spawner>();
  spawner.Spawn_Points = Points_Named(map, Player_Spawn_Prefix);
  // Team points are gathered for the battleground alone; the common points above are filled in
  // every mode.
  if (mode == Online_Mode::Battleground)
    for (std::size_t team = 0; team < 2; ++team)
      spawner.Team_Spawn_Points[team] = Points_Named(map, Team_Spawn_Prefix[team]);
  if (mode == Online_Mode::Battle) spawner.Respawn_Point = Object_Ref(engine.Find(Respawn_Point_Name));
  // The first point also places the spawner itself. With no points, as when the map did not load,
  // the object stays where it was created.
  if (!spawner.Spawn_Points.empty()) {
    spawner_object.Set_Position(spawner.Spawn_Points.front().Position);
    spawner_object.Set_Rotation(spawner.Spawn_Points.front().Rotation);
  }
  switch (mode) {
    case Online_Mode::Peaceful: spawner_object.Add_Component<Online_Peaceful_Server_Spawner>(); break;
    case Online_Mode::Battle: spawner_object.Add_Component<Online_Battle_Server_Spawner>(); break;
    case Online_Mode::Battleground: {
      // The battleground chooses a team first, so the cat must not come in by itself when the
      // scene starts.
      spawner.Spawn_On_Start = false;
      auto& teams = spawner_object.Add_Component<Online_Battleground_Spawner>();
      // The number in the name, 0 to 3, is also the slot. A guard absent from the map leaves its
      // own slot unset and does not shift the others.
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

// An index outside the table gives an empty path rather than reading past its end.
std::string Online_Map_Path(int map_index) {
  if (map_index < 0 || map_index >= static_cast<int>(std::size(Map_Files))) return {};
  return Find_Assets_Folder() + "/" + Map_Files[map_index];
}

// The files are read here, at registration, not when a scene is entered. A failed load is logged
// and the map's scenes are registered all the same, so moving to one of them still finds a scene.
void Register_Online_Scenes(Engine& engine) {
  for (int index = 0; index < static_cast<int>(Map_Names.size()); ++index) {
    Result<Map_Data> loaded = Map_Data::Load_File(Online_Map_Path(index));
    if (!loaded)
      Log::Error("The online map of " + std::string(Map_Names[static_cast<std::size_t>(index)]) + " does not load (" +
                 loaded.Error() + "); its online scenes are empty fields with one spawn point");
    // The map is shared and constant: the builders of all the modes hold the same copy, which
    // keeps it alive after this loop has ended and lets a scene be built more than once from it.
    std::shared_ptr<const Map_Data> map = loaded ? std::make_shared<const Map_Data>(std::move(*loaded)) : nullptr;
    for (Online_Mode mode : Online_Modes)
      engine.Register_Scene(Online_Scene(index, mode),
                            [map, mode](Engine& e) { Build_Online_Scene(e, map.get(), mode); });
  }
}

}  // namespace wh
