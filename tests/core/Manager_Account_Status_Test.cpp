// The daily clock: the date reply and the checks that follow it, seed growth,
// play time, and the complaint counters with their restriction.
#include "core/Manager_Account_Status.h"

#include <gtest/gtest.h>

#include "camp/family/Manager_Farm.h"
#include "core/Manager_Quests.h"
#include "core/Web_Fixture.h"
#include "core/save/Web_Addresses.h"

namespace wh {
namespace {

using testing_support::Web_Fixture;
// Drives the account manager through stored web replies: a test puts a text, or no text for a
// failed request, under the date path, asks for the date and steps frames until the answer has
// been handled. The day read from it then decides the daily reward, double experience, the daily
// quest and which seeds have grown, and the tests read those results from the manager, the quests,
// the farm and the store. Complaints use the same day number to count a restriction down, so
// several tests set the day by hand instead of asking for it.
constexpr const char* Date = "/Get_Server_DateTime.php";

TEST(Server_Date_Reply, Parses_Three_Fields_Or_Fails) {
  struct Case {
    const char* Reply;
    std::optional<Server_Date> Parsed;
  };
  // Blanks around a number and a leading sign are accepted, but a blank inside one ("9 12") is
  // not. A trailing semicolon counts as a fourth, empty field, and 99999999999 fails because it
  // does not fit a 32-bit int.
  const Case cases[] = {
      {"6;912;4", Server_Date{6, 912, 4}},
      {" 6 ; 912 ;\t4\n", Server_Date{6, 912, 4}},
      {"7;-5;+3", Server_Date{7, -5, 3}},
      // Anything but three integers is no date at all.
      {"abc;;", std::nullopt},
      {"6;912;", std::nullopt},
      {"6;912;4;", std::nullopt},
      {"1;2;3;4", std::nullopt},
      {"<b>6</b>;912;4", std::nullopt},
      {"7;-5;99999999999", std::nullopt},
      {"6;9 12;4", std::nullopt},
      {"6;912", std::nullopt},
      {"", std::nullopt},
      {"<html>error</html>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Manager_Account_Status::Parse_Server_Date(c.Reply), c.Parsed) << c.Reply;
}

struct Account : ::testing::Test, Web_Fixture {
  Manager_Account_Status* Status = nullptr;
  Manager_Quests* Quests = nullptr;
  // The failing reply must be in place before the start, because the start asks for the date
  // itself; a real answer would set the day and the daily flags before a test begins.
  void SetUp() override {
    Make_With_Web();
    Replies[Date] = std::nullopt;  // the start's own request fails
    Start_At_Main_Menu();
    Status = Hub()->Manager_Account_Status.Get();
    Quests = Hub()->Manager_Quests.Get();
  }
  // The reply is stored before the request is made, and the six frames give the answer and the
  // checks after it time to run. Passing nullopt makes the request fail.
  void Ask(const std::optional<std::string>& reply) {
    Replies[Date] = reply;
    Status->Get_Date_And_Time();
    engine->Step_Frames(6);
  }
};

TEST_F(Account, Daily_Replies_Decide_Reward_Double_Experience_And_The_Daily_Quest) {
  struct Case {
    std::optional<std::string> Reply;
    int Day_When_Rewarded;
    bool Reward, Double_XP, Quest_Renewed;
    int Shown_Day_Key;  // -1: not written
  };
  // In the first row day 912 follows a reward on 911, so a reward is due, and weekday 6 brings
  // double experience without writing the shown key. In the second the reward was taken on 912
  // already, and weekday 3 has no double experience but stores 3 under the key. Both renew the
  // daily quest, as it was last completed on 911.
  const Case cases[] = {
      {"6;912;4", 911, true, true, true, -1},
      {"3;912;4", 912, false, false, true, 3},
      {"abc;;", 0, false, false, false, -1},       // not a date: failed
      {std::nullopt, 0, false, false, false, -1},  // a failed request changes nothing
      {"6;912", 0, false, false, false, -1},       // too short: failed
      // A weekday outside 1-7 or a day below 1 is no date: nothing daily.
      {"0;912;4", 0, false, false, false, -1},
      {"8;912;4", 0, false, false, false, -1},
      {"6;0;4", 0, false, false, false, -1},
      {"7;-3;4", 0, false, false, false, -1},
  };
  for (const Case& c : cases) {
    // The rows share one running game, so whatever an earlier row set is cleared first. The key is
    // deleted too, or the 3 written by the second row would still be there for the rows that
    // expect -1.
    Status->Server_Day = Status->Server_Day_Of_Week = 0;
    Status->Is_Reward_Available = Status->Is_Double_XP = Status->Is_New_Daily_Quest = false;
    Status->Day_When_Rewarded = c.Day_When_Rewarded;
    Status->Day_When_Quest_Complete = 911;
    Status->Day_When_Daily_Quest_Rolled = 0;
    Store->Delete_Key(Manager_Account_Status::Double_XP_Shown_Key);
    // Kind 3 with progress 4 is a marker: a renewal turns it into -1 and 0, while a rejected reply
    // must leave both as they are.
    Quests->Quest_Daily_Type = 3;
    Quests->Quest_Daily_Progress[0] = 4;
    Ask(c.Reply);
    const std::string what = c.Reply.value_or("(failed)");
    EXPECT_EQ(Status->Is_Reward_Available, c.Reward) << what;
    EXPECT_EQ(Status->Is_Double_XP, c.Double_XP) << what;
    EXPECT_EQ(Status->Is_New_Daily_Quest, c.Quest_Renewed) << what;
    EXPECT_EQ(Quests->Quest_Daily_Type, c.Quest_Renewed ? -1 : 3) << what;
    EXPECT_EQ(Quests->Quest_Daily_Progress[0], c.Quest_Renewed ? 0 : 4) << what;
    EXPECT_EQ(Store->Get_Int(Manager_Account_Status::Double_XP_Shown_Key, -1), c.Shown_Day_Key) << what;
  }
}

TEST_F(Account, The_Date_Comes_From_The_Configured_Address) {
  auto addresses = std::make_shared<Web_Addresses>();
  addresses->Date_Base_Url = "http://dates.example:8080";
  // The address is provided after the game has started, so the request must use the one in force
  // when it is made.
  engine->Provide<Web_Addresses>(addresses);
  int asked = 0;
  Http->Register_Local_Host("dates.example:8080", [&asked](const Http_Request& r) {
    ++asked;
    Http_Response response;
    // Only the exact path succeeds; a wrongly joined base address and path would get a 404 and
    // leave the day unchanged.
    response.Ok = r.Path == "/Get_Server_DateTime.php";
    response.Status = response.Ok ? 200 : 404;
    response.Body = "2;930;1";
    return response;
  });
  Status->Get_Date_And_Time();
  engine->Step_Frames(6);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Status->Server_Day, 930);
}

TEST_F(Account, Seeds_Grow_From_The_Day_After_Planting) {
  auto& farm = *Hub()->Manager_Farm.Get();
  farm.Bed_States = {1, 1, 0, 0, 0, 0, 0, 0};
  // On day 912 bed 0 was planted the same day, bed 1 the day before, and bed 2 has a planting day
  // but the state 0, so only bed 1 may count as grown.
  Status->Planting_Days = {912, 911, 911, 0, 0, 0, 0, 0};
  Replies[Date] = "3;912;4";
  Status->Get_Date_And_Time_Again();
  engine->Step_Frames(4);
  EXPECT_FALSE(Status->Seed_Grown[0]);  // planted today
  EXPECT_TRUE(Status->Seed_Grown[1]);
  EXPECT_FALSE(Status->Seed_Grown[2]);  // nothing growing in that bed
  Replies[Date] = "4;913;4";
  Status->Get_Date_And_Time_Again();
  engine->Step_Frames(4);
  EXPECT_TRUE(Status->Seed_Grown[0]);
  EXPECT_FALSE(Status->Seed_Grown[2]);
  // A reply that is not a date changes neither the day nor the beds.
  for (const char* not_a_date : {"5;912;4;1", "5;<b>912</b>;4", "5;912"}) {
    // Each text contains 912, so a parser that accepted part of it would move the day back from
    // 913.
    Replies[Date] = not_a_date;
    Status->Get_Date_And_Time_Again();
    engine->Step_Frames(4);
    EXPECT_EQ(Status->Server_Day, 913) << not_a_date;
    EXPECT_TRUE(Status->Seed_Grown[0]) << not_a_date;
  }
}

TEST_F(Account, Play_Time_Counts_Once_A_Minute_However_Often_Started) {
  const int before = Status->Played_Time;
  Status->Start_Playtime_Counter();
  // A second counter running beside the first would add 4 in these 121 seconds instead of 2.
  Status->Start_Playtime_Counter();
  engine->Step_Seconds(121);
  EXPECT_EQ(Status->Played_Time, before + 2);
}

TEST_F(Account, Complaints_Restrict_Once_Past_The_Limit) {
  EXPECT_FALSE(Status->Add_Report("a", 5));
  EXPECT_FALSE(Status->Add_Report("a", 5));  // one reporter counts once
  EXPECT_EQ(Status->Report_Points, 5);
  // The day is set before the report that crosses the limit (5 + 5 points), because the
  // restriction stores it and later checks compare against it.
  Status->Server_Day = 900;
  EXPECT_TRUE(Status->Add_Report("b", 5));
  EXPECT_EQ(Hub()->Account_Status, "Restricted");
  EXPECT_EQ(Status->Restriction_Days_Left, 1);
  EXPECT_EQ(Status->Was_Restricted_Before, 1);
  EXPECT_EQ(Status->Day_When_Reported, 900);
  EXPECT_FALSE(Status->Add_Report("c", 50));  // restricted already
  // Counting down: the same day and an unknown day change nothing.
  Status->Check_For_Report();
  // Day 0 means that the date is unknown. It differs from 900, yet it must not count as a day
  // served.
  Status->Server_Day = 0;
  Status->Check_For_Report();
  EXPECT_EQ(Status->Restriction_Days_Left, 1);
  Status->Server_Day = 901;
  Status->Check_For_Report();
  EXPECT_EQ(Hub()->Account_Status, "Fair");
  EXPECT_EQ(Status->Report_Points, 0);
  // The next restriction lasts two days.
  Status->Reporter_Ids.clear();
  EXPECT_TRUE(Status->Add_Report("d", 10));
  // The first restriction ran for one day; having been restricted once before makes this one
  // longer.
  EXPECT_EQ(Status->Restriction_Days_Left, 2);
}

TEST_F(Account, Without_A_Restriction_A_Later_Day_Only_Lowers_The_Points) {
  Status->Report_Points = 4;
  Status->Day_When_Reported = 0;
  // However many days have passed since day 0, one check takes off a single point: 4 becomes 3,
  // not 0.
  Status->Server_Day = 950;
  Status->Check_For_Report();
  EXPECT_EQ(Status->Report_Points, 3);
  EXPECT_EQ(Hub()->Account_Status, "Fair");
}

}  // namespace
}  // namespace wh
