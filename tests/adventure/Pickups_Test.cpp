// The pickups and quest items of a map in the running game: coins and gems
// reach the wallet and come back after their wait with a fresh amount, a
// seed is taken only while the store has room, and quest items show only in
// their own map for a collecting quest of their kind.
#include "adventure/Pickups.h"

#include <gtest/gtest.h>

#include <set>

#include "adventure/Quest_Items.h"
#include "core/Tags.h"
#include "camp/family/Manager_Farm.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "engine/Log.h"
#include "services/Manager_Achievements.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Starts at the main menu, then enters a map with an object tagged as the local player. The tests
// hand that object to a pickup's trigger method directly, so no walking or collision is involved.
struct Map_Pickups : ::testing::Test, Game_Fixture {
  Scene_Object* Toucher = nullptr;
  void SetUp() override { Start_At_Main_Menu(); }
  void Enter(const std::string& scene) {
    // A fatal failure here leaves only this helper, not the test that called it.
    ASSERT_TRUE(Load(scene));
    engine->Step_Frames(3);
    Toucher = &engine->Create_Object("Toucher");
    Toucher->Set_Tag(std::string(Local_Player_Tag));
  }
  Manager_Inventory& Inventory() { return *Hub()->Manager_Inventory.Get(); }
  Manager_Farm& Farm() { return *Hub()->Manager_Farm.Get(); }
  Manager_Quests& Quests() { return *Hub()->Manager_Quests.Get(); }
  template <class T>
  std::vector<T*> All() const { return engine->Find_Components<T>(); }
};

TEST_F(Map_Pickups, Coins_And_Gems_Reach_The_Wallet_And_Return_After_Their_Wait) {
  Enter("04_Suburb_1_Offline");
  auto coins = All<Trigger_Add_Coins>();
  auto gems = All<Trigger_Add_Gems>();
  ASSERT_FALSE(coins.empty());
  ASSERT_FALSE(gems.empty());
  for (auto* c : coins) {
    EXPECT_GE(c->Amount, 5);
    EXPECT_LE(c->Amount, 15);
  }
  auto& achievements = *Hub()->Manager_Achievements.Get();
  // Clears the calls recorded so far, so the count below covers these touches alone.
  achievements.Calls.Clear();
  // The amount is copied before the touch because a later return draws a new one.
  const int before = Inventory().Currencies[0], amount = coins[0]->Amount;
  coins[0]->On_Trigger_Enter(*Toucher);
  EXPECT_EQ(Inventory().Currencies[0], before + amount);
  EXPECT_TRUE(coins[0]->Taken());
  coins[0]->On_Trigger_Enter(*Toucher);  // taken: nothing more
  EXPECT_EQ(Inventory().Currencies[0], before + amount);
  // The achievement advances by the number of coins, not by one for each pickup, and the second
  // touch must not have reported again.
  EXPECT_EQ(achievements.Calls.Count("Increase_Achievement_Progress 29 " + std::to_string(amount)), 1);

  const int gems_before = Inventory().Currencies[1], gem_amount = gems[0]->Amount;
  EXPECT_GE(gem_amount, 1);
  EXPECT_LE(gem_amount, 3);
  gems[0]->On_Trigger_Enter(*Toucher);
  EXPECT_EQ(Inventory().Currencies[1], gems_before + gem_amount);

  // Back after 299 s, then (with a short wait, to keep the test quick) a
  // fresh amount drawn at every return.
  engine->Step_Seconds(298.5);
  // After 298.5 s the wait still runs; one more second makes 299.5 s, so the return is pinned
  // between the two.
  EXPECT_TRUE(coins[0]->Taken());
  engine->Step_Seconds(1.0);
  EXPECT_FALSE(coins[0]->Taken());
  // Set while the pickup is present, so the next touch starts the shorter wait; each step of 0.6 s
  // then outlasts it.
  coins[0]->Respawn_Wait = 0.5f;
  std::set<int> amounts;
  // Two draws in a row may be equal, so the test asks only that twelve rounds give more than one
  // distinct amount out of the eleven from 5 to 15.
  for (int round = 0; round < 12; ++round) {
    amounts.insert(coins[0]->Amount);
    coins[0]->On_Trigger_Enter(*Toucher);
    engine->Step_Seconds(0.6);
    ASSERT_FALSE(coins[0]->Taken()) << round;
  }
  EXPECT_GT(amounts.size(), 1u) << "each return draws a fresh amount";
}

TEST_F(Map_Pickups, A_Scene_With_No_Receiver_Adds_Nothing_And_Counts_No_Achievement) {
  Enter("04_Suburb_1_Offline");
  auto* coin = All<Trigger_Add_Coins>().front();
  // Without its tag the interface object can no longer be found as the receiver of the coins,
  // although it is still in the scene.
  engine->Find_With_Tag("GUI")->Set_Tag("Untagged");
  auto& achievements = *Hub()->Manager_Achievements.Get();
  achievements.Calls.Clear();
  const int before = Inventory().Currencies[0];
  Log_Capture log;
  coin->On_Trigger_Enter(*Toucher);
  EXPECT_EQ(Inventory().Currencies[0], before);
  // The failed delivery must be logged once, and the achievement must stay untouched, as it counts
  // only coins that arrived.
  EXPECT_EQ(log.Count("Receive_Picked_Coins"), 1u);
  EXPECT_EQ(achievements.Calls.Count("Increase_Achievement_Progress 29"), 0);
}

TEST_F(Map_Pickups, Seeds_Are_Taken_Only_While_The_Store_Has_Room) {
  struct Case {
    int Seeds_At_Load;
    std::vector<int> Seeds_After_Each_Touch;
    bool Shown;
  };
  // The store holds 8. With 8 nothing is shown; with 7 the first touch fills it and the second
  // changes nothing; with 0 both are taken, giving 1 and then 2.
  const Case cases[] = {{8, {}, false}, {7, {8, 8}, true}, {0, {1, 2}, true}};
  for (const Case& c : cases) {
    // Set before the map loads, because the pickups decide on loading whether to show.
    Farm().Seeds = c.Seeds_At_Load;
    Enter("04_Suburb_1_Offline");
    auto seeds = All<Trigger_Add_Seeds>();  // the active ones
    if (!c.Shown) {
      EXPECT_TRUE(seeds.empty()) << "a full store hides every seed pickup";
      continue;
    }
    ASSERT_GE(seeds.size(), 2u);
    for (std::size_t i = 0; i < c.Seeds_After_Each_Touch.size(); ++i) {
      seeds[i]->On_Trigger_Enter(*Toucher);
      EXPECT_EQ(Farm().Seeds, c.Seeds_After_Each_Touch[i]) << c.Seeds_At_Load << " touch " << i;
    }
    EXPECT_TRUE(seeds[0]->Taken());
    // From 0 the second seed was taken; from 7 the first touch had already filled the store, and 7
    // < 7 is false.
    EXPECT_EQ(seeds[1]->Taken(), c.Seeds_At_Load < 7) << "at 8 the second seed stays where it is";
  }
}

TEST_F(Map_Pickups, Quest_Items_Show_Only_In_Their_Map_For_Their_Collecting_Quest) {
  struct Case {
    const char* Scene;
    int Frags, Items;
    bool Shown;
  };
  // -1 means no quest of that sort. Items show when the item kind equals the map's own number, 3
  // for Snowland and 0 for Suburb; the last case makes sure that kind 0 is not mistaken for no
  // quest.
  const Case cases[] = {
      {"04_Snowland_1_Offline", -1, 3, true},
      {"04_Suburb_1_Offline", -1, 3, false},
      {"04_Snowland_1_Offline", 12, -1, false},
      {"04_Snowland_1_Offline", -1, -1, false},
      {"04_Suburb_1_Offline", -1, 0, true},
  };
  for (const Case& c : cases) {
    // The quest is put in place before the map is entered, since its items show or hide according
    // to it.
    Quests().Quest_Num_Frags = c.Frags;
    Quests().Quest_Num_Items = c.Items;
    Quests().Quest_Progress_Items = 0;
    Quests().Quest_To_Complete_Items = 2;
    Enter(c.Scene);
    auto items = All<Trigger_Quest_Item>();
    EXPECT_EQ(!items.empty(), c.Shown) << c.Scene << " " << c.Items;
    if (!c.Shown) continue;
    for (auto* item : items) EXPECT_EQ(item->Item_Kind, c.Items);
    ASSERT_GE(items.size(), 3u);
    // Three touches against a target of 2: the third adds no progress, yet its item goes as well.
    for (std::size_t i = 0; i < 3; ++i) items[i]->On_Trigger_Enter(*Toucher);
    EXPECT_EQ(Quests().Quest_Progress_Items, 2) << "touching more items than the target stops at the target";
    // The items are counted after a further frame, so a touched one need not vanish within the
    // touch itself.
    engine->Step_Frames(1);
    EXPECT_EQ(All<Trigger_Quest_Item>().size(), items.size() - 3) << "a touched item is gone";
  }
}

}  // namespace
}  // namespace wh
