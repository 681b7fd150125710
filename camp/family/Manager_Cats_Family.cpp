/*
 * Turns experience into levels, and levels into damage and health caps, for the partner and three
 * kitten slots kept in the shared member fields. Kill shares and bought experience both go through
 * Level_Up, which takes the needs off the total and reworks the stats at each step; the callers
 * then save, and only after that send the level-up effects. The level cap and the damage and
 * health factors come from the character manager, reached through the hub, with defaults when it
 * is not there. A reset spread over frames clears the fields, and a load must wait until
 * Is_Resetting is false.
 */
#include "camp/family/Manager_Cats_Family.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Math_Func.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"

namespace wh {
namespace {

// The partner, like the own cat, bites around (L + 9).
constexpr int Partner_Damage_Bonus = 9;
// A bite falls between these shares of its base.
constexpr float Low_Share = 0.8f, High_Share = 1.2f;
// Before the health factor, level 1 gives a cap of 100 and every further level adds 10.
constexpr int Health_Per_Level = 10, Health_Base = 90;
constexpr int Levels_Per_Stage = 3;
constexpr std::array<int, Manager_Cats_Family::Growth_Stages> Stage_Damage_Bonus{1, 2, 3, 5, 7, 9};
// Letting a kitten go pays per kitten level. [Units: coins, gems, VIP levels per level]
constexpr int Let_Go_Coins_Per_Level = 80, Let_Go_Gems_Per_Level = 16;
// Rounded to whole VIP levels afterwards, so kitten levels 2 to 4 (0.2 to 0.4) bring none, while
// level 12 (1.2) brings one.
constexpr float Let_Go_VIP_Per_Level = 0.1f;

// The shared rounding (halves to even); the conversion only keeps it inside int.
int Nearest(float v) { return Manager_Character::Round_Stat(Math_Func::Rounding(v, 0)); }

// Adds in 64 bits and clamps, because signed overflow in int is undefined: 2147483000 + 1000 gives
// 2147483647 instead of a wrapped negative total.
int Saturating_Add(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A member's cap moves; a member at full health (or never worked out) stays
// full, an empty or too full one is filled to the new cap.
void Set_Cap(int new_cap, int& hp, int& cap) {
  // Compared before the cap is overwritten, or a full member could not be told from a hurt one.
  // With the cap going from 100 to 110, health 100 becomes 110 but health 50 stays 50.
  const bool full = hp == cap;
  cap = new_cap;
  if (full || hp == 0 || hp > new_cap) hp = new_cap;
}

// Gives every slot the value of a fresh element: 0 for numbers, and an empty string for names,
// which is what Has_Kitten takes as no kitten.
template <class T>
void Clear(Manager_Cats_Family::Per_Kitten<T>& list) {
  list = Manager_Cats_Family::Per_Kitten<T>{};
}

// The kitten lists the reset clears one a frame, in this order.
using Kitten_List = Manager_Cats_Family::Per_Kitten<int> Manager_Cats_Family::*;
constexpr Kitten_List Reset_Order[] = {
    &Manager_Cats_Family::Kitten_Level,      &Manager_Cats_Family::Kitten_Min_Damage,
    &Manager_Cats_Family::Kitten_Max_Damage, &Manager_Cats_Family::Kitten_Exp,
    &Manager_Cats_Family::Kitten_Exp_To_New_Level, &Manager_Cats_Family::Kitten_Portraits,
    &Manager_Cats_Family::Kitten_Skins,      &Manager_Cats_Family::Kitten_Eyes,
    &Manager_Cats_Family::Kitten_Costumes,   &Manager_Cats_Family::Kitten_Footwear,
    &Manager_Cats_Family::Kitten_Headwear,   &Manager_Cats_Family::Kitten_Glasses,
    &Manager_Cats_Family::Kitten_Collars,    &Manager_Cats_Family::Kitten_Trails,
    &Manager_Cats_Family::Kitten_Backpacks,  &Manager_Cats_Family::Kitten_Name_Colors,
};
// The four other steps are the partner and family block, the experience locks, the kitten names,
// and the closing health block. A list added to or taken from the order must change Reset_Steps
// too, or the build stops here.
static_assert(std::size(Reset_Order) + 4 == Manager_Cats_Family::Reset_Steps);

}  // namespace

// --- the formulas -------------------------------------------------------------

int Manager_Cats_Family::Exp_To_New_Level(int level, int current) {
  return level > 0 ? Manager_Character::Exp_For_Level(level) : current;
}

// Worked in 64 bits so that a huge level cannot overflow before the conversion to float. Level 5
// with factor 1 gives 10 x 5 + 90 = 140.
int Manager_Cats_Family::HP_Cap_For(int level, float health_factor) {
  const std::int64_t base = static_cast<std::int64_t>(Health_Per_Level) * level + Health_Base;
  return Nearest(health_factor * static_cast<float>(base));
}

// Integer division makes the stage: level 7 gives 2, and level 20 gives 6, which is clamped to 5.
// The result can therefore index the stage table directly.
int Manager_Cats_Family::Growth_Stage(int kitten_level) {
  return std::clamp(kitten_level / Levels_Per_Stage, 0, Growth_Stages - 1);
}

int Manager_Cats_Family::Kitten_Damage_Bonus(int stage) {
  return Stage_Damage_Bonus[static_cast<std::size_t>(std::clamp(stage, 0, Growth_Stages - 1))];
}

// Takes 0.8 of the scaled sum of level and bonus. A level 7 kitten is at stage 2 with bonus 3, so
// with factor 1 its base is 10 and its bite runs from 8 to the 12 of Max_Damage_For.
int Manager_Cats_Family::Min_Damage_For(int level, int bonus, float damage_factor) {
  return Nearest(damage_factor * static_cast<float>(static_cast<std::int64_t>(level) + bonus) * Low_Share);
}

int Manager_Cats_Family::Max_Damage_For(int level, int bonus, float damage_factor) {
  return Nearest(damage_factor * static_cast<float>(static_cast<std::int64_t>(level) + bonus) * High_Share);
}

// Level 12 pays 960 coins, 192 gems and 1 VIP level. Level 1 and below return the zeroed reward.
Manager_Cats_Family::Let_Go_Reward Manager_Cats_Family::Reward_For_Letting_Go(int kitten_level) {
  if (kitten_level <= 1) return {};
  const std::int64_t l = kitten_level;
  // The products are made in 64 bits and cut to the largest int, since coins would pass it from
  // level 26843546 on.
  auto capped = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, std::numeric_limits<int>::max())); };
  return {capped(Let_Go_Coins_Per_Level * l), capped(Let_Go_Gems_Per_Level * l),
          Nearest(static_cast<float>(kitten_level) * Let_Go_VIP_Per_Level)};
}

// Brings the stored stats in line with the present levels and factors. They are plain fields, so a
// changed level or factor shows in them only after a calculation has run.
void Manager_Cats_Family::Calculate_All_Variables() {
  Calls.Add("Calculate_All_Variables");
  if (Partner_Level > 0) {
    Calculate_Exp_To_New_Level_Partner();
    Calculate_Damage_Partner();
    Calculate_Partner_HP_Cap();
  }
  if (Occupied_Kitten_Slots() > 0) {
    Calculate_Exp_To_New_Level_Kitten();
    Calculate_Damage_Kitten();
    Calculate_Kitten_HP_Cap();
  }
}

void Manager_Cats_Family::Calculate_Exp_To_New_Level_Partner() {
  Partner_Exp_To_New_Level = Exp_To_New_Level(Partner_Level, Partner_Exp_To_New_Level);
}

// Needs no test for empty slots: Exp_To_New_Level hands back the old value at level 0.
void Manager_Cats_Family::Calculate_Exp_To_New_Level_Kitten() {
  for (std::size_t k = 0; k < Kitten_Slots; ++k)
    Kitten_Exp_To_New_Level[k] = Exp_To_New_Level(Kitten_Level[k], Kitten_Exp_To_New_Level[k]);
}

// The check for a partner is left to the caller: at level 0 and factor 1 this would store 7 and
// 11, not zeros.
void Manager_Cats_Family::Calculate_Damage_Partner() {
  Calls.Add("Calculate_Damage_Partner");
  const float m = Damage_Factor();
  Partner_Min_Damage = Min_Damage_For(Partner_Level, Partner_Damage_Bonus, m);
  Partner_Max_Damage = Max_Damage_For(Partner_Level, Partner_Damage_Bonus, m);
}

void Manager_Cats_Family::Calculate_Damage_Kitten() {
  Calls.Add("Calculate_Damage_Kitten");
  const float m = Damage_Factor();
  for (std::size_t k = 0; k < Kitten_Slots; ++k) {
    const int level = Kitten_Level[k];
    if (level <= 0) continue;  // an empty slot keeps its values
    const int bonus = Kitten_Damage_Bonus(Growth_Stage(level));
    Kitten_Min_Damage[k] = Min_Damage_For(level, bonus, m);
    Kitten_Max_Damage[k] = Max_Damage_For(level, bonus, m);
  }
}

void Manager_Cats_Family::Calculate_Partner_HP_Cap() {
  Calls.Add("Calculate_Partner_HP_Cap");
  Set_Cap(HP_Cap_For(Partner_Level, Health_Factor()), Partner_HP, Partner_HP_Cap);
}

// An empty slot ends up with a cap and full health as well (90 with factor 1), so health above 0
// does not show that a kitten is there; its level does.
void Manager_Cats_Family::Calculate_Kitten_HP_Cap() {
  Calls.Add("Calculate_Kitten_HP_Cap");
  const float h = Health_Factor();
  // Every slot, an empty one counting as level 0.
  for (std::size_t k = 0; k < Kitten_Slots; ++k)
    Set_Cap(HP_Cap_For(std::max(Kitten_Level[k], 0), h), Kitten_HP[k], Kitten_HP_Cap[k]);
}

// --- experience -------------------------------------------------------------

int Manager_Cats_Family::Level_Up(int& level, int& exp, int& need) {
  const int cap = Level_Cap();
  int gained = 0;
  // Worked out afresh before the comparison, as the stored need is not saved and may be out of
  // date after a load.
  need = Exp_To_New_Level(level, need);
  // Several levels can be gained at once. With needs of 80 at level 1 and 220 at level 2, 320
  // experience leaves level 3 with 20 over and returns 2. A need of 0 ends the loop, so no level
  // comes free, and at the cap the surplus stays in exp.
  while (level > 0 && level < cap && need > 0 && exp >= need) {
    ++level;
    // Must come before the recalculation below: need refers to the member's own field, which
    // Calculate_All_Variables overwrites with the need of the new level.
    exp -= need;  // the need of the level just completed
    ++gained;
    Calculate_All_Variables();
    need = Exp_To_New_Level(level, need);
  }
  return gained;
}

void Manager_Cats_Family::Partner_Add_Exp(int amount) {
  Calls.Add("Partner_Add_Exp " + std::to_string(amount));
  if (Partner_Level <= 0 || Partner_Level >= Level_Cap() || Partner_XP_Locked != 0) return;
  Partner_Exp = Saturating_Add(Partner_Exp, amount);
  const int gained = Level_Up(Partner_Level, Partner_Exp, Partner_Exp_To_New_Level);
  // Saved also when the level-up reached the cap: kill experience that takes
  // a member to the cap is kept.
  Save(false);
  Level_Up_Effects(gained);
}

// Every kitten that can grow gets the full amount; it is not divided among them. The levels gained
// are summed, so one save and one run of effects serve all the slots.
void Manager_Cats_Family::Kitten_Add_Exp(int amount) {
  Calls.Add("Kitten_Add_Exp " + std::to_string(amount));
  const int cap = Level_Cap();
  int gained = 0;
  bool changed = false;
  for (std::size_t k = 0; k < Kitten_Slots; ++k) {
    if (Kitten_Level[k] <= 0 || Kitten_Level[k] >= cap || Kitten_XP_Locked[k] != 0) continue;
    Kitten_Exp[k] = Saturating_Add(Kitten_Exp[k], amount);
    gained += Level_Up(Kitten_Level[k], Kitten_Exp[k], Kitten_Exp_To_New_Level[k]);
    // Set even when no level was gained, because the added experience alone has to be saved.
    changed = true;
  }
  if (!changed) return;
  Save(false);
  Level_Up_Effects(gained);
}

// Does not look at the experience lock, unlike Partner_Add_Exp. A partner at the cap is passed
// over silently, without a save or refresh; otherwise the refresh comes last so the interface
// reads the finished values.
void Manager_Cats_Family::Partner_EXP_Add_Shop(int amount) {
  Calls.Add("Partner_EXP_Add_Shop " + std::to_string(amount));
  if (Partner_Level >= Level_Cap()) return;
  // Without a partner there is no one to pay; a level would make a partner of nothing.
  if (Partner_Level <= 0) {
    Log::Warning("Bought experience for a partner the family does not have was not paid out");
    return;
  }
  Partner_Exp = Saturating_Add(Partner_Exp, amount);
  const int gained = Level_Up(Partner_Level, Partner_Exp, Partner_Exp_To_New_Level);
  Save(false);
  Level_Up_Effects(gained);
  Refresh_Interface();
}

void Manager_Cats_Family::Kitten_EXP_Add_Shop(int amount, int slot) {
  Calls.Add("Kitten_EXP_Add_Shop " + std::to_string(slot) + " " + std::to_string(amount));
  // Checked before the conversion to an unsigned index, where -1 would become a huge number far
  // outside the arrays.
  if (slot < 0 || slot >= Kitten_Slots) {
    Log::Warning("Bought experience for kitten slot " + std::to_string(slot) + ", which the family has not, was not paid out");
    return;
  }
  const auto k = static_cast<std::size_t>(slot);
  if (Kitten_Level[k] >= Level_Cap()) return;
  if (Kitten_Level[k] <= 0) {
    Log::Warning("Bought experience for the empty kitten slot " + std::to_string(slot) + " was not paid out");
    return;
  }
  Kitten_Exp[k] = Saturating_Add(Kitten_Exp[k], amount);
  const int gained = Level_Up(Kitten_Level[k], Kitten_Exp[k], Kitten_Exp_To_New_Level[k]);
  Save(false);
  Level_Up_Effects(gained);
  Refresh_Interface();
}

// Translates a member number into a slot: 3 is the kitten in slot 1. The own cat and unknown
// numbers do nothing here.
void Manager_Cats_Family::Member_EXP_Add_Shop(int member, int amount) {
  if (member == Partner) Partner_EXP_Add_Shop(amount);
  else if (member >= First_Kitten && member <= Last_Kitten) Kitten_EXP_Add_Shop(amount, member - First_Kitten);
}

// Applies the same three tests as Partner_Add_Exp and Kitten_Add_Exp: a level, below the cap, not
// locked. Keep them alike, or the count no longer matches the members that Share_Experience pays.
int Manager_Cats_Family::Growing_Members(int level_cap) const {
  auto grows = [level_cap](int level, int locked) { return level > 0 && level < level_cap && locked == 0; };
  int count = grows(Partner_Level, Partner_XP_Locked) ? 1 : 0;
  for (std::size_t k = 0; k < Kitten_Slots; ++k)
    if (grows(Kitten_Level[k], Kitten_XP_Locked[k])) ++count;
  return count;
}

// The share is what each member receives, so any division by the number of members has to be done
// before this call.
void Manager_Cats_Family::Share_Experience(int share) {
  Partner_Add_Exp(share);
  Kitten_Add_Exp(share);
}

// --- presence ---------------------------------------------------------------

bool Manager_Cats_Family::Has_Kitten(int slot) const {
  // Goes by the name, whereas Member_Exists goes by the level. A new kitten needs both set for the
  // two to agree.
  return slot >= 0 && slot < Kitten_Slots && !Kitten_Names[static_cast<std::size_t>(slot)].empty();
}

bool Manager_Cats_Family::Member_Exists(int controlled) const {
  if (controlled == Own_Cat) return true;
  if (controlled == Partner) return Partner_Level > 0;
  if (controlled >= First_Kitten && controlled <= Last_Kitten)
    return Kitten_Level[static_cast<std::size_t>(controlled - First_Kitten)] > 0;
  return false;
}

// Corrects the field itself and not just the result, so later readers also see the own cat and the
// warning is not repeated. The change is not saved here.
int Manager_Cats_Family::Checked_Controlled_Character() {
  if (!Member_Exists(Controlled_Character)) {
    Log::Warning("The steered family member " + std::to_string(Controlled_Character) +
                 " is not in the family; the own cat is steered instead");
    Controlled_Character = Own_Cat;
  }
  return Controlled_Character;
}

int Manager_Cats_Family::Occupied_Kitten_Slots() const {
  return static_cast<int>(std::count_if(Kitten_Level.begin(), Kitten_Level.end(), [](int l) { return l > 0; }));
}

// --- resetting ----------------------------------------------------------------

void Manager_Cats_Family::Start() {
  // Keeps the manager's object, and with it the family's progress, across scene changes.
  Object().Dont_Destroy_On_Load();
  Start_Routine(Reset_Family_Data_Routine());
}

void Manager_Cats_Family::Delete_Family_Data() {
  Calls.Add("Reset_Family_Data_Routine");
  Start_Routine(Reset_Family_Data_Routine());
}

// Twenty steps, one a frame; a load of the family waits until they are done
// (Is_Resetting), so no later step overwrites what it brought.
Routine Manager_Cats_Family::Reset_Family_Data_Routine() {
  // Raised before the first field changes and lowered in the same step as the last one, so a load
  // that waits for it sees no half-cleared family.
  Resetting_ = true;
  Family_Name = No_Name;
  Family_Level = 1;
  Partner_Name = No_Name;
  Partner_Level = Partner_Exp = Partner_Exp_To_New_Level = Partner_Portrait = 0;
  Partner_Skin = Partner_Eyes = Partner_Costume = Partner_Footwear = Partner_Headwear = 0;
  Partner_Glasses = Partner_Collar = Partner_Trail = Partner_Backpack = Partner_Name_Color = 0;
  Partner_Min_Damage = Partner_Max_Damage = Partner_XP_Locked = 0;
  // Changed in the same step that takes the partner's level away, and before the kittens' levels
  // go, so no frame ends with a steered member the reset has removed.
  Controlled_Character = Own_Cat;
  co_await Wait_End_Of_Frame();
  Clear(Kitten_XP_Locked);
  co_await Wait_End_Of_Frame();
  Clear(Kitten_Names);
  co_await Wait_End_Of_Frame();
  for (auto list : Reset_Order) {
    Clear(this->*list);
    co_await Wait_End_Of_Frame();
  }
  Clear(Kitten_HP);
  Clear(Kitten_HP_Cap);
  Kitten_Count = 0;
  Family_Upgrade_Prices = Upgrade_Prices;
  Resetting_ = false;
}

// --- the hub ------------------------------------------------------------------

Manager_DB* Manager_Cats_Family::Hub() const {
  // A hub on the same object is preferred; the search through the engine is the fallback. The
  // result may still be null, and the callers below test for that.
  if (auto* hub = Get_Component<Manager_DB>()) return hub;
  return Manager_DB::Find_Hub(Get_Engine());
}

int Manager_Cats_Family::Level_Cap() const {
  const Manager_DB* hub = Hub();
  const Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr;
  return c ? c->Level_Cap : Manager_Character::Default_Level_Cap;
}

// Falls back to 1, which leaves the damage formulas unscaled when the hub or character manager
// cannot be reached.
float Manager_Cats_Family::Damage_Factor() const {
  const Manager_DB* hub = Hub();
  const Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr;
  return c ? c->Damage_Factor : 1.0f;
}

float Manager_Cats_Family::Health_Factor() const {
  const Manager_DB* hub = Hub();
  const Manager_Character* c = hub ? hub->Manager_Character.Get() : nullptr;
  return c ? c->Health_Factor : 1.0f;
}

// Without a hub nothing is written and no error is raised; the new values then stand only in the
// fields.
void Manager_Cats_Family::Save(bool to_cloud) {
  if (Manager_DB* hub = Hub()) hub->Save_Data(to_cloud);
}

// One effect per level gained, at the cat the player steers.
void Manager_Cats_Family::Level_Up_Effects(int count) {
  // The cat is looked up anew for each effect, so one that disappears in between is not used
  // again, and with no local player the effects are skipped.
  for (int i = 0; i < count; ++i)
    if (Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag))
      cat->Send_Message(Manager_Character::Level_Up_Message, {}, Message_Need::Optional);
}

void Manager_Cats_Family::Refresh_Interface() {
  Manager_DB* hub = Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr)
    gui->Send_Message(Manager_Character::Refresh_Message, {}, Message_Need::Optional);
}

}  // namespace wh
