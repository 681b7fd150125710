// The adventure interface on the farm: its bars and stats panel (the same as
// the camp's), the back action over each window, the way back with and
// without an interstitial, the defeat's loss and the resurrection, the
// enemy panel without a target, and the name colour.
#include "adventure/SP_Adventure_GUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "adventure/SP_Spawner.h"
#include "camp/Name_Colors.h"
#include "camp/Stats_Panel.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Math_Func.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "platform/services/Platform_Events.h"
#include "platform/testing/Scripted_Advert_Network.h"
#include "services/Manager_Ads.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;
constexpr float Frame = 1.0f / 30;

// The percent is cut down before it becomes a fill: 57 of 120 is 47.5 percent and gives 0.47, and
// 119 of 120 gives 0.99, so a bar looks full only at the true maximum. One of 150 is under one
// percent and gives an empty bar. A zero maximum and a negative value both give 0.
TEST(Stat_Bars, Fill_In_Whole_Percents_That_Never_Round_Up) {
  const struct {
    int Value, Maximum;
    float Fill;
  } cases[] = {{57, 120, 0.47f}, {1, 3, 0.33f}, {37, 120, 0.3f}, {119, 120, 0.99f}, {1, 150, 0},
               {5, 0, 0},        {120, 120, 1}, {-10, 100, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Math_Func::Bar_Fill(c.Value, c.Maximum), c.Fill) << c.Value << "/" << c.Maximum;
}

// Exact halves go to the even neighbour: 30 coins give 1.5 and lose 2, 50 give 2.5 and also lose
// 2, 1010 give 50.5 and lose 50. Single precision matters because 0.05f lies slightly above 0.05;
// ten times it rounds back to exactly 0.5 as a float, while a product kept in double would stay
// above the half and lose 1.
TEST(Defeat_Loss, Five_Percent_In_Single_Precision_With_Halves_To_Even) {
  const int amounts[] = {0, 9, 10, 11, 19, 20, 29, 30, 50, 70, 90, 110, 1010};
  const int losses[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 4, 4, 6, 50};
  for (std::size_t i = 0; i < std::size(amounts); ++i)
    EXPECT_EQ(SP_Adventure_GUI::Defeat_Loss(amounts[i]), losses[i]) << amounts[i];
}

// Indices without a colour of their own (0, -1 and 13 here) fall back by palette: dark grey in the
// interface, white over the head. Index 7 gives the same yellow in both, so the palette matters
// for the fallback and not for that colour.
TEST(Name_Palette, The_Interface_Greys_What_The_Head_Label_Whitens) {
  for (int index : {0, -1, 13}) {
    EXPECT_EQ(Name_Color_Of(index, Name_Palette::Interface), (Color{0.196f, 0.196f, 0.196f, 1})) << index;
    EXPECT_EQ(Name_Color_Of(index, Name_Palette::Over_Head), (Color{1, 1, 1, 1})) << index;
  }
  EXPECT_EQ(Name_Color_Of(7, Name_Palette::Interface), (Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(Name_Color_Of(7, Name_Palette::Over_Head), (Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(Name_Color_Of(9, Name_Palette::Interface), (Color{0, 0.498f, 1, 1}));
}

struct Adventure : ::testing::Test, Game_Fixture {
  std::shared_ptr<Scripted_Advert_Network> Network;
  void SetUp() override {
    Make();
    // The network needs the engine's event queue, so Make comes first. It is provided before the
    // main menu starts, so the scenes started from here on find the scripted adverts in place.
    Network = std::make_shared<Scripted_Advert_Network>(Platform_Event_Queue::Of(*engine));
    Network->Consent_Set = true;
    engine->Provide<Advert_Network>(Network);
    Start_At_Main_Menu();
    Manager_Character& c = *Hub()->Manager_Character.Get();
    c.Character_Name = "Tom";
    c.Gender = 0;
    c.Level = 12;
    // Both calculations follow from the level, so Level is set before them. HP is written last,
    // and the stats panel test expects 57/210 from it.
    c.Calculate_Exp_To_New_Level();
    c.Calculate_Character_HP_Cap();
    c.HP = 57;
    // Five percent of these balances falls on a half both times: 50.5 coins go down to 50 and 1.5
    // gems go up to 2.
    Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins] = 1010;
    Hub()->Manager_Inventory->Currencies[Manager_Inventory::Gems] = 30;
  }
  // The tier is set before the load because the spawner picks the arrival place from it. The 40
  // frames let the family finish spawning.
  void Arrive() {
    Scenes()->Area_Tier = 2;
    ASSERT_TRUE(Load("04_Farm_1_Offline"));
    engine->Step_Frames(40);
  }
  SP_Adventure_GUI& Gui() { return *engine->Find_Component<SP_Adventure_GUI>(); }
  Manager_Ads& Ads() { return *Hub()->Manager_Ads.Get(); }
  // A missing object or widget gives a text that no panel shows, so the comparison fails with a
  // readable message and no null is followed.
  std::string Text_Of(const char* name) {
    Scene_Object* o = engine->Find(name);
    auto* t = o ? o->Get_Component<UI_Text>() : nullptr;
    return t ? t->Text : "(none)";
  }
  float Fill_Of(const char* name) {
    Scene_Object* o = engine->Find(name);
    auto* image = o ? o->Get_Component<UI_Image>() : nullptr;
    return image ? image->Fill_Amount() : -1;
  }
  // Seconds until the camp comes, or -1.
  double Seconds_To_Camp(double limit = 5) {
    // The default limit of 5 s makes 150 frames. The frame just stepped counts too, hence i + 1,
    // and the answer is a multiple of 1/30 s, fine enough for the 0.1 s tolerance used on it.
    for (int i = 0; i < static_cast<int>(limit * 30); ++i) {
      engine->Step_Frame(Frame);
      if (engine->Active_Scene() == "03_Camp_Offline") return (i + 1) * double(Frame);
    }
    return -1;
  }
};

// The camp and the adventure write the same panel for the same stats.
TEST_F(Adventure, The_Stats_Panel_Reads_As_In_The_Camp) {
  Store->Set_Int("Is_Guide_Complete", 1);  // the camp's panel shown, no first-visit tour
  ASSERT_TRUE(Load("03_Camp_Offline"));
  engine->Step_Frames(2);
  const std::string camp[] = {Text_Of("Text_Name"), Text_Of("Text_Health"), Text_Of("Text_Experience")};
  const float camp_bars[] = {Fill_Of("Bar_Health"), Fill_Of("Bar_Experience")};
  Arrive();
  Hub()->Manager_Character->HP = 57;  // as in the camp, before any regeneration
  Gui().Update_Stats_Panel();
  EXPECT_EQ(camp[0], "Tom, Lv 12");
  EXPECT_EQ(camp[1], "57/210");
  EXPECT_EQ(Text_Of("Text_Name"), camp[0]);
  EXPECT_EQ(Text_Of("Text_Health"), camp[1]);
  EXPECT_EQ(Text_Of("Text_Experience"), camp[2]);
  EXPECT_FLOAT_EQ(Fill_Of("Bar_Health"), camp_bars[0]);
  EXPECT_FLOAT_EQ(Fill_Of("Bar_Experience"), camp_bars[1]);
  // At level 50 the text gives way to a fixed line and the bar is full, whatever experience is
  // stored.
  Hub()->Manager_Character->Level = 50;
  Gui().Update_Player_EXP_And_Level();
  EXPECT_EQ(Text_Of("Text_Experience"), "MAXIMUM LEVEL REACHED");
  EXPECT_FLOAT_EQ(Fill_Of("Bar_Experience"), 1);
}

TEST_F(Adventure, The_Name_Takes_The_Steered_Members_Colour_And_Keeps_It_For_No_Member) {
  Hub()->Manager_Character->Name_Color = 7;
  Arrive();
  UI_Text* name = engine->Find("Text_Name")->Get_Component<UI_Text>();
  EXPECT_EQ(name->Colour, (Color{1, 0.92156863f, 0.015686275f, 1}));
  // Number 5 names no family member: 0 is the own cat, 1 the partner and 2 to 4 the kittens. It is
  // set after the arrival, since the spawner would put an absent member back to 0.
  Hub()->Manager_Cats_Family->Controlled_Character = 5;
  Gui().Apply_Name_Colors();
  EXPECT_EQ(name->Colour, (Color{1, 0.92156863f, 0.015686275f, 1}));
}

// Fault mend: a hit while the steered cat fights nobody leaves the panel.
TEST_F(Adventure, A_Hit_Without_A_Target_Leaves_The_Enemy_Panel) {
  Arrive();
  UI_Text* name = Gui().Status_Texts[SP_Adventure_GUI::Enemy_Name_Text].Get();
  // A name written by hand shows whether the update touches the text: any rewrite would replace
  // it.
  name->Text = "Goat";
  Gui().Update_Enemy_HP();
  EXPECT_EQ(name->Text, "Goat");
  EXPECT_TRUE(engine->Find("Enemy_Panel")) << "shown all the same";
}

TEST_F(Adventure, Back_Does_Nothing_Under_Loading_Or_Defeat_And_Closes_Only_The_Message) {
  Arrive();
  SP_Adventure_GUI& gui = Gui();
  // The first press opens the question whether to return, the second closes it and leaves the main
  // panel showing.
  gui.Button_Back();
  EXPECT_TRUE(gui.Shown(SP_Adventure_GUI::Return_Panel));
  gui.Button_Back();
  EXPECT_FALSE(gui.Shown(SP_Adventure_GUI::Return_Panel));
  EXPECT_TRUE(gui.Shown(SP_Adventure_GUI::Main_Panel));

  // This opens the defeat window, which Back must not close. A message above it can still be
  // closed, and the defeat window stays underneath.
  gui.Disable_Controls();
  gui.Button_Back();
  EXPECT_TRUE(gui.Shown(SP_Adventure_GUI::Defeat_Panel));
  EXPECT_FALSE(gui.Shown(SP_Adventure_GUI::Return_Panel));
  gui.Show_Message("hello");
  gui.Button_Back();
  EXPECT_FALSE(gui.Shown(SP_Adventure_GUI::Message_Panel));
  EXPECT_TRUE(gui.Shown(SP_Adventure_GUI::Defeat_Panel));

  // Loading outranks the message: the same press that closed it over the defeat window now does
  // nothing.
  gui.Show(SP_Adventure_GUI::Loading_Panel, true);
  gui.Show_Message("hello");
  gui.Button_Back();
  EXPECT_TRUE(gui.Shown(SP_Adventure_GUI::Message_Panel));
}

TEST_F(Adventure, The_Way_Back_Closes_An_Open_Partner_Offer) {
  Arrive();
  SP_Adventure_GUI& gui = Gui();
  gui.Show(SP_Adventure_GUI::Main_Panel, false);
  gui.Show(SP_Adventure_GUI::Partner_Panel, true);
  Scene_Object* cat = engine->Find_Component<SP_Spawner>()->Main_Cat_Object.Get();
  // Putting the cat on the return place sets off the way back as walking there would, and the few
  // frames let the contact be noticed.
  cat->Set_Position(engine->Find("Return_To_Camp")->Position());
  engine->Step_Frames(3);
  EXPECT_FALSE(gui.Shown(SP_Adventure_GUI::Partner_Panel));
  EXPECT_TRUE(gui.Shown(SP_Adventure_GUI::Main_Panel));
  EXPECT_FALSE(gui.Shown(SP_Adventure_GUI::Return_Panel));
}

TEST_F(Adventure, The_Way_Back_Shows_A_Due_Interstitial_First) {
  struct Case {
    double Countdown;
    bool Removed, Loaded;
    bool Ad_Text;
    double Camp_After;  // [Units: s] from the confirmation
    double Countdown_After;
  };
  // An advert is due at a countdown of 1.0 but not at 1.01. A due advert that is not loaded still
  // shows its text and costs the same wait, but sets the countdown to 5 where a shown one sets 60.
  // With adverts removed, even a countdown of 0 goes straight to the camp.
  const Case cases[] = {{1.0, false, true, true, 0.5 + 1.25, 60},
                        {1.0, false, false, true, 0.5 + 1.25, 5},
                        {1.01, false, true, false, 0.25, 1.01},
                        {0, true, true, false, 0.25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Countdown);
    Arrive();
    Network->Interstitial_Loaded = c.Loaded;
    Network->Outcome_Steps = 0;
    // Written after the arrival, so the frames stepped there cannot move it off the boundary being
    // tested.
    Ads().Interstitial_Countdown = c.Countdown;
    Ads().Ads_Removed = c.Removed;
    Gui().Button_Camp_Return_Yes();
    EXPECT_EQ(Text_Of("Text_Loading"), c.Ad_Text ? "Loading ad..." : "Loading level...");
    const double seconds = Seconds_To_Camp();
    EXPECT_NEAR(seconds, c.Camp_After, 0.1);
    EXPECT_EQ(Network->Count("Show_Interstitial"), c.Loaded && c.Ad_Text ? 1 : 0);
    EXPECT_NEAR(Ads().Interstitial_Countdown, c.Countdown_After, 1.01);
    // Count works over the recorded calls, so they are emptied for the next case to see only its
    // own.
    Network->Calls.clear();
  }
}

TEST_F(Adventure, A_Defeat_Costs_Five_Percent_Reckoned_At_The_Press) {
  Arrive();
  Gui().Disable_Controls();
  EXPECT_EQ(Text_Of("Text_Defeat_Coins"), "50");
  EXPECT_EQ(Text_Of("Text_Defeat_Gems"), "2");
  // The balance changes while the defeat window still says 50. The press takes five percent of the
  // new 110, which is 5.5 and rounds to 6, leaving 104; the gems go from 30 to 28.
  Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins] = 110;
  Ads().Ads_Removed = true;
  Gui().Button_Dead_Return_To_Camp();
  EXPECT_EQ(Hub()->Manager_Inventory->Currencies[Manager_Inventory::Coins], 104);
  EXPECT_EQ(Hub()->Manager_Inventory->Currencies[Manager_Inventory::Gems], 28);
  EXPECT_GT(Seconds_To_Camp(), 0);
}

TEST_F(Adventure, A_Resurrection_Fills_Only_The_Steered_Kitten_And_Rests_Five_Minutes) {
  Manager_Cats_Family& f = *Hub()->Manager_Cats_Family.Get();
  f.Kitten_Level = {2, 4, 0};
  f.Kitten_HP = {3, 0, 0};
  f.Kitten_HP_Cap = {110, 130, 0};
  // Kittens start at number 2, so 3 steers the kitten at index 1, the one with 0 of 130 HP. The
  // family is set up before Arrive because the spawner reads it there.
  f.Controlled_Character = 3;
  Arrive();
  Network->Rewarded_Loaded = true;
  Network->Outcome_Steps = 0;
  Gui().Disable_Controls();

  // A skipped advert gives nothing: the window stays, the kitten keeps 0 HP and the offer remains
  // ready, so the next press can try again.
  Network->Watch_To_End = false;
  Gui().Button_Dead_Watch_Ad_To_Ressurect();
  engine->Step_Frames(2);
  EXPECT_EQ(Text_Of("Text_Message"), "Reward ad was skipped");
  EXPECT_TRUE(Gui().Shown(SP_Adventure_GUI::Defeat_Panel));
  EXPECT_TRUE(Ads().Rewarded_Resurrection_Ready);
  EXPECT_EQ(f.Kitten_HP[1], 0);

  Network->Watch_To_End = true;
  Gui().Button_Dead_Watch_Ad_To_Ressurect();
  engine->Step_Frames(2);
  EXPECT_EQ(f.Kitten_HP[1], 130);
  EXPECT_EQ(f.Kitten_HP[0], 3);
  EXPECT_EQ(Hub()->Manager_Character->HP, 57);
  EXPECT_FALSE(Gui().Shown(SP_Adventure_GUI::Defeat_Panel));

  // The resurrection just granted starts the wait, so this second defeat gets the refusal at the
  // press itself, with no frame stepped.
  Gui().Disable_Controls();
  Gui().Button_Dead_Watch_Ad_To_Ressurect();
  EXPECT_EQ(Text_Of("Text_Message"), "Please wait at least 5 minutes before watching another rewarded ad");
}

}  // namespace
}  // namespace wh
