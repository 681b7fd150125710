// The player's own cat: its name, look, level and experience, and every stat
// the steered cat uses, worked out from a few factors by fixed formulas. It
// lives on the persistent manager object and is reached through the hub.
// Experience comes in from kills (shared with the partner and the kittens),
// from the shops and quests, and from the online battleground.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace wh {

class Manager_DB;

class Manager_Character : public Component {
 public:
  // The name of a cat not yet created: the play button opens character creation.
  static constexpr std::string_view No_Name = "NONAME";
  static constexpr int Default_Level_Cap = 50;
  // The kill path's level-up effect: its target's tag and the operation it calls.
  static constexpr std::string_view Level_Up_Message = "Show_Level_UP_VFX";
  // Sent to the scene's interface after experience changed.
  static constexpr std::string_view Refresh_Message = "Update_Player_EXP_And_Level";
  // The level at which the cat has grown up (achievement 31).
  static constexpr int Grown_Up_Level = 30;
  static constexpr int Grown_Up_Achievement = 31;

  std::string Character_Name{No_Name};
  float Move_Speed_Factor = 1;    // the passive skill and food bonus add to it
  float Attack_Speed_Factor = 1;  // the passive skill adds to it
  float Jump_Bonus = 0;           // [Units: m] added to the base jump height
  float Health_Factor = 1;
  float Damage_Factor = 1;
  float Walk_Speed = 0, Trot_Speed = 0, Run_Speed = 0;  // [Units: m/s] computed
  float Attack_Speed = 0;                               // computed
  float Jump_Height = 0;                                // [Units: m] computed
  int VIP_Level = 0;
  int HP = 0;
  int HP_Cap = 0;  // computed
  int Level = 0;   // 0: no cat yet; character creation sets 1
  int Level_Cap = Default_Level_Cap;
  int Skin = -1;  // -1: none chosen
  int Eyes = -1;
  int Name_Color = 0;
  int Gender = -1;  // 0 male, 1 female, -1 none chosen
  int EXP = 0;      // gathered within the current level
  int EXP_To_Next_Level = 0;  // computed
  int Min_Damage = 0, Max_Damage = 0;  // computed
  int Dodge_Chance = 0;     // [Units: %] set by the passive skill
  int Critical_Chance = 0;  // [Units: %] set by the passive skill

  void Start() override;

  // Sets the new-cat values again over the next two frames.
  void Initialize_Starting_Data();
  // The new-cat values and factors at once (deleting all progress).
  void Reset_To_New_Game();

  // Each works out its stats at once from the current level and factors.
  void Calculate_Exp_To_New_Level();
  void Calculate_Character_Damage();
  void Calculate_Character_HP_Cap();
  void Calculate_Character_Move_Speed();
  void Calculate_Character_Attack_Speed();
  void Calculate_Character_Jump_Height();
  // The threshold, damage and health cap at once; speeds, attack speed and
  // jump height one frame apart after them.
  void Calculate_All_Variables();

  // Experience from a kill, shared evenly with the partner and kittens that can still grow.
  void EXP_Add(int amount);
  // Experience bought or granted by a quest; at the level cap it goes to the family.
  void EXP_Add_Shop(int amount);
  // Experience from leaving the battleground: the cat alone, no effect.
  void EXP_Add_BG(int amount);

  // Whether a name typed for a cat (the own cat, the partner, a kitten, the
  // family) may be taken: not empty, UTF-8, and without control characters
  // (line breaks, tabs, escapes), which have no place in a name tag.
  static bool Is_Acceptable_Name(std::string_view name);

  // The formulas, for the family and the tests.
  static int Exp_For_Level(int level);  // level × (30 × level + 50)
  static int Round_Stat(float value);   // nearest integer, halves to even, saturating

 private:
  Routine Init_Starting_Data();
  void Set_New_Cat_Values();
  void Set_New_Factors();
  Routine Recalculate_Stats();
  Routine Exp_Gain_Routine(int share);
  Manager_DB* Hub() const;
  void Save();
  void Show_Level_Up();
  void Send_Refresh();
  void Share_With_Family(int share);
  int Family_Sharers() const;
};

}  // namespace wh
