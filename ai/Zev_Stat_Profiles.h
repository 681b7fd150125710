// What every wild animal kind is, tier by tier: its level, health, bite,
// rewards, drops, gaits and temper. The area tier the player chose in the
// camp (1 to 3) picks the record; the rooster alone has a weak fourth record
// for any other tier, and the tutorial's rooster uses it always. The values
// are constants of the game, kept here as tables rather than in code.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wh {

// The animal id of each kind: its row of the animal-name table, and the id
// under which quests and achievements count its kills.
enum class Zev_Kind : int {
  Rat = 0, Viper = 1, Green_Lizard = 2, Shepherd = 3, Frog = 4, Rooster = 5, Sheep = 6,
  Goat = 7, Squirrel = 8, Bat = 9, Hedgehog = 10, Raccoon = 11, Seal_Cub = 12,
  Arctic_Fox = 13, Walrus = 14, Yeti = 15, Crab = 16, Duck = 17, Box_Turtle = 18,
  Snapping_Turtle = 19, Hare = 20, Fox = 21, Boar = 22, Deer = 23, Perch = 24,
  Crane_Bird = 25, Monkey = 26, Tiger = 27,
};
inline constexpr int Zev_Kind_Count = 28;

// Three non-decreasing percent thresholds of a drop roll N in 1..100:
// 3 items when N <= [0], else 2 when N <= [1], else 1 when N <= [2], else none.
using Zev_Drop_Chances = std::array<int, 3>;

// Items a roll of N (1..100) yields with these thresholds.
int Zev_Drop_Count(const Zev_Drop_Chances& chances, int roll);

// The values a profile writes into the behaviour model, in the order it
// writes them.
struct Zev_Stat_Record {
  int Level = 1;
  int HP_Cap = 1;
  int Damage_Min = 0;
  int Damage_Max = 0;  // inclusive
  int EXP_Reward = 0;
  int Coins_Reward = 0;
  int Gems_Reward = 0;
  int Animal_ID = 0;   // also the row of the display name in the animal-name table
  int Wander_Radius = 0;  // [Units: world units]
  Zev_Drop_Chances Drop_A_Chances{};  // meat
  Zev_Drop_Chances Drop_B_Chances{};  // first building material
  Zev_Drop_Chances Drop_C_Chances{};  // second building material
  float Speed_Slow = 0;  // [Units: world units per second] movement blend 0
  float Speed_Walk = 0;  // blend 0.5
  float Speed_Run = 0;   // blend 1; also chasing, fleeing and running home
  bool Is_Neutral = false;  // ignores the cat until hit
  bool Is_Timid = false;    // flees instead of chasing

  bool operator==(const Zev_Stat_Record&) const = default;
};

// The kind's record for area tier 1, 2 or 3; none for any other tier.
std::optional<Zev_Stat_Record> Zev_Stat_Record_For(Zev_Kind kind, int tier);

// The rooster's record outside tiers 1 to 3, and the tutorial rooster's always.
const Zev_Stat_Record& Zev_Weak_Rooster_Record();

// The name the kind's start step gives its scene object ("Rooster").
std::string_view Zev_Kind_Object_Name(Zev_Kind kind);

}  // namespace wh
