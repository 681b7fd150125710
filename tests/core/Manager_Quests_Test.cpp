// The quests: which story quests a level opens and what they pay, what
// counts as progress, the daily kinds and their claim, and the correction of
// stored fields out of range.
#include "core/Manager_Quests.h"

#include <gtest/gtest.h>

#include <set>

#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Log.h"
#include "services/Manager_Achievements.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;
using namespace quest_tables;
// Plays the quest manager against the cat's level, the server day, the wallet and the family
// member in control. Story quests are drawn again and again and compared with the quest tables,
// while single daily draws are fixed by seeding the game's random source. Progress, claims and
// loaded fields are then checked through what they change: balances, recorded calls, save requests
// and log lines. Saving and loading run over several frames, and this count is how long the tests
// wait for them.
constexpr int Routine_Frames = 24;

struct Quests : ::testing::Test, Game_Fixture {
  void SetUp() override {
    Start_At_Main_Menu();
    Cat().Level = 1;
    // The threshold is worked out again because changing the level does not do it, and the claims
    // below depend on when the cat rises.
    Cat().Calculate_Exp_To_New_Level();
  }
  Manager_Quests& Q() { return *Hub()->Manager_Quests.Get(); }
  Manager_Character& Cat() { return *Hub()->Manager_Character.Get(); }
  Manager_Inventory& Inventory() { return *Hub()->Manager_Inventory.Get(); }
  Manager_Account_Status& Account() { return *Hub()->Manager_Account_Status.Get(); }
  Manager_Cats_Family& Family() { return *Hub()->Manager_Cats_Family.Get(); }
  Manager_Achievements& Achievements() { return *Hub()->Manager_Achievements.Get(); }
  // Seeds the game's random source so that its next draw in [lo, hi) is `want`.
  void Next_Draw_Is(int lo, int hi, int want) {
    // Tries seeds on a separate generator until its first draw gives the wanted number, then hands
    // that seed to the game. It holds only for the very next draw over the same range; any draw in
    // between would use it up.
    for (std::uint64_t seed = 1; seed < 10000; ++seed) {
      Random probe(seed);
      if (probe.Range_Int(lo, hi) == want) {
        engine->Rng().Seed(seed);
        return;
      }
    }
    // This ends the helper only; the calling test is marked as failed but goes on.
    FAIL() << "no seed draws " << want;
  }
  // Day 0 stands for no known date, so it leaves no new daily quest on offer.
  void Open_Day(int day) {
    Account().Server_Day = day;
    Account().Day_When_Quest_Complete = 0;
    Account().Is_New_Daily_Quest = day != 0;
  }
};

TEST_F(Quests, Each_Level_Opens_Its_Rows_And_Every_Reward_Is_Target_Times_Rate) {
  struct Case {
    int Level;
    int Animals, Items;       // ids drawn are exactly 0 .. N-1
    int Max_Herbs;            // the herbs' largest target
  };
  // Animals open in steps as the level rises, from 1 to 4 at level 3 and to 8 at level 5, and
  // items more slowly. At level 25 all 28 animals and 7 items are open, and level 50 adds nothing.
  const Case cases[] = {{1, 1, 1, 3}, {2, 1, 1, 3}, {3, 4, 1, 10}, {4, 4, 1, 10},
                        {5, 8, 2, 10}, {24, 24, 6, 10}, {25, 28, 7, 10}, {50, 28, 7, 10}};
  for (const Case& c : cases) {
    Cat().Level = c.Level;
    std::set<int> animals, items;
    int max_herbs = 0;
    // Enough draws for every open id to turn up, even when 28 animals and 7 items compete.
    for (int i = 0; i < 1200; ++i) {
      Q().Quest_Change();
      // The two sides differ only when one of the ids is negative and the other is not, so this
      // fails for two quests at once as well as for none.
      ASSERT_NE(Q().Quest_Num_Frags >= 0, Q().Quest_Num_Items >= 0) << "exactly one kind of story quest";
      const bool hunt = Q().Quest_Num_Frags >= 0;
      const int id = hunt ? Q().Quest_Num_Frags : Q().Quest_Num_Items;
      const int target = hunt ? Q().Quest_To_Complete_Frags : Q().Quest_To_Complete_Items;
      const Quest_Row& row = hunt ? Hunting[static_cast<std::size_t>(id)] : Collecting[static_cast<std::size_t>(id)];
      ASSERT_GE(target, row.Min_Target);
      ASSERT_LE(target, row.Max_Target);
      ASSERT_EQ(Q().Quest_Rewards, (std::array<int, 3>{target * row.Coins, target * row.Gems, target * row.Exp}));
      ASSERT_EQ(hunt ? Q().Quest_Progress_Frags : Q().Quest_Progress_Items, 0);
      (hunt ? animals : items).insert(id);
      if (!hunt && id == 0) max_herbs = std::max(max_herbs, target);
    }
    EXPECT_EQ(static_cast<int>(animals.size()), c.Animals) << "level " << c.Level;
    // N different ids that are not negative and whose largest is N - 1 must be exactly 0 to N - 1.
    EXPECT_EQ(*animals.rbegin(), c.Animals - 1) << "level " << c.Level;
    EXPECT_EQ(static_cast<int>(items.size()), c.Items) << "level " << c.Level;
    EXPECT_EQ(*items.rbegin(), c.Items - 1) << "level " << c.Level;
    EXPECT_EQ(max_herbs, c.Max_Herbs) << "level " << c.Level;
  }
}

TEST_F(Quests, Four_Goats_Pay_Their_Rates_And_Only_The_Quest_Animal_Counts_Up_To_The_Target) {
  Cat().Level = 30;
  // Draws until animal 7 comes with a target of 4, which can happen because level 30 has every
  // animal open.
  do Q().Quest_Change();
  while (!(Q().Quest_Num_Frags == 7 && Q().Quest_To_Complete_Frags == 4));
  // Four goats at 39 coins, 8 gems and 98 experience each.
  EXPECT_EQ(Q().Quest_Rewards, (std::array<int, 3>{156, 32, 392}));

  struct Step {
    int Animal, Progress_After;
  };
  // Animals 6 and 27 and the invalid -1 leave the count alone, and the fifth goat does not push it
  // past 4.
  const Step steps[] = {{6, 0}, {7, 1}, {27, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 4}, {-1, 4}};
  for (const Step& s : steps) {
    Q().Quest_Add_Frag(s.Animal);
    EXPECT_EQ(Q().Quest_Progress_Frags, s.Progress_After) << "animal " << s.Animal;
  }
  EXPECT_TRUE(Q().Story_Complete());
}

TEST_F(Quests, A_Claim_Pays_Coins_Gems_And_Experience_To_The_Controlled_Member) {
  struct Case {
    int Member;
    const char* Family_Call;  // the payment noted for a member not the own cat; "" none
    bool Own_Cat_Paid;
  };
  // Member 0 is the own cat, 1 the partner, and kittens start at 2, so member 3 is paid as kitten
  // 1. For 5 and -1 nobody receives the experience, yet coins and gems are still paid.
  const Case cases[] = {{0, "", true}, {1, "Partner_EXP_Add_Shop 48", false},
                        {3, "Kitten_EXP_Add_Shop 1 48", false}, {5, "", false}, {-1, "", false}};
  for (const Case& c : cases) {
    Family().Controlled_Character = c.Member;
    Family().Calls.Clear();
    Achievements().Calls.Clear();
    Cat().Level = 1;
    Cat().EXP = 0;
    Q().Quest_Change();
    // The drawn quest is replaced by a finished hunt with known rewards. The item id goes to -1
    // because only one kind of story quest may be active.
    Q().Quest_Num_Items = -1;
    Q().Quest_Num_Frags = 0;
    Q().Quest_Progress_Frags = Q().Quest_To_Complete_Frags = 3;
    Q().Quest_Rewards = {21, 3, 48};
    const int coins = Inventory().Currencies[0], gems = Inventory().Currencies[1];
    Q().Quest_Complete();
    EXPECT_EQ(Inventory().Currencies[0], coins + 21) << c.Member;
    EXPECT_EQ(Inventory().Currencies[1], gems + 3) << c.Member;
    // The 48 points stay below the 80 needed for level 2, so an unpaid cat still has exactly 0
    // experience at level 1.
    EXPECT_EQ(Cat().EXP == 0 && Cat().Level == 1, !c.Own_Cat_Paid) << c.Member;
    if (*c.Family_Call) EXPECT_EQ(Family().Calls.Count(c.Family_Call), 1) << c.Member;
    // Adding both counts shows that no second family member is paid along with the right one.
    EXPECT_EQ(Family().Calls.Count("Partner_EXP_Add_Shop") + Family().Calls.Count("Kitten_EXP_Add_Shop"),
              *c.Family_Call ? 1 : 0)
        << c.Member;
    // The whole list is compared, so an extra or repeated achievement call fails as well. The
    // amounts are the coins and gems just paid.
    EXPECT_EQ(Achievements().Calls.Calls(), (std::vector<std::string>{"Increase_Achievement_Progress 29 21",
                                                                       "Increase_Achievement_Progress 30 3"}));
    EXPECT_EQ(Q().Quest_Progress_Frags + Q().Quest_Progress_Items, 0) << "a new quest at once";
  }
  Family().Controlled_Character = 0;
  const int coins = Inventory().Currencies[0];
  Q().Quest_Complete();  // not at the target: nothing to claim
  EXPECT_EQ(Inventory().Currencies[0], coins);
}

TEST_F(Quests, Daily_Rolls_Follow_Level_And_Critical_Skill) {
  // A known day comes first, since without one no daily quest is offered.
  Open_Day(900);
  Cat().Level = 10;
  for (int i = 0; i < 300; ++i) {
    Q().Roll_Daily_Quest();
    EXPECT_NE(Q().Quest_Daily_Type, Daily_Critical_Hits) << "no critical-hit quest without the skill";
  }
  Cat().Level = 4;
  for (int i = 0; i < 300; ++i) {
    Q().Roll_Daily_Quest();
    EXPECT_GE(Q().Quest_Daily_Type, First_Offline_Daily) << "no online kind below level 5";
  }

  struct Case {
    int Level, Old_Kind, Draw_Lo, Drawn, Expected;
  };
  const Case cases[] = {
      {10, 4, 0, 4, 5},  // the same kind again moves on, past the skill check
      {3, 3, 3, 5, 4},   // 5 without the skill wraps to 3, the old kind, so on to 4
      {3, 4, 3, 5, 3},   // 5 wraps to 3
      {10, 5, 0, 5, 0},  // 5 wraps to 0 from level 5, then differs from 5 already
  };
  for (const Case& c : cases) {
    Cat().Level = c.Level;
    Q().Quest_Daily_Type = c.Old_Kind;
    // The slots start at 7 so that the zeros expected below prove they were cleared.
    Q().Quest_Daily_Progress.fill(7);
    // The lower bound must be the one the roll itself uses, 3 below level 5 and 0 from there on;
    // with another range the same seed would give another number.
    Next_Draw_Is(c.Draw_Lo, Daily_Kinds, c.Drawn);
    Q().Quest_Daily_Change(true);
    EXPECT_EQ(Q().Quest_Daily_Type, c.Expected) << "level " << c.Level << " from " << c.Old_Kind;
    EXPECT_EQ(Q().Quest_Daily_Progress, (std::array<int, 6>{})) << "a watched advert starts from 0";
  }
  // Wiped first, so the 900 below must come from this roll and not from an earlier one.
  Account().Day_When_Daily_Quest_Rolled = 0;
  Q().Roll_Daily_Quest();
  EXPECT_EQ(Account().Day_When_Daily_Quest_Rolled, 900) << "the roll marks its day";
}

TEST_F(Quests, Daily_Progress_Counts_Only_The_Active_Kind_Below_Its_Target) {
  struct Case {
    int Active, Progress_Before, Reported_Kind, Amount, Progress_After;
    bool Saved, To_Cloud;
  };
  // The target of kind 4 is 500, so the last row is already full and must neither count nor ask
  // for a save.
  const Case cases[] = {
      {4, 0, 4, 1, 1, true, false},        // attacks: local store only
      {3, 10, 3, 1, 11, true, false},      // jumps: local store only
      {2, 5, 2, 1, 6, true, true},         // fruits: the cloud too
      {4, 0, 3, 1, 0, false, false},       // another kind
      {-1, 0, 4, 1, 0, false, false},      // no kind
      {4, 500, 4, 1, 500, false, false},   // at its target
  };
  for (const Case& c : cases) {
    Q().Quest_Daily_Type = c.Active;
    Q().Quest_Daily_Progress.fill(0);
    // Without an active kind the reported one picks the slot, as -1 cannot be used as an index.
    const std::size_t slot = static_cast<std::size_t>(c.Active < 0 ? c.Reported_Kind : c.Active);
    Q().Quest_Daily_Progress[slot] = c.Progress_Before;
    // Set to the opposite of what is expected, so a match below shows that the progress call chose
    // the flag itself.
    Hub()->Save_To_Cloud = !c.To_Cloud;
    const int saves = Hub()->Save_Requests();
    Q().Quest_Daily_Add_Progress(c.Amount, c.Reported_Kind);
    EXPECT_EQ(Q().Quest_Daily_Progress[slot], c.Progress_After) << c.Active << " " << c.Reported_Kind;
    EXPECT_EQ(Hub()->Save_Requests() - saves, c.Saved ? 1 : 0) << c.Active << " " << c.Reported_Kind;
    if (c.Saved) EXPECT_EQ(Hub()->Save_To_Cloud, c.To_Cloud) << c.Active;
    // Lets the save of this row finish before the next row changes the fields and counts requests
    // again.
    engine->Step_Frames(Routine_Frames);
  }
}

TEST_F(Quests, The_Daily_Claim_Pays_And_Closes_The_Day_And_Day_0_Offers_Nothing) {
  Open_Day(0);
  Q().Quest_Daily_Type = -1;
  Q().Quest_Daily_Change(false);
  EXPECT_EQ(Q().Quest_Daily_Type, -1) << "no date, no daily quest";

  Open_Day(900);
  Cat().Level = 10;
  Q().Quest_Daily_Change(false);
  ASSERT_NE(Q().Quest_Daily_Type, -1);
  const int kind = Q().Quest_Daily_Type;
  // Only the slot of the rolled kind is filled, up to its target in the table, which is what makes
  // the claim valid.
  Q().Quest_Daily_Progress[static_cast<std::size_t>(kind)] = Daily_Targets[static_cast<std::size_t>(kind)];
  const int coins = Inventory().Currencies[0], gems = Inventory().Currencies[1];
  const int level = Cat().Level, exp = Cat().EXP;
  Q().Quest_Daily_Complete();
  EXPECT_EQ(Inventory().Currencies[0], coins + 1000);
  EXPECT_EQ(Inventory().Currencies[1], gems + 200);
  // The 2000 points may carry the cat over a threshold, which takes experience away again, so
  // either a higher level or the exact sum is accepted.
  EXPECT_TRUE(Cat().Level > level || Cat().EXP == exp + 2000);
  EXPECT_EQ(Account().Day_When_Quest_Complete, 900);
  EXPECT_FALSE(Account().Is_New_Daily_Quest);
  EXPECT_EQ(Q().Quest_Daily_Type, -1) << "closed until the next day";
  // Asking again on the same day must not open a new quest, because the claim stored 900 as the
  // day of completion.
  Q().Quest_Daily_Change(false);
  EXPECT_EQ(Q().Quest_Daily_Type, -1);
  Q().Quest_Daily_Complete();
  EXPECT_EQ(Inventory().Currencies[0], coins + 1000) << "one claim a day";
}

TEST_F(Quests, Stored_Fields_Out_Of_Range_Are_Corrected_Each_With_One_Line) {
  struct Case {
    const char* Fields;
    int Frags, Frag_Progress, Items, Item_Progress, Daily, Daily_4;
    std::size_t Lines;
  };
  // Valid ids end at 27 for animals, 6 for items and 5 for daily kinds; one beyond becomes -1,
  // while its stored progress is kept. Progress is held between 0 and the target, so -4 becomes 0,
  // 9 of 5 becomes 5 and 9999 becomes 500. The last row is in range and must load unchanged
  // without a log line.
  const Case cases[] = {
      {"\"quest_num_frags\":28, \"quest_progress_frags\":2, \"quest_to_complete_frags\":5", -1, 2, -1, 0, -1, 0, 1},
      {"\"quest_num_frags\":-7", -1, 0, -1, 0, -1, 0, 1},
      {"\"quest_num_items\":7, \"quest_progress_items\":1, \"quest_to_complete_items\":3", -1, 0, -1, 1, -1, 0, 1},
      {"\"quest_daily_type\":6", -1, 0, -1, 0, -1, 0, 1},
      {"\"quest_num_frags\":3, \"quest_progress_frags\":-4, \"quest_to_complete_frags\":5", 3, 0, -1, 0, -1, 0, 1},
      {"\"quest_num_frags\":3, \"quest_progress_frags\":9, \"quest_to_complete_frags\":5", 3, 5, -1, 0, -1, 0, 1},
      {"\"quest_daily_type\":4, \"quest_daily_progress_4\":9999, \"quest_daily_day\":900", -1, 0, -1, 0, 4, 500, 1},
      {"\"quest_num_frags\":3, \"quest_progress_frags\":2, \"quest_to_complete_frags\":5", 3, 2, -1, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    // Day 900 matches the stored daily day in the row with kind 4, so that quest still belongs to
    // today and its progress can be checked.
    Account().Set_Server_Date({3, 900, 0});
    Log_Capture log;
    // Each row holds just a few fields of one table; the expected -1 and 0 for the others show
    // what a field gets when the saved game lacks it.
    Hub()->Load_Data_From_Cloud_Continue(std::string("{\"quests_Data_Table\":{") + c.Fields + "}}");
    engine->Step_Frames(Routine_Frames);
    EXPECT_EQ(Q().Quest_Num_Frags, c.Frags) << c.Fields;
    EXPECT_EQ(Q().Quest_Progress_Frags, c.Frag_Progress) << c.Fields;
    EXPECT_EQ(Q().Quest_Num_Items, c.Items) << c.Fields;
    EXPECT_EQ(Q().Quest_Progress_Items, c.Item_Progress) << c.Fields;
    EXPECT_EQ(Q().Quest_Daily_Type, c.Daily) << c.Fields;
    EXPECT_EQ(Q().Quest_Daily_Progress[4], c.Daily_4) << c.Fields;
    EXPECT_EQ(log.Count("saved quests: "), c.Lines) << c.Fields;
  }
}

TEST_F(Quests, The_Rolled_Day_And_All_Six_Daily_Slots_Reach_The_Saved_Game) {
  Cat().Character_Name = "Tom";
  Open_Day(905);
  Q().Roll_Daily_Quest();
  // Each slot gets its own number, 1 to 6, so a slot that is left out or swapped with another
  // shows up in the stored text.
  for (std::size_t k = 0; k < 6; ++k) Q().Quest_Daily_Progress[k] = static_cast<int>(k) + 1;
  Hub()->Save_Data(false);
  // The save is written over several frames; read at once, the store might not hold the new text
  // yet.
  engine->Step_Frames(Routine_Frames);
  const std::string stored = Store->Get_String(save::Saved_Game_Key);
  EXPECT_NE(stored.find("\"quest_daily_day\":905"), std::string::npos) << stored;
  for (int k = 0; k < 6; ++k)
    EXPECT_NE(stored.find("\"quest_daily_progress_" + std::to_string(k) + "\":" + std::to_string(k + 1)),
              std::string::npos)
        << k;
}

}  // namespace
}  // namespace wh
