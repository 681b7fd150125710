// The other half of the animal behaviour: the hits it takes, its death, the
// kill's rewards and drops, and its removal two seconds later.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "ai/Zev_AI.h"
#include "ai/Zev_Stat_Profiles.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_House.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Pool.h"
#include "core/Manager_Quests.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio_Source.h"
#include "engine/navigation/Nav_Agent.h"
#include "player/FloatingText.h"
#include "services/Manager_Achievements.h"

namespace wh {
namespace {

// Floating-text styles of the kill's rewards, and when each appears after
// the death. [Units: s]
constexpr int Coins_Text_Style = 6, Gems_Text_Style = 7, Meat_Text_Style = 8, Resource_1_Text_Style = 12,
              Resource_2_Text_Style = 13;
// A reward text reads the animal's position and one of its fields when it shows, so each delay
// must stay below Despawn_Delay. The texts follow each other at steps of 0.49 s, and the last, at
// 1.96, comes just 0.04 s before the removal begins.
constexpr double Gems_Text_Delay = 0.49, Meat_Text_Delay = 0.98, Resource_1_Text_Delay = 1.47,
                 Resource_2_Text_Delay = 1.96;
// Styles 0 to 3 show the damage as a text; others show nothing.
constexpr int Last_Damage_Text_Style = 3;
// The drop roll: an integer in [1, 101).
constexpr int Drop_Roll_Low = 1, Drop_Roll_High = 101;

// Brings a 64-bit result back into int range: 3,000,000,000 becomes 2,147,483,647 where a plain
// cast would give a wrong number.
int Clamp_To_Int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Die comes last on purpose: the killing blow still updates the panel, shows its number and
// effect, and counts for the daily quest.
void Zev_AI::NPC_Set_Damage(int damage, int hit_style) {
  if (HP < 1) return;  // dead: the death runs once
  // Only an animal without a target is provoked here, so later hits do not restart the chase. When
  // no cat is found, the hit still counts.
  if (Is_Neutral && !Target) {
    // A neutral animal turns on the cat at the first hit; the per-frame check
    // keeps the chase going while the cat stays within the leash.
    if (Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag)) {
      Target = Object_Ref(cat);
      if (Nav_Agent* agent = Agent.Get()) agent->Set_Destination(cat->Position());
      NPC_Set_Start_Chasing();
    }
  }
  // Subtracted in 64 bits, since overflow of an int is undefined. HP may end below zero: 5 HP and
  // 12 damage leave -7.
  HP = Clamp_To_Int(static_cast<std::int64_t>(HP) - damage);
  // The message carries no value, so HP has to be written before it is sent.
  if (Scene_Object* gui = Interface_Object.Get()) gui->Send_Message("Update_Enemy_HP", {}, Message_Need::Optional);

  // The text shows the damage dealt, not the HP that was left: a hit of 12 on 5 HP reads "-12".
  if (hit_style >= 0 && hit_style <= Last_Damage_Text_Style)
    FloatingText::Show(Get_Engine(), hit_style, Object().Position(), "-" + std::to_string(damage));
  // Without an anchor the effects appear at the animal's own position and rotation.
  Scene_Object* anchor = Hit_Effect_Anchor.Get();
  Vec3 at = anchor ? anchor->Position() : Object().Position();
  Quat turn = anchor ? anchor->Rotation() : Object().Rotation();
  if (hit_style == Hit_Normal) Spawn_Effect(Hit_Effect, at, turn);
  if (hit_style == Hit_Critical) {
    Spawn_Effect(Critical_Hit_Effect, at, turn);
    if (Manager_DB* hub = Hub_Or_Null())
      if (Manager_Quests* quests = hub->Manager_Quests.Get())
        quests->Quest_Daily_Add_Progress(1, Critical_Daily_Quest_Kind);
  }
  if (HP <= 0) Die();
}

// Runs from NPC_Set_Damage once HP is 0 or less; the HP test at the top of that method keeps a
// second hit from getting here during the two seconds before the removal.
void Zev_AI::Die() {
  if (!Sounds.empty()) Play_Clip(Sounds.back());
  Write_Walking(false);
  Write_Attacking(false);
  Write_Dead();
  // Set ahead of the rewards, so Is_Alive already answers false to whatever the calls below set
  // off.
  Is_Dead = true;

  Manager_DB* hub = Hub_Or_Null();
  std::string scene = Current_Scene();
  // The tutorial only gets a message, and the camp gets nothing here: quest frags and EXP count in
  // the other scenes alone, and only with a hub.
  if (scene == Scene_Tutorial) {
    if (Scene_Object* gui = Interface_Object.Get()) gui->Send_Message("On_Enemy_Defeated");
  } else if (scene != Scene_Camp && hub) {
    Manager_Quests* quests = hub->Manager_Quests.Get();
    if (quests && quests->Quest_Num_Frags != -1) quests->Quest_Add_Frag(Animal_ID);
    // Held in 64 bits because both bonuses multiply: 50 EXP, doubled and then under a campfire
    // multiplier of 3, gives 300. The multiplier is made a whole number first. The clamp comes
    // once, at the credit.
    std::int64_t exp = EXP_Reward;
    if (auto* account = hub->Manager_Account_Status.Get(); account && account->Is_Double_XP) exp *= 2;
    if (auto* campfire = hub->Manager_Campfire.Get(); campfire && campfire->XP_Bonus_Active)
      exp *= static_cast<std::int64_t>(Math_Func::Rounding(campfire->Experience_Multiplier, 0));
    if (Manager_Character* character = hub->Manager_Character.Get()) character->EXP_Add(Clamp_To_Int(exp));
  }
  // Outside the scene test, so coins, gems and drops are paid in the tutorial and the camp too.
  Pay_Rewards();

  // Cleared before the panel rule, which is thus applied to an animal that has no target.
  Target.Reset();
  Apply_Enemy_Panel_Rule();
  if (Nav_Agent* agent = Agent.Get()) {
    agent->Set_Destination(Object().Position());
    agent->Set_Is_Stopped(true);
  }
  Start_Routine(Despawn_After_Death(Despawn_Delay));

  // Animal_ID serves as the achievement's number, so no kind may use 29 or 30, which count coins
  // and gems. These counts go up in every scene.
  if (hub)
    if (Manager_Achievements* achievements = hub->Manager_Achievements.Get()) {
      achievements->Increase_Achievement_Progress(Animal_ID, 1);
      if (Coins_Reward > 0) achievements->Increase_Achievement_Progress(Coins_Achievement, Coins_Reward);
      if (Gems_Reward > 0) achievements->Increase_Achievement_Progress(Gems_Achievement, Gems_Reward);
    }
}

void Zev_AI::Pay_Rewards() {
  Manager_DB* hub = Hub_Or_Null();
  Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  // A missing inventory costs only the credits: the texts still show and the drops are still
  // rolled.
  if (!inventory) Log::Warning("Animal \"" + Object().Name() + "\" died with no inventory to pay its rewards into");
  // Every credit stops at the largest 32-bit value.
  if (inventory) {
    inventory->Add_Currency(Manager_Inventory::Coins, Coins_Reward);
    inventory->Add_Currency(Manager_Inventory::Gems, Gems_Reward);
  }
  // The field goes by address and is read after the wait, so it must be a member that lives as
  // long as the animal, not a local.
  Start_Routine(Show_Reward_Text(-1, Coins_Text_Style, &Coins_Reward));
  if (Gems_Reward > 0) Start_Routine(Show_Reward_Text(Gems_Text_Delay, Gems_Text_Style, &Gems_Reward));

  Roll_Drop(Drop_A_Chances, Manager_Inventory::Meat, &Drop_A, Meat_Text_Delay, Meat_Text_Style);
  // The building materials drop only until the house's last part is built.
  Manager_Cats_House* house = hub ? hub->Manager_Cats_House.Get() : nullptr;
  // With no house manager, or an empty list of parts, the house counts as unfinished and the
  // materials drop.
  bool house_done = house && !house->House_Parts.empty() && house->House_Parts.back() != 0;
  if (!house_done) {
    Roll_Drop(Drop_B_Chances, Manager_Inventory::Building_Resource_1, &Drop_B, Resource_1_Text_Delay,
              Resource_1_Text_Style);
    Roll_Drop(Drop_C_Chances, Manager_Inventory::Building_Resource_2, &Drop_C, Resource_2_Text_Delay,
              Resource_2_Text_Style);
  }
}

// The upper bound is exclusive, so the roll is 1 to 100, and Zev_Drop_Count turns it into an
// amount. A miss leaves the field as it was and gives neither credit nor text. A win is credited
// at once; only its text waits.
void Zev_AI::Roll_Drop(const std::array<int, 3>& chances, int currency, int* into, double text_delay, int text_style) {
  int amount = Zev_Drop_Count(chances, Get_Engine().Rng().Range_Int(Drop_Roll_Low, Drop_Roll_High));
  if (amount <= 0) return;
  *into = amount;
  if (Manager_DB* hub = Hub_Or_Null())
    if (Manager_Inventory* inventory = hub->Manager_Inventory.Get()) inventory->Add_Currency(currency, amount);
  Start_Routine(Show_Reward_Text(text_delay, text_style, into));
}

// A negative delay waits for the end of the death's frame.
Routine Zev_AI::Show_Reward_Text(double delay, int style, const int* amount) {
  if (delay < 0)
    co_await Wait_End_Of_Frame();
  else
    co_await Wait_Seconds(delay);
  // The field is read when the text shows.
  FloatingText::Show(Get_Engine(), style, Object().Position(), "+" + std::to_string(*amount));
}

// Die starts this after Pay_Rewards, so the money is already credited when the interface is told
// to update.
Routine Zev_AI::Despawn_After_Death(double wait) {
  if (Scene_Object* gui = Interface_Object.Get()) gui->Send_Message("Update_Player_Money", {}, Message_Need::Optional);
  co_await Wait_Seconds(wait);
  // Spawned while the animal still exists, since its position and rotation place the effect; the
  // animal itself goes at the end of that frame.
  Spawn_Effect(Vanish_Effect, Object().Position() + Vec3(0, Vanish_Lift, 0), Object().Rotation());
  co_await Wait_End_Of_Frame();
  Get_Engine().Destroy(&Object());
}

void Zev_AI::Spawn_Effect(const std::string& effect, Vec3 position, Quat rotation) {
  if (effect.empty()) return;
  Manager_Pool::Spawn_Or_Instantiate(Get_Engine(), effect, position, rotation);
}

}  // namespace wh
