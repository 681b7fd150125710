// What each quest asks and pays: the hunting rows per animal, the collecting
// rows per item kind, the level bands that open them, and the daily kinds.
// Balancing changes these rows, never the code that reads them.
#pragma once

#include <array>

namespace wh::quest_tables {

struct Quest_Row {
  int Min_Target, Max_Target;  // inclusive
  int Coins, Gems, Exp;        // per animal beaten or item collected
};

// By animal id, four per map in the order of the map names.
inline constexpr std::array<Quest_Row, 28> Hunting{{
    {3, 10, 7, 1, 16},    {4, 8, 10, 2, 25},    {3, 6, 15, 3, 36},    {2, 4, 24, 5, 60},     // Suburb
    {3, 10, 12, 2, 29},   {4, 8, 18, 3, 44},    {3, 6, 26, 5, 64},    {2, 4, 39, 8, 98},     // Farm
    {3, 10, 18, 4, 45},   {4, 8, 27, 5, 68},    {3, 6, 37, 7, 94},    {2, 4, 58, 12, 144},   // Abandoned city
    {3, 10, 26, 5, 65},   {4, 8, 40, 8, 98},    {2, 6, 54, 11, 134},  {1, 4, 83, 17, 207},   // Snow lands
    {3, 10, 35, 7, 88},   {4, 8, 53, 11, 133},  {2, 6, 73, 15, 183},  {1, 4, 116, 23, 291},  // Beach
    {3, 10, 46, 9, 114},  {4, 8, 69, 14, 173},  {2, 6, 96, 19, 240},  {1, 4, 149, 30, 373},  // Forest
    {1, 4, 50, 10, 124},  {1, 4, 74, 15, 185},  {1, 4, 123, 25, 307}, {1, 4, 186, 37, 466},  // Flooded town
}};

// By item kind, one per map in the same order.
inline constexpr std::array<Quest_Row, 7> Collecting{{
    {1, 10, 12, 2, 29},  // herbs
    {1, 7, 21, 4, 51},   // eggs
    {1, 7, 30, 6, 76},   // chips
    {1, 9, 44, 9, 110},  // fish
    {1, 8, 60, 12, 150}, // seashells
    {1, 10, 78, 16, 195},// flowers
    {1, 7, 92, 18, 230}, // water lilies
}};

// Herbs for a beginner: a short first errand.
inline constexpr int Beginner_Level = 2;
inline constexpr Quest_Row Beginner_Herbs{1, 3, 12, 2, 29};

// Which rows a level opens: up to Max_Level, the first Animals hunting rows
// and the first Items collecting rows. Above the last band everything is open.
struct Level_Band {
  int Max_Level;
  int Animals, Items;
};
inline constexpr std::array<Level_Band, 7> Bands{{
    {4, 4, 1}, {8, 8, 2}, {12, 12, 3}, {16, 16, 4}, {20, 20, 5}, {24, 24, 6}, {1 << 30, 28, 7},
}};

// The daily kinds: battleground win, battle-server boss, peaceful fruits,
// jumps, attacks, critical hits.
inline constexpr int Daily_Kinds = 6;
inline constexpr std::array<int, Daily_Kinds> Daily_Targets{1, 1, 30, 300, 500, 100};
inline constexpr std::array<int, Daily_Kinds> Daily_Coins{1000, 1000, 1000, 1000, 1000, 1000};
inline constexpr std::array<int, Daily_Kinds> Daily_Gems{200, 200, 200, 200, 200, 200};
inline constexpr std::array<int, Daily_Kinds> Daily_Exp{2000, 2000, 2000, 2000, 2000, 2000};
inline constexpr int Daily_Jumps = 3, Daily_Attacks = 4, Daily_Critical_Hits = 5;
// Below this level only the offline kinds (jumps onwards) are drawn.
inline constexpr int Online_Daily_Level = 5;
inline constexpr int First_Offline_Daily = 3;
inline constexpr int Critical_Strike_Skill = 3;  // index in the trainer's skills

}  // namespace wh::quest_tables
