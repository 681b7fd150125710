// The camp's interface: the level choice with its gates and delayed load,
// the back chain through every window, the station triggers, the start-up
// of the heads-up display, and the exit and skip buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/Camp_Station_Triggers.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/Camp_Fixture.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/maps/Map_Builder.h"
#include "engine/ui/Widgets.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;
namespace P = Camp_Panel;
namespace S = Camp_Sub_Panel;

// The expected tiers repeat 1, 2, 3 over the codes 1 to 21: for code 11, (11 - 1) % 3 + 1 is 2.
// The listed codes outside that range give 0. The function is static, so no game is started.
TEST(Area_Tier, EachLocationCodeGivesItsTier) {
  struct Case {
    int Code, Tier;
  };
  for (Case c : {Case{1, 1}, Case{4, 1}, Case{19, 1}, Case{2, 2}, Case{11, 2}, Case{20, 2}, Case{3, 3}, Case{12, 3},
                 Case{21, 3}, Case{0, 0}, Case{22, 0}, Case{70, 0}, Case{100, 0}, Case{-3, 0}})
    EXPECT_EQ(Camp_Offline_GUI::Area_Tier_For_Location(c.Code), c.Tier) << c.Code;
}

// The room size goes with the code: 10 for 93, 16 for 86. A code outside the known rows does not
// fail but falls back to the peaceful suburb and 16, as 77 shows.
TEST(Online_Location, CodesGiveTheirSceneAndRoomSize) {
  EXPECT_EQ(Camp_Offline_GUI::Online_Scene_For_Location(93), "05_Snowland_Online_Battleground");
  EXPECT_EQ(Camp_Offline_GUI::Room_Size_For_Location(93), 10);
  EXPECT_EQ(Camp_Offline_GUI::Online_Scene_For_Location(72), "05_Abandoned_City_Online_Peaceful");
  EXPECT_EQ(Camp_Offline_GUI::Room_Size_For_Location(86), 16);
  EXPECT_EQ(Camp_Offline_GUI::Online_Scene_For_Location(77), "05_Suburb_Online_Peaceful") << "outside the rows";
  EXPECT_EQ(Camp_Offline_GUI::Room_Size_For_Location(77), 16);
}

// The camp with the tour stored as made, so the cat and the windows are free for the test. Tests
// set the managers' fields and press the interface's buttons directly, then read panels, texts and
// the calls noted in Gui->Calls.
struct Camp : testing_support::Camp_Fixture {
  void SetUp() override {
    Start_At_Main_Menu();
    Load_Camp({.Tour_Made = true, .Frames = 30});
  }
  void Set_Level(int level) { Hub()->Manager_Character->Level = level; }
  Manager_Ads& Ads() { return *Hub()->Manager_Ads.Get(); }
  std::string Message() { return Text_Of(Gui->Panel_Texts[15]); }
  // Looks at the active scene as well, since a load that begins and finishes within one step would
  // leave Is_Loading false again.
  bool Loading_Started() { return engine->Is_Loading() || engine->Active_Scene() != Scene_Camp; }
  // Steps until the camp starts to load another scene; the seconds it took.
  double Seconds_Until_Load(double limit) {
    // Time is counted in steps of 1/30 s and checked before each step: a limit of 5 allows 150
    // steps, and a load that begins during the eighth is reported as 8/30, about 0.27 s.
    for (int frame = 0; frame < static_cast<int>(limit * 30); ++frame) {
      if (Loading_Started()) return frame / 30.0;
      engine->Step_Frame(1.0f / 30);
    }
    return -1;
  }
};

// The level of the own cat opens a place, whoever is steered; a refusal has
// already written the tier and saved. Online codes and a friend's room ask
// no level.
TEST_F(Camp, TheOwnCatsLevelOpensOrRefusesEachPlace) {
  struct Case {
    int Level, Code, Steered;
    bool Opens;
  };
  // Level 5 opens codes 1 to 4 and not 5; code 21 needs 29, so 28 is refused. Steering cat 1 or 2
  // alters nothing: level 1 still refuses code 2 and opens code 1. Codes 70, 96 and 100 open at
  // level 1.
  for (Case c : {Case{1, 1, 0, true}, Case{1, 2, 0, false}, Case{5, 1, 0, true}, Case{5, 2, 0, true},
                 Case{5, 3, 0, true}, Case{5, 4, 0, true}, Case{5, 5, 0, false}, Case{29, 21, 0, true},
                 Case{28, 21, 0, false}, Case{1, 2, 1, false}, Case{1, 1, 2, true}, Case{1, 70, 0, true},
                 Case{1, 96, 0, true}, Case{1, 100, 0, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.Level) + " code " + std::to_string(c.Code));
    Set_Level(c.Level);
    Hub()->Manager_Cats_Family->Controlled_Character = c.Steered;
    // Cleared so that a tier seen afterwards was written by this press; the online codes expect 0,
    // which is also what they start from.
    Scenes()->Area_Tier = 0;
    const int saves = Hub()->Save_Requests();
    Gui->Button_Load_Level(c.Code);
    EXPECT_EQ(Scenes()->Area_Tier, Camp_Offline_GUI::Area_Tier_For_Location(c.Code));
    EXPECT_EQ(Hub()->Save_Requests(), saves + 1);
    EXPECT_EQ(Gui->Panel_Shown(P::Loading), c.Opens);
    EXPECT_EQ(Gui->Panel_Shown(P::Message), !c.Opens);
    if (!c.Opens) EXPECT_EQ(Message(), "Your level is too low to enter this location");
    // Put the camp back as it was for the next case.
    Gui->Show_Panel(P::Message, false);
    Gui->Show_Panel(P::Loading, false);
    // An accepted choice waits before it loads, and no frame is stepped in this loop; stopping the
    // routines ends that wait before it can carry the test out of the camp.
    Gui->Stop_All_Routines();
  }
}

TEST_F(Camp, CodesNoButtonCarriesDoNothingButOneLogLine) {
  // 22 is the first code after the adventures, 69 the last before the online code 70, and 0 and -5
  // lie below the first.
  for (int code : {0, -5, 22, 42, 69}) {
    // Not 0, because 0 is the tier an unknown code maps to and a wrong write would go unseen.
    Scenes()->Area_Tier = 3;
    const int saves = Hub()->Save_Requests();
    const auto mark = Log::Last_Sequence();
    Gui->Button_Load_Level(code);
    engine->Step_Frames(45);
    EXPECT_EQ(Scenes()->Area_Tier, 3) << code;
    EXPECT_EQ(Hub()->Save_Requests(), saves) << code;
    EXPECT_EQ(Log::Lines_Since(mark).size(), 1u) << code;
    EXPECT_FALSE(Gui->Panel_Shown(P::Loading)) << code;
    EXPECT_EQ(engine->Active_Scene(), Scene_Camp) << code;
  }
}

// An adventure waits for the advert as an online map does: a quarter second
// without one, or half a second, the advert and 1.25 s after it closes.
TEST_F(Camp, TheLoadWaitsAsTheAdvertsSay) {
  struct Case {
    bool Removed;
    double Countdown;
    const char* Text;
    double Earliest, Latest;  // [Units: s] of the load's start after the choice
  };
  // The advert shows at a countdown of 1.0 and not at 1.01, and once adverts are removed not even
  // at 0. With it the waits add up to 0.5 + 1.25 = 1.75 s, so the bounds 1.7 and 1.9 leave little
  // room for the advert itself.
  for (Case c : {Case{true, 0.0, "Loading level...", 0.2, 0.35}, Case{false, 1.01, "Loading level...", 0.2, 0.35},
                 Case{false, 1.0, "Loading ad...", 1.7, 1.9}}) {
    // From the second case on the game stands in the farm scene, so it is torn down and SetUp run
    // by hand for a new camp. Gui points into the old engine until Load_Camp finds it again, so
    // nothing may use it in between.
    engine.reset();
    SetUp();
    Set_Level(10);
    Ads().Ads_Removed = c.Removed;
    Ads().Interstitial_Countdown = c.Countdown;
    Gui->Button_Load_Level(4);
    EXPECT_EQ(Text_Of(Gui->Panel_Texts[0]), c.Text);
    const double after = Seconds_Until_Load(5);
    EXPECT_GE(after, c.Earliest) << c.Text << " " << c.Countdown;
    EXPECT_LE(after, c.Latest) << c.Text << " " << c.Countdown;
    EXPECT_TRUE(Step_Until_Scene("04_Farm_1_Offline"));
  }
}

// The texts come in fours, a place's name and then its three levels: code c stands at (c - 1) / 3
// * 4 + 1 + (c - 1) % 3 in whole numbers. Code 4 gives 4 + 1 + 0 = 5 and code 21 gives 24 + 1 + 2
// = 27.
TEST_F(Camp, ThePortalShowsEachPlacesLevel) {
  Gui->Singleplayer_Station_Entered();
  EXPECT_TRUE(Gui->Panel_Shown(P::Level_Choice));
  EXPECT_FALSE(Gui->Panel_Shown(P::Main_Interface));
  EXPECT_EQ(Text_Of(Gui->Level_Choice_Texts[0]), "Suburb");
  EXPECT_EQ(Text_Of(Gui->Level_Choice_Texts[2]), "Level required : 3+");
  EXPECT_EQ(Text_Of(Gui->Level_Choice_Texts[4]), "Farm");
  EXPECT_EQ(Text_Of(Gui->Level_Choice_Texts[5]), "Level required : 5+") << "the last place's level again";
  EXPECT_EQ(Text_Of(Gui->Level_Choice_Texts[27]), "Level required : 29+");
}

// What is shown before a press of back, and what after.
struct Back_Case {
  const char* Name;
  std::vector<int> Panels, Sub_Panels;
  std::vector<int> Shown_After, Hidden_After, Sub_Shown_After, Sub_Hidden_After;
  std::vector<const char*> Calls;  // noted calls into the other camp components
};

TEST_F(Camp, BackClosesTheTopmostWindowOneLevelAtATime) {
  // The partner's rename closes to the partner's info, that to the overview, and the overview to
  // the main interface, so three presses lead out. Under the loading window a press does nothing,
  // even with a message open. An info window over the overview goes first and leaves the overview
  // standing.
  const std::vector<Back_Case> cases = {
      {"nothing open", {P::Main_Interface}, {}, {P::Main_Interface}, {P::Exit}, {}, {}, {}},
      {"loading", {P::Loading, P::Message}, {}, {P::Loading, P::Message}, {}, {}, {}, {}},
      {"message over a window", {P::Message, P::Trainer}, {}, {P::Trainer}, {P::Message, P::Main_Interface}, {}, {}, {}},
      {"level choice", {P::Level_Choice}, {}, {P::Main_Interface}, {P::Level_Choice}, {}, {}, {}},
      {"wardrobe", {P::Wardrobe_Shop}, {S::Headwear}, {P::Main_Interface}, {P::Wardrobe_Shop}, {}, {}, {"Shop_Close"}},
      {"barbershop section", {P::Barbershop}, {S::Barbershop_Skin}, {P::Barbershop}, {}, {S::Barbershop_Chooser},
       {S::Barbershop_Skin}, {"Barbershop_Close_Section"}},
      {"barbershop chooser", {P::Barbershop}, {S::Barbershop_Chooser}, {P::Main_Interface}, {P::Barbershop}, {}, {},
       {"Barbershop_Close"}},
      {"purchase", {P::Purchase}, {S::Coin_Packs}, {P::Main_Interface}, {P::Purchase}, {}, {}, {"Close_IAP"}},
      {"partner rename", {P::Family}, {S::Partner_Info, S::Partner_Rename}, {P::Family}, {}, {S::Partner_Info},
       {S::Partner_Rename}, {}},
      {"partner info", {P::Family}, {S::Partner_Info}, {P::Family}, {}, {S::Family_Overview}, {S::Partner_Info}, {}},
      {"family overview", {P::Family}, {S::Family_Overview}, {P::Main_Interface}, {P::Family}, {}, {S::Family_Overview},
       {"Update_Controlled_Character_Routine"}},
      {"overview under adoption", {P::Family}, {S::Family_Overview, S::Kitten_Adoption_Info}, {P::Family}, {},
       {S::Family_Overview}, {S::Kitten_Adoption_Info}, {}},
      {"experience lock", {P::Family}, {S::Family_Overview, S::Exp_Lock_Info}, {P::Family}, {}, {S::Family_Overview},
       {S::Exp_Lock_Info}, {}},
      {"name entry, no family", {P::Family}, {S::Family_Name_Entry}, {P::Main_Interface}, {P::Family}, {},
       {S::Family_Name_Entry}, {"Update_Controlled_Character_Routine"}},
      {"campfire", {P::Campfire}, {}, {P::Main_Interface}, {P::Campfire}, {}, {}, {"Campfire_Close"}},
      {"trainer skill", {P::Trainer}, {S::Trainer_Skill_View}, {P::Trainer}, {}, {}, {S::Trainer_Skill_View}, {}},
      {"trainer", {P::Trainer}, {}, {P::Main_Interface}, {P::Trainer}, {}, {}, {}},
      {"helper", {P::Helper}, {}, {P::Main_Interface}, {P::Helper}, {}, {}, {}},
      {"experience shop", {P::Exp_Shop}, {}, {P::Main_Interface}, {P::Exp_Shop}, {}, {}, {}},
      {"leaderboard", {P::Leaderboard}, {}, {P::Main_Interface}, {P::Leaderboard}, {}, {}, {}},
      {"online map list", {P::Online}, {S::Peaceful_Maps}, {P::Online}, {}, {S::Mode_List}, {S::Peaceful_Maps}, {}},
      {"online mode list", {P::Online}, {S::Mode_List}, {P::Main_Interface}, {P::Online}, {}, {}, {}},
      {"exchange notice", {P::Exchange, P::Main_Interface}, {S::Coins_Notice}, {P::Exchange}, {}, {}, {S::Coins_Notice}, {}},
      {"exchange", {P::Exchange, P::Main_Interface}, {}, {P::Main_Interface}, {P::Exchange}, {S::Controls}, {}, {}},
  };
  for (const Back_Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int p = 0; p < P::Count; ++p) Gui->Show_Panel(p, false);
    for (int s = 0; s < S::Count; ++s) Gui->Show_Sub_Panel(s, s == S::Controls && c.Sub_Panels.empty());
    for (int p : c.Panels) Gui->Show_Panel(p, true);
    for (int s : c.Sub_Panels) Gui->Show_Sub_Panel(s, true);
    // The exchange without a notice lists no section, so the loop above has shown the controls.
    // Hiding them here lets the row prove that back brings them up again.
    if (c.Panels == std::vector<int>{P::Exchange, P::Main_Interface}) Gui->Show_Sub_Panel(S::Controls, false);
    // Two rows expect Update_Controlled_Character_Routine once; without clearing, the second of
    // them would count 2.
    Gui->Calls.Clear();
    Gui->Button_Back();
    for (int p : c.Shown_After) EXPECT_TRUE(Gui->Panel_Shown(p)) << "window " << p;
    for (int p : c.Hidden_After) EXPECT_FALSE(Gui->Panel_Shown(p)) << "window " << p;
    for (int s : c.Sub_Shown_After) EXPECT_TRUE(Gui->Sub_Panel_Shown(s)) << "section " << s;
    for (int s : c.Sub_Hidden_After) EXPECT_FALSE(Gui->Sub_Panel_Shown(s)) << "section " << s;
    for (const char* call : c.Calls) EXPECT_EQ(Gui->Calls.Count(call), 1) << call;
  }
}

// The name decides where back leads. With none, as in the table above, the entry closes the whole
// family window and asks for the controlled cat's update; with one, the window stays and the
// update is not asked for.
TEST_F(Camp, BackFromTheNameEntryReturnsToTheOverviewOnceTheFamilyHasAName) {
  Hub()->Manager_Cats_Family->Family_Name = "Paws";
  Gui->Show_Panel(P::Main_Interface, false);
  Gui->Show_Panel(P::Family, true);
  Gui->Show_Sub_Panel(S::Family_Name_Entry, true);
  Gui->Button_Back();
  EXPECT_TRUE(Gui->Panel_Shown(P::Family));
  EXPECT_TRUE(Gui->Sub_Panel_Shown(S::Family_Overview));
  EXPECT_FALSE(Gui->Sub_Panel_Shown(S::Family_Name_Entry));
  EXPECT_EQ(Gui->Calls.Count("Update_Controlled_Character_Routine"), 0);
}

// The store build's back key opens and closes the exit window on the bare
// main interface, leaves it alone under a message, and never acts while a
// load is shown.
TEST_F(Camp, TheStoreBuildsBackKeyTogglesTheExitWindow) {
  // This flag is what lets back open the exit window; in the table above, where it is not set,
  // back on the bare interface leaves the exit hidden.
  Hub()->Is_Store_Without_Game_Services = true;
  Gui->Button_Back();
  EXPECT_TRUE(Gui->Panel_Shown(P::Exit));
  Gui->Button_Back();
  EXPECT_FALSE(Gui->Panel_Shown(P::Exit));
  Gui->Show_Message_Panel("hello");
  Gui->Button_Back();
  // One press does one thing: it dismisses the message and does not go on to open the exit window.
  EXPECT_FALSE(Gui->Panel_Shown(P::Message));
  EXPECT_FALSE(Gui->Panel_Shown(P::Exit));
  Gui->Show_Panel(P::Loading, true);
  Gui->Button_Back();
  EXPECT_FALSE(Gui->Panel_Shown(P::Exit));
  Gui->Show_Panel(P::Loading, false);
  Gui->Show_Rating_Panel();
  Gui->Button_Back();
  EXPECT_FALSE(Gui->Panel_Shown(P::Rate));
  EXPECT_TRUE(Gui->Panel_Shown(P::Main_Interface));
}

// Back closes the daily reward window with the event notice on a weekend.
TEST_F(Camp, BackFromTheDailyRewardWindowShowsTheWeekendNotice) {
  ASSERT_TRUE(Gui->Panels[P::Daily_Reward]);
  Scene_Object& window = *Gui->Panels[P::Daily_Reward].Get();
  // Stands for the weekend, so the notice does not hinge on the day the test runs.
  Hub()->Manager_Account_Status->Is_Double_XP = true;
  Gui->Show_Panel(P::Main_Interface, false);
  Gui->Bind();
  Gui->Show_Panel(P::Daily_Reward, true);
  Gui->Button_Back();
  EXPECT_FALSE(window.Active_Self());
  EXPECT_TRUE(Gui->Panel_Shown(P::Main_Interface));
  EXPECT_EQ(Message(), "EVENT\n\nExperience for defeated enemies in adventures (blue portal) is doubled");
}

// A component standing for the tour, noting what the interface asks of it.
struct Recording_Guide : Component {
  int Skips = 0;
  // The interface reaches the tour by a message's name, not by its type, so registering that name
  // in Awake is enough to stand for the real component.
  void Awake() override { Register_Message_Void("Guide_Skip", [this] { ++Skips; }); }
};

TEST_F(Camp, TheSkipButtonEndsTheTourAndOffersTheDaysReward) {
  Scene_Object& skip = *Gui->Hud_Elements[Camp_Hud_Element::Tutorial_Skip].Get();
  // The tour is stored as made, so the button is shown by hand; otherwise its being hidden
  // afterwards would prove nothing.
  skip.Set_Active(true);
  Gui->Button_Tutorial_Skip();  // no tour yet: noted only
  EXPECT_FALSE(skip.Active_Self());
  EXPECT_EQ(Gui->Calls.Count("Guide_Skip"), 1);
  Scene_Object& guide_object = engine->Create_Object("Guide");
  auto& guide = guide_object.Add_Component<Recording_Guide>();
  // From here the interface has an object to send Guide_Skip to; the component is already added,
  // so its handler is registered before the press.
  Gui->Camp_Guide = Object_Ref(&guide_object);
  Gui->Button_Tutorial_Skip();
  EXPECT_EQ(guide.Skips, 1);
  // Both presses offer the reward, the first without a tour included, and Calls was not cleared in
  // between.
  EXPECT_EQ(Gui->Calls.Count("Show_Daily_Rewards_And_Event"), 2);
}

TEST_F(Camp, ExitGoesToTheMainMenuBehindTheLoadingWindow) {
  Gui->Button_Exit_To_Main_Menu();
  EXPECT_TRUE(Gui->Panel_Shown(P::Loading));
  EXPECT_FALSE(Gui->Panel_Shown(P::Main_Interface));
  EXPECT_TRUE(Step_Until_Scene(std::string(Scene_Main_Menu)));
}

TEST_F(Camp, TheStartUpWritesTheLabelsAndTheSkipCaption) {
  struct Case {
    int Label;
    const char* Text;
  };
  for (Case c : {Case{0, "Headwear\nShop"}, Case{6, "Trainer"}, Case{9, "Go on\nAn adventure"}, Case{10, "Quests"},
                 Case{15, "Builder"}, Case{19, "Backpacks\nShop"}})
    EXPECT_EQ(Text_Of(Gui->Station_Labels[static_cast<std::size_t>(c.Label)]), c.Text) << c.Label;
  // A search, not an equality: the wording before the blank line is left open, while the count
  // must stand at 0 of 8.
  EXPECT_NE(Text_Of(Gui->Station_Labels[20]).find("\n\n0/8 <sprite=0>"), std::string::npos);
  EXPECT_EQ(Text_Of(Gui->Panel_Texts[0]), "Loading level...");
  EXPECT_EQ(Gui->Location_Levels, Camp_Offline_GUI::Location_Level_Table);
  EXPECT_EQ(Gui->Calls.Count("Initialize_Camp_HUD"), 1);
  // A visit with the tour still to come labels its skip button.
  Store->Delete_Key("Is_Guide_Complete");
  // No Tour_Made is given, so Load_Camp writes nothing over the key just deleted; it also renews
  // Gui, which the next check reads.
  Load_Camp({.Frames = 30});
  EXPECT_EQ(Text_Of(Gui->Panel_Texts[19]), "SKIP") << "the tour is still to come";
}

// Each station of the camp map opens its window for the player's cat only.
TEST_F(Camp, StationsOpenTheirWindowsForThePlayersCatOnly) {
  // Without it the leaderboard station shows a message in place of its window.
  Hub()->Manager_Game_Services->Is_Signed_In = true;
  Set_Level(5);
  struct Case {
    std::string_view Station;
    int Window;
  };
  for (Case c : {Case{Camp_Stations::Portal, P::Level_Choice}, Case{Camp_Stations::Online, P::Online},
                 Case{Camp_Stations::Coins_Shop, P::Purchase}, Case{Camp_Stations::Gems_Shop, P::Purchase},
                 Case{Camp_Stations::Exchange, P::Exchange}, Case{Camp_Stations::Leaderboard, P::Leaderboard},
                 Case{Camp_Stations::Helper, P::Helper}, Case{Camp_Stations::Stalls[3], P::Wardrobe_Shop},
                 Case{Camp_Stations::Barbershop, P::Barbershop}, Case{Camp_Stations::Family, P::Family},
                 Case{Camp_Stations::Trainer, P::Trainer}, Case{Camp_Stations::Campfire, P::Campfire},
                 Case{Camp_Stations::Name_Coloring, P::Campfire}, Case{Camp_Stations::Exp_Shop, P::Exp_Shop}}) {
    SCOPED_TRACE(std::string(c.Station));
    Scene_Object* station = engine->Find(c.Station);
    ASSERT_NE(station, nullptr);
    Scene_Object& stranger = engine->Create_Object("Stranger");
    Scene_Object& cat = engine->Create_Object("Cat");
    cat.Set_Tag(std::string(Local_Player_Tag));
    for (int p = 0; p < P::Count; ++p) Gui->Show_Panel(p, p == P::Main_Interface);
    // The trigger is called by hand on all the station's components, so no physics step is needed.
    // The stranger goes first: were the cat first, its open window would hide a wrong answer to
    // the stranger.
    for (const auto& component : station->Components()) component->On_Trigger_Enter(stranger);
    EXPECT_FALSE(Gui->Panel_Shown(c.Window));
    for (const auto& component : station->Components()) component->On_Trigger_Enter(cat);
    engine->Step_Frames(1);  // the family window is filled first and shown at the frame's end
    EXPECT_TRUE(Gui->Panel_Shown(c.Window));
    EXPECT_EQ(Gui->Panel_Shown(P::Main_Interface), c.Window == P::Exchange) << "only the exchange keeps it";
    if (c.Station == Camp_Stations::Stalls[3]) EXPECT_TRUE(Gui->Sub_Panel_Shown(S::Costumes)) << "the stall's own section";
    engine->Destroy(&stranger);
    engine->Destroy(&cat);
  }
  // The loop resets the windows but not the sections, so the controls hidden at the exchange are
  // still hidden after the stations that follow it.
  EXPECT_FALSE(Gui->Sub_Panel_Shown(S::Controls)) << "the exchange hid the controls";
}

TEST_F(Camp, TheLeaderboardStationWithoutSignInOnlySaysToSignIn) {
  Hub()->Manager_Game_Services->Is_Signed_In = false;
  Gui->Leaderboard_Station_Entered();
  EXPECT_FALSE(Gui->Panel_Shown(P::Leaderboard));
  EXPECT_TRUE(Gui->Panel_Shown(P::Main_Interface));
  EXPECT_TRUE(Gui->Panel_Shown(P::Message));
}

// A camp map without a station builds the camp without it, saying so once.
TEST(Camp_Map_Gaps, AStationTheMapLeavesOutIsLeftOutWithOneLogLine) {
  Game_Fixture game;
  game.Start_At_Main_Menu();
  Result<Map_Data> map = Map_Data::Parse(
      "map Camp_Without_Portal\n"
      "ground Ground shape=box position=0,-0.5,0 size=20,1,20\n"
      "spawn Player_Spawn position=0,0,0\n"
      "station Online shape=box position=4,1,4 size=2,2,2\n",
      "camp-without-portal.map");
  ASSERT_TRUE(map) << map.Error();
  // The map is captured by reference, so the scene must be loaded while this function still holds
  // it. The builder makes the map's objects before the camp is set up on them.
  game.engine->Register_Scene("Camp_Without_Portal", [&map](Engine& e) {
    Map_Builder::Build(e, *map);
    Set_Up_Camp_Scene(e, *map);
  });
  const auto mark = Log::Last_Sequence();
  ASSERT_TRUE(game.engine->Load_Scene("Camp_Without_Portal"));
  ASSERT_TRUE(game.Step_Until_Scene("Camp_Without_Portal"));
  int portal_lines = 0;
  // The search includes the quotes, so the scene's own name, Camp_Without_Portal, is not counted.
  for (const Log_Line& line : Log::Lines_Since(mark))
    if (line.Text.find("\"Portal\"") != std::string::npos) ++portal_lines;
  EXPECT_EQ(portal_lines, 1);
  Camp_Offline_GUI* gui = game.engine->Find_Component<Camp_Offline_GUI>();
  ASSERT_NE(gui, nullptr);
  // The gap costs no more than the one station: the interface exists, and the station the map does
  // have still gets its trigger.
  EXPECT_NE(game.engine->Find("Online")->Get_Component<Trigger_Camp_Offline_Multiplayer>(), nullptr);
}

}  // namespace
}  // namespace wh
