// The version numbers and the update alert.
#include "core/Manager_Version.h"

#include <gtest/gtest.h>

#include "core/Manager_Account_Status.h"
#include "core/Web_Fixture.h"

namespace wh {
namespace {

using testing_support::Web_Fixture;

TEST(Version_Numbers, App_And_Latest) {
  struct Case {
    const char* Text;
    int Number;
  };
  // The dots are dropped and the first four digits kept: "2.10.15" gives 21015 and then 2101, and
  // "12345" gives 1234. A text without digits gives 0.
  const Case app[] = {{"1.4.2", 142}, {"2.10.15", 2101}, {"1.0", 10}, {"12345", 1234}, {"", 0}, {"abc", 0}};
  for (const Case& c : app) EXPECT_EQ(Manager_Version::Version_Number(c.Text), c.Number) << c.Text;
  EXPECT_EQ(Manager_Version::Parse_Latest_Version("150"), 150);
  EXPECT_EQ(Manager_Version::Parse_Latest_Version(" 142\n"), 142);
  EXPECT_EQ(Manager_Version::Parse_Latest_Version("abc"), std::nullopt);
  // Unlike the app's own number, the reply must be a number as a whole. Space around it is
  // accepted, but letters after the digits refuse it.
  EXPECT_EQ(Manager_Version::Parse_Latest_Version("1000abc"), std::nullopt);
  EXPECT_EQ(Manager_Version::Parse_Latest_Version(""), std::nullopt);
}

struct Version : ::testing::Test, Web_Fixture {
  void Start_With_Latest(const std::optional<std::string>& reply, const std::string& path = "/Get_Latest_Version.php") {
    Make_With_Web();
    System->Version = "1.4.2";
    // Replies are set before Start because the version is requested during the intro. The app's
    // "1.4.2" counts as 142, the number the replies are compared with.
    Replies[path] = reply;
    Replies["/Get_Server_DateTime.php"] = std::nullopt;
    Store->Set_Int("Privacy_Policy", 1);
    Store->Set_Int("Is_Guide_Complete", 1);
    Start();
    Step_Until_Scene("01_Main_Menu");
    engine->Step_Frames(10);
  }
  Manager_Version& Versions() { return *Hub()->Manager_Version.Get(); }
  std::size_t Alerts() const { return Alerts_Shown->Queue.All().size(); }
};

TEST_F(Version, An_Older_App_Is_Told_On_The_Alert_Scene) {
  Start_With_Latest("150");
  EXPECT_EQ(Versions().App_Version, 142);
  EXPECT_EQ(Versions().Latest_Version, 150);
  // The reply came during the intro: the first main menu already told.
  EXPECT_EQ(Alerts(), 1u);
  EXPECT_EQ(Alerts_Shown->Queue.All()[0].Shown.Title, "Update available!");
  ASSERT_TRUE(Game_Fixture::Load("03_Camp_Offline"));
  // A camp load adds no alert, although the app is still older.
  EXPECT_EQ(Alerts(), 1u);
  // Not while the daily reward waits; again on a later load.
  Hub()->Manager_Account_Status->Is_Reward_Available = true;
  ASSERT_TRUE(Game_Fixture::Load("01_Main_Menu"));
  EXPECT_EQ(Alerts(), 1u);
  Hub()->Manager_Account_Status->Is_Reward_Available = false;
  ASSERT_TRUE(Game_Fixture::Load("01_Main_Menu"));
  // The queue keeps the earlier alert, so a second one makes the count 2.
  EXPECT_EQ(Alerts(), 2u);
}

TEST_F(Version, A_Reply_That_Is_No_Number_Is_A_Failed_Request) {
  Start_With_Latest("abc");
  // A refused reply leaves 0, which is below 142 and so can never look like an update.
  EXPECT_EQ(Versions().Latest_Version, 0);
  ASSERT_TRUE(Game_Fixture::Load("01_Main_Menu"));
  EXPECT_EQ(Alerts(), 0u);
}

TEST_F(Version, The_Same_Version_Shows_Nothing) {
  // Equal numbers are the boundary: the latest version has to be greater than the app's for an
  // alert.
  Start_With_Latest("142");
  ASSERT_TRUE(Game_Fixture::Load("01_Main_Menu"));
  EXPECT_EQ(Alerts(), 0u);
}

}  // namespace
}  // namespace wh
