/*
 * A scene name is turned into a respawn place by building each table row's scene name for the
 * wanted mode and comparing. The same comparison over the map names tells which mode a scene
 * belongs to. No scene name is written out here, so Online_Scene remains the one source of them.
 */
#include "online/Online_Respawn_Points.h"

#include <array>
#include <string>

#include "core/Scene_Names.h"

namespace wh {
namespace {

// One map's places for both fighting modes; the heading after each position is in degrees about
// the vertical axis.
struct Map_Respawns {
  std::string_view Map;
  Respawn_Place Battle;
  Respawn_Place Red;   // team 0, facing north
  Respawn_Place Blue;  // team 1, facing south
};

// One row per map, in the order of the map index: the battle point and the
// two battleground bases. Each place stands on its map's ground.
constexpr std::array<Map_Respawns, 7> Respawns{{
    {"Suburb", {{-24, 0.5f, 16}, 90}, {{0, 0, -28}, 0}, {{0, 0, 28}, 180}},
    {"Farm", {{179, 7.5f, 263.5f}, 90}, {{0, 0, -28}, 0}, {{0, 0, 28}, 180}},
    {"Abandoned_City", {{-80, 2.35f, -12}, 90}, {{0, 5, -33}, 0}, {{0, 5, 31}, 180}},
    {"Snowland", {{-10, -3.5f, 52.5f}, 180}, {{1.5f, 3.25f, -28}, 0}, {{0, 0.5f, 28}, 180}},
    {"Beach", {{-40, 1.8f, -29}, 0}, {{-9.5f, 0.5f, -26}, 0}, {{-9.5f, 0.5f, 26}, 180}},
    {"Forest", {{-225, 3.2f, -200}, 0}, {{0, 0, -28}, 0}, {{0, 0, 28}, 180}},
    {"Flooded_Town", {{-14.5f, 5, -48.75f}, 0}, {{-4, 5, -28}, 0}, {{0, 5, 31}, 180}},
}};

// The map's index is found by its name, so the lookup does not rest on the order of the table. A
// name that is not in Map_Names gives an empty string.
std::string Scene_Of(std::string_view map, Online_Mode mode) {
  for (int i = 0; i < static_cast<int>(Map_Names.size()); ++i)
    if (Map_Names[static_cast<std::size_t>(i)] == map) return Online_Scene(i, mode);
  return {};
}

// The mode matters: a map's battleground scene finds no row when asked for as a battle scene.
const Map_Respawns* Row_Of(std::string_view scene, Online_Mode mode) {
  for (const Map_Respawns& row : Respawns)
    if (Scene_Of(row.Map, mode) == scene) return &row;
  return nullptr;
}

bool Is_Mode_Scene(std::string_view scene, Online_Mode mode) {
  for (int i = 0; i < static_cast<int>(Map_Names.size()); ++i)
    if (Online_Scene(i, mode) == scene) return true;
  return false;
}

}  // namespace

bool Is_Peaceful_Server_Scene(std::string_view scene) { return Is_Mode_Scene(scene, Online_Mode::Peaceful); }
bool Is_Battle_Server_Scene(std::string_view scene) { return Is_Mode_Scene(scene, Online_Mode::Battle); }
bool Is_Battleground_Server_Scene(std::string_view scene) { return Is_Mode_Scene(scene, Online_Mode::Battleground); }
bool Is_Online_Mode_Scene(std::string_view scene) {
  return Is_Peaceful_Server_Scene(scene) || Is_Battle_Server_Scene(scene) || Is_Battleground_Server_Scene(scene);
}

std::optional<Respawn_Place> Battle_Server_Respawn(std::string_view scene) {
  const Map_Respawns* row = Row_Of(scene, Online_Mode::Battle);
  if (!row) return std::nullopt;
  return row->Battle;
}

std::optional<Respawn_Place> Battleground_Respawn(std::string_view scene, int team) {
  const Map_Respawns* row = Row_Of(scene, Online_Mode::Battleground);
  // A team other than 0 or 1 gets no base here. For the battleground of Abandoned_City, team 1
  // gets (0, 5, 31) at 180 degrees.
  if (!row || (team != 0 && team != 1)) return std::nullopt;
  return team == 0 ? row->Red : row->Blue;
}

}  // namespace wh
