// Every scene of the game by name: the intro, the main menu, the tutorial,
// the camp, the seven adventure maps and, per map, its three online modes.
// Scenes are loaded by these names and nothing else.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

inline constexpr std::string_view Scene_Intro = "00_Intro";
inline constexpr std::string_view Scene_Main_Menu = "01_Main_Menu";
inline constexpr std::string_view Scene_Tutorial = "02_Tutorial";
inline constexpr std::string_view Scene_Camp = "03_Camp_Offline";

// The adventure maps, in the order of the map index (Suburb 0 .. Flooded town 6).
inline constexpr std::array<std::string_view, 7> Map_Names{
    "Suburb", "Farm", "Abandoned_City", "Snowland", "Beach", "Forest", "Flooded_Town"};

inline constexpr std::array<std::string_view, 7> Offline_Map_Scenes{
    "04_Suburb_1_Offline", "04_Farm_1_Offline",  "04_Abandoned_City_1_Offline", "04_Snowland_1_Offline",
    "04_Beach_1_Offline",  "04_Forest_1_Offline", "04_Flooded_Town_1_Offline"};

enum class Online_Mode { Peaceful, Battle, Battleground };
inline constexpr std::array<Online_Mode, 3> Online_Modes{Online_Mode::Peaceful, Online_Mode::Battle,
                                                         Online_Mode::Battleground};

// "05_Beach_Online_Battle" for map 4 and the battle server.
std::string Online_Scene(int map_index, Online_Mode mode);

// Every scene name above: 4 + 7 + 21.
std::vector<std::string> All_Scene_Names();

}  // namespace wh
