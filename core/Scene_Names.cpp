/*
 * Builds online scene names from a map index and a mode, and uses the same rule to list them after
 * the fixed scenes.
 */
#include "core/Scene_Names.h"

namespace wh {

std::string Online_Scene(int map_index, Online_Mode mode) {
  // An index outside the map list gives an empty text, which a caller must be ready for.
  if (map_index < 0 || map_index >= static_cast<int>(Map_Names.size())) return {};
  std::string_view suffix = mode == Online_Mode::Peaceful ? "Peaceful"
                            : mode == Online_Mode::Battle ? "Battle"
                                                          : "Battleground";
  return "05_" + std::string(Map_Names[static_cast<std::size_t>(map_index)]) + "_Online_" + std::string(suffix);
}

std::vector<std::string> All_Scene_Names() {
  std::vector<std::string> names{std::string(Scene_Intro), std::string(Scene_Main_Menu),
                                 std::string(Scene_Tutorial), std::string(Scene_Camp)};
  for (std::string_view s : Offline_Map_Scenes) names.emplace_back(s);
  // Grouped by mode: every map of one mode comes before the next mode.
  for (Online_Mode mode : Online_Modes)
    for (int map = 0; map < static_cast<int>(Map_Names.size()); ++map) names.push_back(Online_Scene(map, mode));
  return names;
}

}  // namespace wh
