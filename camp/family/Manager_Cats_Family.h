// The partner and kittens: their levels, experience, looks and stats, and
// which family member the player steers. Until the family is built it holds
// the fields the rest of the game reads, with their new-game values, and
// notes every stat and reset call.
#pragma once

#include <array>
#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Cats_Family : public Component {
 public:
  static constexpr int Kitten_Slots = 3;

  // 0 the own cat, 1 the partner, 2 to 4 the kittens in slots 0 to 2.
  int Controlled_Character = 0;
  std::string Family_Name = "NONAME";
  std::string Partner_Name = "NONAME";
  int Partner_Level = 0;      // 0: no partner
  int Partner_XP_Locked = 0;  // 1: the partner gains no experience
  std::array<std::string, Kitten_Slots> Kitten_Names{};
  std::array<int, Kitten_Slots> Kitten_Level{};  // 0: empty slot
  std::array<int, Kitten_Slots> Kitten_XP_Locked{};

  void Calculate_All_Variables() { Calls.Add("Calculate_All_Variables"); }
  void Calculate_Damage_Partner() { Calls.Add("Calculate_Damage_Partner"); }
  void Calculate_Damage_Kitten() { Calls.Add("Calculate_Damage_Kitten"); }
  void Calculate_Partner_HP_Cap() { Calls.Add("Calculate_Partner_HP_Cap"); }
  void Calculate_Kitten_HP_Cap() { Calls.Add("Calculate_Kitten_HP_Cap"); }
  void Partner_Add_Exp(int amount) { Calls.Add("Partner_Add_Exp " + std::to_string(amount)); }
  void Kitten_Add_Exp(int amount) { Calls.Add("Kitten_Add_Exp " + std::to_string(amount)); }
  // Sets every family field back to its starting value over the next frames.
  void Reset_Family_Data_Routine() { Calls.Add("Reset_Family_Data_Routine"); }
  void Delete_Family_Data() { Calls.Add("Delete_Family_Data"); }

  Call_Record Calls;
};

}  // namespace wh
