// Finding a room: random joins fill rooms in order and never mix rooms of
// other properties, limits or game versions; joins by name; the lobby list;
// the master and its hand-over; properties, teams and scores.
#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

using Room_Matchmaking = Room_Service_Test;

// Shared by the room options and the random join filter, which find each other only if both use
// the same key.
constexpr const char* Match_Key = "match";

// The key is stored as a property and also named as a lobby property, which is what makes it
// appear in the lobby's listing.
Room_Options Match_Room(const std::string& match, std::int32_t max_players) {
  Room_Options o;
  o.Max_Players = max_players;
  o.Properties = {{Match_Key, match}};
  o.Lobby_Properties = {Match_Key};
  return o;
}

// Adds the join-or-create step to the fixture. Its checks are EXPECT because a fatal ASSERT can
// only be used in a function that returns void, and this one returns the client.
class Room_Matchmaking_Flow : public Room_Service_Test {
 protected:
  // The game's own flow: join at random, and create the room when that fails.
  Test_Client& Find_Or_Create(const std::string& user_id, const std::string& match, std::int32_t max_players,
                              const std::string& version = Test_Game_Version) {
    Test_Client& c = Connected_Client(user_id, version);
    EXPECT_TRUE(c.Client.Join_Random({{Match_Key, match}}, max_players));
    // Either outcome ends the wait. The client is new, so its counters start at zero and one join
    // means this join.
    EXPECT_TRUE(Pump([&] { return c.Heard.Joined == 1 || !c.Heard.Join_Failures.empty(); })) << user_id;
    if (c.Heard.Joined == 0) {
      // Only a search that found nothing may lead to a new room; a failure of another kind fails
      // the test.
      EXPECT_EQ(c.Heard.Join_Failures.back(), Join_Failure::No_Match);
      // The new room gets the same match value and limit that the search asked for, so the next
      // player with the same choice can find it.
      EXPECT_TRUE(c.Client.Create_Room("", Match_Room(match, max_players)));
      EXPECT_TRUE(Pump([&] { return c.Heard.Joined == 1; })) << user_id;
    }
    return c;
  }
};

// Seven players with a limit of three must give rooms of 3, 3 and 1: cats 0 to 2, cats 3 to 5, and
// cat 6 alone.
TEST_F(Room_Matchmaking_Flow, Random_Joins_Fill_A_Room_To_Its_Limit_Then_Start_Another) {
  std::vector<Test_Client*> cats;
  // Each player is in its room before the next one starts to search, so the way the rooms fill is
  // fixed.
  for (int i = 0; i < 7; ++i) cats.push_back(&Find_Or_Create("cat-" + std::to_string(i), "05_Beach_Online_Battle#0", 3));
  // Cats 0, 3 and 6 are the ones that should have opened each room, so their rooms give the names
  // to compare with.
  const std::string first = cats[0]->Client.Room_Name(), second = cats[3]->Client.Room_Name(),
                    third = cats[6]->Client.Room_Name();
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(cats[i]->Client.Room_Name(), i < 3 ? first : i < 6 ? second : third) << "cat " << i;
  ASSERT_TRUE(Pump([&] { return cats[0]->Client.Players().size() == 3; }));
  EXPECT_EQ(cats[6]->Client.Players().size(), 1u);
  EXPECT_EQ(Server->Stats().Rooms, 3u);

  // A place that frees up in the first room is taken by the next random join.
  cats[1]->Client.Leave_Room();
  ASSERT_TRUE(Pump([&] { return cats[0]->Client.Players().size() == 2; }));
  Settle(0.3);  // the directory's player count is updated with the leave
  // Both the first room, with two of three, and the third, with one of three, have a place now.
  // The first must win, so rooms fill in the order they were made and not by how empty they are.
  EXPECT_EQ(Find_Or_Create("cat-late", "05_Beach_Online_Battle#0", 3).Client.Room_Name(), first);
}

// Two players search with each choice: the first has to open a room and the second has to land in
// it. No room reaches its limit, so the earlier ones stay open to a search that ignored one of the
// differences.
TEST_F(Room_Matchmaking_Flow, Rooms_Of_Other_Properties_Limits_Or_Versions_Never_Meet) {
  struct Case {
    std::string Match;
    std::int32_t Max_Players;
    std::string Version;
  };
  // Each later row differs from the first in one respect only, so a failing case points to the
  // criterion that was not compared.
  const std::vector<Case> cases = {
      {"05_Farm_Online_Peaceful#0", 16, Test_Game_Version},
      {"05_Farm_Online_Peaceful#3", 16, Test_Game_Version},  // another language
      {"05_Farm_Online_Battle#0", 16, Test_Game_Version},    // another mode
      {"05_Farm_Online_Peaceful#0", 10, Test_Game_Version},  // another player limit
      {"05_Farm_Online_Peaceful#0", 16, "1.0.1"},            // another game version
  };
  std::vector<std::string> rooms;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    Test_Client& a = Find_Or_Create("a-" + std::to_string(i), c.Match, c.Max_Players, c.Version);
    Test_Client& b = Find_Or_Create("b-" + std::to_string(i), c.Match, c.Max_Players, c.Version);
    EXPECT_EQ(a.Client.Room_Name(), b.Client.Room_Name()) << "case " << i << ": the same choice meets";
    // Compares with the rooms of all earlier cases, not just the one before.
    for (const auto& other : rooms) EXPECT_NE(a.Client.Room_Name(), other) << "case " << i;
    rooms.push_back(a.Client.Room_Name());
  }
}

// One room is closed, then hidden, then full. A random join answers No_Match when it passes the
// room over, while a join by name tells the actual reason.
TEST_F(Room_Matchmaking, Closed_Hidden_And_Full_Rooms_Are_Passed_Over) {
  // With a limit of two, the host and the seeker are enough to fill the room later on.
  Test_Client& host = In_Room("cat-1", "den", Match_Room("m", 2));
  Test_Client& seeker = Connected_Client("cat-2");

  // The first flag is whether the room is open, the second whether it is visible. Here it is
  // closed but still shown.
  ASSERT_TRUE(host.Client.Set_Room_Flags(false, true));
  Settle(0.3);
  ASSERT_TRUE(seeker.Client.Join_Random({{Match_Key, "m"}}));
  // Refused on the spot by the return value. It adds no entry to the failures, so the next wait
  // still expects exactly one.
  EXPECT_FALSE(seeker.Client.Join_Room("den")) << "one join at a time";
  ASSERT_TRUE(Pump([&] { return seeker.Heard.Join_Failures.size() == 1; }));
  EXPECT_EQ(seeker.Heard.Join_Failures[0], Join_Failure::No_Match);
  // A new join is possible only now that the answer to the random one has come in.
  ASSERT_TRUE(seeker.Client.Join_Room("den"));
  ASSERT_TRUE(Pump([&] { return seeker.Heard.Join_Failures.size() == 2; }));
  EXPECT_EQ(seeker.Heard.Join_Failures[1], Join_Failure::Room_Closed);

  ASSERT_TRUE(host.Client.Set_Room_Flags(true, false));
  Settle(0.3);
  seeker.Client.Join_Random({{Match_Key, "m"}});
  ASSERT_TRUE(Pump([&] { return seeker.Heard.Join_Failures.size() == 3; }));
  EXPECT_EQ(seeker.Heard.Join_Failures[2], Join_Failure::No_Match) << "a hidden room is not found at random";
  ASSERT_TRUE(seeker.Client.Join_Room("den")) << "but can be joined by name";
  ASSERT_TRUE(Pump([&] { return seeker.Heard.Joined == 1; }));

  // The seeker took the second place, so the room is full from here on, and still hidden.
  Test_Client& third = Connected_Client("cat-3");
  third.Client.Join_Room("den");
  ASSERT_TRUE(Pump([&] { return !third.Heard.Join_Failures.empty(); }));
  EXPECT_EQ(third.Heard.Join_Failures[0], Join_Failure::Room_Full);
  third.Client.Join_Room("no such den");
  ASSERT_TRUE(Pump([&] { return third.Heard.Join_Failures.size() == 2; }));
  EXPECT_EQ(third.Heard.Join_Failures[1], Join_Failure::Not_Found);
  // A name stays taken while its room exists, even when the room is hidden and full.
  third.Client.Create_Room("den", {});
  ASSERT_TRUE(Pump([&] { return third.Heard.Join_Failures.size() == 3; }));
  EXPECT_EQ(third.Heard.Join_Failures[2], Join_Failure::Name_Taken);
}

TEST_F(Room_Matchmaking, The_Lobby_Lists_Visible_Rooms_With_Their_Lobby_Properties) {
  Test_Client& browser = Connected_Client("browser");
  ASSERT_TRUE(browser.Client.Join_Lobby());
  // Waits for a first list even though it is empty, so the next check reads an answer and not just
  // the lack of one.
  ASSERT_TRUE(Pump([&] { return browser.Heard.Room_Lists >= 1; }));
  EXPECT_TRUE(browser.Client.Room_List().empty());

  Room_Options shown = Match_Room("m", 4);
  // Set as a room property but not named among the lobby properties, so it must stay out of the
  // listing.
  shown.Properties["secret"] = "not listed";
  In_Room("cat-1", "den", shown);
  Room_Options hidden = Match_Room("m", 4);
  hidden.Visible = false;
  In_Room("cat-2", "attic", hidden);
  ASSERT_TRUE(Pump([&] { return browser.Client.Room_List().size() == 1; }));
  const Room_Listing& l = browser.Client.Room_List()[0];
  EXPECT_EQ(l.Name, "den");
  EXPECT_EQ(l.Players, 1);
  EXPECT_EQ(l.Max_Players, 4);
  // The whole set is compared, so an extra entry such as the secret one fails the test as well as
  // a missing one.
  EXPECT_EQ(l.Lobby_Properties, (Room_Properties{{Match_Key, "m"}}));
}

// Goes through three changes of master: the master leaves, hands over on request, and disconnects.
// Without a request the role goes to whoever has been in the room longest.
TEST_F(Room_Matchmaking, The_Longest_Present_Player_Takes_Over_As_Master) {
  Test_Client& first = In_Room("cat-1", "den");
  Test_Client& second = In_Room("cat-2", "den");
  Test_Client& third = In_Room("cat-3", "den");
  ASSERT_TRUE(Pump([&] { return first.Client.Players().size() == 3; }));
  EXPECT_TRUE(first.Client.Is_Master());
  EXPECT_FALSE(second.Client.Set_Master(third.Client.Local_Actor())) << "only the master hands over";

  first.Client.Leave_Room();
  // A count of one also shows that the refused hand-over was not announced to anybody.
  ASSERT_TRUE(Pump([&] { return second.Client.Is_Master() && third.Heard.Masters.size() == 1; }));
  EXPECT_EQ(third.Heard.Masters[0], second.Client.Local_Actor());
  EXPECT_EQ(third.Client.Master_Actor(), second.Client.Local_Actor());

  // A hand-over on request, and a master that drops off the network.
  ASSERT_TRUE(second.Client.Set_Master(third.Client.Local_Actor()));
  ASSERT_TRUE(Pump([&] { return third.Client.Is_Master(); }));
  // A player that joins after the hand-over must learn the current master, who is not the longest
  // present player at this point.
  Test_Client& fourth = In_Room("cat-4", "den");
  EXPECT_EQ(fourth.Client.Master_Actor(), third.Client.Local_Actor());
  third.Client.Disconnect();
  // The role returns to the second player, who has been there longer than the fourth; having given
  // it away earlier does not count against it.
  ASSERT_TRUE(Pump([&] { return second.Client.Is_Master() && fourth.Client.Master_Actor() == second.Client.Local_Actor(); }));
}

TEST_F(Room_Matchmaking, Properties_Teams_And_Scores_Reach_Everybody_And_Only_The_Master_Sets_Others) {
  Test_Client& master = In_Room("cat-1", "den");
  Test_Client& other = In_Room("cat-2", "den");
  ASSERT_TRUE(Pump([&] { return master.Client.Players().size() == 2; }));
  const Actor_Id m = master.Client.Local_Actor(), o = other.Client.Local_Actor();
  // No team is not team 0; nor is a team that is not a number, nor a player not in the room.
  EXPECT_EQ(master.Client.Team_Of(o), std::nullopt);
  // An actor id that nobody in this room has, which must give no team instead of failing.
  EXPECT_EQ(master.Client.Team_Of(o + 100), std::nullopt);
  ASSERT_TRUE(other.Client.Set_Player_Properties(No_Actor, {{Team_Property, "red"}}));
  // Waits until the text value has really arrived. Before that the team would be empty simply
  // because the property was missing, and the check would prove nothing.
  ASSERT_TRUE(Pump([&] {
    const Room_Player* p = master.Client.Find_Player(o);
    return p && p->Properties.contains(Team_Property);
  }));
  EXPECT_EQ(master.Client.Team_Of(o), std::nullopt);

  // The master may write another player's team as well as its own, while the other player adds to
  // its own score by passing No_Actor.
  ASSERT_TRUE(master.Client.Set_Team(o, 1));
  ASSERT_TRUE(master.Client.Set_Team(m, 0));
  ASSERT_TRUE(other.Client.Add_Score(No_Actor, 2));
  ASSERT_TRUE(master.Client.Set_Room_Properties({{"red", 3}, {"blue", 4}}));
  // Each side is asked about values the other one set, so the changes must have travelled both
  // ways.
  ASSERT_TRUE(Pump([&] {
    return other.Client.Team_Of(o) == 1 && master.Client.Score_Of(o) == 2 && other.Client.Room_Props().size() == 2;
  }));
  EXPECT_EQ(master.Client.Team_Of(o), 1);
  EXPECT_EQ(other.Client.Room_Props().at("blue").As_Int(), 4);

  // A null value removes a property.
  ASSERT_TRUE(master.Client.Set_Room_Properties({{"red", nullptr}}));
  // The count drops from two to one, so the null took away "red" and did not stay behind as an
  // empty entry.
  ASSERT_TRUE(Pump([&] { return other.Client.Room_Props().size() == 1; }));

  // A player that is not the master cannot write another's properties.
  Log_Capture log;
  // The call itself returns true, as the server is the one that turns it down. The team must stay
  // at the 0 the master set earlier.
  ASSERT_TRUE(other.Client.Set_Team(m, 1));
  Settle(0.2);
  EXPECT_EQ(master.Client.Team_Of(m), 0);
  EXPECT_TRUE(log.Contains("set another player's properties"));
}

}  // namespace
}  // namespace wh::rooms::testing
