// With no advert network, an interstitial closes at once: the current
// interface hears "Interstitial_Ad_Close" and the next try waits 5 seconds.
#include <gtest/gtest.h>

#include "adventure/SP_Adventure_GUI.h"
#include "core/Game_Fixture.h"
#include "services/Manager_Ads.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

struct Ads : ::testing::Test, Game_Fixture {};

TEST_F(Ads, AnInterstitialThatCannotShowClosesAtOnce) {
  Start_At_Main_Menu();
  ASSERT_TRUE(Load("04_Farm_1_Offline"));
  Manager_Ads& ads = *Hub()->Manager_Ads.Get();
  ads.Interstitial_Ad_Show();
  SP_Adventure_GUI* gui = engine->Find_Component<SP_Adventure_GUI>();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->Calls.Count("Interstitial_Ad_Close"), 1);
  EXPECT_EQ(ads.Interstitial_Countdown, Manager_Ads::Retry_After_No_Interstitial);
}

}  // namespace
}  // namespace wh
