// The battleground played by whole games in one room: the smaller team
// joined, cats at their bases, the master's score, the winner at 30, the
// score carried on by a new master, the teams kept even, the base guards;
// and a peer in the room that forges the master's calls changes nothing.
#include <gtest/gtest.h>

#include "Online_Presence_Fixture.h"
#include "online/Online_Battleground_Base_Helper.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Battleground_Server.h"
#include "online/Online_Battleground_Spawner.h"
#include "online/Online_Cat_Spawner.h"

namespace wh {
namespace {

using namespace online_testing;

constexpr const char* Battleground_Scene = "05_Beach_Online_Battleground";
// Game time goes 1/30 s a frame; a team is chosen about 2.5 s after the scene
// starts. [Units: s, real time]
constexpr double Join_Limit_S = 60;

class Online_Battleground_Test : public Online_Presence_Test {
 protected:
  Online_Game& Join(const std::string& user, const std::string& name) {
    Online_Game& g = New_Game(user, name);
    g.engine->Provide<Alerts>(Alerts_Of[&g] = std::make_shared<Recording_Alerts>());
    g.Enter_Camp();
    EXPECT_TRUE(Go_Online(g, Battleground_Scene, 10));
    EXPECT_TRUE(Pump([&] { return Spawner(g) && Spawner(g)->Local_Player && Handler(g); }, Join_Limit_S));
    return g;
  }
  static Online_Battleground_Spawner* Spawner(Online_Game& g) {
    return g.engine->Find_Component<Online_Battleground_Spawner>();
  }
  static Online_Battleground_Server* Handler(Online_Game& g) { return Online_Battleground_Server::Current(*g.engine); }
  static Online_Battleground_GUI& Gui(Online_Game& g) { return *g.engine->Find_Component<Online_Battleground_GUI>(); }
  static Vec3 Cat_Place(Online_Game& g) { return Spawner(g)->Local_Player->Position(); }
  // Every game shows these scores.
  bool Everyone_Shows(int red, int blue) {
    for (auto& g : Games) {
      if (!g->Client->In_Room()) continue;
      Online_Battleground_Server* h = Handler(*g);
      if (!h || h->Red_Team_Score != red || h->Blue_Team_Score != blue) return false;
    }
    return true;
  }
  // A peer of the room that is not a game: it may send anything.
  Room_Client& Hostile_Peer() {
    Room_Client& peer = New_Bare_Client("peer-x", "whiskerholt-142");
    EXPECT_TRUE(peer.Join_Room(Games.front()->Client->Room_Name()));
    EXPECT_TRUE(Pump([&] { return peer.In_Room(); }));
    return peer;
  }
  std::map<Online_Game*, std::shared_ptr<Recording_Alerts>> Alerts_Of;
};

TEST_F(Online_Battleground_Test, Newcomers_Join_The_Smaller_Team_At_Its_Base) {
  Online_Game& a = Join("user-a", "Tom");
  // Alone: the teams are even, so blue.
  EXPECT_EQ(Spawner(a)->Team, 1);
  const Vec3 at = Cat_Place(a);
  EXPECT_NEAR(at.z, 26, 1.5f);
  EXPECT_NEAR(at.x, -9.5f, 6);
  Online_Game& b = Join("user-b", "Kit");
  EXPECT_EQ(Spawner(b)->Team, 0);
  EXPECT_NEAR(Cat_Place(b).z, -26, 1.5f);
  // Each game turned off its own base's guards only.
  for (int place = 0; place < 4; ++place) {
    EXPECT_EQ(Spawner(a)->Team_Base_Colliders[place]->Active_Self(), place % 2 != 1) << place;
    EXPECT_EQ(Spawner(b)->Team_Base_Colliders[place]->Active_Self(), place % 2 != 0) << place;
  }
  EXPECT_FALSE(Gui(a).Is_Shown(Online_Interface::Panel_Cover));
}

TEST(Online_Battleground_Teams, The_Smaller_Team_Or_Blue_On_A_Tie) {
  struct Case {
    std::size_t Red, Blue;
    int Joins;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{2, 3, 0}, Case{3, 2, 1}, Case{4, 4, 1}, Case{0, 1, 0}})
    EXPECT_EQ(Online_Battleground_Spawner::Smaller_Team(c.Red, c.Blue), c.Joins) << c.Red << " v " << c.Blue;
}

// A knock-out asks the master for the other team's point; both arrive when
// two meet, and 30 ends the match with the result window on every game.
TEST_F(Online_Battleground_Test, The_Master_Counts_Every_Knock_Out_And_Thirty_Wins) {
  Online_Game& a = Join("user-a", "Tom");  // blue, the master
  Online_Game& b = Join("user-b", "Kit");  // red
  Online_Game& c = Join("user-c", "Ann");  // blue
  ASSERT_TRUE(a.Client->Is_Master());
  // Kit (red) and Ann (blue) fall in the same frame: one point each. Kit's
  // game asking twice for one fall gets one point.
  const int refused = Handler(a)->Refused_Calls;
  Handler(b)->Add_Score(1);
  Handler(b)->Add_Score(1);
  Handler(c)->Add_Score(0);
  ASSERT_TRUE(Pump([&] { return Everyone_Shows(1, 1) && Handler(a)->Refused_Calls > refused; }));
  Settle(0.1);
  EXPECT_TRUE(Everyone_Shows(1, 1));
  EXPECT_EQ(Gui(c).Team_Texts[2], "1");
  EXPECT_EQ(Gui(c).Kept_Blue_Team_Score, 1);

  // Scores set to 29 announce nothing; the next point wins.
  Handler(a)->Set_Score(1, 29);
  ASSERT_TRUE(Pump([&] { return Everyone_Shows(1, 29); }));
  EXPECT_EQ(Handler(b)->Winner, -1);
  a.engine->Mutable_Time().Time += 10;
  Handler(b)->Add_Score(1);
  ASSERT_TRUE(Pump([&] { return Handler(b) == nullptr || Handler(b)->Winner == 1; }));
  ASSERT_TRUE(Pump([&] { return !b.Client->Is_Connected() && !c.Client->Is_Connected(); }));
  EXPECT_EQ(Gui(b).Label(Online_Battleground_GUI::Label_Result), "SORRY!\n\nYour team lost :(");
  EXPECT_EQ(Gui(c).Label(Online_Battleground_GUI::Label_Result), "Congratulations!\n\nYour team won!");
  EXPECT_EQ(Gui(c).Label(Online_Battleground_GUI::Label_Result_Coins),
            std::to_string(Online_Battleground_GUI::Win_Reward.Coins));
  EXPECT_TRUE(Gui(c).Is_Shown(Online_Interface::Panel_Mode_Window));
  EXPECT_FALSE(Gui(c).Is_Shown(Online_Interface::Panel_HUD));
}

TEST_F(Online_Battleground_Test, Set_Score_At_Thirty_Announces_Nothing_And_Scores_Never_Fall) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  Handler(a)->Set_Score(30, 0);
  ASSERT_TRUE(Pump([&] { return Everyone_Shows(30, 0); }));
  Handler(a)->Set_Score(3, 2);
  ASSERT_TRUE(Pump([&] { return Handler(b)->Blue_Team_Score == 2; }));
  EXPECT_EQ(Handler(b)->Red_Team_Score, 30);
  EXPECT_EQ(Handler(b)->Winner, -1);
  EXPECT_TRUE(b.Client->In_Room());
}

// Forged calls of a peer that is not the master: none changes a score or
// names a winner, and a point asked for one's own team is not taken.
TEST_F(Online_Battleground_Test, A_Peer_Forging_The_Masters_Calls_Changes_Nothing) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  Room_Client& peer = Hostile_Peer();
  const View_Id handler = Handler(a)->View;
  struct Forgery {
    const char* Method;
    Room_Args Args;
    Rpc_Target Target;
  };
  const std::vector<Forgery> forgeries{
      {"Update_Scores_RPC", {29, 29}, Rpc_Target::All},
      {"Update_Scores_RPC", {255, 255}, Rpc_Target::All_Via_Server},
      {"Anounce_Winner", {0}, Rpc_Target::All},
      {"Anounce_Winner", {1}, Rpc_Target::All_Via_Server},
      {"Knock_Out_Point_RPC", {0}, Rpc_Target::Master},        // no team
      {"Knock_Out_Point_RPC", {std::string("1")}, Rpc_Target::Master},
      {"Update_Scores_RPC", {1}, Rpc_Target::All},
      {"Set_Score", {30, 0}, Rpc_Target::All},
  };
  for (const Forgery& f : forgeries) {
    const int refused = Handler(b)->Refused_Calls + Handler(a)->Refused_Calls;
    peer.Call(handler, f.Method, f.Target, f.Args);
    ASSERT_TRUE(Pump([&] { return Handler(b)->Refused_Calls + Handler(a)->Refused_Calls > refused; })) << f.Method;
    EXPECT_TRUE(Everyone_Shows(0, 0)) << f.Method;
    EXPECT_EQ(Handler(a)->Winner, -1) << f.Method;
    EXPECT_EQ(Handler(b)->Winner, -1) << f.Method;
  }
  // The master's own handler, sending a winner before its team is there.
  a.Client->Call(handler, "Anounce_Winner", Rpc_Target::All_Via_Server, {1});
  Settle(0.3);
  EXPECT_EQ(Handler(b)->Winner, -1);
  // A peer in team 0 asks a point for its own team: not taken.
  peer.Set_Team(peer.Local_Actor(), 0);
  ASSERT_TRUE(Pump([&] { return Team_Code_Of(a.Client->Find_Player(peer.Local_Actor())) == 0; }));
  const int refused = Handler(a)->Refused_Calls;
  peer.Call(handler, "Knock_Out_Point_RPC", Rpc_Target::Master, {0});
  ASSERT_TRUE(Pump([&] { return Handler(a)->Refused_Calls > refused; }));
  Settle(0.2);
  EXPECT_TRUE(Everyone_Shows(0, 0));
}

TEST_F(Online_Battleground_Test, A_New_Master_Goes_On_From_The_Score_Reached) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  Online_Game& c = Join("user-c", "Ann");
  Handler(a)->Set_Score(7, 4);
  ASSERT_TRUE(Pump([&] { return Everyone_Shows(7, 4); }));
  a.Client->Disconnect();
  ASSERT_TRUE(Pump([&] { return b.Client->Is_Master() || c.Client->Is_Master(); }));
  Online_Game& master = b.Client->Is_Master() ? b : c;
  Online_Game& other = b.Client->Is_Master() ? c : b;
  // The new master's fresh handler starts at 0 to 0 and gets the scores a second later.
  ASSERT_TRUE(Pump([&] {
    Online_Battleground_Server* h = Handler(other);
    return h && h->Owner == master.Client->Local_Actor() && h->Red_Team_Score == 7 && h->Blue_Team_Score == 4;
  }, Join_Limit_S));
}

// The teams are chosen by each game from counts a second old; a peer that
// makes one team two ahead is moved to the other by the master.
TEST_F(Online_Battleground_Test, The_Master_Keeps_The_Teams_Even) {
  Online_Game& a = Join("user-a", "Tom");  // blue
  Online_Game& b = Join("user-b", "Kit");  // red
  Room_Client& peer = Hostile_Peer();
  peer.Set_Team(peer.Local_Actor(), 1);
  Room_Client& second = New_Bare_Client("peer-y", "whiskerholt-142");
  ASSERT_TRUE(second.Join_Room(a.Client->Room_Name()));
  ASSERT_TRUE(Pump([&] { return second.In_Room(); }));
  second.Set_Team(second.Local_Actor(), 1);
  // Three blue to one red: the latest comer goes red.
  ASSERT_TRUE(Pump([&] { return Team_Code_Of(b.Client->Find_Player(second.Local_Actor())) == 0; }, 10));
  EXPECT_EQ(Team_Code_Of(b.Client->Find_Player(peer.Local_Actor())), 1);
}

TEST_F(Online_Battleground_Test, A_Base_Guard_Sends_Only_The_Own_Cat_Home_With_The_Alert) {
  Online_Game& a = Join("user-a", "Tom");
  Online_Game& b = Join("user-b", "Kit");
  ASSERT_TRUE(Pump([&] { return a.engine->Find_Components<Player_Initialization_MP>().size() == 2; }, 10));
  Scene_Object* red_guard = Spawner(a)->Team_Base_Colliders[0].Get();
  ASSERT_NE(red_guard, nullptr);
  auto* guard = red_guard->Get_Component<Online_Battleground_Base_Helper>();
  // Kit's cat on Tom's game passes.
  for (auto* cat : a.engine->Find_Components<Player_Initialization_MP>())
    if (!cat->Is_Mine()) guard->On_Trigger_Enter(cat->Object());
  EXPECT_TRUE(a.Client->In_Room());
  EXPECT_TRUE(Alerts_Of[&a]->Shown.empty());
  guard->On_Trigger_Enter(*Spawner(a)->Local_Player.Get());
  EXPECT_FALSE(a.Client->Is_Connected());
  ASSERT_EQ(Alerts_Of[&a]->Shown.size(), 1u);
  EXPECT_EQ(Alerts_Of[&a]->Shown[0].Title, "Something went wrong");
  EXPECT_EQ(Alerts_Of[&a]->Shown[0].Text, "Error code: 16-0-0");
  ASSERT_TRUE(Pump([&] { return a.engine->Active_Scene() == Scene_Camp && !a.engine->Is_Loading(); }));
  (void)b;
}

}  // namespace
}  // namespace wh
