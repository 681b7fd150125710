/*
 * Runs one timed bonus as a chain of routines. Start and Set_Reactivate_Bonus launch
 * Apply_Food_Bonus, which reads the campfire level, records the granted value in Bonus_Value,
 * hands it to the character's factor or the campfire's multiplier, and starts the countdown. When
 * the countdown ends, or the bonus is removed by force, End_Bonus takes the value back, works the
 * stats out again and clears the campfire's flag. The subclasses differ only in the rule they
 * pass, whose member pointers say which factor and flag to touch.
 */
#include "player/Food_Bonus.h"

#include <array>

#include "camp/family/Manager_Campfire.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "player/Stat_Recalculation.h"

namespace wh {
namespace {

using Kind = Food_Bonus_Rule::Kind;

constexpr const char* Indicators_Message = "Update_Food_Bonus_Indicators";
constexpr const char* Player_HP_Message = "Update_Player_HP";
constexpr double Factor_Duration_S = 600;       // [Units: s]
constexpr double Experience_Duration_S = 1800;  // [Units: s]

// One value per campfire level 1 to 10, written out rather than multiplied,
// so that each is the single-precision constant itself.
constexpr std::array<float, 10> Factor_Bonus{0.01f, 0.02f, 0.03f, 0.04f, 0.05f,
                                             0.06f, 0.07f, 0.08f, 0.09f, 0.1f};
// These values replace the campfire's multiplier, while those in Factor_Bonus are added to a
// factor that other sources share.
constexpr std::array<float, 10> Experience_Multiplier{1.1f, 1.2f, 1.3f, 1.4f, 1.5f,
                                                      1.6f, 1.7f, 1.8f, 1.9f, 2.0f};

const Food_Bonus_Rule Damage_Rule{"Damage", Kind::Factor, &Manager_Character::Damage_Factor,
                                  &Manager_Campfire::Damage_Bonus_Active, Factor_Duration_S, Stat_Recalculation::Damage,
                                  false};
const Food_Bonus_Rule Health_Rule{"Health", Kind::Factor, &Manager_Character::Health_Factor,
                                  &Manager_Campfire::Health_Bonus_Active, Factor_Duration_S, Stat_Recalculation::Health,
                                  true};
const Food_Bonus_Rule Move_Speed_Rule{"Move_Speed", Kind::Factor, &Manager_Character::Move_Speed_Factor,
                                      &Manager_Campfire::Move_Speed_Bonus_Active, Factor_Duration_S,
                                      Stat_Recalculation::Move_Speed, false};
// Factor and Recalculate are null here, so code must check for Kind::Experience before using
// either. Food_Bonus keeps a reference to its rule, which is why the rules are namespace constants
// that outlive the components.
const Food_Bonus_Rule XP_Rule{"XP", Kind::Experience, nullptr, &Manager_Campfire::XP_Bonus_Active,
                              Experience_Duration_S, nullptr, false};

// Also guards the table lookups, which use level - 1 as index: level 3 reads entry 2, 0.03, while
// level 0 or 11 never reaches the array.
bool Granting_Level(int level) { return level >= Food_Bonus::Lowest_Level && level <= Food_Bonus::Highest_Level; }

}  // namespace

Food_Bonus_Damage::Food_Bonus_Damage() : Food_Bonus(Damage_Rule) {}
Food_Bonus_Health::Food_Bonus_Health() : Food_Bonus(Health_Rule) {}
Food_Bonus_Move_Speed::Food_Bonus_Move_Speed() : Food_Bonus(Move_Speed_Rule) {}
Food_Bonus_XP::Food_Bonus_XP() : Food_Bonus(XP_Rule) {}

float Food_Bonus::Factor_Bonus_For_Level(int level) {
  return Granting_Level(level) ? Factor_Bonus[static_cast<std::size_t>(level - 1)] : 0.0f;
}

float Food_Bonus::Experience_Multiplier_For_Level(int level) {
  return Granting_Level(level) ? Experience_Multiplier[static_cast<std::size_t>(level - 1)] : 1.0f;
}

Manager_DB* Food_Bonus::Find_Hub() {
  // A failed search is not remembered; the next call looks again, so callers have to cope with
  // null each time.
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  return Hub.Get();
}

void Food_Bonus::Start() {
  Find_Hub();
  Applying_ = Start_Routine(Apply_Food_Bonus());
}

Routine Food_Bonus::Apply_Food_Bonus() {
  co_await Wait_End_Of_Frame();
  Manager_DB* hub = Find_Hub();
  Manager_Campfire* campfire = hub ? hub->Manager_Campfire.Get() : nullptr;
  Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  int level = campfire ? campfire->Campfire_Level : 0;
  if (Granting_Level(level)) {
    if (Rule_.Effect == Kind::Factor) {
      // Overwrites the record of what was added, so an earlier bonus must already have been taken
      // back. Otherwise the old amount would stay in the factor with nothing left to subtract it.
      Bonus_Value = Factor_Bonus_For_Level(level);
      if (character) character->*Rule_.Factor += Bonus_Value;
    } else {
      Bonus_Value = Experience_Multiplier_For_Level(level);
    }
  }
  if (Rule_.Effect == Kind::Experience) {
    // A first application at a level that grants nothing leaves "no
    // multiplier" (1), never a multiplier of 0 that would void every kill.
    if (Bonus_Value == 0) Bonus_Value = 1;
    if (campfire) campfire->Experience_Multiplier = Bonus_Value;
  } else if (hub) {
    Rule_.Recalculate(*hub);
  }
  // The health countdown starts a frame before the others, because after the next wait that bonus
  // starts its display refresh instead.
  if (Rule_.Refreshes_Health) Start_Expiry();

  co_await Wait_End_Of_Frame();
  if (Rule_.Refreshes_Health) Start_Routine(Refresh_HP_Display());
  else Start_Expiry();
  // Cleared once the work is done, so a later purchase does not try to stop a finished routine.
  Applying_ = {};
  Update_Indicators();
}

void Food_Bonus::Start_Expiry() { Expiry_Routine = Start_Routine(Food_Bonus_Expiry_Timer(Rule_.Duration_S)); }

Routine Food_Bonus::Food_Bonus_Expiry_Timer(double seconds) {
  co_await Wait_Seconds(seconds);
  // Cleared before End_Bonus, so Running() is already false when the interface is told.
  Expiry_Routine = {};
  End_Bonus();
}

// Takes back what this component applied, without working anything out again.
void Food_Bonus::Take_Back() {
  // Subtracts the recorded amount, not one looked up from the current level: a bonus of 0.05
  // applied at level 5 gives back 0.05 even if the campfire has since reached level 6. Resetting
  // Bonus_Value makes a second call harmless. For experience just the record is reset here; the
  // campfire's own multiplier is written by End_Bonus or by the next application.
  Manager_DB* hub = Find_Hub();
  if (Rule_.Effect == Kind::Factor) {
    if (Bonus_Value != 0) {
      if (Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr) c->*Rule_.Factor -= Bonus_Value;
      Bonus_Value = 0;
    }
  } else if (Bonus_Value != 1) {
    Bonus_Value = 1;
  }
}

void Food_Bonus::End_Bonus() {
  // Must come before Recalculate, which would otherwise work the stats out with the bonus still in
  // the factor.
  Take_Back();
  Manager_DB* hub = Find_Hub();
  Manager_Campfire* campfire = hub ? hub->Manager_Campfire.Get() : nullptr;
  if (Rule_.Effect == Kind::Experience) {
    if (campfire) campfire->Experience_Multiplier = 1;
  } else if (hub) {
    Rule_.Recalculate(*hub);
    if (Rule_.Refreshes_Health) Start_Routine(Refresh_HP_Display());
  }
  if (campfire) campfire->*Rule_.Active_Flag = false;
  Update_Indicators();
}

void Food_Bonus::Set_Remove_Food_Bonus_Force() {
  // A countdown left running would call End_Bonus later and could cut short a bonus bought in the
  // meantime.
  if (Expiry_Routine) Stop_Routine(Expiry_Routine);
  Expiry_Routine = {};
  End_Bonus();
}

void Food_Bonus::Set_Reactivate_Bonus() {
  if (Expiry_Routine) Stop_Routine(Expiry_Routine);
  Expiry_Routine = {};
  // Food bought again while the last purchase is still being applied: that
  // application stops here, so the factor never carries a bonus twice.
  if (Applying_) Stop_Routine(Applying_);
  // No recalculation follows here, since the new application does one at the end of the frame,
  // after adding the new value.
  Take_Back();
  Applying_ = Start_Routine(Apply_Food_Bonus());
  Manager_DB* hub = Find_Hub();
  if (Manager_Campfire* campfire = hub ? hub->Manager_Campfire.Get() : nullptr)
    campfire->*Rule_.Active_Flag = true;
  Update_Indicators();
}

Routine Food_Bonus::Refresh_HP_Display() {
  co_await Wait_End_Of_Frame();
  if (Scene_Object* gui = Get_Engine().Find_With_Tag(GUI_Tag)) gui->Send_Message(Player_HP_Message);
}

void Food_Bonus::Update_Indicators() {
  Manager_DB* hub = Find_Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr) gui->Send_Message(Indicators_Message);
}

}  // namespace wh
