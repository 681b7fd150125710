// The four timed bonuses of the campfire's food: more damage, more health,
// faster movement, or more experience from kills, each as strong as the
// campfire's level. The campfire adds the component to the object holding the
// character state (the persistent manager object) and the bonus keeps running
// and expires across scene loads; after a restart of the game none runs.
//
// A bonus takes back exactly what it added, so it and the passive skills,
// which add to the same factors, never undo each other.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Manager_Campfire;
class Manager_Character;
class Manager_DB;

struct Food_Bonus_Rule {
  enum class Kind { Factor, Experience };
  const char* Name;
  Kind Effect;
  float Manager_Character::*Factor;  // Kind::Factor only
  bool Manager_Campfire::*Active_Flag;
  double Duration_S;  // [Units: s of game time]
  // Works the changed stats out again; null when nothing depends on them.
  void (*Recalculate)(Manager_DB& hub);
  bool Refreshes_Health;  // the health display is refreshed after each change
};

class Food_Bonus : public Component {
 public:
  // The campfire levels that grant a bonus.
  static constexpr int Lowest_Level = 1, Highest_Level = 10;
  // The value of each campfire level, 1 to 10, as the exact constants.
  static float Factor_Bonus_For_Level(int campfire_level);
  static float Experience_Multiplier_For_Level(int campfire_level);

  Component_Ref<Manager_DB> Hub;
  // Factor bonuses: what this component has added to the factor (0: nothing).
  // Experience: the multiplier it set (1: none; 0 before the first application).
  float Bonus_Value = 0;
  Routine_Id Expiry_Routine;

  void Start() override;
  // Food of this kind bought again: takes back what was applied and applies
  // the bonus anew from the current campfire level, with a full duration.
  void Set_Reactivate_Bonus();
  // Ends the bonus at once, as if its time had run out.
  void Set_Remove_Food_Bonus_Force();

  const Food_Bonus_Rule& Rule() const { return Rule_; }
  // Whether the countdown is waiting.
  bool Running() const { return static_cast<bool>(Expiry_Routine); }

 protected:
  explicit Food_Bonus(const Food_Bonus_Rule& rule) : Rule_(rule) {}

 private:
  Routine Apply_Food_Bonus();
  Routine Food_Bonus_Expiry_Timer(double seconds);
  Routine Refresh_HP_Display();
  void Take_Back();
  void End_Bonus();
  void Start_Expiry();
  void Update_Indicators();
  Manager_DB* Find_Hub();
  const Food_Bonus_Rule& Rule_;
  Routine_Id Applying_;  // the application in progress, if any
};

class Food_Bonus_Damage : public Food_Bonus {
 public:
  Food_Bonus_Damage();
};
class Food_Bonus_Health : public Food_Bonus {
 public:
  Food_Bonus_Health();
};
class Food_Bonus_Move_Speed : public Food_Bonus {
 public:
  Food_Bonus_Move_Speed();
};
class Food_Bonus_XP : public Food_Bonus {
 public:
  Food_Bonus_XP();
};

}  // namespace wh
