// The camp's purchase window over a scripted store and advert network: which
// prices it shows before and after the store has answered, the titles and
// bonuses of each section, what each buy button asks of the store, the free
// videos with their own rests, and what the camp grants, says and saves for
// each way a rewarded video can end.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Offline_IAP.h"
#include "camp/Camp_Fixture.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/Widgets.h"
#include "platform/services/Desktop_App_Store.h"
#include "platform/testing/Scripted_Advert_Network.h"
#include "platform/testing/Scripted_App_Store.h"
#include "services/Manager_Ads.h"
#include "services/Manager_IAP.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

namespace P = Camp_Panel;
namespace S = Camp_Sub_Panel;
using State = Store_Transaction::State;

struct Store_Window : testing_support::Camp_Fixture {
  std::shared_ptr<Scripted_App_Store> Store_Service;
  std::shared_ptr<Scripted_Advert_Network> Network;
  Camp_Offline_IAP* Window = nullptr;

  void SetUp() override {
    Make();
    Store_Service = std::make_shared<Scripted_App_Store>(Platform_Event_Queue::Of(*engine));
    Store_Service->Answer_Purchases = false;
    engine->Provide<App_Store>(Store_Service);
    Network = std::make_shared<Scripted_Advert_Network>(Platform_Event_Queue::Of(*engine));
    Network->Consent_Set = true;
    Network->Rewarded_Loaded = true;
    engine->Provide<Advert_Network>(Network);
    Start_At_Main_Menu();
    ASSERT_NO_FATAL_FAILURE(Load_Camp({.Tour_Made = true, .Frames = 30}));
    Window = Gui->Purchase_Window ? Gui->Purchase_Window->Get_Component<Camp_Offline_IAP>() : nullptr;
    ASSERT_NE(Window, nullptr);
  }
  std::string Message() { return Text_Of(Gui->Panel_Texts[15]); }
  std::string Status(int i) { return Text_Of(Gui->Status_Texts[static_cast<std::size_t>(i)]); }
  int Coins() { return Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins]; }
  int Gems() { return Hub()->Manager_Inventory->Currencies[Manager_Inventory::Gems]; }
  Manager_Ads& Ads() { return *Hub()->Manager_Ads.Get(); }
  bool Processing() { return Gui->Object().Find_Child("Processing")->Active_Self(); }
  // The store's answer with these prices for the twelve packs.
  void Store_Answers(const std::vector<Store_Product>& products) {
    Hub()->Manager_IAP->On_Store_Initialized({true, {}, products, {}});
  }
  std::vector<std::string> Prices(int currency) {
    std::vector<std::string> out;
    for (const Object_Ref& label : currency ? Gui->Gem_Pack_Prices : Gui->Coin_Pack_Prices) out.push_back(Text_Of(label));
    return out;
  }
};

std::vector<Store_Product> Euro_Prices(int from, int count) {
  std::vector<Store_Product> products;
  for (int i = from; i < from + count; ++i)
    products.push_back({std::string(Manager_IAP::Packs[static_cast<std::size_t>(i)].Product_Id),
                        std::to_string(i) + ",99 \xE2\x82\xAC", ""});
  return products;
}

// Pack I keeps its own price; the others take the store's once it has
// answered for the section's first pack, and keep theirs where it has not.
TEST_F(Store_Window, EachSectionShowsTheStoresPricesOnlyOnceTheStoreHasAnsweredForIt) {
  const std::vector<std::string> authored(Camp_Offline_IAP::Authored_Prices.begin(), Camp_Offline_IAP::Authored_Prices.end());
  struct Case {
    const char* What;
    std::vector<Store_Product> Answer;
    int Currency;
    std::vector<std::string> Shown;
  };
  const Case cases[] = {
      {"unanswered, coins", {}, 0, authored},
      {"unanswered, gems", {}, 1, authored},
      {"coins answered",
       Euro_Prices(0, 12),
       0,
       {"$0.99", "1,99 \xE2\x82\xAC", "2,99 \xE2\x82\xAC", "3,99 \xE2\x82\xAC", "4,99 \xE2\x82\xAC", "5,99 \xE2\x82\xAC"}},
      {"gems answered",
       Euro_Prices(0, 12),
       1,
       {"$0.99", "7,99 \xE2\x82\xAC", "8,99 \xE2\x82\xAC", "9,99 \xE2\x82\xAC", "10,99 \xE2\x82\xAC", "11,99 \xE2\x82\xAC"}},
      {"only the coins answered: gems as made", Euro_Prices(0, 6), 1, authored},
      {"pack IV missing",
       [] {
         auto p = Euro_Prices(0, 6);
         p.erase(p.begin() + 3);
         return p;
       }(),
       0,
       {"$0.99", "1,99 \xE2\x82\xAC", "2,99 \xE2\x82\xAC", "$7.99", "4,99 \xE2\x82\xAC", "5,99 \xE2\x82\xAC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case opens a fresh camp, so no price of an earlier one remains.
    SetUp();
    if (!c.Answer.empty()) Store_Answers(c.Answer);
    Gui->Button_Open_IAP(c.Currency);
    EXPECT_EQ(Prices(c.Currency), c.Shown);
  }
}

TEST_F(Store_Window, OpeningASectionShowsItAloneWithItsTitlesBadgesAndBonuses) {
  struct Case {
    int Currency, Shown_Section, Hidden_Section;
    const char* First_Title;
    const char* Last_Title;
  };
  for (Case c : {Case{0, S::Coin_Packs, S::Gem_Packs, "COINS PACK I", "COINS PACK VI"},
                 Case{1, S::Gem_Packs, S::Coin_Packs, "GEMS PACK I", "GEMS PACK VI"}}) {
    SCOPED_TRACE(c.Currency);
    Gui->Show_Panel(P::Main_Interface, true);
    Gui->Button_Open_IAP(c.Currency);
    EXPECT_TRUE(Gui->Panel_Shown(P::Purchase));
    EXPECT_FALSE(Gui->Panel_Shown(P::Main_Interface));
    EXPECT_TRUE(Gui->Sub_Panel_Shown(c.Shown_Section));
    EXPECT_FALSE(Gui->Sub_Panel_Shown(c.Hidden_Section));
    const auto& titles = c.Currency ? Gui->Gem_Pack_Titles : Gui->Coin_Pack_Titles;
    const auto& bonuses = c.Currency ? Gui->Gem_Pack_Bonuses : Gui->Coin_Pack_Bonuses;
    EXPECT_EQ(Text_Of(titles[0]), c.First_Title);
    EXPECT_EQ(Text_Of(titles[5]), c.Last_Title);
    EXPECT_EQ(Text_Of(titles[6]), "MOST POPULAR");
    EXPECT_EQ(Text_Of(titles[7]), "BEST OFFER");
    EXPECT_EQ(Text_Of(bonuses[0]), "+31% bonus!") << "pack II";
    EXPECT_EQ(Text_Of(bonuses[4]), "+63% bonus!") << "pack VI";
  }
  // Only the two shops open it.
  Gui->Button_Back();
  for (int other : {2, -1}) {
    Gui->Button_Open_IAP(other);
    EXPECT_FALSE(Gui->Panel_Shown(P::Purchase)) << other;
    EXPECT_TRUE(Gui->Panel_Shown(P::Main_Interface)) << other;
  }
}

TEST(Purchase_Bonus, EachPackGivesMoreThanPackIsRateForItsPrice) {
  struct Case {
    int Pack;
    const char* Text;
  };
  for (Case c : {Case{1, "+31%"}, Case{2, "+38%"}, Case{3, "+44%"}, Case{4, "+50%"}, Case{5, "+63%"}, Case{0, "+0%"},
                 Case{6, ""}, Case{-1, ""}})
    EXPECT_EQ(Camp_Offline_IAP::Bonus_Amount_Text(c.Pack), c.Text) << c.Pack;
}

// Each buy button asks the store for its own pack, with the processing
// window up; a device that cannot pay, or a pack the window has not, does
// nothing and says why in the log.
TEST_F(Store_Window, EachBuyButtonAsksTheStoreForItsPack) {
  struct Case {
    int Currency, Pack;
    const char* Bought;  // null: nothing asked
    const char* Logged;
  };
  const Case cases[] = {
      {0, 0, "Buy coins_pack_i 1", nullptr},   {0, 2, "Buy coins_pack_iii 1", nullptr},
      {1, 5, "Buy gems_pack_vi 1", nullptr},   {1, 3, "Buy gems_pack_iv 1", nullptr},
      {0, 6, nullptr, "has no pack 6"},        {1, -1, nullptr, "has no pack -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Currency) + " " + std::to_string(c.Pack));
    Gui->Hide_Processing_Panel();
    Store_Service->Calls.clear();
    Log_Capture log;
    if (c.Currency) Window->IAP_Gems_Buy(c.Pack);
    else Window->IAP_Coins_Buy(c.Pack);
    EXPECT_EQ(Store_Service->Count("Buy"), c.Bought ? 1 : 0);
    if (c.Bought) EXPECT_EQ(Store_Service->Count(c.Bought), 1);
    EXPECT_EQ(Processing(), c.Bought != nullptr);
    if (c.Logged) EXPECT_EQ(log.Count(c.Logged), 1u);
  }
  Gui->Hide_Processing_Panel();
  Store_Service->Payments = false;
  Store_Service->Calls.clear();
  Log_Capture log;
  Window->IAP_Coins_Buy(1);
  EXPECT_EQ(Store_Service->Count("Buy"), 0);
  EXPECT_FALSE(Processing());
  EXPECT_FALSE(Gui->Panel_Shown(P::Message));
  EXPECT_EQ(log.Count("cannot make payments"), 1u);
}

// A bought pack closes the processing window, shows its message and the new
// amounts, and stops interstitials at once.
TEST_F(Store_Window, ABoughtPackIsShownAndStopsInterstitialsAtOnce) {
  Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins] = 1000;
  Gui->Button_Open_IAP(0);
  Window->IAP_Coins_Buy(2);
  ASSERT_TRUE(Processing());
  EXPECT_TRUE(Ads().Interstitial_Due());
  Store_Service->Send({State::Purchased, "bought-1", "coins_pack_iii", ""});
  engine->Step_Frames(2);
  EXPECT_FALSE(Processing());
  EXPECT_EQ(Message(), "Purchase completed successfully!");
  EXPECT_EQ(Coins(), 56000);
  EXPECT_EQ(Status(0), "56000");
  EXPECT_EQ(Status(6), "VIP\n10");
  EXPECT_TRUE(Ads().Ads_Removed);
  EXPECT_FALSE(Ads().Interstitial_Due()) << "the very next scene change shows none";
}

// What the camp does for each way a video can end.
TEST_F(Store_Window, EachEndOfARewardedVideoIsGrantedSaidAndSavedAsItSays) {
  struct Case {
    const char* Outcome;
    int Coins, Gems;
    bool New_Daily_Quest;
    const char* Shown;
    int Saves;
  };
  const Case cases[] = {
      {"success_coins", 200, 0, false, "Rewarded ad watched successfully!", 1},
      {"success_gems", 0, 40, false, "Rewarded ad watched successfully!", 1},
      {"success_dailyquest", 0, 0, true, "Rewarded ad watched successfully!", 1},  // by the quests
      {"success_resurrection", 0, 0, false, "Rewarded ad watched successfully!", 1},
      {"skipped_noshop", 0, 0, false, "Reward ad was skipped", 0},
      {"success_everything", 0, 0, false, "Reward ad was skipped", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Outcome);
    Hub()->Manager_Quests->Quest_Daily_Progress.fill(7);
    Gui->Show_Loading("Loading ad...");
    Gui->Show_Panel(P::Message, false);
    const int coins = Coins(), gems = Gems(), saves = Hub()->Save_Requests();
    Gui->Rewarded_Ad_Closed(c.Outcome);
    EXPECT_FALSE(Gui->Panel_Shown(P::Loading));
    EXPECT_TRUE(Gui->Panel_Shown(P::Message));
    EXPECT_EQ(Message(), c.Shown);
    EXPECT_EQ(Coins() - coins, c.Coins);
    EXPECT_EQ(Gems() - gems, c.Gems);
    EXPECT_EQ(Status(0), std::to_string(Coins()));
    EXPECT_EQ(Status(1), std::to_string(Gems()));
    EXPECT_EQ(Hub()->Manager_Quests->Quest_Daily_Progress[0], c.New_Daily_Quest ? 0 : 7);
    EXPECT_EQ(Hub()->Save_Requests() - saves, c.Saves);
    if (c.Saves) EXPECT_TRUE(Hub()->Save_To_Cloud);
  }
}

// Each free video rests five minutes after it was watched, the other not;
// with no video to show, the loading window goes and the player is told.
TEST_F(Store_Window, EachFreeVideoRestsOnItsOwnClock) {
  const char* Wait = "Please wait at least 5 minutes before watching another rewarded ad";
  const int coins = Coins(), gems = Gems();
  Window->Watch_Rewarded_Ad(0);
  EXPECT_TRUE(Gui->Panel_Shown(P::Loading));
  engine->Step_Frames(2);
  EXPECT_EQ(Coins() - coins, 200);
  Window->Watch_Rewarded_Ad(0);
  EXPECT_EQ(Message(), Wait);
  EXPECT_FALSE(Gui->Panel_Shown(P::Loading));
  Window->Watch_Rewarded_Ad(1);
  engine->Step_Frames(2);
  EXPECT_EQ(Gems() - gems, 40) << "the gems video is not resting";
  EXPECT_EQ(Network->Count("Show_Rewarded"), 2);
  engine->Step_Seconds(Manager_Ads::Rewarded_Cooldown_S - 5);
  Window->Watch_Rewarded_Ad(7);  // any shop but 0 is the gems'
  EXPECT_EQ(Message(), Wait);
  engine->Step_Seconds(10);
  Network->Rewarded_Loaded = false;
  Window->Watch_Rewarded_Ad(0);
  EXPECT_FALSE(Gui->Panel_Shown(P::Loading));
  EXPECT_EQ(Message(), "Sorry, there are no rewarded ads yet\nPlease try again later");
  EXPECT_EQ(Coins() - coins, 200);
}

TEST_F(Store_Window, BackAndTheCloseButtonReturnToTheMainInterface) {
  for (bool by_back : {true, false}) {
    SCOPED_TRACE(by_back ? "back" : "close");
    Gui->Button_Open_IAP(1);
    if (by_back) Gui->Button_Back();
    else Window->Close_IAP();
    EXPECT_TRUE(Gui->Panel_Shown(P::Main_Interface));
    EXPECT_FALSE(Gui->Panel_Shown(P::Purchase));
    EXPECT_FALSE(Gui->Sub_Panel_Shown(S::Gem_Packs));
    EXPECT_FALSE(Gui->Sub_Panel_Shown(S::Coin_Packs));
  }
}

// The desktop store reads its catalogue from the game's data; one that does
// not parse leaves the store with nothing to sell: the window keeps the
// prices it was made with, and a buy says it failed and grants nothing.
struct Broken_Catalogue : testing_support::Camp_Fixture {
  testing_support::Scratch_Dir Dir;
  void SetUp() override {
    Make();
    std::ofstream(Dir.Path() + "/products.json") << "{\"products\": [{\"id\": \"coins_pack_i\"";
    engine->Provide<App_Store>(std::make_shared<Desktop_App_Store>(*engine, Dir.Path() + "/products.json"));
    Start_At_Main_Menu();
    ASSERT_NO_FATAL_FAILURE(Load_Camp({.Tour_Made = true, .Frames = 30}));
  }
};

TEST_F(Broken_Catalogue, TheWindowKeepsItsPricesAndABuyFailsWithNothingGranted) {
  const std::vector<std::string> authored(Camp_Offline_IAP::Authored_Prices.begin(), Camp_Offline_IAP::Authored_Prices.end());
  for (int currency : {0, 1}) {
    Gui->Button_Open_IAP(currency);
    std::vector<std::string> shown;
    for (const Object_Ref& label : currency ? Gui->Gem_Pack_Prices : Gui->Coin_Pack_Prices) shown.push_back(Text_Of(label));
    EXPECT_EQ(shown, authored) << currency;
  }
  const int coins = Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins];
  Gui->Purchase_Window->Get_Component<Camp_Offline_IAP>()->IAP_Coins_Buy(2);
  engine->Step_Frames(3);
  EXPECT_FALSE(Gui->Object().Find_Child("Processing")->Active_Self());
  EXPECT_EQ(Text_Of(Gui->Panel_Texts[15]),
            "Failed to complete the purchase\nCheck your internet connection and try again later");
  EXPECT_EQ(Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins], coins);
  EXPECT_EQ(Hub()->Account_Type, "Basic");
}

}  // namespace
}  // namespace wh
