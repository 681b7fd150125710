// The seven passive skills bought at the trainer: each turns its trainer
// level (0 untrained, 1 to 10) into a bonus on one of the cat's stats and
// asks for that stat to be worked out again. They sit on the persistent
// manager object beside the character manager, so they outlive every scene;
// the applied amounts are kept in memory only and worked out again from the
// trainer's levels each time the game starts.
//
// A skill remembers exactly what it added (Skill_Bonus) or the chance it
// left (Skill_Chance), so taking it back before applying a new level never
// touches what a food bonus added to the same factor.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Manager_Character;
class Manager_DB;
class Scene_Object;

// What a skill changes and how.
struct Passive_Skill_Rule {
  enum class Kind { Factor, Chance, Jump };
  const char* Name;
  int Trainer_Index;  // index into the trainer's skill levels
  Kind Effect;
  float Per_Level;   // bonus per trained level (factor, chance points or jump units)
  float Manager_Character::*Factor;  // Kind::Factor only
  int Manager_Character::*Chance;    // Kind::Chance only
  // Works the changed stats out again; null when nothing depends on them.
  void (*Recalculate)(Manager_DB& hub);
};

class Passive_Skill : public Component {
 public:
  // The levels that give a bonus; any other level changes nothing.
  static constexpr int Lowest_Level = 1, Highest_Level = 10;

  Component_Ref<Manager_DB> Hub;
  // Factor skills: what this skill has added to the character's factor (0: nothing).
  float Skill_Bonus = 0;
  // Chance skills: the character's chance after the skill was applied; this
  // copy is the chance the game reads. [Units: %]
  int Skill_Chance = 0;

  void Start() override;
  // After a level was bought: takes back what was applied and applies the
  // skill again from the trainer's current level.
  void Set_Reactivate_Skill();

  const Passive_Skill_Rule& Rule() const { return Rule_; }

 protected:
  explicit Passive_Skill(const Passive_Skill_Rule& rule) : Rule_(rule) {}

 private:
  Routine Apply_Passive_Skill();
  Routine Refresh_Camp_Name_And_Level();
  Manager_DB* Find_Hub();
  Manager_Character* Character();
  int Trainer_Level();
  const Passive_Skill_Rule& Rule_;
};

class Passive_Skill_Jump_Height : public Passive_Skill {
 public:
  Passive_Skill_Jump_Height();
};
class Passive_Skill_Health : public Passive_Skill {
 public:
  Passive_Skill_Health();
};
class Passive_Skill_Damage : public Passive_Skill {
 public:
  Passive_Skill_Damage();
};
class Passive_Skill_Critical_Strike : public Passive_Skill {
 public:
  Passive_Skill_Critical_Strike();
};
class Passive_Skill_Dodge : public Passive_Skill {
 public:
  Passive_Skill_Dodge();
};
class Passive_Skill_Move_Speed : public Passive_Skill {
 public:
  Passive_Skill_Move_Speed();
};
class Passive_Skill_Attack_Speed : public Passive_Skill {
 public:
  Passive_Skill_Attack_Speed();
};

// The spawners add the skills one per frame, in the order jump height,
// health, damage, critical strike, dodge, move speed, attack speed: this adds
// the first one missing on `holder` and returns false once all seven are there.
bool Add_Next_Missing_Passive_Skill(Scene_Object& holder);

// The chance the game reads: the Skill_Chance of the skill on the character
// manager's object, 0 when the skill is not there.
int Critical_Chance(const Manager_DB& hub);
int Dodge_Chance(const Manager_DB& hub);

}  // namespace wh
