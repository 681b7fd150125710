// The camp's house, daily reward, event notice, quest sign, chest and tour,
// played in the camp scene of a whole game on simulated time.
#include <gtest/gtest.h>

#include <string>

#include "camp/Camp_Cats.h"
#include "camp/Camp_Fixture.h"
#include "camp/Camp_Offline_Daily_Chest.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Offline_Guide.h"
#include "camp/Camp_Offline_House.h"
#include "camp/Camp_Quest_Window.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Scene_Names.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/ui/Widgets.h"
#include "services/Manager_Achievements.h"

namespace wh {
namespace {

// Starts each test at the main menu with a fixed calendar. A test changes the account, house or
// family first and then calls Enter_Camp when the camp should find those values on entry; changes
// made afterwards act on the running camp. The accessors go through the hub on each call, so no
// manager pointer is kept across a scene load.
struct Camp_Day : testing_support::Camp_Fixture {
  // The game at the main menu; the day and the tour as a test sets them
  // before the camp is entered.
  void SetUp() override {
    Start_At_Main_Menu();
    // Day 900 is today for these tests and 899 yesterday. Weekday 3 with no reward waiting means
    // that entering the camp opens neither the reward window nor the event notice unless a test
    // asks for it.
    Account()->Server_Day = 900;
    Account()->Server_Day_Of_Week = 3;
    Account()->Is_Reward_Available = false;
  }
  // Passing false leaves the tour unmade, so it starts on entry and keeps the main interface
  // hidden.
  void Enter_Camp(bool guide_done = true) {
    Load_Camp({.Tour_Made = guide_done, .Frames = Settle_Frames});
  }
  static constexpr int Settle_Frames = 45;  // the cats are placed and dressed, one step a frame
  Manager_Account_Status* Account() const { return Hub()->Manager_Account_Status.Get(); }
  Manager_Inventory* Inventory() const { return Hub()->Manager_Inventory.Get(); }
  Manager_Cats_House* House() const { return Hub()->Manager_Cats_House.Get(); }
  Manager_Quests* Quests() const { return Hub()->Manager_Quests.Get(); }
  // Returns the live array, so assigning to Wallet() sets what the player holds. Slot 0 is coins.
  std::array<int, 5>& Wallet() const { return Inventory()->Currencies; }
  // Looks for the full path among the live objects. A missing text comes back as "(none)", so the
  // comparison fails with a readable value instead of a null access.
  std::string Text_Of(const std::string& path) const {
    for (Scene_Object* o : engine->Live_Objects())
      if (o->Path() == path)
        if (auto* t = o->Get_Component<UI_Text>()) return t->Text;
    return "(none)";
  }
  // An empty reference counts as not shown, so a false result alone does not prove that the object
  // exists.
  bool Shown(const Object_Ref& o) const { return o && o->Active_In_Hierarchy(); }
  // Days count from 0 while the object names count from 1, so day 0 looks up Day_1/Mark_1. The
  // mark's own active flag is read, so the answer does not depend on the window being open.
  bool Mark_Shown(int day) const {
    Scene_Object* w = Gui->Panels[Camp_Panel::Daily_Reward].Get();
    const std::string n = std::to_string(day + 1);
    Scene_Object* m = w ? w->Find_Child("Day_" + n + "/Mark_" + n) : nullptr;
    return m && m->Active_Self();
  }
  void Wait(double seconds) { engine->Step_Seconds(seconds); }
  // Index 0 is the player's own cat; the partner is index 1.
  Scene_Object* Own_Cat() const {
    return Camp_Cat_Of(*engine, 0);
  }
};

// --- the house ----------------------------------------------------------------

TEST_F(Camp_Day, House_Builds_A_Phase_Only_With_Every_Price_Held) {
  struct Case {
    const char* What;
    int Built;
    std::array<int, 5> Wallet;
    int Built_After;
    std::array<int, 5> Wallet_After;
  };
  // The rows fix the prices: phase 1 costs {200, 40, 0, 5, 5}, phase 6 {300, 60, 0, 60, 5} and
  // phase 7 {600, 120, 0, 5, 5}. Slot 2 is never charged, which is why the 9 in the first row
  // survives. One unit short in one slot refuses the whole phase and takes nothing from the
  // others.
  const Case cases[] = {
      {"exact price leaves nothing", 0, {200, 40, 9, 5, 5}, 1, {0, 0, 9, 0, 0}},
      {"one coin short", 0, {199, 40, 0, 5, 5}, 0, {199, 40, 0, 5, 5}},
      {"phase 6 wants 60 of the first resource", 5, {300, 60, 0, 59, 5}, 5, {300, 60, 0, 59, 5}},
      {"phase 6 with 60", 5, {300, 60, 0, 60, 5}, 6, {0, 0, 0, 0, 0}},
      {"phase 7 and on", 6, {601, 120, 0, 5, 5}, 7, {1, 0, 0, 0, 0}},
  };
  Enter_Camp();
  for (const Case& c : cases) {
    // The cases share one camp, so all parts are cleared before the first Built ones are set.
    // Parts and wallet must be in place before the window opens and the build button is pressed.
    std::fill(House()->House_Parts.begin(), House()->House_Parts.end(), 0);
    std::fill_n(House()->House_Parts.begin(), c.Built, 1);
    Wallet() = c.Wallet;
    Gui->Open_House_Window();
    Gui->Button_House_Build();
    EXPECT_EQ(House()->Built_Parts(), c.Built_After) << c.What;
    EXPECT_EQ(Wallet(), c.Wallet_After) << c.What;
  }
}

TEST_F(Camp_Day, The_Last_Phase_Closes_The_Window_Hides_The_Site_And_Counts_Builder_Once) {
  Enter_Camp();
  std::fill_n(House()->House_Parts.begin(), 13, 1);
  // Twice the price of the last phase. Money is left after the first press, so a second press that
  // charges nothing proves that the finished house refuses, not that the wallet is short.
  Wallet() = {1200, 240, 0, 10, 10};
  Gui->Open_House_Window();
  Gui->Button_House_Build();
  EXPECT_TRUE(House()->Is_Complete());
  EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::House]));
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Main_Interface]));
  const Scene_Object* site = engine->Find_Component<Camp_Offline_House>()->Builder_Object.Get();
  ASSERT_NE(site, nullptr);
  EXPECT_FALSE(site->Active_Self()) << "the construction site is hidden";
  // Held by reference, so the second count below also sees calls made after this point.
  const Call_Record& asked = Hub()->Manager_Achievements->Calls;
  EXPECT_EQ(asked.Count("Increase_Achievement_Progress 28"), 1);
  Gui->Button_House_Build();  // nothing is left to build
  EXPECT_EQ(Wallet()[0], 600);
  EXPECT_EQ(asked.Count("Increase_Achievement_Progress 28"), 1);
}

TEST_F(Camp_Day, A_Saved_House_Shows_Its_Parts_And_Offers_The_Next_Phase) {
  // Set before the camp is entered, since the test is about what the house shows from stored parts
  // alone.
  std::fill_n(House()->House_Parts.begin(), 5, 1);
  Wallet() = {0, 0, 0, 0, 0};
  Enter_Camp();
  int shown = 0;
  for (const Object_Ref& part : engine->Find_Component<Camp_Offline_House>()->House_Part_Objects) shown += Shown(part);
  EXPECT_EQ(shown, 5);
  Gui->Open_House_Window();
  const std::string w = "GUI/House_Window/";
  // With five parts built the window offers phase 6. The four price lines stand for wallet slots
  // 0, 1, 3 and 4; slot 2 has no line because no phase charges it.
  EXPECT_EQ(Text_Of(w + "House_Text_5"), "Construction progress: 5/14");
  EXPECT_EQ(Text_Of(w + "House_Text_0"), "0/300");
  EXPECT_EQ(Text_Of(w + "House_Text_1"), "0/60");
  EXPECT_EQ(Text_Of(w + "House_Text_2"), "0/60");
  EXPECT_EQ(Text_Of(w + "House_Text_3"), "0/5");
}

TEST(House_Parts, A_List_Of_Another_Length_Is_Fitted_With_One_Log_Line) {
  // Empty, short and overlong lists. Missing parts are filled in as not built and surplus ones cut
  // off, so the built counts become 0, 10 and 14.
  for (std::size_t length : {std::size_t{0}, std::size_t{10}, std::size_t{20}}) {
    Manager_Cats_House house;
    house.House_Parts.assign(length, 1);
    // Taken after the list is set, so only lines logged by the fitting are counted.
    const auto mark = Log::Last_Sequence();
    house.Fit_To_Part_Count();
    EXPECT_EQ(house.House_Parts.size(), 14u) << length;
    EXPECT_EQ(Log::Lines_Since(mark).size(), 1u) << length;
    EXPECT_EQ(house.Built_Parts(), static_cast<int>(std::min<std::size_t>(length, 14))) << length;
  }
}

// --- the daily reward ---------------------------------------------------------

TEST_F(Camp_Day, Each_Day_Of_A_Run_Pays_Its_Reward_And_Reopens_The_Window) {
  struct Case {
    int Reward_Day, Currency, Amount;
  };
  const Case cases[] = {{0, 0, 400}, {1, 1, 80}, {2, 2, 30}, {3, 0, 800}, {4, 1, 160}, {5, 2, 60},
                        // A complete run, or a position no run has, begins again at the first day.
                        {7, 0, 400}, {12, 0, 400}, {-2, 0, 400}};
  Enter_Camp();
  for (const Case& c : cases) {
    Account()->Daily_Reward_Day = c.Reward_Day;
    // Yesterday was the last paid day, so today's claim is open.
    Account()->Day_When_Rewarded = 899;
    Account()->Is_Reward_Available = true;
    Wallet() = {};
    Gui->Open_Daily_Reward_Window();
    Gui->Button_Get_Reward();
    EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::Daily_Reward])) << c.Reward_Day;
    // Brackets the payment: nothing has arrived 0.05 s after the press, the full amount has at
    // 0.15 s, and by 0.65 s the window is open again.
    Wait(0.05);
    EXPECT_EQ(Wallet()[static_cast<std::size_t>(c.Currency)], 0) << "paid 0.1 s after the press " << c.Reward_Day;
    Wait(0.1);
    EXPECT_EQ(Wallet()[static_cast<std::size_t>(c.Currency)], c.Amount) << c.Reward_Day;
    Wait(0.5);
    EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward])) << c.Reward_Day;
    // Positions 0 to 6 pay as they are; anything else falls back to 0. So 7, 12 and -2 all pay the
    // first day's 400 and leave the position at 1.
    const int paid_day = c.Reward_Day >= 0 && c.Reward_Day < 7 ? c.Reward_Day : 0;
    EXPECT_TRUE(Mark_Shown(paid_day)) << c.Reward_Day;
    EXPECT_EQ(Account()->Daily_Reward_Day, paid_day + 1);
    EXPECT_EQ(Account()->Day_When_Rewarded, 900);
    EXPECT_EQ(Text_Of("GUI/Daily_Reward_Window/Button_Get_Reward/Text"), "Come tomorrow for next reward!");
    // A second payment would double the amount in the wallet, and the position would move on by
    // one more.
    Gui->Button_Get_Reward();  // the second claim of the day
    Wait(1);
    EXPECT_EQ(Wallet()[static_cast<std::size_t>(c.Currency)], c.Amount) << "refused " << c.Reward_Day;
    EXPECT_EQ(Account()->Daily_Reward_Day, paid_day + 1);
    // Closes the window so that the next case can see it open from a closed state.
    Gui->Button_Back();
  }
}

TEST_F(Camp_Day, The_Seventh_Day_Pays_Six_Times_In_Its_Rhythm) {
  Enter_Camp();
  Account()->Daily_Reward_Day = 6;
  Account()->Is_Reward_Available = true;
  Wallet() = {};
  // Only the levels gained since the claim are compared, so the starting level does not matter.
  const int vip = Hub()->Manager_Character->VIP_Level;
  Gui->Show_Daily_Rewards_And_Event();
  Gui->Button_Get_Reward();
  Scene_Object* effect = engine->Find("Grand_Reward_Effect");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->Position().y, Own_Cat()->Position().y + 0.5f, 1e-4);
  // {seconds after the claim, the wallet then, VIP levels gained}
  struct Step {
    double At;
    std::array<int, 5> Wallet;
    int Vip;
  };
  // Nothing is paid at 0.7 s and the coins are there at 0.8 s. Later samples are 0.75 s apart and
  // each finds exactly one more payment, the VIP level last. Whole wallets are compared, so a
  // payment that came early or twice would fail too.
  const Step steps[] = {{0.7, {0, 0, 0, 0, 0}, 0},           {0.8, {1200, 0, 0, 0, 0}, 0},
                        {1.55, {1200, 250, 0, 0, 0}, 0},     {2.3, {1200, 250, 100, 0, 0}, 0},
                        {3.05, {1200, 250, 100, 10, 0}, 0},  {3.8, {1200, 250, 100, 10, 10}, 0},
                        {4.55, {1200, 250, 100, 10, 10}, 1}};
  double now = 0;
  for (const Step& s : steps) {
    // The table holds times since the claim while Wait takes a duration, so only the difference is
    // waited: 1.55 - 0.8 = 0.75 s.
    Wait(s.At - now);
    now = s.At;
    EXPECT_EQ(Wallet(), s.Wallet) << s.At;
    EXPECT_EQ(Hub()->Manager_Character->VIP_Level - vip, s.Vip) << s.At;
  }
  EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  Wait(0.25);
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward])) << "reopened 0.25 s after the last payment";
  EXPECT_EQ(Account()->Daily_Reward_Day, 7);
  // The next day's window starts a new run with no marks.
  Gui->Button_Back();
  Account()->Server_Day = 901;
  Account()->Is_Reward_Available = true;
  // A fresh load makes the camp itself open the window, and that opening turns the finished run's
  // 7 back to 0 before anything is claimed.
  Load_Camp({.Frames = Settle_Frames});
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_EQ(Account()->Daily_Reward_Day, 0);
  for (int day = 0; day < 7; ++day) EXPECT_FALSE(Mark_Shown(day)) << day;
}

TEST_F(Camp_Day, The_Weekend_Notice_Shows_Once_A_Day_When_No_Reward_Waits) {
  Enter_Camp();
  auto notice_shown = [&] { return Shown(Gui->Panels[Camp_Panel::Message]); };
  struct Case {
    int Weekday;
    bool Shown;
  };
  // Saturday shows it once; Sunday again; a weekday (its own key written by
  // the account's check) never.
  for (Case c : {Case{6, true}, Case{6, false}, Case{7, true}, Case{7, false}, Case{3, false}}) {
    Account()->Server_Day_Of_Week = c.Weekday;
    Account()->Is_Double_XP = c.Weekday >= 6;
    Gui->Show_Daily_Rewards_And_Event();
    EXPECT_EQ(notice_shown(), c.Shown) << c.Weekday;
    if (c.Shown) {
      EXPECT_EQ(Text_Of("GUI/Message/Text_Message"),
                "EVENT\n\nExperience for defeated enemies in adventures (blue portal) is doubled");
      EXPECT_EQ(Store->Get_Int(Manager_Account_Status::Double_XP_Shown_Key), c.Weekday);
    }
    // Hides the notice, so the next case does not read the old one as its own.
    Gui->Button_Back();
  }
}

TEST_F(Camp_Day, A_Saturday_Reward_Comes_First_And_The_Notice_On_Its_Close) {
  // All three are set before entry, because the camp decides while it starts which window comes
  // first.
  Account()->Server_Day_Of_Week = 6;
  Account()->Is_Double_XP = true;
  Account()->Is_Reward_Available = true;
  Enter_Camp();
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::Message]));
  // Closing the reward window without claiming is enough to bring up the notice, which lies over
  // the main interface: both are shown together.
  Gui->Button_Back();
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Main_Interface]));
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Message]));
}

// --- the quest sign -----------------------------------------------------------

TEST_F(Camp_Day, The_Quest_Sign_Says_What_Waits_At_The_Giver) {
  struct Case {
    const char* What;
    int Frags, Frags_Done, Frags_Target, Items, Items_Done, Items_Target, Daily;
    bool New_Daily;
    bool Sign;
    const char* Sprite;
  };
  // A quest number of -1 means no quest of that sort. A new daily shows the exclamation mark, a
  // finished story quest (3 of 3) the question mark, and quests still under way (3 of 5, or a
  // daily with no progress) hide the sign.
  const Case cases[] = {
      {"no quests, a new daily", -1, 0, 0, -1, 0, 0, -1, true, true, "UI/Exclamation_Mark"},
      {"collecting done", -1, 0, 0, 2, 3, 3, -1, false, true, "UI/Question_Mark"},
      {"three of five hunted", 0, 3, 5, -1, 0, 0, 4, false, false, nullptr},
      {"no story quest, a daily under way", -1, 0, 0, -1, 0, 0, 4, false, false, nullptr},
  };
  Enter_Camp();
  auto* station = engine->Find_Component<Camp_Offline_Quests>();
  ASSERT_NE(station, nullptr);
  for (const Case& c : cases) {
    Quests()->Quest_Num_Frags = c.Frags;
    Quests()->Quest_Progress_Frags = c.Frags_Done;
    Quests()->Quest_To_Complete_Frags = c.Frags_Target;
    Quests()->Quest_Num_Items = c.Items;
    Quests()->Quest_Progress_Items = c.Items_Done;
    Quests()->Quest_To_Complete_Items = c.Items_Target;
    Quests()->Quest_Daily_Type = c.Daily;
    // Progress is cleared so that daily type 4 counts as under way and not as ready to hand in.
    Quests()->Quest_Daily_Progress.fill(0);
    Account()->Is_New_Daily_Quest = c.New_Daily;
    Gui->Update_Quest_Indicator();
    EXPECT_EQ(Shown(station->Quest_Sign), c.Sign) << c.What;
    // Rows with a hidden sign hold a null sprite, which leaves nothing to compare.
    if (c.Sprite) EXPECT_EQ(station->Sign_Sprite(), c.Sprite) << c.What;
  }
}

// --- the chest ----------------------------------------------------------------

TEST_F(Camp_Day, The_Chest_Stands_Only_When_A_Reward_Waits) {
  // The camp is entered anew for each state, as the chest takes its state from the account when
  // the scene starts. Without a reward the component still exists, but it is not alive and its
  // collider and renderers are off.
  for (bool waiting : {false, true}) {
    Account()->Is_Reward_Available = waiting;
    Account()->Day_When_Rewarded = waiting ? 899 : 900;
    Enter_Camp();
    auto* chest = engine->Find_Component<Camp_Offline_Daily_Chest>();
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chest->Chest_Collider.Get(), nullptr);
    EXPECT_EQ(chest->Chest_Collider->Enabled(), waiting) << waiting;
    EXPECT_EQ(chest->Is_Alive(), waiting) << waiting;
    for (const auto& r : chest->Chest_Renderers) EXPECT_EQ(r->Enabled(), waiting) << waiting;
  }
}

TEST_F(Camp_Day, A_Struck_Chest_Opens_The_Reward_Window_With_Its_Own_Texts_Once) {
  Account()->Is_Reward_Available = true;
  Account()->Day_When_Rewarded = 899;
  Enter_Camp();
  Gui->Button_Back();  // the window the camp opened
  auto* chest = engine->Find_Component<Camp_Offline_Daily_Chest>();
  ASSERT_NE(chest, nullptr);
  chest->NPC_Set_Damage(5, 0);
  // The window is still closed 0.9 s after the strike and open at 1.1 s, so the opening takes
  // about a second.
  Wait(0.9);
  EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  Wait(0.2);
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_NE(chest->Object().Find_Child("Open_Effect"), nullptr);
  // Each amount is rolled within a range whose two ends are both allowed.
  EXPECT_GE(chest->Rolled[0], 250);
  EXPECT_LE(chest->Rolled[0], 500);
  EXPECT_GE(chest->Rolled[1], 50);
  EXPECT_LE(chest->Rolled[1], 100);
  EXPECT_GE(chest->Rolled[2], 10);
  EXPECT_LE(chest->Rolled[2], 20);
  const std::string w = "GUI/Daily_Reward_Window/";
  EXPECT_EQ(Text_Of(w + "Button_Get_Reward/Text"), "Claim reward!");
  EXPECT_EQ(Text_Of(w + "Day_1/Text_Day"), "Day 1");
  EXPECT_EQ(Text_Of(w + "Day_2/Text_Day"), "Day 2");
  // A copy, not a reference, so that a new roll after the second strike would show up as a
  // difference.
  const auto rolled = chest->Rolled;
  Gui->Button_Back();
  chest->Chest_Set_Damage();  // a second strike
  // Longer than the 1.1 s within which the first strike opened the window, so a second opening
  // would have shown by now.
  Wait(1.5);
  EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_EQ(chest->Rolled, rolled);
}

TEST_F(Camp_Day, A_Chest_Without_An_Animator_Opens_At_The_Strike) {
  Account()->Is_Reward_Available = true;
  Enter_Camp();
  Gui->Button_Back();
  auto* chest = engine->Find_Component<Camp_Offline_Daily_Chest>();
  ASSERT_NE(chest, nullptr);
  // With no animation to wait for, the window has to open inside the strike call itself: no time
  // is stepped before the check, and no effect object is made.
  chest->Chest_Animator.Reset();
  chest->Chest_Set_Damage();
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_EQ(chest->Object().Find_Child("Open_Effect"), nullptr);
}

// --- the tour -----------------------------------------------------------------

TEST(Camp_Tour_Line, Stays_A_Tenth_Second_A_Unit_And_Never_Under_Two) {
  struct Case {
    std::string Text;
    int Seconds;
  };
  // The time is the unit count divided by ten, rounded down, with a floor of two seconds: 29 units
  // give 2, 30 give 3, 99 give 9. In the last row 28 letters and one two-unit character make 30
  // units and so 3 s; counted as a single unit it would be 29 and 2 s.
  const Case cases[] = {{std::string(19, 'a'), 2}, {std::string(20, 'a'), 2}, {std::string(29, 'a'), 2},
                        {std::string(30, 'a'), 3}, {std::string(99, 'a'), 9}, {"", 2},
                        // Cyrillic letters are one unit each, a character beyond the
                        // basic plane two.
                        {std::string(30, ' ') + "\xD0\x96", 3}, {std::string(28, 'a') + "\xF0\x9F\x90\xB1", 3}};
  for (const Case& c : cases) EXPECT_EQ(Camp_Offline_Guide::Line_Seconds(c.Text), c.Seconds) << c.Text;
}

TEST_F(Camp_Day, The_Tour_Walks_The_Cat_Past_The_Stations_And_Ends_At_The_Reward) {
  Account()->Is_Reward_Available = true;
  Enter_Camp(false);
  auto* guide = engine->Find_Component<Camp_Offline_Guide>();
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(Shown(Gui->Panels[Camp_Panel::Main_Interface]));
  EXPECT_TRUE(Shown(Gui->Hud_Elements[Camp_Hud_Element::Tutorial_Skip]));
  EXPECT_EQ(Text_Of("Camp_Speech_Balloon/Balloon/Speech_Text"), "Welcome to your own cat camp!");
  // Each stop in turn: the cat reaches the walk point and says its line.
  const char* lines[] = {"A trainer will help you to learn new skills and improve the old ones",
                         "Here you can create a cat family, adopt kittens and get rewards for them",
                         "In the experience shop, you can exchange coins for experience in order to increase your level faster",
                         "This cat gives quests and rewards, do not forget to visit him!",
                         "You can quickly get to any location through this portal..."};
  for (int stop = 0; stop < 5; ++stop) {
    const Vec3 point = guide->Walk_Points[static_cast<std::size_t>(stop)]->Position();
    bool arrived = false;
    // Steps one frame at a time, for at most 1200 frames, so that the position below is read in
    // the very frame in which the line appears.
    for (int f = 0; f < 30 * 40 && !arrived; ++f) {
      engine->Step_Frames(1);
      // Both conditions are needed. The text can be read whether or not the balloon is up, while
      // Find returns null for a hidden balloon, so together they mean that the line is being
      // spoken.
      arrived = Text_Of("Camp_Speech_Balloon/Balloon/Speech_Text") == lines[stop] &&
                engine->Find("Speech_Balloon") != nullptr;
    }
    ASSERT_TRUE(arrived) << stop;
    EXPECT_LE(Distance(Own_Cat()->Position(), point), Camp_Offline_Guide::Arrival_Radius + 1e-3f) << stop;
    // During the walk the key may be absent or 0, but not yet 1, which marks the tour as made.
    EXPECT_FALSE(Store->Has(Camp_Offline_Guide::Guide_Key) && Store->Get_Int(Camp_Offline_Guide::Guide_Key) == 1);
  }
  // The portal line is 58 units long and therefore stays for 5 s, the first number in this sum.
  Wait(5 + 9 + 0.2);
  EXPECT_NEAR(Own_Cat()->Rotation().Euler_Angles().y, 180, 0.5);
  EXPECT_EQ(Store->Get_Int(Camp_Offline_Guide::Guide_Key), 1);
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_FALSE(Shown(Gui->Hud_Elements[Camp_Hud_Element::Tutorial_Skip]));
}

TEST_F(Camp_Day, A_Skip_Mid_Walk_Stops_The_Cat_And_No_Later_Step_Runs) {
  Enter_Camp(false);
  auto* guide = engine->Find_Component<Camp_Offline_Guide>();
  Wait(2.3);  // the welcome's two seconds, then the first walk
  // Makes sure that the skip really lands in the middle of a walk; otherwise the checks below
  // would pass without testing it.
  ASSERT_TRUE(guide->Is_Walking_To_Point_1);
  Gui->Button_Tutorial_Skip();
  // Read straight after the skip with no frame in between, so any later movement is measured from
  // the moment of the press.
  const Vec3 stopped = Own_Cat()->Position();
  auto* animator = Own_Cat()->Get_Component<Animator>();
  EXPECT_EQ(animator->Get_Float("Direction"), 0.0f);
  EXPECT_FALSE(animator->Get_Bool("Is_Moving"));
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Main_Interface]));
  EXPECT_FALSE(Shown(Gui->Hud_Elements[Camp_Hud_Element::Tutorial_Skip]));
  EXPECT_EQ(Store->Get_Int(Camp_Offline_Guide::Guide_Key), 1);
  // Gives any step left over from the tour time to run; it would move the cat or bring the balloon
  // back.
  Wait(30);
  EXPECT_LT(Distance(Own_Cat()->Position(), stopped), 0.05f) << "nothing walks it further";
  EXPECT_EQ(engine->Find("Speech_Balloon"), nullptr) << "the balloon stays hidden";
}

TEST_F(Camp_Day, A_Missing_Walk_Point_Goes_Straight_To_The_Reward_And_Stores_Nothing) {
  Account()->Is_Reward_Available = true;
  // Written as 0 beforehand, so the last check can tell that the cut-short tour did not mark
  // itself as made.
  Store->Set_Int(Camp_Offline_Guide::Guide_Key, 0);
  // Uses Load instead of Enter_Camp because the walk point has to be removed after the scene
  // exists but before its first frames run. The frames are then stepped and Gui is looked up by
  // hand.
  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  auto* guide = engine->Find_Component<Camp_Offline_Guide>();
  ASSERT_NE(guide, nullptr);
  // One missing point out of five drops the whole tour: the reward window is already up after the
  // settling frames, without a walk to the points that remain.
  guide->Walk_Points[2].Reset();
  engine->Step_Frames(Settle_Frames);
  Gui = engine->Find_Component<Camp_Offline_GUI>();
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_TRUE(Shown(Gui->Panels[Camp_Panel::Main_Interface]) || Shown(Gui->Panels[Camp_Panel::Daily_Reward]));
  EXPECT_EQ(Store->Get_Int(Camp_Offline_Guide::Guide_Key), 0);
}

TEST_F(Camp_Day, The_Tour_Walks_The_Steered_Partner) {
  Manager_Cats_Family* family = Hub()->Manager_Cats_Family.Get();
  // The partner has to exist and be the steered cat before the camp is entered, because the tour
  // picks its cat at the start. Controlled_Character 1 is the same index that Camp_Cat_Of takes.
  family->Partner_Level = 1;
  family->Partner_Name = "Emma";
  family->Controlled_Character = 1;
  Enter_Camp(false);
  ASSERT_NE(Camp_Cat_Of(*engine, 1), nullptr);
  const Scene_Object* balloon = engine->Find("Speech_Balloon");
  ASSERT_NE(balloon, nullptr);
  // The balloon hangs under the cat that speaks, so its parent shows whom the tour has chosen.
  EXPECT_EQ(balloon->Parent(), Camp_Cat_Of(*engine, 1)) << "the partner speaks";
  // The welcome stays for two seconds, so at 2.5 s the first walk is under way; another 2.5 s
  // brings the partner to the point.
  Wait(2.5);
  EXPECT_TRUE(engine->Find_Component<Camp_Offline_Guide>()->Is_Walking_To_Point_1);
  const Vec3 point = engine->Find_Component<Camp_Offline_Guide>()->Walk_Points[0]->Position();
  Wait(2.5);
  EXPECT_LE(Distance(Camp_Cat_Of(*engine, 1)->Position(), point), 0.2f) << "the partner is walked";
}

}  // namespace
}  // namespace wh
