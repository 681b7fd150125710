// The partner and kittens: their levels, experience, looks and stats, and
// which family member the player steers. Until the family is built it holds
// the fields the rest of the game reads and the saved game carries, with
// their new-game values, works out the experience each level needs and the
// partner's damage and the health caps (a partner taken in an adventure
// fights at once), and notes every stat and reset call.
#pragma once

#include <array>
#include <string>

#include "core/Call_Record.h"
#include "core/Hub_Links.h"
#include "engine/Component.h"

namespace wh {

class Manager_Cats_Family : public Component, public Family_Experience {
 public:
  static constexpr int Kitten_Slots = 3;

  // 0 the own cat, 1 the partner, 2 to 4 the kittens in slots 0 to 2.
  int Controlled_Character = 0;
  std::string Family_Name = "NONAME";  // "NONAME" while there is no family
  int Family_Level = 1;
  int Kitten_Count = 0;

  // The partner: "NONAME" while there is none.
  std::string Partner_Name = "NONAME";
  int Partner_Level = 0;  // 0: no partner
  int Partner_Exp = 0;
  int Partner_Exp_To_New_Level = 0;  // worked out, not saved
  int Partner_Portrait = 0;
  int Partner_Skin = 0, Partner_Eyes = 0, Partner_Costume = 0, Partner_Footwear = 0, Partner_Headwear = 0,
      Partner_Glasses = 0, Partner_Collar = 0, Partner_Trail = 0, Partner_Backpack = 0;
  int Partner_Name_Color = 0;
  int Partner_XP_Locked = 0;  // 1: the partner gains no experience
  int Partner_HP = 0, Partner_HP_Cap = 0;
  int Partner_Min_Damage = 0, Partner_Max_Damage = 0;

  // The kittens, by slot.
  template <class T>
  using Per_Kitten = std::array<T, Kitten_Slots>;
  Per_Kitten<std::string> Kitten_Names{};
  Per_Kitten<int> Kitten_Level{};  // 0: empty slot
  Per_Kitten<int> Kitten_Exp{};
  Per_Kitten<int> Kitten_Exp_To_New_Level{};  // worked out, not saved
  Per_Kitten<int> Kitten_Portraits{};
  Per_Kitten<int> Kitten_Skins{}, Kitten_Eyes{}, Kitten_Costumes{}, Kitten_Footwear{}, Kitten_Headwear{},
      Kitten_Glasses{}, Kitten_Collars{}, Kitten_Trails{}, Kitten_Backpacks{};
  Per_Kitten<int> Kitten_Name_Colors{};
  Per_Kitten<int> Kitten_XP_Locked{};
  Per_Kitten<int> Kitten_HP{}, Kitten_HP_Cap{};
  Per_Kitten<int> Kitten_Min_Damage{}, Kitten_Max_Damage{};

  // The experience a level L > 0 needs: L x (30 L + 50); level 0 keeps what it had.
  static int Exp_To_New_Level(int level, int current);
  // A health cap at level L with the health factor h: nearest(h x (10 L + 90)).
  static int HP_Cap_For(int level, float health_factor);

  void Calculate_All_Variables();
  void Calculate_Exp_To_New_Level_Partner();
  void Calculate_Exp_To_New_Level_Kitten();
  void Calculate_Damage_Partner();
  void Calculate_Damage_Kitten() { Calls.Add("Calculate_Damage_Kitten"); }
  void Calculate_Partner_HP_Cap();
  void Calculate_Kitten_HP_Cap();
  void Partner_Add_Exp(int amount) { Calls.Add("Partner_Add_Exp " + std::to_string(amount)); }
  void Kitten_Add_Exp(int amount) { Calls.Add("Kitten_Add_Exp " + std::to_string(amount)); }

  int Controlled_Member() const override { return Controlled_Character; }
  void Member_EXP_Add_Shop(int member, int amount) override {
    // The partner's and kittens' levelling comes with the family; until then
    // the payment is noted.
    if (member == 1) Calls.Add("Partner_EXP_Add_Shop " + std::to_string(amount));
    if (member >= 2 && member <= 4)
      Calls.Add("Kitten_EXP_Add_Shop " + std::to_string(member - 2) + " " + std::to_string(amount));
  }

  int Growing_Members(int level_cap) const override {
    auto grows = [level_cap](int level, int locked) { return level > 0 && level < level_cap && locked == 0; };
    int count = grows(Partner_Level, Partner_XP_Locked) ? 1 : 0;
    for (std::size_t i = 0; i < Kitten_Level.size(); ++i)
      if (grows(Kitten_Level[i], Kitten_XP_Locked[i])) ++count;
    return count;
  }
  void Share_Experience(int share) override {
    Partner_Add_Exp(share);
    Kitten_Add_Exp(share);
  }
  // Sets every family field back to its starting value over the next frames.
  void Reset_Family_Data_Routine() { Calls.Add("Reset_Family_Data_Routine"); }
  void Delete_Family_Data() { Calls.Add("Delete_Family_Data"); }

  Call_Record Calls;
};

}  // namespace wh
