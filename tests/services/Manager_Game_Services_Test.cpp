// Sign-in and the cloud saved game against scripted game services: which
// saved game the first synchronisation loads, the saved-games fallback, the
// uploads, a change of the cloud user, and the leaderboard.
#include <gtest/gtest.h>

#include <memory>

#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Manager_Scene.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "menu/Main_Menu.h"
#include "platform/testing/Scripted_Game_Services.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Plays the sign-in and the loading of a saved game against scripted game services, cloud storage
// and saved games. Start_With places the local and cloud copies before the game starts, and
// Connect signs in and steps thirty frames so that the queued answers arrive. The copies carry
// different character names, so the name after loading tells which one was taken, while the
// recorded Load_Data calls tell how often. Save_With takes the play time as raw JSON, which lets a
// test leave it out or give it the wrong type.
std::string Save_With(const std::string& name, const std::string& played) {
  return R"({"account_Data_Table": {)" + played + R"(}, "character_Data_Table": {"character_name":")" + name +
         R"(", "level":4}})";
}

struct Game_Services_Test : ::testing::Test, Game_Fixture {
  std::shared_ptr<Scripted_Game_Services> Services_;
  std::shared_ptr<Scripted_Cloud_Storage> Cloud;
  std::shared_ptr<Scripted_Saved_Games> Saved;

  // An empty optional leaves the key absent, which is a different case from a text that does not
  // decode. The local copy goes onto the disk before Make builds the game, and the services are
  // provided before the main menu starts.
  void Start_With(std::optional<std::string> local, std::optional<std::string> cloud, bool available = true) {
    if (local) Disk->Saved["Save_File_Local"] = *local;
    Make();
    Platform_Event_Queue* queue = Platform_Event_Queue::Of(*engine);
    Services_ = std::make_shared<Scripted_Game_Services>(queue);
    Services_->Available = available;
    Cloud = std::make_shared<Scripted_Cloud_Storage>(queue);
    if (cloud) Cloud->Values["Save_File_Cloud"] = *cloud;
    Saved = std::make_shared<Scripted_Saved_Games>(queue);
    engine->Provide<Game_Services>(Services_);
    engine->Provide<Cloud_Storage>(Cloud);
    engine->Provide<Saved_Games>(Saved);
    Start_At_Main_Menu();
  }
  Manager_Game_Services& Services() { return *Hub()->Manager_Game_Services.Get(); }
  Main_Menu& Menu() { return *engine->Find_Component<Main_Menu>(); }
  void Connect() {
    Services().Game_Services_Connect();
    engine->Step_Frames(30);
  }
  std::string Name() { return Hub()->Manager_Character->Character_Name; }
  // Counts since the start of the game, so a test that is interested in later loads takes the
  // value beforehand and compares.
  int Loads() { return Services().Calls.Count("Load_Data"); }
};

TEST(Saved_Game_Choice, TheLocalCopyWinsOnlyWithTheLongerPlayTime) {
  struct Case {
    const char* What;
    std::string Cloud, Local;
    bool Local_Chosen;
  };
  // The comparison is strict: 12 against 12 keeps the cloud copy, 13 against 12 takes the local
  // one. A missing or quoted play time is worth 0, so a local time of 1 is enough to beat it, even
  // against a quoted "99".
  const Case cases[] = {
      {"a tie goes to the cloud", Save_With("C", R"("played_time":12)"), Save_With("L", R"("played_time":12)"), false},
      {"more played here", Save_With("C", R"("played_time":12)"), Save_With("L", R"("played_time":13)"), true},
      {"a cloud text that does not decode", "{not json", Save_With("L", R"("played_time":12)"), true},
      {"a local text that does not decode", Save_With("C", R"("played_time":12)"), "{not json", false},
      {"no play time counts as 0", Save_With("C", ""), Save_With("L", R"("played_time":1)"), true},
      {"a play time that is not a number counts as 0", Save_With("C", R"("played_time":"99")"), Save_With("L", R"("played_time":1)"), true},
  };
  // The choice is returned as a reference to one of the two arguments, so comparing addresses
  // shows which was picked without looking at the text.
  for (const Case& c : cases)
    EXPECT_EQ(&Manager_Game_Services::Choose_Saved_Game(c.Cloud, c.Local) == &c.Local, c.Local_Chosen) << c.What;
  EXPECT_EQ(Manager_Game_Services::Played_Time(Save_With("X", "")), 0);
}

TEST_F(Game_Services_Test, TheFirstSynchronisationLoadsTheChosenCopyOnceAndALaterOneNothing) {
  // Equal play times, so the tie rule makes the cloud copy the expected one.
  Start_With(Save_With("Local", R"("played_time":12)"), Save_With("Cloud", R"("played_time":12)"));
  Connect();
  EXPECT_TRUE(Services().Is_Signed_In);
  EXPECT_TRUE(Services().Is_Cloud_Synchronized);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(Name(), "Cloud");
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Status_Text), "Looking for saved data...");
  // The cloud may synchronise again at any time during play; loading again then would replace the
  // progress made since the first load.
  Cloud->Synchronize();
  engine->Step_Frames(30);
  EXPECT_EQ(Loads(), 1) << "a second synchronisation loads nothing";
}

TEST_F(Game_Services_Test, WithoutACloudCopyTheLocalOneIsLoaded) {
  Start_With(Save_With("Local", R"("played_time":13)"), std::nullopt);
  Connect();
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(Name(), "Local");
  // The saved-games service is a fallback for when neither copy exists, so a local copy keeps it
  // from even being initialised.
  EXPECT_EQ(Saved->Count("Initialize"), 0);
}

TEST_F(Game_Services_Test, WithNoCopyAtAllAnEmptySavedGameShowsTheMainPanelWithItsTwoLogLines) {
  Log_Capture log;
  Start_With(std::nullopt, std::nullopt);
  // The loading panel is shown by hand first, so that its being hidden later proves something.
  Menu().Show_Panel(Main_Menu::Loading_Panel, true);
  Connect();
  // With neither copy present the fallback is initialised, opened and read in this order. An empty
  // result is not an error: nothing is loaded, and the player gets the main buttons instead of an
  // endless loading panel.
  EXPECT_EQ(Saved->Calls, (std::vector<std::string>{"Initialize", "Open Whiskerholt", "Read Whiskerholt"}));
  EXPECT_TRUE(log.Contains("Saved game data has been retrieved successfully!"));
  EXPECT_TRUE(log.Contains("The saved game has no data!"));
  EXPECT_FALSE(Menu().Panel_Shown(Main_Menu::Loading_Panel));
  EXPECT_TRUE(Menu().Panel_Shown(Main_Menu::Main_Buttons_Panel));
  EXPECT_EQ(Loads(), 0);
}

TEST_F(Game_Services_Test, ASavedGameThatDoesNotDecodeShowsTheCompensationAndOneThatDoesIsLoaded) {
  Start_With(std::nullopt, std::nullopt);
  Saved->Bytes = "{broken";
  Connect();
  EXPECT_TRUE(Menu().Panel_Shown(Main_Menu::Compensation_Panel));
  // rfind from position 0 returns 0 just when the text begins with these words, so the rest of the
  // message may change freely.
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Compensation_Text).rfind("We're sorry", 0), 0u);

  // The old engine is destroyed and a new disk made, so the second start cannot find anything the
  // first one stored.
  engine.reset();
  Disk = std::make_shared<Memory_Key_Value_Store::Disk>();
  Start_With(std::nullopt, std::nullopt);
  Saved->Bytes = Save_With("Old_Device", R"("played_time":3)");
  Connect();
  EXPECT_EQ(Name(), "Old_Device");
}

TEST_F(Game_Services_Test, AFailedSignInTellsThePlayerAndLoadsTheLocalCopy) {
  // The cloud copy has 50 against no local play time and would win any comparison; the local one
  // is loaded because a failed sign-in never gets as far as synchronising.
  Start_With(Save_With("Local", ""), Save_With("Cloud", R"("played_time":50)"));
  Services_->Sign_In_Works = false;
  Connect();
  EXPECT_FALSE(Services().Is_Signed_In);
  EXPECT_TRUE(Menu().Panel_Shown(Main_Menu::Message_Panel));
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Message_Text).rfind("Sign in failed", 0), 0u);
  EXPECT_EQ(Name(), "Local");
  EXPECT_EQ(Cloud->Count("Synchronize"), 0);
}

TEST_F(Game_Services_Test, WithoutServicesOrInTheStoreEditionWithoutThemNothingIsAsked) {
  // The local save is loaded even though no sign-in is attempted.
  Start_With(Save_With("Local", ""), std::nullopt, /*available=*/false);
  Connect();
  EXPECT_EQ(Name(), "Local");
  EXPECT_EQ(Services_->Count("Authenticate"), 0);
  // The services are now there, but the edition flag alone has to prevent the call; the count
  // covers both connects.
  Services_->Available = true;
  Hub()->Is_Store_Without_Game_Services = true;
  Connect();
  EXPECT_EQ(Services_->Count("Authenticate"), 0);
}

TEST_F(Game_Services_Test, UploadsSendTheLocalTextAndAFailedOneReloadsNothing) {
  Start_With(Save_With("Local", R"("played_time":5)"), std::nullopt);
  Connect();
  ASSERT_TRUE(Load("03_Camp_Offline"));
  const int loads = Loads();
  // The text is still handed to the cloud storage and it is the synchronisation that fails. That
  // failure must not be taken for a failed first load, whose answer is to load the local copy.
  Cloud->Sync_Works = false;
  Hub()->Save_Data(true);
  engine->Step_Frames(40);
  EXPECT_EQ(Cloud->Count("Set_Bytes Save_File_Cloud"), 1);
  EXPECT_EQ(Cloud->Values["Save_File_Cloud"], Store->Get_String("Save_File_Local"));
  EXPECT_EQ(Loads(), loads) << "a failed upload does not reload the local save into the camp";
  Cloud->Sync_Works = true;
  Hub()->Save_Data(true);
  engine->Step_Frames(40);
  EXPECT_EQ(Cloud->Count("Set_Bytes Save_File_Cloud"), 2) << "the next save sends it again";
  EXPECT_EQ(Loads(), loads);
}

TEST_F(Game_Services_Test, AnotherCloudUserInTheCampWipesTheProgressKeepingABackup) {
  const std::string mine = Save_With("Mine", R"("played_time":40)");
  Start_With(mine, std::nullopt);
  Connect();
  // The change is announced three times: in the main menu, where it is ignored, in the camp with
  // the signed-in player's own id, which is no change, and in the camp with a foreign id, which
  // leads back to the main menu.
  Cloud->Change_User("someone-else");
  engine->Step_Frames(3);
  EXPECT_FALSE(Services().Is_User_Changed) << "ignored in the main menu";

  ASSERT_TRUE(Load("03_Camp_Offline"));
  Cloud->Change_User(Services_->Player.Id);
  engine->Step_Frames(3);
  EXPECT_FALSE(Services().Is_User_Changed) << "the same user";
  Cloud->Change_User("someone-else");
  ASSERT_TRUE(Step_Until_Scene("01_Main_Menu"));
  engine->Step_Frames(30);
  EXPECT_TRUE(Services().Is_User_Changed);
  EXPECT_EQ(Name(), "NONAME") << "no cloud copy for the new user: a new game";
  // The backup is the replaced save character for character. The local key has to go as well, or
  // the old player's progress would be found again and loaded for the new user.
  EXPECT_EQ(Store->Get_String(Manager_Game_Services::Replaced_User_Backup_Key), mine);
  EXPECT_FALSE(Store->Has("Save_File_Local"));
}

TEST_F(Game_Services_Test, ScoresGoToLeaderboardOneOnlyWhileSignedIn) {
  Start_With(std::nullopt, std::nullopt);
  // Three scores, one report: 7 comes before the sign-in, 8 names leaderboard 2, and 9 is sent.
  // None of the refused scores is kept for later, as the count of 1 after connecting shows.
  Services().Leaderboard_Submit_Score(7, 1);
  Connect();
  Services().Leaderboard_Submit_Score(8, 2);
  Services().Leaderboard_Submit_Score(9, 1);
  Services().Leaderboard_Show(2);
  Services().Leaderboard_Show(1);
  EXPECT_EQ(Services_->Count("Report_Score"), 1);
  EXPECT_EQ(Services_->Count("Report_Score Frags_Battle_Server 9"), 1);
  EXPECT_EQ(Services_->Count("Show_Leaderboard"), 1);
}

TEST_F(Game_Services_Test, TheCampsLeaderboardStationAsksToSignInFirst) {
  Start_With(Save_With("Local", ""), std::nullopt);
  ASSERT_TRUE(Load("03_Camp_Offline"));
  Scene_Object& camp = *Hub()->Scene_GUI.Get();
  // Signed out, the station opens the message panel in place of the leaderboard.
  camp.Send_Message("Leaderboard_Station_Entered");
  EXPECT_TRUE(camp.Find_Child("Message")->Active_Self());
  EXPECT_EQ(camp.Find_Child("Message/Text_Message")->Get_Component<UI_Text>()->Text,
            "Sign in to Game Center to view the leaderboard");
  EXPECT_FALSE(camp.Find_Child("Leaderboard")->Active_Self());
  // Setting the flag is enough, since the station looks at it anew on each entry. The leaderboard
  // then takes the place of the main interface, and its button passes on the number 1, which
  // reaches the service as the named board.
  Services().Is_Signed_In = true;
  camp.Send_Message("Leaderboard_Station_Entered");
  EXPECT_TRUE(camp.Find_Child("Leaderboard")->Active_Self());
  EXPECT_FALSE(camp.Find_Child("Main_Interface")->Active_Self());
  camp.Send_Message("Button_Leaderboard_Show", 1);
  EXPECT_EQ(Services_->Count("Show_Leaderboard Frags_Battle_Server"), 1);
}

}  // namespace
}  // namespace wh
