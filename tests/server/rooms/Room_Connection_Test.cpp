// Signing in to the room service: trust-on-first-use identity, versions, a
// full server, and every way a connection ends.
#include "engine/Log.h"
#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

using Room_Connection = Room_Service_Test;

// The first connect under an id stores a token with the client, and later connects are measured
// against it. The test goes through a return with the token, two claims without the right one, and
// the log.
TEST_F(Room_Connection, First_Connect_Registers_A_Token_That_Later_Connects_Need) {
  Log_Capture log;
  Test_Client& first = Connected_Client("cat-1");
  ASSERT_EQ(first.Heard.Connected, 1);
  const std::string token = first.Own_Tokens.Load_Room_Token("cat-1");
  ASSERT_GE(token.size(), 32u);
  first.Client.Disconnect();

  // The same player with its stored token comes back.
  ASSERT_TRUE(first.Client.Connect(first.Config));
  // The client object, its config and its token store are the same as before, so the stored token
  // goes along with the second connect.
  ASSERT_TRUE(Pump([&] { return first.Client.Is_Connected(); }));
  EXPECT_EQ(first.Own_Tokens.Load_Room_Token("cat-1"), token) << "a known user id keeps its token";

  // Somebody else claiming the id, with no token or a wrong one, is refused.
  for (const std::string claimed : {"", "0123456789abcdef0123456789abcdef0123456789abcdef"}) {
    // A new client has a token store of its own, so it shares nothing but the user id with the
    // first.
    Test_Client& thief = New_Client("cat-1");
    if (!claimed.empty()) thief.Own_Tokens.Save_Room_Token("cat-1", claimed);
    ASSERT_TRUE(thief.Client.Connect(thief.Config));
    ASSERT_TRUE(Pump([&] { return !thief.Heard.Disconnects.empty(); }));
    EXPECT_EQ(thief.Heard.Disconnects.front(), Disconnect_Cause::Refused_Identity);
    // The refusal has to come before the client is ever told that it is connected.
    EXPECT_EQ(thief.Heard.Connected, 0);
    EXPECT_FALSE(thief.Client.Last_Disconnect_Reason().empty());
  }
  // The rightful owner was not disturbed by the attempts.
  EXPECT_TRUE(first.Client.Is_Connected());

  // The capture was opened before the first connect, so this covers the registration, the return
  // and both refusals. The token must not appear in any of those lines.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.Text.find(token), std::string::npos) << line.Text;
}

// One user id holds one connection, and the newer one wins. The older session is told it was
// kicked, and its player leaves the room for the others too.
TEST_F(Room_Connection, Signing_In_Again_Replaces_The_Older_Connection) {
  Test_Client& old_session = In_Room("cat-1", "den");
  Test_Client& watcher = In_Room("cat-2", "den");
  Test_Client& again = New_Client("cat-1");
  // The copied store lets the new client prove the same identity; without it the connect would end
  // in Refused_Identity and the old session would stay.
  again.Own_Tokens = old_session.Own_Tokens;
  ASSERT_TRUE(again.Client.Connect(again.Config));
  ASSERT_TRUE(Pump([&] { return again.Client.Is_Connected() && !old_session.Heard.Disconnects.empty(); }));
  EXPECT_EQ(old_session.Heard.Disconnects.front(), Disconnect_Cause::Kicked);
  ASSERT_TRUE(Pump([&] { return watcher.Heard.Gone.size() == 1; }));
}

// The protocol is checked with a hand-written hello and the game version with an ordinary client
// against a restarted server. Both end in the same cause, so the reason text has to tell them
// apart.
TEST_F(Room_Connection, Other_Protocol_And_Game_Versions_Are_Refused_With_A_Reason) {
  Raw_Peer& old_protocol = New_Raw();
  // Sent as a raw message so that the protocol number can be one higher than the real one while
  // the game version is right.
  old_protocol.Send(Msg_Hello{Room_Protocol_Version + 1, Test_Game_Version, "cat-1", "Cat", ""});
  ASSERT_TRUE(Pump([&] { return old_protocol.Disconnected; }));
  EXPECT_EQ(old_protocol.Cause, Disconnect_Cause::Refused_Version);
  ASSERT_NE(old_protocol.Last<Msg_Refused>(), nullptr);
  EXPECT_NE(old_protocol.Last<Msg_Refused>()->Reason.find("protocol"), std::string::npos);

  Server->Stop();
  Start_Server(Room_Limits{}, "2.0.0");
  Test_Client& old_game = New_Client("cat-2", "1.9.0");
  ASSERT_TRUE(old_game.Client.Connect(old_game.Config));
  ASSERT_TRUE(Pump([&] { return !old_game.Heard.Disconnects.empty(); }));
  EXPECT_EQ(old_game.Heard.Disconnects.front(), Disconnect_Cause::Refused_Version);
  EXPECT_NE(old_game.Client.Last_Disconnect_Reason().find("1.9.0"), std::string::npos);
  // A client with the matching version gets in, which shows that the server was running and
  // refused the other for its version alone.
  EXPECT_EQ(Connected_Client("cat-3", "2.0.0").Heard.Connected, 1);
}

TEST_F(Room_Connection, A_Full_Server_Says_So) {
  Room_Limits limits;
  limits.Max_Clients = 2;
  // Limits are handed over when a server starts, so the one already running has to stop first.
  Server->Stop();
  Start_Server(limits);
  Connected_Client("cat-1");
  Connected_Client("cat-2");
  Test_Client& third = New_Client("cat-3");
  ASSERT_TRUE(third.Client.Connect(third.Config));
  ASSERT_TRUE(Pump([&] { return !third.Heard.Disconnects.empty(); }));
  EXPECT_EQ(third.Heard.Disconnects.front(), Disconnect_Cause::Server_Full);
}

// One server with short timeouts goes through four endings in turn. The stayer lives through them
// all, so its counts add up from step to step.
TEST_F(Room_Connection, Each_End_Of_A_Connection_Has_Its_Cause) {
  Room_Limits limits;
  // Short limits keep the real waiting time small.
  limits.Peer_Timeout_Ms = 300;
  limits.Hello_Timeout_Ms = 150;
  Server->Stop();
  Start_Server(limits);

  // Asked by the client: the others in its room see it leave at once.
  Test_Client& leaver = In_Room("cat-1", "den");
  Test_Client& stayer = In_Room("cat-2", "den");
  leaver.Client.Disconnect();
  // Checked without pumping: the client records its own request at once, and exactly one cause.
  EXPECT_EQ(leaver.Heard.Disconnects, std::vector<Disconnect_Cause>{Disconnect_Cause::Client_Request});
  ASSERT_TRUE(Pump([&] { return stayer.Heard.Gone.size() == 1; }));

  // A peer that never says hello is dropped.
  Raw_Peer& silent = New_Raw();
  ASSERT_TRUE(Pump([&] { return silent.Disconnected; }));
  EXPECT_EQ(silent.Cause, Disconnect_Cause::Timeout);

  // A player that vanishes from the network times out, and its objects go.
  Raw_Peer& crasher = Raw_In_Room("cat-3", "den");
  crasher.Send(Msg_Instantiate{Room_Object{3001, 0, "Cat", {}, {}, {}}});
  ASSERT_TRUE(Pump([&] { return stayer.Heard.Instantiated.size() == 1; }));
  crasher.Vanish();
  // The count is two because the leaver's exit was the first. The wait gets a longer limit, as
  // nothing happens until the peer timeout has run out.
  ASSERT_TRUE(Pump([&] { return stayer.Heard.Gone.size() == 2; }, 4.0));
  EXPECT_EQ(stayer.Heard.Destroyed, std::vector<View_Id>{3001});

  // A server that stops tells its clients.
  Server->Stop();
  ASSERT_TRUE(Pump([&] { return !stayer.Heard.Disconnects.empty(); }));
  EXPECT_EQ(stayer.Heard.Disconnects.front(), Disconnect_Cause::Server_Shutdown);
  // Losing the server also counts as leaving the room, and it is reported once.
  EXPECT_EQ(stayer.Heard.Left, 1);
}

TEST_F(Room_Connection, No_Server_Means_Connect_Failed) {
  // The port is read while the server still runs, so the client then tries one where nothing
  // answers any more.
  const std::uint16_t port = Server->Port();
  Server->Stop();
  Test_Client& c = New_Client("cat-1");
  c.Config.Port = port;
  c.Config.Connect_Timeout_Ms = 300;
  // Connect returns true because it only starts the attempt; the failure follows as a disconnect
  // once the attempt is given up.
  ASSERT_TRUE(c.Client.Connect(c.Config));
  ASSERT_TRUE(Pump([&] { return !c.Heard.Disconnects.empty(); }));
  EXPECT_EQ(c.Heard.Disconnects.front(), Disconnect_Cause::Connect_Failed);
}

}  // namespace
}  // namespace wh::rooms::testing
