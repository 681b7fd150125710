// Without game services on the device, connecting loads the local saved game
// when there is one and otherwise lets the main menu show its buttons, so the
// menu never waits on a sign-in that cannot come.
#include <gtest/gtest.h>

#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "menu/Main_Menu.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

struct Game_Services : ::testing::Test, Game_Fixture {
  Manager_Game_Services& Services() { return *Hub()->Manager_Game_Services.Get(); }
  Main_Menu& Menu() { return *engine->Find_Component<Main_Menu>(); }
};

TEST_F(Game_Services, WithoutASavedGameTheMenuShowsItsButtons) {
  Start_At_Main_Menu();
  Menu().Show_Panel(Main_Menu::Loading_Panel, true);
  Menu().Show_Panel(Main_Menu::Main_Buttons_Panel, false);
  Services().Game_Services_Connect();
  EXPECT_FALSE(Menu().Panel_Shown(Main_Menu::Loading_Panel));
  EXPECT_TRUE(Menu().Panel_Shown(Main_Menu::Main_Buttons_Panel));
  EXPECT_FALSE(Services().Is_Signed_In);
  EXPECT_EQ(Services().Calls.Count("Game_Services_Connect"), 1);
}

TEST_F(Game_Services, TheLocalSavedGameIsLoaded) {
  Disk->Saved["Save_File_Local"] = std::string(R"({"character_Data_Table": {"character_name":"Whiskers", "level":4}})");
  Start_At_Main_Menu();
  Services().Game_Services_Connect();
  engine->Step_Frames(30);
  EXPECT_EQ(Hub()->Manager_Character->Character_Name, "Whiskers");
}

}  // namespace
}  // namespace wh
