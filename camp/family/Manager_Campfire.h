// The campfire: its level, which makes every food bonus stronger, the prices
// of the four foods and of the upgrades, and which food bonus runs now.
//
// The tables are constants of the game, there from the moment the manager is
// made, so a saved game read in the first frames is never overwritten by
// defaults that arrive late; the level is 1 only until a saved game says
// otherwise. The flags and the experience multiplier belong to the food
// bonuses of this run (player/Food_Bonus) and are never saved.
#pragma once

#include <array>

#include "engine/Component.h"

namespace wh {

class Manager_Campfire : public Component {
 public:
  static constexpr int Food_Count = 4;
  // Foods by number: what the window's four buttons pass.
  static constexpr int Damage_Food = 0, Health_Food = 1, Move_Speed_Food = 2, XP_Food = 3;
  static constexpr int Lowest_Level = 1, Highest_Level = 10;
  // The currency each food is paid in (2: meat).
  static constexpr std::array<int, Food_Count> Food_Price_Currencies{2, 2, 2, 2};
  // Each food's price per campfire level; every level costs the same.
  static constexpr std::array<std::array<int, Highest_Level>, Food_Count> Food_Prices{{
      {20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
      {20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
      {20, 20, 20, 20, 20, 20, 20, 20, 20, 20},
      {50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
  }};
  // What the window says each food gives at campfire levels 1 to 10
  // ([Units: %] of damage, health, speed and extra experience).
  static constexpr std::array<std::array<int, Highest_Level>, Food_Count> Bonus_Shown{{
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
  }};
  // Entry L: the gems the upgrade from level L to L + 1 costs (entry 0 unused).
  static constexpr std::array<int, Highest_Level> Campfire_Upgrade_Prices{200,  200,  500,  1500, 2000,
                                                                          3000, 4000, 5000, 7000, 10000};
  // How long each food's bonus lasts. [Units: minutes]
  static constexpr std::array<int, Food_Count> Food_Minutes{10, 10, 10, 30};

  int Campfire_Level = Lowest_Level;  // saved as "campfire_level"
  float Experience_Multiplier = 1;
  bool Damage_Bonus_Active = false;
  bool Health_Bonus_Active = false;
  bool Move_Speed_Bonus_Active = false;
  bool XP_Bonus_Active = false;

  static constexpr bool Is_Food(int food) { return food >= 0 && food < Food_Count; }
  // The meat a food costs (read at the food's own entry of its table, as all are equal).
  static int Food_Price(int food) { return Is_Food(food) ? Food_Prices[Index(food)][Index(food)] : 0; }
  // The bonus the window shows for a food at the current level; 0 for no food.
  int Shown_Bonus(int food) const {
    return Is_Food(food) ? Bonus_Shown[Index(food)][Index(Level_In_Range() - 1)] : 0;
  }
  // The price of the next upgrade; 0 at the highest level.
  int Next_Upgrade_Price() const {
    return Campfire_Level < Highest_Level ? Campfire_Upgrade_Prices[Index(Level_In_Range())] : 0;
  }
  bool Bonus_Active(int food) const { return Is_Food(food) && this->*Active_Flags[Index(food)]; }
  void Set_Bonus_Active(int food, bool on) {
    if (Is_Food(food)) this->*Active_Flags[Index(food)] = on;
  }
  // Food by food, the flag that says its bonus runs.
  static constexpr std::array<bool Manager_Campfire::*, Food_Count> Active_Flags{
      &Manager_Campfire::Damage_Bonus_Active, &Manager_Campfire::Health_Bonus_Active,
      &Manager_Campfire::Move_Speed_Bonus_Active, &Manager_Campfire::XP_Bonus_Active};

 private:
  static constexpr std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  int Level_In_Range() const {
    return Campfire_Level < Lowest_Level ? Lowest_Level : Campfire_Level > Highest_Level ? Highest_Level : Campfire_Level;
  }
};

}  // namespace wh
