// Going online from the camp against a real room server: who meets whom, the
// name shown, the friend list from presence, joining a friend, a friend's
// room that names no online scene, and what a lost connection shows.
#include <gtest/gtest.h>

#include "Online_Test_Support.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "localisation/Manager_Localization.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Interface.h"

namespace wh {
namespace {

using online_testing::Online_Game;
using online_testing::Online_Test;

// Scene names are also the first half of a room's match text. Beach_Battle with language 3 gives
// "05_Beach_Online_Battle#3", so a changed name changes which rooms are found.
constexpr const char* Beach_Battle = "05_Beach_Online_Battle";
constexpr const char* Farm_Peaceful = "05_Farm_Online_Peaceful";

// Stored as 1 or 0 in this game's own store, so the games of one test can differ. Call it before
// Go_Online, because the room's language is settled while going online.
void Prefer_Own_Language(Online_Game& g, bool on) {
  g.engine->Service<Key_Value_Store>()->Set_Int(Manager_Multiplayer::Online_Language_Key, on ? 1 : 0);
}

// The order of joining matters: a goes first and makes the room, b must find it, and c, d and e
// each differ from a in one thing only, so each separate room has a single cause.
TEST_F(Online_Test, PlayersOfOneSceneAndLanguageShareARoomAndOthersGetTheirOwn) {
  Online_Game& a = New_Game("user-a", "Tom");
  Online_Game& b = New_Game("user-b", "Kit");
  Online_Game& c = New_Game("user-c", "Ash");  // the language preference off: any language
  Online_Game& d = New_Game("user-d", "Fig");  // same language, another scene
  Online_Game& e = New_Game("user-e", "Ivo");  // the same scene on a device in another language
  const std::int32_t language = Game_Texts::Of(*a.engine).Language;
  // Id 0 stands for any language. If a's language were 0, its room could not be told from the one
  // c makes with the preference off.
  ASSERT_GT(language, 0);
  // Game e needs a language other than a's, whatever a started with: Polish when a is German,
  // German otherwise. The assert below confirms that the switch took effect.
  const bool german = language == static_cast<std::int32_t>(Language_Id::German);
  Manager_Localization::Choose_Language_For(*e.engine, german ? "pl_PL.UTF-8" : "de_DE.UTF-8", false);
  ASSERT_NE(Game_Texts::Of(*e.engine).Language, language);
  for (Online_Game* g : {&a, &b, &c, &d, &e}) g->Enter_Camp();
  Prefer_Own_Language(a, true);
  Prefer_Own_Language(b, true);
  Prefer_Own_Language(c, false);
  Prefer_Own_Language(d, true);
  Prefer_Own_Language(e, true);

  ASSERT_TRUE(Go_Online(a, Beach_Battle));
  EXPECT_EQ(a.Scenes()->Room_Language_Id, language);
  EXPECT_FALSE(a.Scenes()->Join_Stage) << "the first player found no room and made one";
  EXPECT_EQ(a.Client->Max_Players(), 16);
  EXPECT_EQ(a.Client->Room_Props().at(std::string(Manager_Multiplayer::Room_Match_Key)).As_String(),
            Manager_Multiplayer::Match_Text(Beach_Battle, language));

  ASSERT_TRUE(Go_Online(b, Beach_Battle));
  EXPECT_TRUE(b.Scenes()->Join_Stage) << "the second player joined at random";
  EXPECT_EQ(b.Client->Room_Name(), a.Client->Room_Name());

  ASSERT_TRUE(Go_Online(c, Beach_Battle));
  // With the preference off the id is 0, and 0 is matched like any other value. It is no wildcard,
  // so c does not land in a's room although the scene is the same.
  EXPECT_EQ(c.Scenes()->Room_Language_Id, 0);
  EXPECT_NE(c.Client->Room_Name(), a.Client->Room_Name());

  ASSERT_TRUE(Go_Online(d, Farm_Peaceful));
  EXPECT_NE(d.Client->Room_Name(), a.Client->Room_Name());

  ASSERT_TRUE(Go_Online(e, Beach_Battle));
  EXPECT_EQ(e.Scenes()->Room_Language_Id, Game_Texts::Of(*e.engine).Language);
  EXPECT_NE(e.Client->Room_Name(), a.Client->Room_Name()) << "another language, another room";
  // The count includes a itself, so 2 means a and b, and that none of the three later players came
  // in.
  EXPECT_EQ(a.Client->Players().size(), 2u);
}

// Cats made in this session have no account identifiers yet: each player
// goes online under an id of its own, never "NONE", and keeps it.
TEST_F(Online_Test, NewPlayersGoOnlineUnderIdsOfTheirOwn) {
  Online_Game& a = New_Game("NONE", "Tom");
  Online_Game& b = New_Game("NONE", "Kit");
  b.engine->Rng().Seed(2);  // two games, as two players' games are seeded apart
  for (Online_Game* g : {&a, &b}) g->Enter_Camp();
  // Counted after both games are in the camp, so a save made on entering it cannot satisfy the
  // last check.
  const int saves_before = a.Hub()->Save_Requests();
  ASSERT_TRUE(Go_Online(a, Beach_Battle));
  ASSERT_TRUE(Go_Online(b, Beach_Battle)) << "the second new player was refused";
  ASSERT_EQ(a.Client->Players().size(), 2u);
  for (const Room_Player& p : a.Client->Players()) EXPECT_NE(p.User_Id, "NONE");
  EXPECT_NE(a.Hub()->Account_Id_Old, b.Hub()->Account_Id_Old);
  EXPECT_EQ(a.Hub()->Account_Id_Old, a.Hub()->Account_Id);
  EXPECT_GT(a.Hub()->Save_Requests(), saves_before) << "the new ids are kept";
}

TEST_F(Online_Test, ARoomOfAnotherPlayerLimitIsNotJoined) {
  Online_Game& a = New_Game("user-a", "Tom");
  Online_Game& b = New_Game("user-b", "Kit");
  a.Enter_Camp();
  b.Enter_Camp();
  // Scene and language are equal here and only the limit differs, 16 against 10. The limit
  // therefore takes part in the matching, and b gets a room with the limit it asked for.
  ASSERT_TRUE(Go_Online(a, Beach_Battle, 16));
  ASSERT_TRUE(Go_Online(b, Beach_Battle, 10));
  EXPECT_NE(b.Client->Room_Name(), a.Client->Room_Name());
  EXPECT_EQ(b.Client->Max_Players(), 10);
}

TEST_F(Online_Test, AnotherAppVersionNeverMeetsThisOne) {
  Online_Game& a = New_Game("user-a", "Tom");
  Online_Game& b = New_Game("user-b", "Kit");
  a.Enter_Camp();
  b.Enter_Camp();
  // Set before b goes online. Scene, language and player limit stay the same as a's, so the
  // version alone keeps the two apart.
  b.Hub()->Manager_Version->App_Version = 150;
  ASSERT_TRUE(Go_Online(a, Beach_Battle));
  ASSERT_TRUE(Go_Online(b, Beach_Battle));
  EXPECT_NE(b.Client->Room_Name(), a.Client->Room_Name());
}

// The steered family member -> the name the others see.
struct Nickname_Case {
  // 0 is the player's own cat, 1 the partner, and from 2 on the kittens, at index Controlled - 2.
  // So 4 reads Kitten_Names[2], which is "Dot".
  int Controlled;
  const char* Expected;
};

class Online_Nickname : public Online_Test, public ::testing::WithParamInterface<Nickname_Case> {};

TEST_P(Online_Nickname, TheOthersSeeTheSteeredCatsName) {
  Online_Game& a = New_Game("user-a", "Tom");
  Online_Game& b = New_Game("user-b", "Kit");
  a.Enter_Camp();
  b.Enter_Camp();
  auto* family = b.Hub()->Manager_Cats_Family.Get();
  family->Partner_Name = "Misty";
  family->Kitten_Names = {"Bean", "Pip", "Dot"};
  family->Controlled_Character = GetParam().Controlled;
  // The family is set up before b goes online. The name is then read from a's player list, so it
  // must have travelled through the server and is not just b's local copy.
  ASSERT_TRUE(Go_Online(a, Beach_Battle));
  ASSERT_TRUE(Go_Online(b, Beach_Battle));
  ASSERT_TRUE(Pump([&] { return a.Client->Players().size() == 2; }));
  std::vector<std::string> names;
  for (const Room_Player& p : a.Client->Players()) names.push_back(p.Nickname);
  // a's own name "Tom" is in the list too, but no case expects it, so a match can only come from
  // b.
  EXPECT_NE(std::find(names.begin(), names.end(), GetParam().Expected), names.end()) << testing::PrintToString(names);
}

INSTANTIATE_TEST_SUITE_P(Family, Online_Nickname,
                         ::testing::Values(Nickname_Case{0, "Kit"}, Nickname_Case{1, "Misty"},
                                           Nickname_Case{2, "Bean"}, Nickname_Case{4, "Dot"}));

TEST_F(Online_Test, ASteeredMemberOutOfRangeKeepsTheNameAsItWas) {
  Online_Game& a = New_Game("user-a", "Tom");
  // By the numbering above, 7 would be the kitten at index 5, which this family does not have.
  a.Hub()->Manager_Cats_Family->Controlled_Character = 7;
  a.engine->Step_Frames(1);
  ASSERT_NE(a.Online(), nullptr);
  // The argument is the name to fall back on, and it comes back unchanged when no member has the
  // steered number.
  EXPECT_EQ(a.Online()->Controlled_Nickname("Old"), "Old");
}

TEST_F(Online_Test, NoStoredFriendsShowsOnlyPlaceholderRowsAndNeverAsksTheService) {
  Online_Game& a = New_Game("user-a", "Tom");
  a.Enter_Camp();
  a.Scenes()->Friend_List_Load();
  ASSERT_TRUE(Pump([&] { return a.Panels->Calls.Count("Show_Friend_List_Panel") > 0; }));
  const auto& rows = a.Rows->Calls.Calls();
  // Each slot gets a row even without friends, so the row count equals the number of room name
  // slots.
  ASSERT_EQ(rows.size(), a.Scenes()->Friend_Room_Names.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], "Button_Create FREEID FREENAME 0 " + std::to_string(i));
  EXPECT_EQ(a.Panels->Calls.Count("Hide_Loading_Indicator"), 1);
  // Loading the list leaves the game connected but in no room, the state from which a friend's
  // room can be joined.
  EXPECT_TRUE(a.Client->Is_Connected());
  EXPECT_FALSE(a.Client->In_Room());
}

TEST_F(Online_Test, FriendRowsFollowPresenceAndJoiningAFriendLoadsTheFriendsScene) {
  Online_Game& friend_game = New_Game("friend-in-room", "Ziggy");
  friend_game.Enter_Camp();
  // The friend has to be in its room before a loads the list, or the list would have no room to
  // report.
  ASSERT_TRUE(Go_Online(friend_game, Farm_Peaceful));
  Room_Client& idle = New_Bare_Client("friend-idle", "whiskerholt-142");  // online, in no room

  Online_Game& a = New_Game("user-a", "Tom");
  a.Enter_Camp();
  auto* friends = a.Hub()->Manager_Friends.Get();
  friends->Friend_Ids = {"friend-in-room", "friend-idle", "friend-gone"};
  friends->Friend_Names = {"Ziggy", "Idle", "NONE"};
  friends->Update_Friend_List();
  a.Scenes()->Online_Scene_Name = Beach_Battle;  // the scene chosen last; a friend's room overrides it
  a.Scenes()->Friend_List_Load();
  const std::size_t slots = a.Scenes()->Friend_Room_Names.size();
  ASSERT_TRUE(Pump([&] { return a.Rows->Calls.Calls().size() == slots; }));
  // If idle had dropped out, row 1 would no longer test a friend who is online without a room.
  ASSERT_TRUE(idle.Is_Connected());
  const auto& rows = a.Rows->Calls.Calls();
  // The number after the friend's name is 1 in a room, 2 online without a room and 0 when not
  // connected. The last one is the friend's index.
  EXPECT_EQ(rows[0], "Button_Create friend-in-room Ziggy 1 0");
  EXPECT_EQ(rows[1], "Button_Create friend-idle Idle 2 1") << "online but in no room reads as offline";
  EXPECT_EQ(rows[2], "Button_Create friend-gone NONE 0 2");
  // Placeholder rows count from 0 on their own: the first one after three friends ends in 0, not
  // 3.
  EXPECT_EQ(rows[3], "Button_Create FREEID FREENAME 0 0");
  EXPECT_EQ(a.Scenes()->Friend_Room_Names[0], friend_game.Client->Room_Name());

  // The index picks the room name from Friend_Room_Names, so it must match the row's index.
  a.Scenes()->Join_To_Friend(0);
  ASSERT_TRUE(Pump([&] { return a.engine->Active_Scene() == Farm_Peaceful && !a.engine->Is_Loading(); }));
  EXPECT_EQ(a.Client->Room_Name(), friend_game.Client->Room_Name());
}

TEST_F(Online_Test, JoiningAFriendWhoseRoomIsGoneShowsAMessageAndDisconnects) {
  Online_Game& a = New_Game("user-a", "Tom");
  a.Enter_Camp();
  a.Scenes()->Friend_List_Load();
  ASSERT_TRUE(Pump([&] { return a.Panels->Calls.Count("Show_Friend_List_Panel") > 0; }));
  // Written after the list has loaded, because loading fills these slots itself. No friend belongs
  // to slot 3, so the join rests on the room name alone.
  a.Scenes()->Friend_Room_Names[3] = "no-such-room";
  a.Scenes()->Join_To_Friend(3);
  ASSERT_TRUE(Pump([&] { return a.Panels->Calls.Count("Show_Message_Panel") > 0; }));
  EXPECT_EQ(a.Panels->Calls.Calls().back(), "Show_Message_Panel " + Text(*a.engine, Table::Texts_Interface, 13));
  EXPECT_FALSE(a.Client->Is_Connected());
  // The game itself ends the connection after the failed join, hence this cause. It shows no text
  // of its own, so the single message comes from the failed join.
  EXPECT_EQ(a.Client->Last_Disconnect_Cause(), Disconnect_Cause::Client_Request);
  a.engine->Step_Frames(3);
  EXPECT_EQ(a.engine->Active_Scene(), Scene_Camp);
  EXPECT_EQ(a.Panels->Calls.Count("Show_Message_Panel"), 1) << "the asked-for disconnect shows nothing more";
}

// A peer's room whose match text names a scene that is not an online one
// (here the camp, or nothing at all) is never loaded.
TEST_F(Online_Test, AFriendsRoomNamingNoOnlineSceneIsLeftWithAMessage) {
  // The first text has the right form but names an offline scene, and the second names no scene.
  // Each round uses its own user ids and room name, as the rounds share one server.
  for (const char* forged : {"03_Camp_Offline#0", "../x#1", ""}) {
    SCOPED_TRACE(forged);
    // The bare client uses the same app id as the games, otherwise a could not reach its room.
    Room_Client& hostile = New_Bare_Client(std::string("hostile-") + forged, "whiskerholt-142");
    Room_Options options;
    options.Properties = {{std::string(Manager_Multiplayer::Room_Match_Key), forged}};
    const std::string room = std::string("forged-") + forged;
    ASSERT_TRUE(hostile.Create_Room(room, options));
    ASSERT_TRUE(Pump([&] { return hostile.In_Room(); }));

    Online_Game& a = New_Game(std::string("user-") + forged, "Tom");
    a.Enter_Camp();
    a.Scenes()->Friend_List_Load();
    ASSERT_TRUE(Pump([&] { return a.Panels->Calls.Count("Show_Friend_List_Panel") > 0; }));
    a.Scenes()->Friend_Room_Names[0] = room;
    Log_Capture log;
    a.Scenes()->Join_To_Friend(0);
    ASSERT_TRUE(Pump([&] { return a.Panels->Calls.Count("Show_Message_Panel") > 0; }));
    a.engine->Step_Frames(3);
    EXPECT_EQ(a.engine->Active_Scene(), Scene_Camp);
    EXPECT_FALSE(a.Client->Is_Connected());
    // A join that merely failed would show a message as well. This log line proves that the room
    // was reached and its scene refused.
    EXPECT_TRUE(log.Contains("names no online scene"));
  }
}

TEST_F(Online_Test, ALostConnectionInAnOnlineSceneTellsItsInterface) {
  Online_Game& a = New_Game("user-a", "Tom");
  a.Enter_Camp();
  ASSERT_TRUE(Go_Online(a, Beach_Battle));
  a.engine->Step_Frames(2);
  // Stopping the server makes the loss come from outside, unlike a disconnect the game asks for.
  Server->Stop();
  ASSERT_TRUE(Pump([&] { return !a.Client->Is_Connected(); }));
  auto* gui = a.Hub()->Scene_GUI.Get();
  ASSERT_NE(gui, nullptr);
  auto* online = gui->Get_Component<Online_Interface>();
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(online->Calls.Count("On_Disconnected"), 1);
}

TEST_F(Online_Test, AFullServerInTheCampSaysNoRoomIsAvailable) {
  // The fixture's server is replaced before any game is made, so both games meet the one with a
  // single place. a takes it and b is turned away.
  Server.reset();
  Room_Limits limits;
  limits.Max_Clients = 1;
  Start_Server(limits);
  Online_Game& a = New_Game("user-a", "Tom");
  Online_Game& b = New_Game("user-b", "Kit");
  a.Enter_Camp();
  b.Enter_Camp();
  ASSERT_TRUE(Go_Online(a, Beach_Battle));
  // Starts the attempt directly instead of through Go_Online, because b never reaches a room and
  // the test waits for the message instead.
  b.Scenes()->Load_Level_Online(Beach_Battle, 16);
  ASSERT_TRUE(Pump([&] { return b.Panels->Calls.Count("Show_Message_Panel") > 0; }));
  EXPECT_EQ(b.Client->Last_Disconnect_Cause(), Disconnect_Cause::Server_Full);
  EXPECT_EQ(b.Panels->Calls.Calls().back(), "Show_Message_Panel " + Text(*b.engine, Table::Texts_Interface, 124));
  EXPECT_EQ(b.engine->Active_Scene(), Scene_Camp);
}

// Each cause of a lost connection -> what the camp shows (nothing for a
// disconnect the game asked for).
TEST_F(Online_Test, EachCauseOfALostConnectionInTheCampHasItsText) {
  Online_Game& a = New_Game("user-a", "Tom");
  a.Enter_Camp();
  a.engine->Step_Frames(1);
  ASSERT_NE(a.Online(), nullptr) << "the multiplayer manager sits beside the scene manager";
  const std::string general = Text(*a.engine, Table::Texts_Interface, 13);
  const std::string full = Text(*a.engine, Table::Texts_Interface, 124);
  // Only a full server has a text of its own. The empty string is this table's mark for "shows
  // nothing" and is never compared with a panel call.
  const std::vector<std::pair<Disconnect_Cause, std::string>> cases{
      {Disconnect_Cause::Server_Full, full},        {Disconnect_Cause::Timeout, general},
      {Disconnect_Cause::Refused_Version, general}, {Disconnect_Cause::Refused_Identity, general},
      {Disconnect_Cause::Kicked, general},          {Disconnect_Cause::Server_Shutdown, general},
      {Disconnect_Cause::Connect_Failed, general},  {Disconnect_Cause::Client_Request, ""},
  };
  for (const auto& [cause, text] : cases) {
    SCOPED_TRACE(Disconnect_Cause_Name(cause));
    // Without clearing, the calls of the previous cause would still be in the list compared below.
    a.Panels->Calls.Clear();
    a.Online()->On_Disconnected(cause);
    if (text.empty()) {
      EXPECT_TRUE(a.Panels->Calls.Calls().empty());
    } else {
      // The whole list is compared, so the order counts too: the loading indicator is hidden
      // before the message appears, and nothing else is called.
      EXPECT_EQ(a.Panels->Calls.Calls(), (std::vector<std::string>{"Hide_Loading_Indicator", "Show_Message_Panel " + text}));
    }
  }
}

TEST(Match_Text, SceneIsReadBackOnlyWhenItIsAnOnlineScene) {
  EXPECT_EQ(Manager_Multiplayer::Match_Text("05_Beach_Online_Battle", 3), "05_Beach_Online_Battle#3");
  EXPECT_EQ(Manager_Multiplayer::Scene_From_Match_Text("05_Beach_Online_Battle#3"), "05_Beach_Online_Battle");
  // This scene name begins like a battle scene's but is longer. It must come back whole, and
  // language 0 is accepted.
  EXPECT_EQ(Manager_Multiplayer::Scene_From_Match_Text("05_Snowland_Online_Battleground#0"),
            "05_Snowland_Online_Battleground");
  // Both halves are checked: the camp fails although its form is right, a scene without "#" and a
  // language fails, and "#33" fails although its scene is valid.
  for (const char* bad : {"", "#", "05_Beach_Online_Battle", "03_Camp_Offline#0", "05_Beach_Online_Battle#33"})
    EXPECT_FALSE(Manager_Multiplayer::Scene_From_Match_Text(bad)) << bad;
}

}  // namespace
}  // namespace wh
