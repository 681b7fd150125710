// The desktop's adverts are overlays in the game's own window: the
// interstitial closes by its button or by itself, the rewarded video ends by
// the player's choice, and each outcome arrives once, on the platform's queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/ui/Widgets.h"
#include "platform/services/Desktop_Advert_Network.h"
#include "platform/services/Platform_Events.h"

namespace wh {
namespace {

// Plays adverts in a real engine and records each outcome as a word in Heard. The network's events
// pass through the event queue, which runs as an engine system, so a test shows an advert, clicks
// or lets time pass, and must step the engine before it looks at Heard. Overlays and buttons are
// looked up by object name.
struct Desktop_Adverts : ::testing::Test {
  Engine engine;
  std::shared_ptr<Platform_Event_Queue> Queue = std::make_shared<Platform_Event_Queue>();
  std::unique_ptr<Desktop_Advert_Network> Network;
  std::vector<std::string> Heard;
  // Declared last, so destroyed first: the subscriptions end while Network and Heard, which their
  // handlers use, still exist.
  Platform_Subscription Closed, Finished;

  void SetUp() override {
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    engine.Provide<Platform_Event_Queue>(Queue);
    engine.Add_System(Queue.get());
    Network = std::make_unique<Desktop_Advert_Network>(engine);
    Closed = Platform_Subscription(Network->Interstitial_Closed, [this](std::string) { Heard.push_back("closed"); });
    Finished = Platform_Subscription(Network->Rewarded_Finished,
                                     [this](bool watched, std::string) { Heard.push_back(watched ? "watched" : "skipped"); });
  }
  // The engine was given a bare pointer to the queue, so it is taken out before the members are
  // destroyed.
  void TearDown() override { engine.Remove_System(Queue.get()); }
  Scene_Object* Overlay() const {
    if (Scene_Object* o = engine.Find("Interstitial_Advert")) return o;
    return engine.Find("Rewarded_Advert");
  }
  // False when the object is absent, has no button, or the button refuses the click, so asserting
  // on it also proves that the button is on screen.
  bool Click(const std::string& name) {
    Scene_Object* o = engine.Find(name);
    UI_Button* b = o ? o->Get_Component<UI_Button>() : nullptr;
    return b && b->Click();
  }
};

TEST_F(Desktop_Adverts, NothingShowsBeforeTheNetworksStartOrWhenNoneIsLoaded) {
  EXPECT_FALSE(Network->Is_Interstitial_Ready());
  Network->Initialize();
  EXPECT_TRUE(Network->Is_Interstitial_Ready() && Network->Is_Rewarded_Ready());
  // Readiness alone is not enough to show an advert: the network has started, but this flag leaves
  // it with nothing to show.
  Network->Interstitial_Loaded = false;
  Network->Show_Interstitial();
  engine.Step_Frames(2);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(Heard.empty());
}

TEST_F(Desktop_Adverts, AnInterstitialClosesByItsButtonOrByItselfAfterThreeSeconds) {
  Network->Initialize();
  Network->Show_Interstitial();
  engine.Step_Frames(1);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(Network->Is_Interstitial_Ready()) << "one at a time";
  // Stops 0.2 s short of the limit, where nothing may be heard yet; the next 0.4 s carries it
  // past.
  engine.Step_Seconds(Desktop_Advert_Network::Interstitial_Seconds - 0.2);
  EXPECT_TRUE(Heard.empty());
  engine.Step_Seconds(0.4);
  EXPECT_EQ(Heard, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(Overlay(), nullptr);

  Network->Show_Interstitial();
  engine.Step_Frames(1);
  ASSERT_TRUE(Click(Desktop_Advert_Network::Close_Button));
  EXPECT_EQ(Heard.size(), 1u) << "the close is heard on the queue, not inside the click";
  engine.Step_Seconds(5);
  EXPECT_EQ(Heard, (std::vector<std::string>{"closed", "closed"})) << "closed once, the timer does not close it again";
}

TEST_F(Desktop_Adverts, ARewardedVideoIsWatchedToTheEndOrSkipped) {
  Network->Initialize();
  // The order of the buttons sets the expected order in Heard: watched, then skipped.
  for (const char* button : {Desktop_Advert_Network::Complete_Button, Desktop_Advert_Network::Skip_Button}) {
    Network->Show_Rewarded();
    engine.Step_Seconds(10);
    EXPECT_NE(Overlay(), nullptr) << "a rewarded video waits for the player";
    ASSERT_TRUE(Click(button));
    engine.Step_Frames(2);
  }
  EXPECT_EQ(Heard, (std::vector<std::string>{"watched", "skipped"}));
}

}  // namespace
}  // namespace wh
