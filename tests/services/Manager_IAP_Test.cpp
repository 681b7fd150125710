// Purchases against a scripted store: what each transaction grants, shows
// in the camp and saves, that a transaction is granted once whatever the
// store sends again, and how the price table follows the store's answer.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "camp/Camp_Offline_GUI.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "platform/testing/Scripted_App_Store.h"
#include "services/Manager_Ads.h"
#include "services/Manager_IAP.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;
using State = Store_Transaction::State;

// Sends scripted store transactions to the purchase manager and reads the balances, the account
// type, the camp's message and the calls made back to the store. Transactions travel through the
// platform event queue, so a test steps two frames after sending before it looks. Ids already
// granted are kept in the game's key-value store, which outlives the engine, and this is what
// recognises a repeated transaction after a restart. Finish_Transaction is counted apart from the
// grant, because a transaction may be finished without granting anything.
struct IAP : ::testing::Test, Game_Fixture {
  std::shared_ptr<Scripted_App_Store> Store_Service;
  void SetUp() override { Start_With_Store(); }
  // Kept apart from SetUp so that a test can destroy the engine and start again on the same disk.
  // The store service is provided before the main menu starts, and the camp is loaded because
  // messages and the processing window belong to it.
  void Start_With_Store() {
    Make();
    Store_Service = std::make_shared<Scripted_App_Store>(Platform_Event_Queue::Of(*engine));
    engine->Provide<App_Store>(Store_Service);
    Start_At_Main_Menu();
    ASSERT_TRUE(Load("03_Camp_Offline"));
  }
  Manager_IAP& Manager() { return *Hub()->Manager_IAP.Get(); }
  Camp_Offline_GUI& Camp() { return *engine->Find_Component<Camp_Offline_GUI>(); }
  std::string Message() { return Camp().Object().Find_Child("Message/Text_Message")->Get_Component<UI_Text>()->Text; }
  bool Processing() { return Camp().Object().Find_Child("Processing")->Active_Self(); }
  int Coins() { return Hub()->Manager_Inventory->Currencies[0]; }
  int Gems() { return Hub()->Manager_Inventory->Currencies[1]; }
  int VIP() { return Hub()->Manager_Character->VIP_Level; }
};

TEST_F(IAP, EachTransactionGrantsShowsAndSavesAsItsOutcomeSays) {
  struct Case {
    const char* What;
    Store_Transaction Sent;
    // Expected changes, not balances: the test subtracts the values taken just before sending.
    int Coins, Gems, VIP;
    bool Premium;
    const char* Shown;
    bool Finished;
  };
  // A bought pack also raises the VIP level and makes the account premium: the third coin pack
  // gives 55000 coins and 10 levels, the sixth gem pack 130000 gems and 100 levels. A paid product
  // that matches no pack grants nothing and shows the failure text, yet it is finished; a failed
  // purchase is not.
  const Case cases[] = {
      {"coins III bought", {State::Purchased, "a", "coins_pack_iii", ""}, 55000, 0, 10, true,
       "Purchase completed successfully!", true},
      {"gems VI bought", {State::Purchased, "b", "gems_pack_vi", ""}, 0, 130000, 100, true,
       "Purchase completed successfully!", true},
      {"a product of no pack", {State::Purchased, "c", "coins_pack_vii", ""}, 0, 0, 0, false,
       "Failed to complete the purchase\nCheck your internet connection and try again later", true},
      {"a failed purchase", {State::Failed, "d", "coins_pack_i", "declined"}, 0, 0, 0, false,
       "Failed to complete the purchase\nCheck your internet connection and try again later", false},
  };
  // Keeps the scripted store from answering the purchase by itself, so the transaction sent below
  // is the sole outcome.
  Store_Service->Answer_Purchases = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A granted case leaves the account premium and adverts removed; without this reset the cases
    // after it would start from the wrong state.
    Hub()->Account_Type = "Basic";
    Hub()->Manager_Ads->Ads_Removed = false;
    Camp().IAP_Buy("coins_pack_i");  // the processing window waits for the answer
    ASSERT_TRUE(Processing());
    // Cleared after the purchase was started, so the count of finished transactions belongs to
    // this case alone.
    Store_Service->Calls.clear();
    const int coins = Coins(), gems = Gems(), vip = VIP(), saves = Hub()->Save_Requests();
    Store_Service->Send(c.Sent);
    engine->Step_Frames(2);
    EXPECT_EQ(Coins() - coins, c.Coins);
    EXPECT_EQ(Gems() - gems, c.Gems);
    EXPECT_EQ(VIP() - vip, c.VIP);
    EXPECT_EQ(Hub()->Account_Type, c.Premium ? "Premium" : "Basic");
    EXPECT_EQ(Hub()->Manager_Ads->Ads_Removed, c.Premium);
    // A grant asks for exactly one save and marks it for the cloud; an outcome that grants nothing
    // asks for none.
    EXPECT_EQ(Hub()->Save_Requests() - saves, c.Premium ? 1 : 0);
    if (c.Premium) EXPECT_TRUE(Hub()->Save_To_Cloud);
    EXPECT_FALSE(Processing());
    EXPECT_EQ(Message(), c.Shown);
    EXPECT_EQ(Store_Service->Count("Finish_Transaction"), c.Finished ? 1 : 0);
  }
}

// The parents' decision may take days: until the store sends it, the
// processing window stays and nothing is said or granted.
TEST_F(IAP, ADeferredPurchaseKeepsTheProcessingWindowUntilTheStoreDecides) {
  Store_Service->Answer_Purchases = false;
  struct Case {
    const char* What;
    const char* Id;
    State Decision;
    int Coins;
    const char* Shown;
  };
  for (const Case& c : {Case{"bought in the end", "deferred-1", State::Purchased, 10000, "Purchase completed successfully!"},
                        Case{"refused in the end", "deferred-2", State::Failed, 0,
                             "Failed to complete the purchase\nCheck your internet connection and try again later"}}) {
    SCOPED_TRACE(c.What);
    const std::string id = c.Id;
    // Leaves a known text in the hidden message panel. If the deferral wrote its own text without
    // showing the panel, the later comparison with "before" would still notice.
    Camp().Show_Message_Panel("before");
    Camp().Show_Panel(Camp_Panel::Message, false);
    Camp().IAP_Buy("coins_pack_i");
    const int coins = Coins();
    Store_Service->Send({State::Deferred, id, "coins_pack_i", ""});
    engine->Step_Frames(2);
    EXPECT_TRUE(Processing());
    EXPECT_FALSE(Camp().Panel_Shown(Camp_Panel::Message));
    EXPECT_EQ(Message(), "before") << "the deferral's own text is never shown";
    EXPECT_EQ(Coins(), coins);
    // The decision carries the id of the deferral. A deferral must therefore not be remembered as
    // granted, or the purchase that follows would be taken for a repeat and its 10000 coins lost.
    Store_Service->Send({c.Decision, id, "coins_pack_i", c.Decision == State::Failed ? "declined" : ""});
    engine->Step_Frames(2);
    EXPECT_FALSE(Processing());
    EXPECT_EQ(Message(), c.Shown);
    EXPECT_EQ(Coins() - coins, c.Coins);
  }
}

TEST_F(IAP, ATransactionIsGrantedOnceHoweverOftenTheStoreSendsIt) {
  const Store_Transaction bought{State::Purchased, "t-1", "coins_pack_i", ""};
  const int coins = Coins();
  // The repeat is tested in one batch, where the second copy arrives right behind the first, and
  // then as a later delivery. Three deliveries give 10000 coins once and three finish calls, since
  // a repeat left unfinished would stay open at the store.
  Store_Service->Send({bought, bought});
  engine->Step_Frames(2);
  Store_Service->Send(bought);
  engine->Step_Frames(2);
  EXPECT_EQ(Coins() - coins, 10000);
  EXPECT_EQ(Store_Service->Count("Finish_Transaction t-1"), 3) << "each delivery is finished, one granted";
  EXPECT_EQ(Manager().Granted_Transactions(), (std::vector<std::string>{"t-1"}));

  // The next run on the same device still knows it.
  engine.reset();
  // The fixture's disk is not replaced, so the list with "t-1" is still there for the new engine.
  // The balance is read again after the start and serves as the new base.
  Start_With_Store();
  const int after_restart = Coins();
  Store_Service->Send(bought);
  engine->Step_Frames(2);
  EXPECT_EQ(Coins(), after_restart);
  EXPECT_EQ(Hub()->Account_Type, "Basic") << "nothing of the repeated transaction was applied";
}

// A purchase onto a balance near the top of the wallet's range fills it to
// the 32-bit maximum instead of wrapping into debt.
TEST_F(IAP, APurchaseOntoAFullWalletStopsAtTheLargestBalance) {
  // There is room for 5 of the 10000 coins; a plain sum would wrap to a negative balance. The
  // purchase still counts in full for the account type.
  Hub()->Manager_Inventory->Currencies[0] = std::numeric_limits<int>::max() - 5;
  Store_Service->Send(Store_Transaction{State::Purchased, "full-1", "coins_pack_i", ""});
  engine->Step_Frames(2);
  EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
  EXPECT_EQ(Hub()->Account_Type, "Premium");
}

// The kept list is one id a line: a damaged one is set aside whole, said in
// the log, and a new list begun, so buying goes on and nothing is lost
// silently; an id that would break the list is refused.
TEST_F(IAP, ADamagedListOfGrantedIdsIsSetAsideAndAMalformedIdRefused) {
  struct Case {
    const char* What;
    Key_Value_Store::Value Kept;
  };
  // Three ways the kept value can be unusable: an integer where a text belongs, a control
  // character in a line after a good one, and a line one character over the longest allowed id.
  const Case cases[] = {
      {"not a text", Key_Value_Store::Value{42}},
      {"a line with a control character", Key_Value_Store::Value{std::string("t-1\nbad\x01id\n")}},
      {"a line too long", Key_Value_Store::Value{std::string(Manager_IAP::Max_Transaction_Id + 1, 'x') + "\n"}},
  };
  int backups = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Writes the value with the type the case holds, so that the integer is really stored as one
    // and the backup can be compared with type and content.
    if (const auto* text = std::get_if<std::string>(&c.Kept)) Store->Set_String(Manager_IAP::Granted_Key, *text);
    else Store->Set_Int(Manager_IAP::Granted_Key, std::get<int>(c.Kept));
    Log_Capture log;
    const int coins = Coins();
    // A new id on each pass, fresh-0 to fresh-2, since a used one could be refused as a repeat.
    // The backups are numbered from 1, so a later damaged list does not overwrite an earlier one.
    const std::string id = "fresh-" + std::to_string(backups);
    Store_Service->Send({State::Purchased, id, "coins_pack_i", ""});
    engine->Step_Frames(2);
    ++backups;
    EXPECT_EQ(Coins() - coins, 10000) << "the purchase is granted";
    EXPECT_EQ(log.Count("list of granted transactions was damaged"), 1u);
    const std::string backup = Manager_IAP::Damaged_Granted_Key_Prefix + std::to_string(backups);
    ASSERT_TRUE(Store->Has(backup)) << backup;
    EXPECT_EQ(*Store->Find(backup), c.Kept) << "kept as it was";
    // The new list starts with the fresh id alone; even the readable "t-1" of the second case is
    // not carried over.
    EXPECT_EQ(Manager().Granted_Transactions(), (std::vector<std::string>{id}));
  }
  Log_Capture log;
  const int coins = Coins();
  // One id is kept on each line, so this one would read back as the two ids "two" and "lines" and
  // its repeat would not be recognised. It is refused before anything is granted and is not
  // finished.
  Store_Service->Send({State::Purchased, "two\nlines", "coins_pack_i", ""});
  engine->Step_Frames(2);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(log.Count("malformed id"), 1u);
  EXPECT_EQ(Store_Service->Count("Finish_Transaction"), backups) << "only the fresh ones were finished";
}

TEST_F(IAP, ATransactionWithoutAnIdIsRefusedWithOneLogLine) {
  Log_Capture log;
  const int coins = Coins();
  // Without an id a second delivery could not be told from the first, so the largest coin pack is
  // refused rather than granted on trust.
  Store_Service->Send({State::Purchased, "", "coins_pack_vi", ""});
  engine->Step_Frames(2);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Hub()->Account_Type, "Basic");
  EXPECT_EQ(log.Count("a transaction without an id"), 1u);
  EXPECT_EQ(Store_Service->Count("Finish_Transaction"), 0);
}

TEST_F(IAP, OnlyTheTwelvePurchaseKeysReachTheStoreAndOnlyWithPayments) {
  // The key must match exactly: an unknown number, a missing number, capitals and a trailing space
  // are all turned away before the store is asked.
  for (const char* key : {"", "coins_pack_vii", "gems_pack", "Coins_Pack_I", "coins_pack_i "}) Manager().Purchase_Product(key);
  EXPECT_EQ(Store_Service->Count("Buy"), 0);
  Manager().Purchase_Product("gems_pack_iv");
  EXPECT_EQ(Store_Service->Count("Buy gems_pack_iv 1"), 1);
  Store_Service->Payments = false;
  Log_Capture log;
  // The purchase stops before the store, so the count stays at 1 from the gem pack above and the
  // processing window does not remain open.
  Camp().IAP_Buy("coins_pack_i");
  EXPECT_FALSE(Processing());
  EXPECT_EQ(Store_Service->Count("Buy"), 1);
  EXPECT_EQ(log.Count("cannot make payments"), 1u);
  // A key of no pack never leaves the processing window waiting.
  Store_Service->Payments = true;
  Camp().IAP_Buy("coins_pack_vii");
  EXPECT_FALSE(Processing());
  EXPECT_EQ(Store_Service->Count("Buy"), 1);
}

TEST_F(IAP, ThePriceTableFollowsEachSuccessfulAnswerOfTheStore) {
  EXPECT_FALSE(Manager().Prices_Known()) << "the scripted store found no products at start";
  // The table has the coin packs first and the gem packs from index 6, so the second coin pack is
  // at 1 and the first gem pack at 6. A pack missing from the answer has an empty price, and "hat"
  // is no known product and is passed over.
  Manager().On_Store_Initialized({true, {}, {{"coins_pack_ii", "$1.99", "II"}, {"gems_pack_i", "$0.99", "I"}, {"hat", "$5", "?"}}, {}});
  EXPECT_EQ(Manager().Price_Table[1], "$1.99");
  EXPECT_EQ(Manager().Price_Table[6], "$0.99");
  EXPECT_EQ(Manager().Price_Table[0], "");
  Manager().On_Store_Initialized({false, "offline", {}, {}});
  EXPECT_EQ(Manager().Price_Table[1], "$1.99") << "a failed answer leaves the prices";
  // A successful answer that finds none of the products does replace the table, so the old prices
  // are gone; the failed one before it changed nothing.
  Manager().On_Store_Initialized({true, {}, {}, Manager_IAP::Product_Ids()});
  EXPECT_FALSE(Manager().Prices_Known());
}

TEST_F(IAP, APurchaseFinishedOutsideTheCampIsGrantedWithoutTouchingAnyInterface) {
  // The farm scene has no camp interface to show a message in, so the 2000 gems and the premium
  // account must not depend on one being found.
  ASSERT_TRUE(Load("04_Farm_1_Offline"));
  const int gems = Gems();
  Store_Service->Send({State::Purchased, "far", "gems_pack_i", ""});
  engine->Step_Frames(2);
  EXPECT_EQ(Gems() - gems, 2000);
  EXPECT_EQ(Hub()->Account_Type, "Premium");
}

}  // namespace
}  // namespace wh
