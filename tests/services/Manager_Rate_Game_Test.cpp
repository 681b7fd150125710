// The request to rate the game: asked once, only with the permission and
// never while the daily reward waits; the platform's review in one edition,
// the camp's own panel in the edition without game services.
#include <gtest/gtest.h>

#include <memory>

#include "camp/Camp_Offline_GUI.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Account_Status.h"
#include "platform/testing/Recording_Url_Opener.h"
#include "platform/testing/Scripted_Game_Services.h"
#include "services/Manager_Rate_Game.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Drives the rating request through stored keys and hub fields, and reads the result from two
// recording fakes and from which camp panels are active. SetUp has a fixed order: Make comes first
// because the engine must exist before the fakes can be provided, and both are in place before the
// main menu starts and the offline camp loads. The camp's interface is looked up afresh on each
// use.
struct Rate_Game : ::testing::Test, Game_Fixture {
  std::shared_ptr<Scripted_Store_Review> Review = std::make_shared<Scripted_Store_Review>();
  std::shared_ptr<Recording_Url_Opener> Links = std::make_shared<Recording_Url_Opener>();
  void SetUp() override {
    Make();
    engine->Provide<Store_Review>(Review);
    engine->Provide<Url_Opener>(Links);
    Start_At_Main_Menu();
    ASSERT_TRUE(Load("03_Camp_Offline"));
  }
  Manager_Rate_Game& Rate() { return *Hub()->Manager_Rate_Game.Get(); }
  Camp_Offline_GUI& Camp() { return *engine->Find_Component<Camp_Offline_GUI>(); }
  // The path is looked up below the camp interface's own object and must name an existing child,
  // since the result is dereferenced at once.
  bool Shown(const char* path) { return Camp().Object().Find_Child(path)->Active_Self(); }
};

TEST_F(Rate_Game, TheReviewIsAskedForOnceWithThePermissionAndNoRewardWaiting) {
  Rate().Show_Rate_Us_Dialog();
  EXPECT_EQ(Review->Requests, 0) << "no permission";
  Store->Set_Int(Manager_Rate_Game::Permission_Key, 1);
  // The permission is already stored, so a count still at zero here comes from the waiting reward.
  Hub()->Manager_Account_Status->Is_Reward_Available = true;
  Rate().Show_Rate_Us_Dialog();
  EXPECT_EQ(Review->Requests, 0) << "the daily reward comes first";
  Hub()->Manager_Account_Status->Is_Reward_Available = false;
  Rate().Show_Rate_Us_Dialog();
  Rate().Show_Rate_Us_Dialog();
  EXPECT_EQ(Review->Requests, 1);
  EXPECT_EQ(Store->Get_Int(Manager_Rate_Game::Asked_Key), 1);
  EXPECT_TRUE(Shown("Main_Interface")) << "the camp's panels stay";
}

TEST_F(Rate_Game, TheEditionWithoutGameServicesOpensTheCampsPanelWhoseButtonLeadsToTheStore) {
  // Set after the camp has loaded, so the test relies on the edition being read when the dialog is
  // requested.
  Hub()->Is_Store_Without_Game_Services = true;
  Store->Set_Int(Manager_Rate_Game::Permission_Key, 1);
  Rate().Show_Rate_Us_Dialog();
  EXPECT_EQ(Review->Requests, 0);
  EXPECT_TRUE(Shown("Rating"));
  EXPECT_FALSE(Shown("Main_Interface"));
  Camp().Button_Rate_Game_Yes();
  EXPECT_FALSE(Shown("Rating"));
  EXPECT_TRUE(Shown("Main_Interface"));
  EXPECT_EQ(Links->Opened, std::vector<std::string>{Camp_Offline_GUI::Store_Page_Link});
  // Permission and edition are unchanged since the first call, which leaves the earlier asking to
  // keep the panel shut.
  Rate().Show_Rate_Us_Dialog();
  EXPECT_FALSE(Shown("Rating")) << "asked once";
}

}  // namespace
}  // namespace wh
