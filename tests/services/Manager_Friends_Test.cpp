// The friend list as the saved game gives it back: each friend an id paired
// with the name saved beside it, the lists made anew by every load, and a
// row without an id shown as a free slot.
#include <gtest/gtest.h>

#include "core/Game_Fixture.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "services/Friend_List_Creator.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Feeds friend tables through the cloud load and reads the lists the manager makes of them, or
// creates list rows directly and inspects their children. An id decides whether a friend exists:
// the text "0" stands for no id, while a missing name becomes "NONE". Friends move up to close
// gaps in the numbering, and a slot left over holds "0".
struct Friends : ::testing::Test, Game_Fixture {
  void SetUp() override { Start_At_Main_Menu(); }
  Manager_Friends& F() { return *Hub()->Manager_Friends.Get(); }
  void Load_Friends(const std::string& table) {
    Hub()->Load_Data_From_Cloud_Continue(R"({"friends_Data_Table": {)" + table + "}}");
    engine->Step_Frames(30);
  }
};

TEST_F(Friends, ALoadPairsEachIdWithItsOwnNameAndReplacesTheLists) {
  Log_Capture log;
  // Number 2 has the id "0" and is dropped with a log line, number 4 is absent, and number 5 has
  // no name. The ids 0, 1, 3 and 5 therefore land at 0 to 3, and each name has to move along with
  // its id.
  Load_Friends(R"("friend_id_0":"u1", "friend_name_0":"Mia",
                  "friend_id_1":"u2", "friend_name_1":"NONE",
                  "friend_id_2":"0",  "friend_name_2":"Ghost",
                  "friend_id_3":"u4", "friend_name_3":"Rex",
                  "friend_id_5":"u6")");
  EXPECT_EQ(F().Friend_Ids, (std::vector<std::string>{"u1", "u2", "u4", "u6"}));
  EXPECT_EQ(F().Friend_Names, (std::vector<std::string>{"Mia", "NONE", "Rex", "NONE"}))
      << "Rex stays with u4 although u2 has no name";
  EXPECT_EQ(F().Slot_Ids[2], "u4");
  EXPECT_EQ(F().Slot_Names[2], "Rex");
  EXPECT_EQ(F().Slot_Ids[4], "0");
  EXPECT_EQ(log.Count("has a name but no id"), 1u);
  Load_Friends(R"("friend_id_0":"u1", "friend_name_0":"Mia")");
  EXPECT_EQ(F().Friend_Ids, (std::vector<std::string>{"u1"})) << "a second load lists each friend once";
}

TEST_F(Friends, ARowWithoutAnIdIsAFreeSlotWithNoButtons) {
  Scene_Object& holder = engine->Create_Object("Rows");
  Friend_List_Creator& rows = holder.Add_Component<Friend_List_Creator>();
  Log_Capture log;
  // Both rows are given the same online status, so the missing Join button of the first can come
  // from nothing but its id "0".
  rows.Button_Create("0", "Impostor", Friend_List_Creator::Status_Online, 0);
  rows.Button_Create("u1", "Mia", Friend_List_Creator::Status_Online, 1);
  engine->Step_Frames(1);
  Scene_Object* bad = rows.Friend_Rows[0].Get();
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->Find_Child("Text_Status")->Get_Component<UI_Text>()->Text, "FREE SLOT");
  EXPECT_EQ(bad->Find_Child("Button_Join"), nullptr);
  EXPECT_NE(rows.Friend_Rows[1].Get()->Find_Child("Button_Join"), nullptr);
  EXPECT_EQ(log.Count("without an id"), 1u);
}

}  // namespace
}  // namespace wh
