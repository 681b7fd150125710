// The advert manager against scripted networks: when an interstitial shows
// and how the countdown runs, what each rewarded video tells the interface
// and which cooldown it starts, and how the consent is recorded.
#include <gtest/gtest.h>

#include <memory>

#include "core/Manager_Quests.h"
#include "adventure/SP_Adventure_GUI.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Offline_IAP.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Inventory.h"
#include "engine/ui/Widgets.h"
#include "platform/services/Platform_Events.h"
#include "platform/testing/Scripted_Advert_Network.h"
#include "services/Manager_Ads.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Drives the advert manager with a scripted network that records its calls and delivers each
// outcome through the platform event queue. A test sets what the network has loaded and whether
// the video is watched, calls the manager or the camp's purchase window, steps frames and reads
// what the interface was told. Time moves with the stepped frames, which lets countdowns and
// cooldowns be checked to exact values.
struct Ads : ::testing::Test, Game_Fixture {
  std::shared_ptr<Scripted_Advert_Network> Network;
  void SetUp() override {
    Make();
    Network = std::make_shared<Scripted_Advert_Network>(Platform_Event_Queue::Of(*engine));
    // Set before the main menu starts, because a start without consent drops the stored privacy
    // answer and leaves the network uninitialised.
    Network->Consent_Set = true;
    engine->Provide<Advert_Network>(Network);
    Start_At_Main_Menu();
  }
  Manager_Ads& Manager() { return *Hub()->Manager_Ads.Get(); }
  Camp_Offline_GUI& Camp() { return *engine->Find_Component<Camp_Offline_GUI>(); }
  Camp_Offline_IAP& Purchase_Window() { return *Camp().Purchase_Window->Get_Component<Camp_Offline_IAP>(); }
};

TEST_F(Ads, AnInterstitialThatCannotShowClosesAtOnceAndOneThatShowsPausesTheNextForAMinute) {
  ASSERT_TRUE(Load("04_Farm_1_Offline"));
  SP_Adventure_GUI& gui = *engine->Find_Component<SP_Adventure_GUI>();
  // No frame is stepped before the check: with nothing loaded the close has to arrive inside this
  // very call, or a game waiting for it would hang. The countdown takes the retry value and the
  // network is never asked to show.
  Manager().Interstitial_Ad_Show();
  EXPECT_EQ(gui.Calls.Count("Interstitial_Ad_Close"), 1) << "none loaded: at once";
  EXPECT_EQ(Manager().Interstitial_Countdown, Manager_Ads::Retry_After_No_Interstitial);
  EXPECT_EQ(Network->Count("Show_Interstitial"), 0);

  Network->Interstitial_Loaded = true;
  Network->Outcome_Steps = 10;  // the player looks at the advert for ten frames
  Manager().Interstitial_Ad_Show();
  EXPECT_EQ(Network->Count("Show_Interstitial"), 1);
  // Five frames are fewer than the ten the advert lasts, so the count is still 1 from the first
  // call; ten more pass the end and bring it to 2.
  engine->Step_Frames(5);
  EXPECT_EQ(gui.Calls.Count("Interstitial_Ad_Close"), 1) << "not before the advert closed";
  engine->Step_Frames(10);
  EXPECT_EQ(gui.Calls.Count("Interstitial_Ad_Close"), 2);
  EXPECT_EQ(Manager().Interstitial_Countdown, Manager_Ads::Interstitial_Pause_S);
  // The pause of a minute less 30 seconds leaves exactly 30, not 29.95, so the countdown falls in
  // whole seconds. The extra 0.05 makes sure the thirtieth step has been taken.
  engine->Step_Seconds(30.05);
  EXPECT_EQ(Manager().Interstitial_Countdown, 30);
}

TEST_F(Ads, APremiumAccountsCountdownStandsStillAndNeverFallsDue) {
  Manager().Interstitial_Countdown = 10;
  Manager().Ads_Removed = true;
  // Twenty seconds would carry a running countdown of 10 past its end; with adverts removed it
  // does not move.
  engine->Step_Seconds(20);
  EXPECT_EQ(Manager().Interstitial_Countdown, 10);
  // Even a countdown already at 0 is not due for such an account, so Interstitial_Due has to look
  // at Ads_Removed as well as at the number.
  Manager().Interstitial_Countdown = 0;
  EXPECT_FALSE(Manager().Interstitial_Due());
  Manager().Ads_Removed = false;
  EXPECT_TRUE(Manager().Interstitial_Due());
  // The limit is inclusive: 1.0 is due, 1.01 is not yet.
  Manager().Interstitial_Countdown = 1.0;
  EXPECT_TRUE(Manager().Interstitial_Due());
  Manager().Interstitial_Countdown = 1.01;
  EXPECT_FALSE(Manager().Interstitial_Due());
}

TEST_F(Ads, EachRewardedKindTellsTheCampItsOutcomeAndRestsForFiveMinutes) {
  ASSERT_TRUE(Load("03_Camp_Offline"));
  struct Case {
    int Kind;
    bool Watched;
    const char* Heard;
    bool Manager_Ads::*Ready;  // the flag that rests; null for none
  };
  // Three kinds start a cooldown when watched. The daily quest has no flag to rest, a skipped
  // video starts no cooldown, and the unknown kind 7 is told as skipped even though the video was
  // watched to its end.
  const Case cases[] = {
      {Manager_Ads::Rewarded_Coins, true, "success_coins", &Manager_Ads::Rewarded_Coins_Ready},
      {Manager_Ads::Rewarded_Gems, true, "success_gems", &Manager_Ads::Rewarded_Gems_Ready},
      {Manager_Ads::Rewarded_Resurrection, true, "success_resurrection", &Manager_Ads::Rewarded_Resurrection_Ready},
      {Manager_Ads::Rewarded_Daily_Quest, true, "success_dailyquest", nullptr},
      {Manager_Ads::Rewarded_Coins, false, "skipped_noshop", nullptr},
      {7, true, "skipped_noshop", nullptr},
  };
  Network->Rewarded_Loaded = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + (c.Watched ? " watched" : " skipped"));
    Camp().Calls.Clear();
    Network->Watch_To_End = c.Watched;
    Manager().Rewarded_Video_Ad_Show(c.Kind);
    EXPECT_EQ(Manager().Rewarded_Ad_Kind, c.Kind);
    engine->Step_Frames(2);
    EXPECT_EQ(Camp().Calls.Count(std::string("Rewarded_Ad_Closed ") + c.Heard), 1);
    // Compares pointers to members: the flag named by the case must be false and the other two
    // true. With a null Ready no flag matches, so all three must still be true.
    for (bool Manager_Ads::*flag : {&Manager_Ads::Rewarded_Coins_Ready, &Manager_Ads::Rewarded_Gems_Ready,
                                    &Manager_Ads::Rewarded_Resurrection_Ready})
      EXPECT_EQ(Manager().*flag, flag != c.Ready);
    // Lets the cooldown run out before the next case, which expects to begin with the three flags
    // ready.
    engine->Step_Seconds_In_Longest_Frames(Manager_Ads::Rewarded_Cooldown_S + 0.1);
    EXPECT_TRUE(Manager().Rewarded_Coins_Ready && Manager().Rewarded_Gems_Ready &&
                Manager().Rewarded_Resurrection_Ready);
  }
}

TEST_F(Ads, TheCampGrantsAWatchedVideoAndSaysSoWhenNoneIsLoaded) {
  ASSERT_TRUE(Load("03_Camp_Offline"));
  auto message = [this] { return Camp().Object().Find_Child("Message/Text_Message")->Get_Component<UI_Text>()->Text; };
  const int coins = Hub()->Manager_Inventory->Currencies[0];
  // With no video loaded the answer comes in the same call: the message is set, the loading panel
  // is hidden again and no show request goes out.
  Purchase_Window().Watch_Rewarded_Ad(0);
  EXPECT_EQ(message(), "Sorry, there are no rewarded ads yet\nPlease try again later");
  EXPECT_FALSE(Camp().Object().Find_Child("Loading")->Active_Self());
  EXPECT_EQ(Network->Count("Show_Rewarded"), 0);

  Network->Rewarded_Loaded = true;
  Purchase_Window().Watch_Rewarded_Ad(0);
  engine->Step_Frames(2);
  EXPECT_EQ(Hub()->Manager_Inventory->Currencies[0], coins + Camp_Offline_GUI::Rewarded_Coins_Amount);
  EXPECT_EQ(message(), "Rewarded ad watched successfully!");
  // The coins flag is resting after the video just watched, so this call ends in the waiting
  // message and the show count stays at 1.
  Purchase_Window().Watch_Rewarded_Ad(0);
  EXPECT_EQ(message(), "Please wait at least 5 minutes before watching another rewarded ad");
  EXPECT_EQ(Network->Count("Show_Rewarded"), 1) << "the networks are not asked during the cooldown";

  // The daily quest keeps its progress unless the video was watched.
  Hub()->Manager_Quests->Quest_Daily_Progress[3] = 120;
  // The coins cooldown is still running here, but it does not hold back the daily quest's video. A
  // skipped one leaves the progress at 120; the reset to 0 comes with the watched outcome and not
  // with the press of the button.
  Network->Watch_To_End = false;
  Camp().Button_Daily_Quest_Change();
  engine->Step_Frames(2);
  EXPECT_EQ(message(), "Reward ad was skipped");
  EXPECT_EQ(Hub()->Manager_Quests->Quest_Daily_Progress[3], 120);
  Network->Watch_To_End = true;
  Camp().Button_Daily_Quest_Change();
  engine->Step_Frames(2);
  EXPECT_EQ(Hub()->Manager_Quests->Quest_Daily_Progress[3], 0);
}

TEST_F(Ads, TheConsentIsRecordedOnceAndRevokedWhole) {
  Network->Consent_Set = false;
  Network->Calls.clear();
  // Both consents are written before Initialize, so the network starts with them in place.
  Manager().Initialize_Ads(true);
  EXPECT_EQ(Network->Calls, (std::vector<std::string>{"Set_Consent true", "Set_Ccpa_Consent true", "Initialize"}));
  Network->Calls.clear();
  // The first call has already set a consent, so the false passed here is not written. Taking a
  // consent back needs Revoke_User_Consent, which writes both values and does not initialise
  // again.
  Manager().Initialize_Ads(false);
  EXPECT_EQ(Network->Calls, (std::vector<std::string>{"Initialize"})) << "a consent set before is kept";
  Network->Calls.clear();
  Manager().Revoke_User_Consent();
  EXPECT_EQ(Network->Calls, (std::vector<std::string>{"Set_Consent false", "Set_Ccpa_Consent false"}));
}

TEST(Ads_Start, WithoutAConsentTheMainMenuAsksForThePrivacyNoticeAgain) {
  for (bool consent : {false, true}) {
    Game_Fixture g;
    // Written to the disk before Make, so the game starts as one whose player accepted the notice
    // earlier. A new fixture on each turn keeps the two starts apart.
    g.Disk->Saved["Privacy_Policy"] = std::string("TRUE");
    g.Make();
    auto network = std::make_shared<Scripted_Advert_Network>(Platform_Event_Queue::Of(*g.engine));
    network->Consent_Set = consent;
    g.engine->Provide<Advert_Network>(network);
    g.Start_At_Main_Menu();
    // Without the network's consent the stored answer is removed, which makes the menu ask again,
    // and Initialize is not called.
    EXPECT_EQ(g.Store->Has("Privacy_Policy"), consent);
    EXPECT_EQ(network->Count("Initialize"), consent ? 1 : 0);
  }
}

}  // namespace
}  // namespace wh
