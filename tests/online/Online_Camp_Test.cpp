// The camp's online window against a real room server: a map button takes
// the player into the room's scene, the friend list shows who plays in a
// room, and a friend's row joins that room (or says why it cannot).
#include <gtest/gtest.h>

#include "Online_Test_Support.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/Camp_Scenes.h"
#include "camp/Camp_Station_Triggers.h"
#include "core/Tags.h"
#include "engine/ui/Widgets.h"
#include "online/Online_Cat_Spawner.h"
#include "services/Manager_Ads.h"

namespace wh {
namespace {

using online_testing::Online_Game;
using online_testing::Online_Test;

// Kit's load call is given this name and In_Scene compares it with the active scene, so the map
// button and the friend's row must both lead to exactly this scene.
constexpr const char* Beach_Battle = "05_Beach_Online_Battle";

// The tests work the camp's window through widget paths below the object that holds
// Camp_Offline_GUI. Whatever needs the server's answer is awaited with Pump, while the "Loading"
// panel is checked straight after a click, before anything is pumped.
class Online_Camp_Test : public Online_Test {
 protected:
  // A player able to go online, in the camp as the game builds it.
  Online_Game& In_Camp(const std::string& user, const std::string& name) {
    Online_Game& g = New_Game(user, name);
    g.Hub()->Manager_Character->Level = 3;
    g.Hub()->Manager_Character->Gender = 0;
    g.Hub()->Manager_Ads->Ads_Removed = true;
    EXPECT_TRUE(g.Load(std::string(Scene_Camp)));
    return g;
  }
  // Looks the interface up anew on each call, so no pointer outlives a scene change. With no camp
  // interface it gives null, which Shown and Click turn into false.
  static Scene_Object* Find(Online_Game& g, const std::string& path) {
    Camp_Offline_GUI* camp = g.engine->Find_Component<Camp_Offline_GUI>();
    return camp ? camp->Object().Find_Child(path) : nullptr;
  }
  static bool Shown(Online_Game& g, const std::string& path) {
    Scene_Object* o = Find(g, path);
    return o && o->Active_In_Hierarchy();
  }
  // "(none)" tells a missing widget from one whose text is empty.
  static std::string Text_Of(Online_Game& g, const std::string& path) {
    Scene_Object* o = Find(g, path);
    auto* t = o ? o->Get_Component<UI_Text>() : nullptr;
    return t ? t->Text : "(none)";
  }
  static bool Click(Online_Game& g, const std::string& path) {
    Scene_Object* o = Find(g, path);
    auto* b = o ? o->Get_Component<UI_Button>() : nullptr;
    return b && b->Click();
  }
  // The player's cat walks into the camp's online portal.
  static bool Enter_Online_Portal(Online_Game& g) {
    Scene_Object* portal = g.engine->Find(Camp_Stations::Online);
    auto* trigger = portal ? portal->Get_Component<Trigger_Camp_Offline_Multiplayer>() : nullptr;
    // The household arrives a cat a frame after the camp has loaded.
    Scene_Object* cat = nullptr;
    // Steps at most 60 frames and stops as soon as the tag is found; if no cat comes, the check
    // below returns false instead of looping on.
    for (int frame = 0; frame < 60 && !(cat = g.engine->Find_With_Tag(Local_Player_Tag)); ++frame) g.engine->Step_Frames(1);
    if (!trigger || !cat) return false;
    // Calls the trigger's handler directly with the cat, so neither the cat's position nor physics
    // matters here.
    trigger->On_Trigger_Enter(*cat);
    return Shown(g, "Online_Window/Mode_List");
  }
  bool In_Scene(Online_Game& g, const std::string& scene) {
    // The scene's name alone is not enough: loading must also be over and the client in a room.
    return Pump([&] { return g.engine->Active_Scene() == scene && !g.engine->Is_Loading() && g.Client->In_Room(); });
  }
  // Tom's friend list: a friend nobody has seen and Kit.
  void Open_Friend_List(Online_Game& a) {
    // Ids and names pair up by index, and the index is also the row: "user-b" and "Kit" at 1 fill
    // Friend_Row_1. The id must match the user Kit's game was made with.
    Manager_Friends& friends = *a.Hub()->Manager_Friends.Get();
    friends.Friend_Ids = {"user-x", "user-b"};
    friends.Friend_Names = {"Rex", "Kit"};
    friends.Update_Friend_List();
    ASSERT_TRUE(Enter_Online_Portal(a));
    ASSERT_TRUE(Click(a, "Online_Window/Mode_List/Button_Friend_List_Open"));
    EXPECT_TRUE(Shown(a, "Loading"));
    ASSERT_TRUE(Pump([&] { return Shown(a, "Online_Window/Friend_List") && !Shown(a, "Loading"); }));
  }
  // Rows count from 0: row 1 with "Text_Status" reads Friend_Rows/Friend_Row_1/Text_Status.
  static std::string Row_Text(Online_Game& g, int row, const char* text) {
    return Text_Of(g, "Online_Window/Friend_List/Friend_Rows/Friend_Row_" + std::to_string(row) + "/" + text);
  }
};

TEST_F(Online_Camp_Test, AMapButtonTakesThePlayerIntoTheRoomsSceneWithItsCat) {
  Online_Game& a = In_Camp("user-a", "Tom");
  ASSERT_TRUE(Enter_Online_Portal(a));
  ASSERT_TRUE(Click(a, "Online_Window/Mode_List/Button_Battle_Server"));
  ASSERT_TRUE(Click(a, "Online_Window/Battle_Maps/Button_Map_84"));
  EXPECT_TRUE(Shown(a, "Loading"));
  ASSERT_TRUE(In_Scene(a, Beach_Battle));
  // The cat may come later than the scene, so it gets a wait of its own, and the spawner is looked
  // up again on each try.
  ASSERT_TRUE(Pump([&] {
    auto* spawner = a.engine->Find_Component<Online_Cat_Spawner>();
    return spawner && spawner->Local_Player;
  }));
}

TEST_F(Online_Camp_Test, AFriendInARoomIsShownOnlineAndItsRowJoinsThatRoom) {
  Online_Game& b = In_Camp("user-b", "Kit");
  b.Scenes()->Load_Level_Online(Beach_Battle, 16);
  ASSERT_TRUE(In_Scene(b, Beach_Battle));
  Online_Game& a = In_Camp("user-a", "Tom");
  Open_Friend_List(a);

  EXPECT_EQ(Row_Text(a, 0, "Text_Name"), "Rex");
  EXPECT_EQ(Row_Text(a, 0, "Text_Status"), "OFFLINE");
  EXPECT_EQ(Row_Text(a, 1, "Text_Name"), "Kit");
  EXPECT_EQ(Row_Text(a, 1, "Text_Status"), "ONLINE");
  EXPECT_EQ(Row_Text(a, 2, "Text_Status"), "FREE SLOT");
  EXPECT_EQ(Row_Text(a, 19, "Text_Status"), "FREE SLOT") << "one row per friend slot";

  ASSERT_TRUE(Click(a, "Online_Window/Friend_List/Friend_Rows/Friend_Row_1/Button_Join"));
  ASSERT_TRUE(In_Scene(a, Beach_Battle));
  // Two rooms can run the same scene, so only equal room names prove that Tom joined Kit's.
  EXPECT_EQ(a.Client->Room_Name(), b.Client->Room_Name());
  // The one copy in Tom's game is Kit's cat.
  ASSERT_TRUE(Pump([&] { return a.engine->Find_Component<Online_Cat_Spawner>()->Copy_Count() == 1; }));
}

TEST_F(Online_Camp_Test, AFriendsRoomThatIsGoneLeavesThePlayerInTheCampWithAMessage) {
  Online_Game& b = In_Camp("user-b", "Kit");
  b.Scenes()->Load_Level_Online(Beach_Battle, 16);
  ASSERT_TRUE(In_Scene(b, Beach_Battle));
  Online_Game& a = In_Camp("user-a", "Tom");
  Open_Friend_List(a);
  // The row must offer a room first, or the click below would not be testing a room that has gone.
  ASSERT_EQ(Row_Text(a, 1, "Text_Status"), "ONLINE");

  // Kit goes before Tom's join gets there.
  b.Client->Disconnect();
  // Gives the disconnect time to take effect before the click. The list is not opened again, so
  // Tom acts on the row as it was.
  Settle(0.3);
  ASSERT_TRUE(Click(a, "Online_Window/Friend_List/Friend_Rows/Friend_Row_1/Button_Join"));
  ASSERT_TRUE(Pump([&] { return Shown(a, "Message"); }));
  EXPECT_EQ(Text_Of(a, "Message/Text_Message"), "Something went wrong...");
  // Not pumped: the loading panel must already be gone once the message shows.
  EXPECT_FALSE(Shown(a, "Loading"));
  EXPECT_EQ(a.engine->Active_Scene(), Scene_Camp);
}

}  // namespace
}  // namespace wh
