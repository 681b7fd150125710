// The desktop store: its catalogue file, refused whole when it does not
// parse; the confirm dialog's two buttons; a chosen outcome for one purchase;
// and a transaction sent again with the same id.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/ui/Widgets.h"
#include "platform/services/Desktop_App_Store.h"
#include "platform/services/Platform_Events.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

// Checks the catalogue parser on plain strings, then drives a whole store through a fixture. The
// fixture writes products.json into a scratch directory, starts the store on it and collects start
// results in Inits and transactions in Heard. Both arrive through the event queue, so a test steps
// the engine between an action and the check of its result.
TEST(Desktop_Catalogue, ABadCatalogueIsRefusedWhole) {
  // In order: no text, an array at the top, products that are not a list, a product without a
  // price, an empty id, a product that is not an object, and JSON cut short.
  const char* bad[] = {"", "[]", "{\"products\": 3}", "{\"products\": [{\"id\": \"coins_pack_i\"}]}",
                       "{\"products\": [{\"id\": \"\", \"price\": \"$1\"}]}", "{\"products\": [7]}", "{\"products\": [{"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(Desktop_App_Store::Read_Catalogue(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  auto good = Desktop_App_Store::Read_Catalogue(R"({"products": [{"id": "gems_pack_i", "price": "$0.99"}]})", nullptr);
  ASSERT_TRUE(good);
  // A product without a title shows its id instead.
  EXPECT_EQ((*good)[0].Title, "gems_pack_i");
}

struct Desktop_Store : ::testing::Test {
  Engine engine;
  std::shared_ptr<Platform_Event_Queue> Queue = std::make_shared<Platform_Event_Queue>();
  testing_support::Scratch_Dir Dir;
  std::unique_ptr<Desktop_App_Store> Store;
  std::vector<Store_Transaction> Heard;
  std::vector<Store_Init_Result> Inits;
  Platform_Subscription Changed, Initialized;

  void SetUp() override {
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    engine.Provide<Platform_Event_Queue>(Queue);
    engine.Add_System(Queue.get());
    // gems_pack_i is left out on purpose: it is asked for below and must come back among the
    // invalid ids.
    Write_Catalogue(R"({"products": [{"id": "coins_pack_i", "price": "$0.99", "title": "Coins pack I"}]})");
    Store = std::make_unique<Desktop_App_Store>(engine, Dir.Path() + "/products.json");
    Changed = Platform_Subscription(Store->Transactions_Changed, [this](std::vector<Store_Transaction> ts) {
      // Transactions come in batches; appending them keeps one flat list in order of arrival.
      Heard.insert(Heard.end(), ts.begin(), ts.end());
    });
    Initialized = Platform_Subscription(Store->Initialized, [this](Store_Init_Result r) { Inits.push_back(r); });
    Store->Initialize({"coins_pack_i", "gems_pack_i"});
    // Delivers the first start result, so each test begins with one entry in Inits.
    engine.Step_Frames(1);
  }
  void TearDown() override { engine.Remove_System(Queue.get()); }
  // The temporary stream closes at the end of the statement, so the new text is on disk for the
  // next read. Earlier content is replaced.
  void Write_Catalogue(const std::string& text) { std::ofstream(Dir.Path() + "/products.json") << text; }
  bool Click(const std::string& name) {
    Scene_Object* o = engine.Find(name);
    UI_Button* b = o ? o->Get_Component<UI_Button>() : nullptr;
    return b && b->Click();
  }
};

TEST_F(Desktop_Store, ItReportsTheCatalogueAndFindsWhatItLacks) {
  ASSERT_EQ(Inits.size(), 1u);
  ASSERT_TRUE(Inits[0].Ok);
  ASSERT_EQ(Inits[0].Products.size(), 1u);
  EXPECT_EQ(Inits[0].Products[0].Price, "$0.99");
  EXPECT_EQ(Inits[0].Invalid_Ids, (std::vector<std::string>{"gems_pack_i"}));
  Store->Prices_Answered = false;
  Store->Initialize({"coins_pack_i"});
  // The file is spoiled before the frame is stepped, yet the first of the two results must still
  // be Ok, only without products. The second fails on the file even though Prices_Answered is
  // still false.
  Write_Catalogue("{ not json");
  Store->Initialize({"coins_pack_i"});
  engine.Step_Frames(1);
  ASSERT_EQ(Inits.size(), 3u);
  EXPECT_TRUE(Inits[1].Ok && Inits[1].Products.empty());
  EXPECT_FALSE(Inits[2].Ok);
}

TEST_F(Desktop_Store, TheConfirmDialogBuysOrCancelsAndSaysNoPaymentIsTaken) {
  Store->Buy("coins_pack_i", 1);
  // The dialog is there as soon as Buy returns, with no frame stepped.
  Scene_Object* message = engine.Find("Text_Message");
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message->Get_Component<UI_Text>()->Text.find("No payment is taken here"), std::string::npos);
  ASSERT_TRUE(Click(Desktop_App_Store::Buy_Button));
  engine.Step_Frames(2);
  Store->Buy("coins_pack_i", 1);
  ASSERT_TRUE(Click(Desktop_App_Store::Cancel_Button));
  engine.Step_Frames(2);
  ASSERT_EQ(Heard.size(), 2u);
  EXPECT_EQ(Heard[0].Outcome, Store_Transaction::State::Purchased);
  EXPECT_EQ(Heard[1].Outcome, Store_Transaction::State::Failed);
  // Two purchases of the same product still get different transaction ids.
  EXPECT_NE(Heard[0].Id, Heard[1].Id);
  EXPECT_FALSE(Store->Dialog_Open());
}

TEST_F(Desktop_Store, AChosenOutcomeServesOnePurchaseAndTheLastIsSentAgainAsItWas) {
  // The preset outcome answers the next purchase without a dialog and is then used up.
  Store->Next = Desktop_App_Store::Next_Outcome::Deferred;
  Store->Buy("coins_pack_i", 1);
  engine.Step_Frames(1);
  EXPECT_FALSE(Store->Dialog_Open());
  Store->Buy("coins_pack_i", 1);
  EXPECT_TRUE(Store->Dialog_Open()) << "the next purchase asks the player again";
  ASSERT_TRUE(Click(Desktop_App_Store::Buy_Button));
  engine.Step_Frames(1);
  ASSERT_TRUE(Store->Redeliver_Last());
  // Heard now fills as deferred, purchased, the purchase again under its old id, and this one,
  // which fails without any click.
  Store->Buy("hat", 1);
  engine.Step_Frames(1);
  ASSERT_EQ(Heard.size(), 4u);
  EXPECT_EQ(Heard[0].Outcome, Store_Transaction::State::Deferred);
  EXPECT_EQ(Heard[2].Id, Heard[1].Id);
  EXPECT_EQ(Heard[2].Outcome, Store_Transaction::State::Purchased);
  EXPECT_EQ(Heard[3].Outcome, Store_Transaction::State::Failed) << "a product the store does not sell";
}

}  // namespace
}  // namespace wh
