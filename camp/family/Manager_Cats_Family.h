// The partner and kittens: their levels, experience, looks and stats, the
// family's name and level, and which family member the player steers. It
// lives on the persistent manager object beside the hub for the whole run.
// Each member's stats follow from its level by the formulas below (the same
// ones as the own cat's, with a kitten's bite growing with its growth stage);
// experience comes as a share of each kill and whole from the shops and
// quests. The fields are read and written directly by the family window, the
// spawners, the shops and the saved game.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Call_Record.h"
#include "core/Hub_Links.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace wh {

class Manager_DB;

class Manager_Cats_Family : public Component, public Family_Experience {
 public:
  static constexpr int Kitten_Slots = 3;
  static constexpr int Own_Cat = 0, Partner = 1, First_Kitten = 2, Last_Kitten = 4;
  // The name of a family or partner not (or no longer) there.
  static constexpr std::string_view No_Name = "NONAME";
  static constexpr int Max_Family_Level = 3;
  // Gems to raise the family from the level of the index to the next one.
  static constexpr std::array<int, Max_Family_Level> Upgrade_Prices{0, 1000, 7000};
  // Kitten skins drawn on adoption: 0 to this one. [Limit: < the skins list]
  static constexpr int Last_Adoption_Skin = 14;
  // The reset gives every field its new-game value over this many frames.
  static constexpr int Reset_Steps = 20;
  // Kitten growth stages: a stage every three levels from level 3, six in all.
  static constexpr int Growth_Stages = 6;

  // 0 the own cat, 1 the partner, 2 to 4 the kittens in slots 0 to 2.
  int Controlled_Character = 0;
  std::string Family_Name{No_Name};  // "NONAME" while there is no family
  int Family_Level = 1;              // 1 to 3: the kittens the family may have
  int Kitten_Count = 0;              // occupied kitten slots
  std::array<int, Max_Family_Level> Family_Upgrade_Prices = Upgrade_Prices;

  // The partner: "NONAME" and level 0 while there is none.
  std::string Partner_Name{No_Name};
  int Partner_Level = 0;
  int Partner_Exp = 0;
  int Partner_Exp_To_New_Level = 0;  // worked out, not saved
  int Partner_Portrait = 0;
  int Partner_Skin = 0, Partner_Eyes = 0, Partner_Costume = 0, Partner_Footwear = 0, Partner_Headwear = 0,
      Partner_Glasses = 0, Partner_Collar = 0, Partner_Trail = 0, Partner_Backpack = 0;
  int Partner_Name_Color = 0;
  int Partner_XP_Locked = 0;  // 1: the partner gains no kill experience
  int Partner_HP = 0, Partner_HP_Cap = 0;
  int Partner_Min_Damage = 0, Partner_Max_Damage = 0;

  // The kittens, by slot; a kitten keeps its slot for life. An empty slot
  // has an empty name and level 0.
  template <class T>
  using Per_Kitten = std::array<T, Kitten_Slots>;
  Per_Kitten<std::string> Kitten_Names{};
  Per_Kitten<int> Kitten_Level{};
  Per_Kitten<int> Kitten_Exp{};
  Per_Kitten<int> Kitten_Exp_To_New_Level{};  // worked out, not saved
  Per_Kitten<int> Kitten_Portraits{};
  Per_Kitten<int> Kitten_Skins{}, Kitten_Eyes{}, Kitten_Costumes{}, Kitten_Footwear{}, Kitten_Headwear{},
      Kitten_Glasses{}, Kitten_Collars{}, Kitten_Trails{}, Kitten_Backpacks{};
  Per_Kitten<int> Kitten_Name_Colors{};
  Per_Kitten<int> Kitten_XP_Locked{};
  Per_Kitten<int> Kitten_HP{}, Kitten_HP_Cap{};
  Per_Kitten<int> Kitten_Min_Damage{}, Kitten_Max_Damage{};

  void Start() override;

  // --- the formulas -----------------------------------------------------------
  // The experience a level L > 0 needs: L x (30 L + 50); level 0 keeps what it had.
  static int Exp_To_New_Level(int level, int current);
  // A health cap at level L with the health factor h: nearest(h x (10 L + 90)).
  static int HP_Cap_For(int level, float health_factor);
  // The growth stage of a kitten's level (its model and its bite): 1-2 give
  // 0, 3-5 give 1, ... 15 and more give 5; below 1 gives 0.
  static int Growth_Stage(int kitten_level);
  // What a stage adds to a kitten's level in its bite: 1, 2, 3, 5, 7, 9.
  static int Kitten_Damage_Bonus(int stage);
  // A bite's lowest and highest damage at level L with bonus b and the
  // damage factor m: nearest(m x (L + b) x 0.8) and x 1.2.
  static int Min_Damage_For(int level, int bonus, float damage_factor);
  static int Max_Damage_For(int level, int bonus, float damage_factor);
  // The family's reward for letting a kitten of this level go; nothing for level 1.
  struct Let_Go_Reward {
    int Coins = 0, Gems = 0, VIP = 0;
    bool operator==(const Let_Go_Reward&) const = default;
  };
  static Let_Go_Reward Reward_For_Letting_Go(int kitten_level);

  void Calculate_All_Variables();
  void Calculate_Exp_To_New_Level_Partner();
  void Calculate_Exp_To_New_Level_Kitten();
  void Calculate_Damage_Partner();
  void Calculate_Damage_Kitten();
  void Calculate_Partner_HP_Cap();
  void Calculate_Kitten_HP_Cap();

  // --- experience -----------------------------------------------------------
  // A kill's share: the partner, and every kitten that can still grow.
  void Partner_Add_Exp(int amount);
  void Kitten_Add_Exp(int amount);
  // Bought or quest experience, whole, for the partner or the kitten of a
  // slot (the experience lock holds for kills only); the interface then
  // shows the new experience.
  void Partner_EXP_Add_Shop(int amount);
  void Kitten_EXP_Add_Shop(int amount, int slot);

  // --- presence -----------------------------------------------------------
  bool Has_Family() const { return Family_Name != No_Name; }
  // The partner as the window sees it: a name that is neither empty nor "NONAME".
  bool Has_Partner() const { return !Partner_Name.empty() && Partner_Name != No_Name; }
  bool Has_Kitten(int slot) const;
  // Whether the member of a controlled-character value is there: the own
  // cat always, the partner with a level, a kitten with its slot occupied.
  bool Member_Exists(int controlled) const;
  int Occupied_Kitten_Slots() const;
  // The steered member, after making it the own cat (with a log line) when
  // that member is not in the family.
  int Checked_Controlled_Character();

  // --- resetting ------------------------------------------------------------
  // Every family field back to its new-game value, one step a frame.
  Routine Reset_Family_Data_Routine();
  // Starts the reset (deleting all progress).
  void Delete_Family_Data();
  // True while the reset's steps run; a load of the family waits for its end.
  bool Is_Resetting() const { return Resetting_; }

  // --- the link the own cat's experience uses ---------------------------------
  int Controlled_Member() const override { return Controlled_Character; }
  void Member_EXP_Add_Shop(int member, int amount) override;
  int Growing_Members(int level_cap) const override;
  void Share_Experience(int share) override;

  // The operations called so far, for the tests of the managers that call in.
  Call_Record Calls;

 private:
  // The levels a member's experience completes, up to the cap; the count of levels gained.
  int Level_Up(int& level, int& exp, int& need);
  void Level_Up_Effects(int count);
  void Save(bool to_cloud);
  void Refresh_Interface();
  int Level_Cap() const;
  float Damage_Factor() const;
  float Health_Factor() const;
  Manager_DB* Hub() const;
  bool Resetting_ = false;
};

}  // namespace wh
