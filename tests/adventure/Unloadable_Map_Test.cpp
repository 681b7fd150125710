// A map file that cannot be played: the scene says so and offers the way back
// to the camp, and the saved game is left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Scratch_Dir.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;
using testing_support::Scratch_Dir;

struct Unloadable : ::testing::Test, Game_Fixture {
  Scratch_Dir Assets;
  void SetUp() override {
    // The assets are copied so that the damaged line goes into a scratch farm.map and the source
    // tree keeps its own.
    std::filesystem::copy(std::string(WH_SOURCE_DIR) + "/assets", Assets.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(Assets.File("maps/farm.map"), std::ios::app) << "animal Unicorn_0 species=Unicorn position=1,2,3\n";
    // Set before any test body starts the engine, so the maps are read from the copy. TearDown
    // unsets it, or later tests in the same process would look for this directory.
    setenv("WH_ASSETS_DIR", Assets.Path().c_str(), 1);
  }
  void TearDown() override { unsetenv("WH_ASSETS_DIR"); }
};

TEST_F(Unloadable, The_Scene_Says_So_Offers_The_Way_Back_And_Saves_Nothing) {
  // Capture starts before the main menu, because the map's errors are expected in the log before
  // the farm is even loaded.
  Log_Capture log;
  Start_At_Main_Menu();
  Hub()->Manager_Character->Character_Name = "Tom";
  Hub()->Save_Data(false);
  // The save is requested above and written in later frames. It must not be empty, or the
  // comparison at the end would prove nothing.
  engine->Step_Frames(20);
  const std::string saved = Store->Get_String("Save_File_Local", "");
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(log.Contains("farm.map:"));
  EXPECT_TRUE(log.Contains("unknown species \"Unicorn\""));
  ASSERT_TRUE(Load("04_Farm_1_Offline"));
  engine->Step_Frames(10);
  Scene_Object* text = engine->Find("Text_Message");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Get_Component<UI_Text>()->Text, "This map could not be loaded");
  // No cat is spawned, so there is nobody to play.
  EXPECT_EQ(engine->Find_All_With_Tag("Player_Local").size(), 0u);
  engine->Find("Button_Back")->Get_Component<UI_Button>()->Click();
  EXPECT_TRUE(Step_Until_Scene("03_Camp_Offline"));
  EXPECT_EQ(Store->Get_String("Save_File_Local", ""), saved);
}

}  // namespace
}  // namespace wh
