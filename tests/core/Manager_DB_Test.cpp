// The hub as the game finds it: made once with every manager referenced,
// its account texts and frame rate set as it starts, the build flag's log
// line, and the reset of all progress touching the main menu only while the
// main menu is shown.
#include <gtest/gtest.h>

#include "Game_Fixture.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Cats_House.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Version.h"
#include "core/Scene_Names.h"
#include "engine/Log.h"
#include "environment/Manager_Ambient.h"
#include "environment/Manager_Sky_System.h"
#include "menu/Main_Menu.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"
#include "services/Manager_Game_Services.h"
#include "services/Manager_IAP.h"
#include "services/Manager_Rate_Game.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Checks the hub both inside the full game and alone on a bare engine. The fixture builds the
// engine when a test starts it and finds the hub through it again on each access, so the tests
// hold to what the running game would see. They act through the hub's own calls, step frames so
// that routines can run, and then read its fields, the menu's panels, the log or the number of
// objects in the scene.
class The_Hub : public ::testing::Test, public Game_Fixture {};

TEST_F(The_Hub, StartsWithEveryManagerAndTheStartingAccountTexts) {
  Start();
  // Start() only loads the first scene; the frame gives the hub the chance to run its own start,
  // which fills in the texts checked below.
  engine->Step_Frames(1);
  Manager_DB* hub = Hub();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->Object().Persistent());
  EXPECT_EQ(hub->Account_Type, "Basic");
  EXPECT_EQ(hub->Account_Status, "Fair");
  EXPECT_EQ(hub->Account_Id, "NONE");
  EXPECT_EQ(hub->Account_Id_Old, "NONE");
  EXPECT_EQ(hub->Load_Retried, 0);
  EXPECT_EQ(engine->Time().Target_Frame_Rate, 30);
  EXPECT_TRUE(hub->Manager_Account_Status && hub->Manager_Achievements && hub->Manager_Ads &&
              hub->Manager_Ambient && hub->Manager_Campfire && hub->Manager_Cats_Family &&
              hub->Manager_Cats_House && hub->Manager_Character && hub->Manager_Farm && hub->Manager_Friends &&
              hub->Manager_Game_Services && hub->Manager_IAP && hub->Manager_Inventory && hub->Manager_Quests &&
              hub->Manager_Rate_Game && hub->Manager_Scene && hub->Manager_Settings && hub->Manager_Sky_System &&
              hub->Manager_Trainer && hub->Manager_Version);
  // Every manager sits on the hub's own object.
  EXPECT_EQ(&hub->Manager_Scene->Object(), &hub->Object());
  EXPECT_EQ(&hub->Manager_Trainer->Object(), &hub->Object());
}

TEST_F(The_Hub, TheBuildVariantFlagWritesOneErrorLineAsTheHubStarts) {
  for (bool flag : {false, true}) {
    Engine bare;
    Scene_Object& o = bare.Create_Object("Managers");
    // The flag is set before any frame runs, because the hub looks at it once as it starts.
    o.Add_Component<Manager_DB>().Build_Variant_Flag = flag;
    // The capture must exist before the step that starts the hub, and each pass makes a new one,
    // so the line of one pass is not counted in the next.
    Log_Capture log;
    bare.Step_Frames(1);
    EXPECT_EQ(log.Count(Manager_DB::Build_Variant_Log), flag ? 1u : 0u);
  }
}

TEST_F(The_Hub, SaveDataKeepsTheLastCloudFlag) {
  Start_At_Main_Menu();
  Hub()->Save_Data(false);
  EXPECT_FALSE(Hub()->Save_To_Cloud);
  Hub()->Save_Data(true);
  EXPECT_TRUE(Hub()->Save_To_Cloud);
  // Gives the requested save time to run, to show that saving leaves the flag as the last call set
  // it.
  engine->Step_Frames(20);
  EXPECT_TRUE(Hub()->Save_To_Cloud);
}

TEST_F(The_Hub, DeletingAllProgressTidiesTheMainMenuOnlyWhileItIsShown) {
  Start_At_Main_Menu();
  Main_Menu* menu = engine->Find_Component<Main_Menu>();
  ASSERT_NE(menu, nullptr);
  // Both panels are opened by hand, so finding them closed afterwards can only come from the
  // reset.
  menu->Show_Panel(Main_Menu::Loading_Panel, true);
  menu->Show_Panel(Main_Menu::Delete_Question_Panel, true);
  Hub()->Delete_All_Progress();
  EXPECT_FALSE(menu->Panel_Shown(Main_Menu::Loading_Panel));
  EXPECT_FALSE(menu->Panel_Shown(Main_Menu::Delete_Question_Panel));

  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  Scene_Object* camp_gui = Hub()->Scene_GUI.Get();
  ASSERT_NE(camp_gui, nullptr);
  // The household is placed a step a frame after the camp loads.
  engine->Step_Frames(60);
  // Counted after the household has settled; taken earlier, the objects still being placed would
  // change the number and hide what the reset does.
  const std::size_t objects = engine->Object_Count();
  Hub()->Delete_All_Progress();
  engine->Step_Frames(2);
  EXPECT_EQ(Hub()->Scene_GUI.Get(), camp_gui);
  EXPECT_EQ(engine->Object_Count(), objects);
  // One reset from the menu and one from the camp: the second did run, although it left the camp's
  // interface and objects alone.
  EXPECT_EQ(Hub()->Manager_Cats_Family->Calls.Count("Reset_Family_Data_Routine"), 2);
}

}  // namespace
}  // namespace wh
