/*
 * One routine, driven by a table of rules, turns trainer levels into bonuses on the character
 * manager's fields. Start launches it for the first time; Set_Reactivate_Skill takes the old
 * amount back and launches it again. What was applied stays in Skill_Bonus or Skill_Chance, so the
 * next call knows how much to remove. The rule's kind decides which field is written and when the
 * dependent stats are worked out again. The two chance functions at the end read the skill's own
 * copy, not the character's field.
 */
#include "player/Passive_Skill.h"

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "player/Stat_Recalculation.h"

namespace wh {
namespace {

using Kind = Passive_Skill_Rule::Kind;

// Trainer indices: 0 jump height, 1 health, 2 damage, 3 critical strike,
// 4 dodge, 5 move speed, 6 attack speed.
const Passive_Skill_Rule Jump_Height_Rule{"Jump_Height", 0, Kind::Jump, 0.1f, nullptr, nullptr,
                                          Stat_Recalculation::Jump_Height};
// The address of this rule also serves as its identity: Apply_Passive_Skill compares against it to
// refresh the camp's display, so a copy of the rule would not trigger that.
const Passive_Skill_Rule Health_Rule{"Health", 1, Kind::Factor, 0.02f, &Manager_Character::Health_Factor, nullptr,
                                     Stat_Recalculation::Health};
const Passive_Skill_Rule Damage_Rule{"Damage", 2, Kind::Factor, 0.02f, &Manager_Character::Damage_Factor, nullptr,
                                     Stat_Recalculation::Damage};
// The chance rules can leave Recalculate null because the Chance branches do not call it; a Factor
// or Jump rule must have one. Three points a level give 30 at level 10.
const Passive_Skill_Rule Critical_Rule{"Critical_Strike", 3, Kind::Chance, 3, nullptr,
                                       &Manager_Character::Critical_Chance, nullptr};
const Passive_Skill_Rule Dodge_Rule{"Dodge", 4, Kind::Chance, 3, nullptr, &Manager_Character::Dodge_Chance, nullptr};
const Passive_Skill_Rule Move_Speed_Rule{"Move_Speed", 5, Kind::Factor, 0.02f, &Manager_Character::Move_Speed_Factor,
                                         nullptr, Stat_Recalculation::Move_Speed};
const Passive_Skill_Rule Attack_Speed_Rule{"Attack_Speed", 6, Kind::Factor, 0.1f,
                                           &Manager_Character::Attack_Speed_Factor, nullptr,
                                           Stat_Recalculation::Attack_Speed};

// Null when the hub has no character manager or its object lacks the skill; the chance functions
// turn both cases into 0.
template <class Skill>
const Passive_Skill* Skill_On(const Manager_DB& hub) {
  const Manager_Character* c = hub.Manager_Character.Get();
  return c ? c->Object().Get_Component<Skill>() : nullptr;
}

}  // namespace

// The base keeps a reference to the rule, not a copy, which stays valid because the rules are
// constants that live as long as the program.
Passive_Skill_Jump_Height::Passive_Skill_Jump_Height() : Passive_Skill(Jump_Height_Rule) {}
Passive_Skill_Health::Passive_Skill_Health() : Passive_Skill(Health_Rule) {}
Passive_Skill_Damage::Passive_Skill_Damage() : Passive_Skill(Damage_Rule) {}
Passive_Skill_Critical_Strike::Passive_Skill_Critical_Strike() : Passive_Skill(Critical_Rule) {}
Passive_Skill_Dodge::Passive_Skill_Dodge() : Passive_Skill(Dodge_Rule) {}
Passive_Skill_Move_Speed::Passive_Skill_Move_Speed() : Passive_Skill(Move_Speed_Rule) {}
Passive_Skill_Attack_Speed::Passive_Skill_Attack_Speed() : Passive_Skill(Attack_Speed_Rule) {}

void Passive_Skill::Start() {
  Find_Hub();
  Start_Routine(Apply_Passive_Skill());
}

// While the hub is missing each call searches again, so a skill started before the hub exists can
// still pick it up later.
Manager_DB* Passive_Skill::Find_Hub() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  return Hub.Get();
}

Manager_Character* Passive_Skill::Character() {
  Manager_DB* hub = Find_Hub();
  return hub ? hub->Manager_Character.Get() : nullptr;
}

// A missing hub or trainer reads as level 0, which lies outside Lowest_Level to Highest_Level, so
// no bonus is applied. Skill_Levels needs an entry for each Trainer_Index, 0 to 6.
int Passive_Skill::Trainer_Level() {
  Manager_DB* hub = Find_Hub();
  Manager_Trainer* trainer = hub ? hub->Manager_Trainer.Get() : nullptr;
  if (!trainer) return 0;
  return trainer->Skill_Levels[static_cast<std::size_t>(Rule_.Trainer_Index)];
}

// The old amount goes at once but the new one arrives at the end of the frame, so in between the
// factor lacks this skill's share. For damage going from level 3 to 4, 0.06 is subtracted here and
// 0.08 added later.
void Passive_Skill::Set_Reactivate_Skill() {
  if (Manager_Character* c = Character()) {
    switch (Rule_.Effect) {
      case Kind::Factor:
        if (Skill_Bonus != 0) {
          c->*Rule_.Factor -= Skill_Bonus;
          Skill_Bonus = 0;
        }
        break;
      case Kind::Chance:
        // Nothing else adds to these chances: after this the chance is
        // exactly what the new level gives.
        c->*Rule_.Chance -= Skill_Chance;
        Skill_Chance = 0;
        break;
      case Kind::Jump: break;  // the jump bonus is set, never added
    }
  }
  Start_Routine(Apply_Passive_Skill());
}

Routine Passive_Skill::Apply_Passive_Skill() {
  co_await Wait_End_Of_Frame();
  // Read after the wait, so a level changed earlier in the same frame is the one used.
  int level = Trainer_Level();
  bool trained = level >= Lowest_Level && level <= Highest_Level;
  if (Manager_Character* c = Character(); c && trained) {
    float amount = Rule_.Per_Level * static_cast<float>(level);
    switch (Rule_.Effect) {
      case Kind::Factor:
        Skill_Bonus = amount;
        c->*Rule_.Factor += Skill_Bonus;
        break;
      case Kind::Chance:
        // Skill_Chance takes the whole resulting chance, not just the part added here: from 0,
        // level 4 gives 3 * 4 = 12 in both fields.
        c->*Rule_.Chance += static_cast<int>(Rule_.Per_Level) * level;
        Skill_Chance = c->*Rule_.Chance;
        break;
      case Kind::Jump: c->Jump_Bonus = amount; break;
    }
  }
  // Runs even when no bonus was added, so that a stat also follows a factor whose old bonus was
  // only taken back.
  if (Rule_.Effect == Kind::Factor)
    if (Manager_DB* hub = Find_Hub()) Rule_.Recalculate(*hub);

  // The second wait gives the chance copy a later reading of the character's field and holds the
  // jump height's recalculation back until then. The character is fetched again because it may
  // have gone in the meantime.
  co_await Wait_End_Of_Frame();
  Manager_Character* c = Character();
  switch (Rule_.Effect) {
    case Kind::Chance:
      if (c) Skill_Chance = c->*Rule_.Chance;
      break;
    case Kind::Jump:
      if (Manager_DB* hub = Find_Hub()) Rule_.Recalculate(*hub);
      break;
    case Kind::Factor:
      if (&Rule_ == &Health_Rule) Start_Routine(Refresh_Camp_Name_And_Level());
      break;
  }
}

// The camp shows the cat's name and level with its health; a health upgrade
// bought at the camp's trainer refreshes it once the camp's interface is up.
Routine Passive_Skill::Refresh_Camp_Name_And_Level() {
  // Objects can disappear during each wait, so the interface is held as a Component_Ref and
  // fetched again after the last one; a raw pointer could dangle.
  co_await Next_Frame();
  if (Get_Engine().Active_Scene() != Scene_Camp) co_return;
  co_await Next_Frame();
  co_await Next_Frame();
  Scene_Object* gui = Get_Engine().Find_With_Tag(GUI_Tag);
  Component_Ref<Camp_Offline_GUI> camp = gui ? gui->Get_Component<Camp_Offline_GUI>() : nullptr;
  co_await Next_Frame();
  if (Camp_Offline_GUI* g = camp.Get()) g->Set_Character_Name_And_Level();
}

// Returns at the first gap, so one call adds at most one component. The comma expression adds it
// and then yields true: on an empty holder seven calls return true and the eighth false.
bool Add_Next_Missing_Passive_Skill(Scene_Object& holder) {
  if (!holder.Get_Component<Passive_Skill_Jump_Height>()) return holder.Add_Component<Passive_Skill_Jump_Height>(), true;
  if (!holder.Get_Component<Passive_Skill_Health>()) return holder.Add_Component<Passive_Skill_Health>(), true;
  if (!holder.Get_Component<Passive_Skill_Damage>()) return holder.Add_Component<Passive_Skill_Damage>(), true;
  if (!holder.Get_Component<Passive_Skill_Critical_Strike>())
    return holder.Add_Component<Passive_Skill_Critical_Strike>(), true;
  if (!holder.Get_Component<Passive_Skill_Dodge>()) return holder.Add_Component<Passive_Skill_Dodge>(), true;
  if (!holder.Get_Component<Passive_Skill_Move_Speed>()) return holder.Add_Component<Passive_Skill_Move_Speed>(), true;
  if (!holder.Get_Component<Passive_Skill_Attack_Speed>())
    return holder.Add_Component<Passive_Skill_Attack_Speed>(), true;
  return false;
}

int Critical_Chance(const Manager_DB& hub) {
  const Passive_Skill* s = Skill_On<Passive_Skill_Critical_Strike>(hub);
  return s ? s->Skill_Chance : 0;
}

int Dodge_Chance(const Manager_DB& hub) {
  const Passive_Skill* s = Skill_On<Passive_Skill_Dodge>(hub);
  return s ? s->Skill_Chance : 0;
}

}  // namespace wh
