// The camp's exchange window: what each pack pays and buys, the notice of a
// short currency with nothing changed, the largest 32-bit value as the top of
// a balance, and the coin and gem texts refreshed whatever the outcome.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "camp/Camp_Offline_Exchange.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Fixture.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Scene_Names.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

namespace S = Camp_Sub_Panel;
constexpr int Max = std::numeric_limits<std::int32_t>::max();

struct Exchange : testing_support::Camp_Fixture {
  void SetUp() override {
    Start_At_Main_Menu();
    // A fatal failure inside Load_Camp returns only from Load_Camp, and Gui may then be null; the
    // wrapper ends SetUp before the next line uses it.
    ASSERT_NO_FATAL_FAILURE(Load_Camp({.Frames = 30}));
    Gui->Currency_Exchange_Station_Entered();
  }
  Manager_Inventory& Inventory() { return *Hub()->Manager_Inventory.Get(); }
  // Writes the balances past the window's own code, so the coin and gem texts keep their former
  // content until a button refreshes them. Both notices are hidden too, or one raised by an
  // earlier case would be read as the result of the next.
  void Hold(int coins, int gems) {
    Inventory().Currencies[Manager_Inventory::Coins] = coins;
    Inventory().Currencies[Manager_Inventory::Gems] = gems;
    Gui->Show_Sub_Panel(S::Coins_Notice, false);
    Gui->Show_Sub_Panel(S::Gems_Notice, false);
  }
};

TEST_F(Exchange, EachPackPaysItsPriceOrShowsTheNoticeOfTheShortCurrency) {
  struct Case {
    int Coins, Gems, Pack, Coins_After, Gems_After, Notice;  // Notice -1: none
  };
  // Packs 0 to 2 take coins and give gems, 3 to 5 take gems and give coins. Starting with 1 gem,
  // pack 1 costs 5000 coins and adds 500 gems, giving 501; starting with 10 coins, pack 5 costs
  // 5000 gems and adds 12500 coins, giving 12510.
  const Case cases[] = {
      {1000, 0, 0, 0, 100, -1},  // exactly the price
      {999, 7, 0, 999, 7, S::Coins_Notice},
      {5000, 1, 1, 0, 501, -1},
      {19999, 0, 2, 19999, 0, S::Coins_Notice},
      {20000, 0, 2, 0, 2000, -1},
      {0, 100, 3, 250, 0, -1},  // exactly the price
      {3, 99, 3, 3, 99, S::Gems_Notice},
      {0, 1000, 4, 2500, 0, -1},
      {10, 4999, 5, 10, 4999, S::Gems_Notice},
      {10, 5000, 5, 12510, 0, -1},
      {1000000, 0, 3, 1000000, 0, S::Gems_Notice},  // coins do not pay for gems' packs
  };
  for (const Case& c : cases) {
    Hold(c.Coins, c.Gems);
    const int saves = Hub()->Save_Requests();
    Gui->Button_Exchange_Currency(c.Pack);
    const std::string what = "pack " + std::to_string(c.Pack) + " with " + std::to_string(c.Coins) + " coins, " +
                             std::to_string(c.Gems) + " gems";
    EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Coins], c.Coins_After) << what;
    EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Gems], c.Gems_After) << what;
    // With Notice at -1 both comparisons expect false, so a paid exchange must leave both notices
    // hidden.
    EXPECT_EQ(Gui->Sub_Panel_Shown(S::Coins_Notice), c.Notice == S::Coins_Notice) << what;
    EXPECT_EQ(Gui->Sub_Panel_Shown(S::Gems_Notice), c.Notice == S::Gems_Notice) << what;
    // A paid pack asks for one save, a refused one for none.
    EXPECT_EQ(Hub()->Save_Requests(), saves + (c.Notice < 0 ? 1 : 0)) << what;
    EXPECT_EQ(Text_Of(Gui->Status_Texts[0]), std::to_string(c.Coins_After)) << what;
    EXPECT_EQ(Text_Of(Gui->Status_Texts[1]), std::to_string(c.Gems_After)) << what;
    EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Exchange)) << what << ": the window stays open";
  }
}

TEST_F(Exchange, WhatIsBoughtStopsAtTheLargestBalance) {
  // 500 gems on top of Max - 50 would pass the limit by 450; the balance stops at Max and the
  // whole price of 5000 coins is still taken.
  Hold(5000, Max - 50);
  Gui->Button_Exchange_Currency(1);
  EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Gems], Max);
  EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Coins], 0);
  Hold(Max - 1, 5000);
  Gui->Button_Exchange_Currency(5);
  EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Coins], Max);
  EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Gems], 0);
}

TEST_F(Exchange, AnUnknownPackChangesNothingButSaysSoAndRefreshesTheTexts) {
  // 6 is the first number past the last pack, -1 lies below the first.
  for (int pack : {6, -1, 100}) {
    // Enough of both currencies for any of the six packs, so unchanged balances cannot come from a
    // shortage.
    Hold(50000, 60000);
    if (auto* t = Gui->Status_Texts[0]->Get_Component<UI_Text>()) t->Text = "stale";
    const int saves = Hub()->Save_Requests();
    const auto mark = Log::Last_Sequence();
    Gui->Button_Exchange_Currency(pack);
    EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Coins], 50000) << pack;
    EXPECT_EQ(Inventory().Currencies[Manager_Inventory::Gems], 60000) << pack;
    EXPECT_EQ(Hub()->Save_Requests(), saves) << pack;
    EXPECT_EQ(Text_Of(Gui->Status_Texts[0]), "50000") << pack;
    bool said = false;
    for (const Log_Line& line : Log::Lines_Since(mark))
      said |= line.Text == "Button with pack: " + std::to_string(pack) + " not working";
    EXPECT_TRUE(said) << pack;
  }
}

}  // namespace
}  // namespace wh
