// The inventory's new-game state and the wallet that never overflows.
#include "core/Manager_Inventory.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/Game_Fixture.h"

namespace wh {
namespace {

// Reads the inventory through the hub of a started game, or calls the static sum directly where no
// game is needed. Currency changes go through a sum that stays between 0 and this limit, so
// neither a large reward nor a large price can wrap the balance.
constexpr int Max = std::numeric_limits<int>::max();

TEST(Inventory, A_New_Game_Owns_Only_The_Empty_Wearables) {
  testing_support::Game_Fixture game;
  game.Start_At_Main_Menu();
  Manager_Inventory& inv = *game.Hub()->Manager_Inventory.Get();
  for (const std::vector<int>* list : {&inv.Owned_Headwear, &inv.Owned_Glasses, &inv.Owned_Collar,
                                       &inv.Owned_Costume, &inv.Owned_Footwear, &inv.Owned_Trail}) {
    // Slot 0 is the empty wearable. Finding a 1 there and exactly one 1 in the list proves that
    // nothing else is owned.
    EXPECT_EQ((*list)[0], 1);
    EXPECT_EQ(std::count(list->begin(), list->end(), 1), 1);
  }
  for (const std::vector<int>* list : {&inv.Owned_Skins, &inv.Owned_Eyes, &inv.Owned_Name_Colors, &inv.Owned_Backpack})
    EXPECT_EQ(std::count(list->begin(), list->end(), 0), static_cast<long>(list->size()));
  EXPECT_EQ(inv.Currencies, (std::array<int, 5>{}));
  EXPECT_EQ(inv.Owned_Headwear.size(), 33u);
  EXPECT_EQ(inv.Owned_Footwear.size(), 22u);
  EXPECT_EQ(inv.Owned_Skins.size(), 21u);
}

TEST(Inventory, Currency_Sums_Saturate) {
  struct Case {
    int Held;
    std::int64_t Added;
    int Result;
  };
  // A price above the balance ends at 0 (10 - 40), and the added amount is 64 bits wide, so 1 <<
  // 40 arrives whole and is capped rather than cut.
  const Case cases[] = {
      {5, 10, 15},         {Max - 1, 1, Max}, {Max - 1, 5, Max},  {Max, Max, Max},
      {10, -4, 6},         {10, -40, 0},      {0, 0, 0},          {7, std::int64_t{1} << 40, Max},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Manager_Inventory::Saturating_Currency_Sum(c.Held, c.Added), c.Result) << c.Held << " + " << c.Added;
}

TEST(Inventory, Meat_For_A_Frag_Adds_And_Saves_Once) {
  testing_support::Game_Fixture game;
  game.Start_At_Main_Menu();
  Manager_Inventory& inv = *game.Hub()->Manager_Inventory.Get();
  const int saves = game.Hub()->Save_Requests();
  inv.Add_Meat_For_Frag(255);
  EXPECT_EQ(inv.Currencies[Manager_Inventory::Meat], 255);
  EXPECT_EQ(game.Hub()->Save_Requests(), saves + 1);
  // Three below the limit, so adding 200 must stop at the limit.
  inv.Currencies[Manager_Inventory::Meat] = Max - 3;
  inv.Add_Meat_For_Frag(200);
  EXPECT_EQ(inv.Currencies[Manager_Inventory::Meat], Max);
  // The five currencies have the indexes 0 to 4, so 5 is refused.
  EXPECT_FALSE(inv.Add_Currency(5, 1));
}

}  // namespace
}  // namespace wh
