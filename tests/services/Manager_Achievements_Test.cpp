// Achievements against scripted game services: progress counts only while
// signed in and stops at the target, a reached achievement is reported as
// complete once and saves, and a report the services never took is sent
// again at the next load.
#include <gtest/gtest.h>

#include <memory>

#include "core/Game_Fixture.h"
#include "platform/testing/Scripted_Game_Services.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Runs the achievement manager in a game started at the main menu, with a scripted service that
// records its calls in place of a real one. Tests put Progress just below a target, add the last
// amount and read Progress, Unlocked and the recorded calls. Reported is read after a few frames,
// because the service answers through the platform event queue.
struct Achievements : ::testing::Test, Game_Fixture {
  std::shared_ptr<Scripted_Game_Services> Services_;
  void SetUp() override { Start_Signed_In(true); }
  void Start_Signed_In(bool signed_in) {
    Make();
    // Make comes first because the service needs the engine's event queue, and the service is
    // provided before the main menu starts so that the managers starting there can find it.
    Services_ = std::make_shared<Scripted_Game_Services>(Platform_Event_Queue::Of(*engine));
    engine->Provide<Game_Services>(Services_);
    Start_At_Main_Menu();
    Hub()->Manager_Game_Services->Is_Signed_In = signed_in;
  }
  Manager_Achievements& A() { return *Hub()->Manager_Achievements.Get(); }
};

TEST_F(Achievements, CoinsPastTheTargetStopAtItAndReportOnceAsComplete) {
  // 9980 + 50 would be 10030, so the amount past the target is dropped and the report says 100.
  A().Progress[29] = 9980;
  const int saves = Hub()->Save_Requests();
  A().Increase_Achievement_Progress(29, 50);
  EXPECT_EQ(A().Progress[29], 10000);
  EXPECT_EQ(A().Unlocked[29], 1);
  EXPECT_EQ(Services_->Calls, (std::vector<std::string>{"Report_Achievement Need_More_Gold 100"}));
  EXPECT_EQ(Hub()->Save_Requests() - saves, 1);
  EXPECT_TRUE(Hub()->Save_To_Cloud);
  A().Increase_Achievement_Progress(29, 500);
  EXPECT_EQ(A().Progress[29], 10000);
  EXPECT_EQ(Services_->Count("Report_Achievement"), 1);
  engine->Step_Frames(2);
  EXPECT_EQ(A().Reported[29], 1);
  // The stored text has one character for each achievement, so position 29 belongs to index 29.
  EXPECT_EQ(Store->Get_String(Manager_Achievements::Reported_Key).substr(29, 1), "1");
}

TEST_F(Achievements, EachAnimalCountsForItsOwnHunter) {
  struct Case {
    int Index;
    const char* Id;
  };
  for (const Case& c : {Case{8, "Squirrel_Hunter"}, Case{9, "Bat_Hunter"}, Case{26, "Monkey_Hunter"}, Case{5, "Rooster_Hunter"}}) {
    A().Progress[static_cast<std::size_t>(c.Index)] = A().Targets[static_cast<std::size_t>(c.Index)] - 1;
    A().Increase_Achievement_Progress(c.Index, 1);
    EXPECT_EQ(Services_->Count(std::string("Report_Achievement ") + c.Id), 1) << c.Index;
  }
  EXPECT_EQ(A().Progress[25], 0) << "a monkey is not a crane";
}

TEST_F(Achievements, NothingCountsWhileSignedOutAndBadCallsAreRefused) {
  Hub()->Manager_Game_Services->Is_Signed_In = false;
  A().Increase_Achievement_Progress(0, 5);
  EXPECT_EQ(A().Progress[0], 0);
  Hub()->Manager_Game_Services->Is_Signed_In = true;
  A().Increase_Achievement_Progress(35, 5);
  A().Increase_Achievement_Progress(-1, 5);
  A().Increase_Achievement_Progress(0, -5);
  EXPECT_EQ(A().Progress[0], 0);
  A().Progress[30] = 2999;
  // 2999 + 2147483647 does not fit a 32-bit int; a plain sum would wrap below zero and miss the
  // target.
  A().Increase_Achievement_Progress(30, 2147483647);
  EXPECT_EQ(A().Progress[30], 3000) << "a huge amount reaches the target without wrapping";
}

TEST_F(Achievements, AReachedAchievementTheServicesNeverTookIsReportedAtTheNextLoad) {
  Services_->Reports_Work = false;
  A().Progress[0] = 49;
  A().Increase_Achievement_Progress(0, 1);
  engine->Step_Frames(2);
  EXPECT_EQ(A().Reported[0], 0);
  // Both values are at their targets with Reported still 0, so this load sends both, index 3
  // included although no call ever raised it.
  Hub()->Load_Data_From_Cloud_Continue(R"({"achievements_Data_Table": {"ap0": 50, "ap3": 20}})");
  Services_->Reports_Work = true;
  Services_->Calls.clear();
  engine->Step_Frames(30);
  EXPECT_EQ(Services_->Count("Report_Achievement Rat_Hunter"), 1);
  EXPECT_EQ(Services_->Count("Report_Achievement Dog_Hunter"), 1);
  engine->Step_Frames(2);
  EXPECT_EQ(A().Reported[0], 1);
  Services_->Calls.clear();
  // The same table again: the Reported marks survive the load and hold the reports back.
  Hub()->Load_Data_From_Cloud_Continue(R"({"achievements_Data_Table": {"ap0": 50, "ap3": 20}})");
  engine->Step_Frames(30);
  EXPECT_EQ(Services_->Count("Report_Achievement"), 0) << "reported ones are not sent again";
}

}  // namespace
}  // namespace wh
