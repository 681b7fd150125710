/*
 * Moves progress between the running game's managers and the plain saved records. The Capture
 * functions read the managers through the hub into records for writing, and the Apply functions
 * put records that were read back into the managers. Any manager may be absent: capturing then
 * gives defaults or the kept values, and applying passes over that manager's part. Some records
 * draw on two managers, since the account status manager also holds the days for daily quests and
 * planting. Values that no manager holds survive only through the kept family and house records,
 * which the caller must pass in again at the next capture.
 */
#include "core/save/Saved_Game_Managers.h"

#include <algorithm>

#include "adventure/Manager_Quests.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Engine.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Friends.h"

namespace wh::save {
namespace {

// Copies as many entries as both lists hold.
template <class A, class B>
void Copy_Over(const A& from, B& to) {
  // The shorter list decides, so neither side is overrun. Entries of the target past that point
  // keep their values: seven copied over ten leaves the last three as they were.
  const std::size_t n = std::min<std::size_t>(from.size(), to.size());
  std::copy_n(from.begin(), n, to.begin());
}

// The owned lists in the same order on both sides.
template <class Inventory, class Saved>
auto Owned_Pairs(Inventory& inv, Saved& s) {
  // The pairs hold pointers, so the loops that use them work on the real lists; both objects must
  // outlive the array. The order matters to Apply_Inventory, which tells wearable lists from the
  // others by position, the first seven being wearable. The array's type is deduced, so all pairs
  // need the same type.
  return std::array{std::pair{&inv.Owned_Headwear, &s.Headwear_Owned}, std::pair{&inv.Owned_Glasses, &s.Glasses_Owned},
                    std::pair{&inv.Owned_Collar, &s.Collars_Owned},    std::pair{&inv.Owned_Trail, &s.Trails_Owned},
                    std::pair{&inv.Owned_Backpack, &s.Backpacks_Owned}, std::pair{&inv.Owned_Costume, &s.Costumes_Owned},
                    std::pair{&inv.Owned_Footwear, &s.Footwear_Owned}, std::pair{&inv.Owned_Skins, &s.Skins_Owned},
                    std::pair{&inv.Owned_Eyes, &s.Eyes_Owned},         std::pair{&inv.Owned_Name_Colors, &s.Name_Colors_Owned}};
}

}  // namespace

Saved_Account Capture_Account(const Manager_DB& hub) {
  Saved_Account s;
  s.Account_Type = hub.Account_Type;
  s.Account_Status = hub.Account_Status;
  s.Account_Id = hub.Account_Id;
  s.Account_Id_Old = hub.Account_Id_Old;
  // The type, status and ids come from the hub itself; only the counters need this manager and
  // stay 0 without it.
  if (const auto* a = hub.Manager_Account_Status.Get()) {
    s.Day_When_Rewarded = a->Day_When_Rewarded;
    s.Day_When_Reported = a->Day_When_Reported;
    s.Was_Restricted_Before = a->Was_Restricted_Before;
    s.Restriction_Days_Left = a->Restriction_Days_Left;
    s.Daily_Reward_Day = a->Daily_Reward_Day;
    // The names differ on the two sides: Report_Points in the manager is Report_Counter in the
    // record and "account_report_counter" in the text.
    s.Report_Counter = a->Report_Points;
    s.Day_When_Quest_Complete = a->Day_When_Quest_Complete;
    s.Played_Time = a->Played_Time;
    s.Day_When_Report_Counted = a->Day_When_Report_Counted;
  }
  return s;
}

void Apply_Account(Manager_DB& hub, const Saved_Account& s) {
  hub.Account_Type = s.Account_Type;
  hub.Account_Status = s.Account_Status;
  // An id missing from the saved game must not erase the one in memory, so only a set id is
  // copied.
  if (s.Account_Id) hub.Account_Id = *s.Account_Id;
  if (s.Account_Id_Old) hub.Account_Id_Old = *s.Account_Id_Old;
  // Called after both ids are in place, so that it works on the loaded ids and not on those from
  // before.
  hub.Ensure_Account_Ids();
  if (auto* a = hub.Manager_Account_Status.Get()) {
    a->Day_When_Rewarded = s.Day_When_Rewarded;
    a->Report_Points = s.Report_Counter;
    a->Day_When_Reported = s.Day_When_Reported;
    a->Was_Restricted_Before = s.Was_Restricted_Before;
    a->Restriction_Days_Left = s.Restriction_Days_Left;
    a->Day_When_Report_Counted = s.Day_When_Report_Counted;
    a->Daily_Reward_Day = s.Daily_Reward_Day;
    a->Day_When_Quest_Complete = s.Day_When_Quest_Complete;
    a->Played_Time = s.Played_Time;
  }
}

Saved_Campfire Capture_Campfire(const Manager_DB& hub) {
  Saved_Campfire s;
  // Without the manager the record keeps its default, level 1.
  if (const auto* c = hub.Manager_Campfire.Get()) s.Campfire_Level = c->Campfire_Level;
  return s;
}

void Apply_Campfire(Manager_DB& hub, const Saved_Campfire& s) {
  if (auto* c = hub.Manager_Campfire.Get()) c->Campfire_Level = s.Campfire_Level;
}

Saved_Family Capture_Family(const Manager_DB& hub, const Saved_Family& kept) {
  // Starts from the kept record because the manager supplies only part of it. The family level,
  // the kitten count, experience and looks are taken over from `kept`; starting from a fresh
  // record would reset them at every save.
  Saved_Family s = kept;
  const auto* f = hub.Manager_Cats_Family.Get();
  if (!f) return s;
  s.Family_Name = f->Family_Name;
  s.Partner.Name = f->Partner_Name;
  s.Partner.Level = f->Partner_Level;
  s.Partner.XP_Locked = f->Partner_XP_Locked;
  s.Controlled_Character = f->Controlled_Character;
  // Stops at the shorter of the three saved slots and the manager's names. Levels and locks use
  // the same index, so those lists must be at least as long as the names.
  for (std::size_t i = 0; i < s.Kittens.size() && i < f->Kitten_Names.size(); ++i) {
    s.Kittens[i].Name = f->Kitten_Names[i];
    s.Kittens[i].Level = f->Kitten_Level[i];
    s.Kittens[i].XP_Locked = f->Kitten_XP_Locked[i];
  }
  return s;
}

// Hands over only the values that Capture_Family takes back. The rest of `s` is not stored in the
// manager, so the caller has to hold on to the record and pass it as `kept` later.
void Apply_Family(Manager_DB& hub, const Saved_Family& s) {
  auto* f = hub.Manager_Cats_Family.Get();
  if (!f) return;
  f->Family_Name = s.Family_Name;
  f->Partner_Name = s.Partner.Name;
  f->Partner_Level = s.Partner.Level;
  f->Partner_XP_Locked = s.Partner.XP_Locked;
  f->Controlled_Character = s.Controlled_Character;
  for (std::size_t i = 0; i < s.Kittens.size() && i < f->Kitten_Names.size(); ++i) {
    f->Kitten_Names[i] = s.Kittens[i].Name;
    f->Kitten_Level[i] = s.Kittens[i].Level;
    f->Kitten_XP_Locked[i] = s.Kittens[i].XP_Locked;
  }
}

Saved_Character Capture_Character(const Manager_DB& hub) {
  Saved_Character s;
  // The values below are matched to the members of Saved_Character by position. Eight of the nine
  // are ints, so a changed order there would still compile and save them under the wrong keys.
  if (const auto* c = hub.Manager_Character.Get())
    s = {c->Character_Name, c->Skin, c->Eyes, c->Name_Color, c->Gender, c->Level, c->VIP_Level, c->EXP, c->HP};
  return s;
}

void Apply_Character(Manager_DB& hub, const Saved_Character& s) {
  auto* c = hub.Manager_Character.Get();
  if (!c) return;
  c->Character_Name = s.Name;
  c->Skin = s.Skin;
  c->Eyes = s.Eyes;
  c->Name_Color = s.Name_Color;
  c->Gender = s.Gender;
  c->Level = s.Level;
  c->VIP_Level = s.Level_VIP;
  c->EXP = s.Exp;
  c->HP = s.HP;
}

// Gives a record to read into, with every owned list cleared and as long as the manager's. The
// inventory reader takes its bounds from these lengths, so it then reads every item the game knows
// and no key past them.
Saved_Inventory Empty_Inventory(const Manager_DB& hub) {
  Saved_Inventory s;
  if (auto* inv = hub.Manager_Inventory.Get())
    for (auto [held, saved] : Owned_Pairs(*inv, s)) saved->assign(held->size(), 0);
  return s;
}

Saved_Inventory Capture_Inventory(const Manager_DB& hub) {
  Saved_Inventory s;
  const auto* inv = hub.Manager_Inventory.Get();
  // Without the manager this is a default record: nothing worn, no currency and the default list
  // lengths.
  if (!inv) return s;
  s.Headwear = inv->Equipped_Headwear;
  s.Glasses = inv->Equipped_Glasses;
  s.Costume = inv->Equipped_Costume;
  s.Footwear = inv->Equipped_Footwear;
  s.Collar = inv->Equipped_Collar;
  s.Trail = inv->Equipped_Trail;
  s.Backpack = inv->Equipped_Backpack;
  s.Currencies = inv->Currencies;
  // Copies whole lists, so the record takes the manager's lengths. Entry 0 of the wearable lists
  // comes along but is not written to the text.
  for (auto [held, saved] : Owned_Pairs(*inv, s)) *saved = *held;
  return s;
}

void Apply_Inventory(Manager_DB& hub, const Saved_Inventory& s) {
  auto* inv = hub.Manager_Inventory.Get();
  if (!inv) return;
  inv->Equipped_Headwear = s.Headwear;
  inv->Equipped_Glasses = s.Glasses;
  inv->Equipped_Collar = s.Collar;
  inv->Equipped_Trail = s.Trail;
  inv->Equipped_Backpack = s.Backpack;
  inv->Equipped_Costume = s.Costume;
  inv->Equipped_Footwear = s.Footwear;
  inv->Currencies = s.Currencies;
  // Entry 0 of the wearable lists is not stored: it keeps its value.
  constexpr std::size_t Wearable_Lists = 7;
  std::size_t list = 0;
  for (auto [held, saved] : Owned_Pairs(*inv, s)) {
    // The counter rises once for each pair: lists 0 to 6 start at entry 1, and lists 7 to 9,
    // skins, eyes and name colors, at entry 0. Starting a wearable list at 0 would overwrite its
    // entry 0 with a value the text does not carry.
    const std::size_t first = list++ < Wearable_Lists ? 1 : 0;
    // Bounded by both lengths, so items the saved list does not reach keep the value the manager
    // has.
    for (std::size_t i = first; i < held->size() && i < saved->size(); ++i) (*held)[i] = (*saved)[i];
  }
}

Saved_Quests Capture_Quests(const Manager_DB& hub) {
  Saved_Quests s;
  if (const auto* q = hub.Manager_Quests.Get()) {
    s.Tutorial_Complete = q->Tutorial_Complete;
    s.Quest_Num_Frags = q->Quest_Num_Frags;
    s.Quest_Progress_Frags = q->Quest_Progress_Frags;
    s.Quest_To_Complete_Frags = q->Quest_To_Complete_Frags;
    s.Quest_Num_Items = q->Quest_Num_Items;
    s.Quest_Progress_Items = q->Quest_Progress_Items;
    s.Quest_To_Complete_Items = q->Quest_To_Complete_Items;
    // The manager keeps the rewards in one list by position: 0 coins, 1 gems, 2 experience.
    // Apply_Quests uses the same positions.
    s.Reward_Coins = q->Quest_Rewards[0];
    s.Reward_Gems = q->Quest_Rewards[1];
    s.Reward_Exp = q->Quest_Rewards[2];
    s.Daily_Type = q->Quest_Daily_Type;
    Copy_Over(q->Quest_Daily_Progress, s.Daily_Progress);
  }
  // The day of the roll belongs to the account status manager, so it is captured even when there
  // is no quest manager.
  if (const auto* a = hub.Manager_Account_Status.Get()) s.Daily_Day = a->Day_When_Daily_Quest_Rolled;
  return s;
}

void Apply_Quests(Manager_DB& hub, const Saved_Quests& s) {
  if (auto* q = hub.Manager_Quests.Get()) {
    q->Tutorial_Complete = s.Tutorial_Complete;
    q->Quest_Num_Frags = s.Quest_Num_Frags;
    q->Quest_Progress_Frags = s.Quest_Progress_Frags;
    q->Quest_To_Complete_Frags = s.Quest_To_Complete_Frags;
    q->Quest_Num_Items = s.Quest_Num_Items;
    q->Quest_Progress_Items = s.Quest_Progress_Items;
    q->Quest_To_Complete_Items = s.Quest_To_Complete_Items;
    q->Quest_Rewards[0] = s.Reward_Coins;
    q->Quest_Rewards[1] = s.Reward_Gems;
    q->Quest_Rewards[2] = s.Reward_Exp;
    q->Quest_Daily_Type = s.Daily_Type;
    Copy_Over(s.Daily_Progress, q->Quest_Daily_Progress);
  }
  // Set apart from the quest values for the same reason as in Capture_Quests: either manager may
  // be there without the other.
  if (auto* a = hub.Manager_Account_Status.Get()) a->Day_When_Daily_Quest_Rolled = s.Daily_Day;
}

Saved_Trainer Capture_Trainer(const Manager_DB& hub) {
  Saved_Trainer s;
  if (const auto* t = hub.Manager_Trainer.Get()) {
    s.Trainer_Level = t->Trainer_Level;
    // Takes at most the seven skills the record has room for; skills the manager does not list
    // stay 0.
    Copy_Over(t->Skill_Levels, s.Skill_Levels);
  }
  return s;
}

void Apply_Trainer(Manager_DB& hub, const Saved_Trainer& s) {
  if (auto* t = hub.Manager_Trainer.Get()) {
    t->Trainer_Level = s.Trainer_Level;
    Copy_Over(s.Skill_Levels, t->Skill_Levels);
  }
}

Saved_Friends Capture_Friends(const Manager_DB& hub) {
  Saved_Friends s;
  const auto* f = hub.Manager_Friends.Get();
  for (std::size_t i = 0; i < s.Ids.size(); ++i) {
    // A missing manager, a slot past the end of its list and an empty text all give "0", so every
    // id in the record is set. Names work the same way with "NONE".
    s.Ids[i] = f && i < f->Slot_Ids.size() && !f->Slot_Ids[i].empty() ? f->Slot_Ids[i] : "0";
    s.Names[i] = f && i < f->Slot_Names.size() && !f->Slot_Names[i].empty() ? f->Slot_Names[i] : "NONE";
  }
  return s;
}

void Apply_Friends(Manager_DB& hub, const Saved_Friends& s) {
  auto* f = hub.Manager_Friends.Get();
  if (!f) return;
  // The lists are made anew from this saved game, so that loading twice
  // does not list every friend twice.
  f->Friend_Ids.clear();
  f->Friend_Names.clear();
  for (std::size_t i = 0; i < s.Ids.size() && i < f->Slot_Ids.size(); ++i) {
    if (s.Ids[i]) {
      f->Slot_Ids[i] = *s.Ids[i];
      // "0" marks an empty slot and is not a friend, so it stays out of the list; "NONE" does the
      // same among the names.
      if (*s.Ids[i] != "0") f->Friend_Ids.push_back(*s.Ids[i]);
    }
    if (s.Names[i]) {
      f->Slot_Names[i] = *s.Names[i];
      if (*s.Names[i] != "NONE") f->Friend_Names.push_back(*s.Names[i]);
    }
    f->Slot_Ids[i] = "0";
    f->Slot_Names[i] = "NONE";
  }
  // Comes last, when both lists hold the entries of this saved game.
  f->Update_Friend_List();
}

Saved_House Empty_House(const Manager_DB& hub) {
  Saved_House s;
  // Sized like the manager's list, so that reading covers every part of the house; without the
  // manager the list is empty and takes its length from the table.
  if (const auto* h = hub.Manager_Cats_House.Get()) s.Parts.assign(h->House_Parts.size(), 0);
  return s;
}

Saved_House Capture_House(const Manager_DB& hub, const Saved_House& kept) {
  Saved_House s;
  if (const auto* h = hub.Manager_Cats_House.Get()) s.Parts = h->House_Parts;
  // Adds the parts that were loaded but lie beyond the house's own list, so that saving does not
  // lose them. With 10 parts in the house and 12 kept, entries 10 and 11 come from `kept`; the
  // first ten come from the manager.
  for (std::size_t i = s.Parts.size(); i < kept.Parts.size(); ++i) s.Parts.push_back(kept.Parts[i]);
  return s;
}

void Apply_House(Manager_DB& hub, const Saved_House& s) {
  // Parts past the end of the house's list are not applied; they live on only in the record that
  // Capture_House gets as `kept`.
  if (auto* h = hub.Manager_Cats_House.Get()) Copy_Over(s.Parts, h->House_Parts);
}

Saved_Farm Capture_Farm(const Manager_DB& hub) {
  Saved_Farm s;
  if (const auto* f = hub.Manager_Farm.Get()) {
    s.Seeds = f->Seeds;
    Copy_Over(f->Bed_States, s.Bed_States);
  }
  // Planting days are held by the account status manager and bed states by the farm manager, with
  // the same bed index in both.
  if (const auto* a = hub.Manager_Account_Status.Get()) Copy_Over(a->Planting_Days, s.Planting_Days);
  return s;
}

void Apply_Farm(Manager_DB& hub, const Saved_Farm& s) {
  if (auto* f = hub.Manager_Farm.Get()) {
    f->Seeds = s.Seeds;
    Copy_Over(s.Bed_States, f->Bed_States);
  }
  if (auto* a = hub.Manager_Account_Status.Get()) Copy_Over(s.Planting_Days, a->Planting_Days);
}

Saved_Achievements Capture_Achievements(const Manager_DB& hub) {
  Saved_Achievements s;
  // Takes at most 35 entries; without the manager all progress is 0.
  if (const auto* a = hub.Manager_Achievements.Get()) Copy_Over(a->Progress, s.Progress);
  return s;
}

Saved_Game Capture_All(const Manager_DB& hub, const Saved_Family& kept_family, const Saved_House& kept_house) {
  // The records fill Saved_Game by position, so this order follows its members. Only family and
  // house need a kept record, because only they carry values the managers do not hold.
  return {Capture_Account(hub),   Capture_Campfire(hub), Capture_Family(hub, kept_family),
          Capture_Character(hub), Capture_Inventory(hub), Capture_Quests(hub),
          Capture_Trainer(hub),   Capture_Friends(hub),  Capture_House(hub, kept_house),
          Capture_Farm(hub),      Capture_Achievements(hub)};
}

Read_Limits Limits_Of(const Manager_DB& hub) {
  // Without the managers the defaults stand: a level cap of 50 and a house length of 0, with which
  // the house list takes its length from the parts named in the table.
  Read_Limits limits;
  if (const auto* c = hub.Manager_Character.Get()) limits.Character_Level_Cap = c->Level_Cap;
  if (const auto* h = hub.Manager_Cats_House.Get()) limits.House_Length = h->House_Parts.size();
  return limits;
}

}  // namespace wh::save
