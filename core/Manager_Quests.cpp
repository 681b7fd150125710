/*
 * Runs two independent quests: a story quest, either hunting or collecting, and a daily quest
 * picked from several kinds. Game events add progress, the Complete methods check the target
 * again, pay through Pay and move on to the next state. A kind of -1 means none, and the other
 * kinds serve as table indexes, so they must stay in range; Correct_Loaded_Fields restores that
 * for saved values. The daily quest also depends on the account status, which holds the server day
 * and whether a new daily is due.
 */
#include "core/Manager_Quests.h"

#include <algorithm>
#include <limits>

#include "core/Hub_Links.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

using namespace quest_tables;

namespace {

// Takes the first band whose Max_Level reaches the level, so Bands must be sorted by rising
// Max_Level. Levels above the last band use the last one.
const Level_Band& Band_For(int level) {
  for (const Level_Band& band : Bands)
    if (level <= band.Max_Level) return band;
  return Bands.back();
}

// The upper bound of Range_Int is exclusive, so the + 1 lets Max_Target itself come up.
int Row_Target(Random& rng, const Quest_Row& row) { return rng.Range_Int(row.Min_Target, row.Max_Target + 1); }

}  // namespace

Manager_DB* Manager_Quests::Hub() const { return Manager_DB::Find_Hub(Get_Engine()); }

int Manager_Quests::Cat_Level() const {
  Manager_DB* hub = Hub();
  const Manager_Character* cat = hub ? hub->Manager_Character.Get() : nullptr;
  // Without a hub or cat the quests are chosen as for level 1.
  return cat ? cat->Level : 1;
}

void Manager_Quests::Quest_Init() {
  Quest_Num_Frags = Quest_Num_Items = Quest_Daily_Type = -1;
  Quest_Daily_To_Complete = Daily_Targets;
  Quest_Daily_Reward_Coins = Daily_Coins;
  Quest_Daily_Reward_Gems = Daily_Gems;
  Quest_Daily_Reward_Exp = Daily_Exp;
  Quest_Daily_Progress.fill(0);
  Tutorial_Complete = false;
  Quest_Rewards.fill(0);
}

void Manager_Quests::Quest_Change() {
  // Both kinds are cleared first so that exactly one is active afterwards; Story_Complete looks at
  // hunting first and would otherwise judge an old hunt.
  Quest_Num_Frags = Quest_Num_Items = -1;
  Quest_Progress_Frags = Quest_To_Complete_Frags = 0;
  Quest_Progress_Items = Quest_To_Complete_Items = 0;
  Quest_Rewards.fill(0);

  Random& rng = Get_Engine().Rng();
  const bool hunting = rng.Range_Int(0, 2) == 0;
  const int level = Cat_Level();
  const Level_Band& band = Band_For(level);
  const Quest_Row* row = nullptr;
  int target = 0;
  if (hunting) {
    // Beginners get kind 0. For others the band's count is the exclusive bound, so a count of 3
    // allows kinds 0 to 2.
    Quest_Num_Frags = level <= Beginner_Level ? 0 : rng.Range_Int(0, band.Animals);
    row = &Hunting[static_cast<std::size_t>(Quest_Num_Frags)];
    target = Quest_To_Complete_Frags = Row_Target(rng, *row);
  } else {
    Quest_Num_Items = level <= Beginner_Level ? 0 : rng.Range_Int(0, band.Items);
    // A beginner's quest still counts item kind 0, but its target and rewards come from a row of
    // its own.
    row = level <= Beginner_Level ? &Beginner_Herbs : &Collecting[static_cast<std::size_t>(Quest_Num_Items)];
    target = Quest_To_Complete_Items = Row_Target(rng, *row);
  }
  // The row's rewards are per unit of the target: a target of 10 at 3 coins each pays 30.
  Quest_Rewards = {target * row->Coins, target * row->Gems, target * row->Exp};
  if (Manager_DB* hub = Hub()) hub->Save_Data(false);
}

void Manager_Quests::Refresh_Quest_Line() const {
  Manager_DB* hub = Hub();
  if (Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr)
    gui->Send_Message(Quest_Line_Message, {}, Message_Need::Optional);
}

void Manager_Quests::Quest_Add_Frag(int animal_id) {
  Calls.Add("Quest_Add_Frag " + std::to_string(animal_id));
  // Progress stops at the target, and kills of another animal don't count.
  if (animal_id == Quest_Num_Frags && Quest_Progress_Frags < Quest_To_Complete_Frags) ++Quest_Progress_Frags;
  Refresh_Quest_Line();
}

void Manager_Quests::Quest_Add_Item(int item_kind) {
  Quest_Add_Item_MP(item_kind);
  Refresh_Quest_Line();
}

// Counts without refreshing the quest line, which Quest_Add_Item adds on top.
void Manager_Quests::Quest_Add_Item_MP(int item_kind) {
  if (item_kind == Quest_Num_Items && Quest_Progress_Items < Quest_To_Complete_Items) ++Quest_Progress_Items;
}

bool Manager_Quests::Story_Complete() const {
  if (Quest_Num_Frags >= 0) return Quest_Progress_Frags >= Quest_To_Complete_Frags;
  if (Quest_Num_Items >= 0) return Quest_Progress_Items >= Quest_To_Complete_Items;
  // With no quest, progress and target can both be 0, and comparing them would report a finished
  // quest.
  return false;
}

// Changes memory only, so the callers save. Coins and gems go to the shared wallet, while the
// experience goes to whichever cat is being steered: member 0 is the player's own cat, 1 to 4 are
// family.
void Manager_Quests::Pay(int coins, int gems, int exp) {
  Manager_DB* hub = Hub();
  if (!hub) return;
  if (auto* inventory = hub->Manager_Inventory.Get()) {
    auto& c = inventory->Currencies;
    c[Manager_Inventory::Coins] = Manager_Inventory::Saturating_Currency_Sum(c[Manager_Inventory::Coins], coins);
    c[Manager_Inventory::Gems] = Manager_Inventory::Saturating_Currency_Sum(c[Manager_Inventory::Gems], gems);
  }
  auto* family = hub->Find_Link<Family_Experience>();
  const int member = family ? family->Controlled_Member() : 0;
  if (member == 0) {
    if (auto* cat = hub->Manager_Character.Get()) cat->EXP_Add_Shop(exp);
  } else if (member >= 1 && member <= 4) {
    family->Member_EXP_Add_Shop(member, exp);
  }  // any other member: coins and gems only
  if (auto* achievements = hub->Find_Link<Achievement_Progress>()) {
    if (coins >= 1) achievements->Increase_Achievement_Progress(Need_More_Gold, coins);
    if (gems >= 1) achievements->Increase_Achievement_Progress(Need_More_Gems, gems);
  }
}

void Manager_Quests::Quest_Complete() {
  if (!Story_Complete()) return;  // the claim button is only shown at the target
  const auto reward = Quest_Rewards;
  Pay(reward[0], reward[1], reward[2]);
  if (Manager_DB* hub = Hub()) hub->Save_Data(true);
  // Replaces the quest and its progress after paying, so another claim is measured against the new
  // quest.
  Quest_Change();
}

int Manager_Quests::Next_Daily_Kind(int kind) const {
  ++kind;
  // Past the last kind it wraps to the first one the cat's level allows.
  if (kind >= Daily_Kinds) kind = Cat_Level() >= Online_Daily_Level ? 0 : First_Offline_Daily;
  return kind;
}

void Manager_Quests::Roll_Daily_Quest() {
  Random& rng = Get_Engine().Rng();
  // Below Online_Daily_Level the range starts at First_Offline_Daily, leaving out the kinds before
  // it.
  Quest_Daily_Type = rng.Range_Int(Cat_Level() < Online_Daily_Level ? First_Offline_Daily : 0, Daily_Kinds);
  Manager_DB* hub = Hub();
  const auto* trainer = hub ? hub->Find_Link<Trainer_Skills>() : nullptr;
  const int critical = trainer ? trainer->Skill_Level(Critical_Strike_Skill) : 0;
  // Critical hits can't be asked of a cat without that skill, so the roll moves on to the
  // following kind.
  if (Quest_Daily_Type == Daily_Critical_Hits && critical < 1) Quest_Daily_Type = Next_Daily_Kind(Quest_Daily_Type);
  if (auto* account = hub ? hub->Manager_Account_Status.Get() : nullptr)
    account->Day_When_Daily_Quest_Rolled = account->Server_Day;
}

bool Manager_Quests::Daily_Open() const {
  Manager_DB* hub = Hub();
  const auto* account = hub ? hub->Manager_Account_Status.Get() : nullptr;
  return account && account->Is_New_Daily_Quest && account->Server_Day != 0;
}

bool Manager_Quests::Daily_Complete() const {
  // Rules out -1 and unknown kinds before the value indexes the arrays.
  if (Quest_Daily_Type < 0 || Quest_Daily_Type >= Daily_Kinds) return false;
  const auto k = static_cast<std::size_t>(Quest_Daily_Type);
  return Quest_Daily_Progress[k] >= Quest_Daily_To_Complete[k];
}

void Manager_Quests::Quest_Daily_Change(bool after_advert) {
  if (after_advert) {
    // The watched advert buys a fresh kind; only now is the old progress given up.
    const int old = Quest_Daily_Type;
    Roll_Daily_Quest();
    // A roll that repeats the old kind is moved on by one.
    if (Quest_Daily_Type == old) Quest_Daily_Type = Next_Daily_Kind(Quest_Daily_Type);
    Quest_Daily_Progress.fill(0);
  } else {
    if (!Daily_Open()) return;  // today's is done, or no date to tell
    // A daily already chosen keeps its kind and progress, so repeated calls don't reroll it.
    if (Quest_Daily_Type == -1) Roll_Daily_Quest();
  }
  if (Manager_DB* hub = Hub()) hub->Save_Data(true);
}

void Manager_Quests::Quest_Daily_Add_Progress(int amount, int kind) {
  Calls.Add("Quest_Daily_Add_Progress " + std::to_string(amount) + " " + std::to_string(kind));
  if (Quest_Daily_Type < 0 || Quest_Daily_Type >= Daily_Kinds || kind != Quest_Daily_Type || Daily_Complete()) return;
  const auto k = static_cast<std::size_t>(kind);
  // The sum may pass the target: 9 of 10 plus 5 is stored as 14. Daily_Complete accepts that, and
  // further calls are then ignored.
  Quest_Daily_Progress[k] = Manager_Inventory::Saturating_Currency_Sum(Quest_Daily_Progress[k], amount);
  // Jumps and attacks request a save without the cloud; the other kinds include it.
  if (Manager_DB* hub = Hub()) hub->Save_Data(kind != Daily_Jumps && kind != Daily_Attacks);
}

void Manager_Quests::Quest_Daily_Complete() {
  if (!Daily_Complete()) return;  // the claim button is only shown at the target
  const auto k = static_cast<std::size_t>(Quest_Daily_Type);
  // Pays while the kind is still set, because it selects the rewards.
  Pay(Quest_Daily_Reward_Coins[k], Quest_Daily_Reward_Gems[k], Quest_Daily_Reward_Exp[k]);
  Manager_DB* hub = Hub();
  if (auto* account = hub ? hub->Manager_Account_Status.Get() : nullptr) {
    account->Day_When_Quest_Complete = account->Server_Day;
    // Closes the daily before Quest_Daily_Change below, which therefore returns without rolling;
    // the kind stays -1 until a new daily is due.
    account->Is_New_Daily_Quest = false;
  }
  Quest_Daily_Progress.fill(0);
  Quest_Daily_Type = -1;
  Quest_Daily_Change(false);
  if (hub) hub->Save_Data(true);
}

void Manager_Quests::Correct_Loaded_Fields() {
  // Kinds outside their table become -1, which itself counts as valid, so later lookups don't
  // index past the end.
  auto none_outside = [](int& field, int lo, int hi, const char* name) {
    if (field >= lo && field <= hi) return;
    Log::Warning(std::string("saved quests: ") + name + " " + std::to_string(field) + " is out of range, read as none");
    field = -1;
  };
  none_outside(Quest_Num_Frags, -1, Hunting_Kinds - 1, "animal id");
  none_outside(Quest_Num_Items, -1, Collecting_Kinds - 1, "item kind");
  // Has to be corrected before the daily progress loop, which uses it to find the active slot.
  none_outside(Quest_Daily_Type, -1, Daily_Kinds - 1, "daily kind");
  auto in_range = [](int& progress, int target, const std::string& name) {
    if (progress < 0) {
      Log::Warning("saved quests: " + name + " " + std::to_string(progress) + " is negative, read as 0");
      progress = 0;
    } else if (progress > target) {
      Log::Warning("saved quests: " + name + " " + std::to_string(progress) + " is past its target " +
                   std::to_string(target) + ", read as the target");
      progress = target;
    }
  };
  // A negative saved target is treated as 0: progress 3 with target -5 becomes 0 rather than -5.
  in_range(Quest_Progress_Frags, std::max(Quest_To_Complete_Frags, 0), "hunting progress");
  in_range(Quest_Progress_Items, std::max(Quest_To_Complete_Items, 0), "collecting progress");
  // Only the active kind's target bounds its slot; the others only wait.
  for (std::size_t k = 0; k < Quest_Daily_Progress.size(); ++k) {
    const bool active = static_cast<int>(k) == Quest_Daily_Type;
    in_range(Quest_Daily_Progress[k], active ? Quest_Daily_To_Complete[k] : std::numeric_limits<int>::max(),
             "daily progress " + std::to_string(k));
  }
}

}  // namespace wh
