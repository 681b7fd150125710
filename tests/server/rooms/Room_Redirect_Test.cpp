// Servers over one directory: a join for a room another server holds is sent
// there, and the client follows once, signed in with its own token; a server
// that does not take it ends the join with "service unavailable".
#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

// Runs two room servers as one service and makes clients join through the one that does not hold
// the room, so that the join has to move. A and B point into the group fixture's list, which owns
// both servers until teardown. The last test leaves the fixture aside and steps a hand-made server
// and one client in turn, since the replies it needs are made up.
class Room_Redirect : public Room_Group_Test {
 protected:
  void SetUp() override {
    auto directory = Make_Shared_Room_Directory();
    auto identities = Make_Shared_Identity_Store();
    // Both servers get the same directory and identity store. With separate ones B could not find
    // out that A holds "den", and A would not know a user id claimed on B.
    A = &Add_Server(directory, identities);
    B = &Add_Server(directory, identities);
  }
  Room_Server* A = nullptr;
  Room_Server* B = nullptr;
};

TEST_F(Room_Redirect, Joins_By_Name_And_At_Random_Go_To_The_Server_That_Holds_The_Room) {
  Test_Client& owner = Connected_On(*A, "cat-a");
  const Room_Options options{4, true, true, {{"mode", "race"}}, {"mode"}};
  ASSERT_TRUE(owner.Client.Create_Room("den", options));
  ASSERT_TRUE(Pump([&] { return owner.Heard.Joined == 1; }));

  Test_Client& by_name = Connected_On(*B, "cat-b");
  ASSERT_TRUE(by_name.Client.Join_Room("den", {{"skin", "black"}}));
  // The joiner's event and the owner's player list can change in different steps. Waiting for both
  // keeps the Find_Player lookup below from running before the owner has heard of the newcomer.
  ASSERT_TRUE(Pump([&] { return by_name.Heard.Joined == 1 && owner.Client.Players().size() == 2; }));
  EXPECT_EQ(by_name.Heard.Connected, 1) << "the move is not a second sign-in for the game";
  EXPECT_TRUE(by_name.Heard.Disconnects.empty());
  EXPECT_EQ(owner.Client.Find_Player(by_name.Client.Local_Actor())->Properties.at("skin"), Room_Value("black"));

  Test_Client& random = Connected_On(*B, "cat-c");
  ASSERT_TRUE(random.Client.Join_Random({{"mode", "race"}}));
  ASSERT_TRUE(Pump([&] { return random.Heard.Joined == 1; }));
  EXPECT_EQ(random.Client.Room_Name(), "den");
  EXPECT_EQ(A->Stats().Clients, 3u);
  // Its claim was made on B and holds on A: the token went with it.
  EXPECT_FALSE(random.Own_Tokens.Load_Room_Token("cat-c").empty());
}

TEST_F(Room_Redirect, A_Server_That_Does_Not_Answer_Ends_The_Join_After_One_Try) {
  Test_Client& owner = Connected_On(*A, "cat-a");
  ASSERT_TRUE(owner.Client.Create_Room("den", {}));
  ASSERT_TRUE(Pump([&] { return owner.Heard.Joined == 1; }));
  // Frozen only after the create was answered, because a server that is not stepped would never
  // have answered it.
  Freeze(*A);

  Test_Client& joiner = Connected_On(*B, "cat-b");
  ASSERT_TRUE(joiner.Client.Join_Room("den"));
  // The client's connect timeout is 1000 ms, so five seconds leave it ample time to give up on A.
  ASSERT_TRUE(Pump([&] { return !joiner.Heard.Disconnects.empty(); }, 5.0));
  EXPECT_EQ(joiner.Heard.Disconnects.front(), Disconnect_Cause::Service_Unavailable);
  EXPECT_NE(joiner.Client.Last_Disconnect_Reason().find("den"), std::string::npos)
      << joiner.Client.Last_Disconnect_Reason();
  EXPECT_EQ(joiner.Heard.Joined, 0);
}


// A server that answers joins with nonsense addresses, or sends the client
// on again and again: the client gives up at once, or after the one move.
class Redirecting_Server {
 public:
  explicit Redirecting_Server(std::string host) : Host_(std::move(host)) {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = 0;
    Enet_ = enet_host_create(&a, 8, Channel_Count, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(Enet_->socket, &bound);
    Port = bound.port;
    if (Host_.empty()) Host_ = "127.0.0.1:" + std::to_string(Port);  // itself, again
  }
  ~Redirecting_Server() { enet_host_destroy(Enet_); }
  void Step() {
    ENetEvent ev;
    while (enet_host_service(Enet_, &ev, 0) > 0) {
      // Only a receive event carries a packet that has to be destroyed below.
      if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
      Message m;
      if (Decode(ev.packet->data, ev.packet->dataLength, Room_Limits{}, m).Ok) {
        // A second hello is welcomed like the first, so a client sent back here can ask again and
        // gets the same address again.
        if (std::holds_alternative<Msg_Hello>(m)) Send(ev.peer, Msg_Welcome{""});
        if (std::holds_alternative<Msg_Join_Room>(m)) Send(ev.peer, Msg_Join_Elsewhere{Host_, "den"});
      }
      enet_packet_destroy(ev.packet);
    }
    enet_host_flush(Enet_);
  }
  std::uint16_t Port = 0;

 private:
  void Send(ENetPeer* peer, const Message& m) {
    const std::string bytes = Encode(m);
    enet_peer_send(peer, Reliable_Channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  }
  std::string Host_;
  ENetHost* Enet_ = nullptr;
};

TEST(Room_Redirect_Hostile, A_Bad_Or_Endless_Redirect_Ends_With_Service_Unavailable) {
  Log::Set_Min_Level(Log_Level::Warning);
  // In turn: no port at all, port zero, a port above the 16-bit limit of 65535, and the server's
  // own address.
  for (const std::string host : {"nowhere", "127.0.0.1:0", "127.0.0.1:99999", ""}) {
    SCOPED_TRACE(host.empty() ? "back to itself" : host);
    Redirecting_Server server(host);
    Test_Client c;
    c.Config.Port = server.Port;
    c.Config.Game_Version = Test_Game_Version;
    c.Config.User_Id = "cat-a";
    c.Config.Tokens = &c.Own_Tokens;
    c.Config.Connect_Timeout_Ms = 1000;
    ASSERT_TRUE(c.Client.Connect(c.Config));
    const auto step = [&] {
      server.Step();
      c.Client.Step();
    };
    ASSERT_TRUE(testing_support::Pump_Until(step, [&] { return c.Client.Is_Connected(); }, 3.0));
    ASSERT_TRUE(c.Client.Join_Room("den"));
    ASSERT_TRUE(testing_support::Pump_Until(step, [&] { return !c.Heard.Disconnects.empty(); }, 3.0));
    EXPECT_EQ(c.Heard.Disconnects.front(), Disconnect_Cause::Service_Unavailable);
    // Still 1 in the last case too, where the client comes back to the same server.
    EXPECT_EQ(c.Heard.Connected, 1);
    EXPECT_EQ(c.Heard.Joined, 0);
  }
}

}  // namespace
}  // namespace wh::rooms::testing
