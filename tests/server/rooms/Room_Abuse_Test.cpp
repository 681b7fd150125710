// What the server refuses: state and owner-only operations from anyone but the
// owner, garbage, oversized messages and floods. An abuser is dropped while
// the others in its room carry on without a gap.
#include "engine/Log.h"
#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

using Room_Abuse = Room_Service_Test;

// The owner streams state with a sequence number and sends a reliable call
// now and then; the watcher must see every call, and the states in order up
// to the last one (the server relays only the newest state of an object in
// each of its ticks, so quicker states may be passed over).
struct Steady_Sender {
  Test_Client& Owner;
  View_Id View;
  int Next = 0;
  void Send_One() {
    Owner.Client.Set_State(View, {Next, Vec3{1, 0, static_cast<float>(Next)}});
    Owner.Client.Send_State_Now();
    if (Next % 5 == 0) Owner.Client.Call(View, "Tick_RPC", Rpc_Target::Others, {Next});
    ++Next;
  }
  static void Expect_No_Gap(const Test_Client& watcher, View_Id view, int sent) {
    int expected = 0;
    for (const auto& [v, values] : watcher.Heard.States) {
      if (v != view) continue;
      EXPECT_GE(values.at(0).As_Int(), expected) << "state " << values.at(0).As_Int() << " out of order";
      expected = static_cast<int>(values.at(0).As_Int()) + 1;
    }
    EXPECT_EQ(expected, sent) << "the last state did not arrive";
    int ticks = 0;
    for (const auto& call : watcher.Heard.Calls) {
      if (call.Method == "Tick_RPC") {
        EXPECT_EQ(call.Args.at(0).As_Int(), 5 * ticks++);
      }
    }
    EXPECT_EQ(ticks, (sent + 4) / 5);
  }
};

// The server logs every refusal here, so that each reason can be checked.
Room_Limits Every_Refusal_Logged() {
  Room_Limits limits;
  limits.Bad_Message_Log_Seconds = 0;
  return limits;
}

TEST_F(Room_Abuse, Only_The_Owner_Speaks_For_Its_Object) {
  Server->Stop();
  Start_Server(Every_Refusal_Logged());
  Test_Client& owner = In_Room("cat-a", "den");
  Test_Client& watcher = In_Room("cat-b", "den");
  const View_Id cat = owner.Client.Instantiate("Cat_Online", {}, {});
  ASSERT_TRUE(Pump([&] { return watcher.Heard.Instantiated.size() == 1; }));
  Raw_Peer& spoofer = Raw_In_Room("cat-evil", "den");
  const Actor_Id evil = spoofer.Last<Msg_Joined_Room>()->Actor;
  ASSERT_TRUE(Pump([&] { return watcher.Client.Players().size() == 3; }));

  Log_Capture log;
  spoofer.Send(Msg_State{cat, {999, Vec3{50, 50, 50}}}, State_Channel);
  spoofer.Send(Msg_Destroy{cat});
  spoofer.Send(Msg_Rpc{cat, "Invulnerable_Change", Rpc_Target::All_Buffered, No_Actor, {1}});
  // An object in another actor's block of view ids cannot be made either.
  spoofer.Send(Msg_Instantiate{Room_Object{owner.Client.Local_Actor() * View_Ids_Per_Actor + 7, 0, "Cat", {}, {}, {}}});
  ASSERT_TRUE(owner.Client.Set_State(cat, {1, Vec3{1, 0, 1}}));
  owner.Client.Send_State_Now();
  ASSERT_TRUE(Pump([&] { return !watcher.Heard.States.empty(); }));
  Settle(0.2);

  ASSERT_EQ(watcher.Heard.States.size(), 1u) << "the spoofed state was relayed";
  EXPECT_EQ(watcher.Heard.States[0].second[0].As_Int(), 1);
  EXPECT_TRUE(watcher.Heard.Destroyed.empty());
  EXPECT_EQ(watcher.Heard.Instantiated.size(), 1u);
  EXPECT_TRUE(log.Contains("state for an object it does not own"));
  EXPECT_TRUE(log.Contains("destroy of an object it does not own"));
  EXPECT_TRUE(log.Contains("buffered call on an object it does not own"));
  EXPECT_TRUE(log.Contains("outside its own block"));

  // A call by the spoofer carries the spoofer's actor, whatever it claims to be.
  spoofer.Send(Msg_Rpc{cat, "Damage_RPC", Rpc_Target::Others, No_Actor, {255, 3}});
  ASSERT_TRUE(Pump([&] { return !watcher.Heard.Calls.empty(); }));
  EXPECT_EQ(watcher.Heard.Calls[0].Sender, evil);
}

TEST_F(Room_Abuse, Garbage_Is_Dropped_With_One_Line_And_A_Summary_And_A_Repeat_Offender_Is_Disconnected) {
  Test_Client& owner = In_Room("cat-a", "den");
  Test_Client& watcher = In_Room("cat-b", "den");
  Steady_Sender steady{owner, owner.Client.Instantiate("Cat_Online", {}, {})};
  Raw_Peer& abuser = Raw_In_Room("cat-evil", "den");
  ASSERT_TRUE(Pump([&] { return watcher.Client.Players().size() == 3; }));

  Log_Capture log;
  const std::vector<std::string> garbage = {
      std::string("\xc1", 1),                      // never valid MessagePack
      std::string("\xdd\xff\xff\xff\xff", 5),      // an array claiming 4 billion items
      Encode(Msg_Welcome{"a server message"}),     // a kind only the server sends
      std::string(20000, 'x'),                     // over the message size
      "plain text",
  };
  for (std::size_t i = 0; i < garbage.size(); ++i) {
    abuser.Send_Bytes(garbage[i]);
    steady.Send_One();
    Settle(0.02);
  }
  ASSERT_TRUE(Pump([&] { return Server->Stats().Bad_Messages >= garbage.size(); }));
  EXPECT_EQ(Server->Stats().Bad_Messages, garbage.size());
  EXPECT_EQ(log.Count("dropped a message from client"), 1u) << "the first at once, the others in a summary";
  EXPECT_TRUE(log.Contains("not MessagePack"));
  EXPECT_FALSE(abuser.Disconnected) << "a few bad messages are forgiven";

  for (int i = 0; i < 20 && !abuser.Disconnected; ++i) {
    abuser.Send_Bytes("\xc1");
    steady.Send_One();
    Settle(0.02);
  }
  ASSERT_TRUE(Pump([&] { return abuser.Disconnected; }));
  EXPECT_EQ(abuser.Cause, Disconnect_Cause::Kicked);
  // The summary goes before the disconnect line: nothing is left uncounted.
  EXPECT_EQ(log.Count("dropped a message from client"), 1u);
  EXPECT_TRUE(log.Contains("more message(s) from client"));
  EXPECT_TRUE(log.Contains("too many bad messages"));
  for (int i = 0; i < 5; ++i) {
    steady.Send_One();
    Settle(0.02);
  }
  ASSERT_TRUE(Pump([&] { return watcher.Heard.Gone.size() == 1 && !watcher.Heard.States.empty() &&
                                watcher.Heard.States.back().second[0].As_Int() == steady.Next - 1; }));
  Steady_Sender::Expect_No_Gap(watcher, steady.View, steady.Next);
  EXPECT_TRUE(owner.Client.In_Room());
}

TEST_F(Room_Abuse, A_Flooding_Client_Is_Cut_Off_While_Its_Room_Carries_On) {
  Test_Client& owner = In_Room("cat-a", "den");
  Test_Client& watcher = In_Room("cat-b", "den");
  Steady_Sender steady{owner, owner.Client.Instantiate("Cat_Online", {}, {})};
  Raw_Peer& flooder = Raw_In_Room("cat-evil", "den");
  ASSERT_TRUE(Pump([&] { return watcher.Client.Players().size() == 3; }));

  Log_Capture log;
  const std::string chat = Encode(Msg_Rpc{No_View, "Chat_RPC", Rpc_Target::Others, No_Actor, {std::string(200, 'z')}});
  const auto flood_start = std::chrono::steady_clock::now();
  for (int burst = 0; burst < 40 && !flooder.Disconnected; ++burst) {
    for (int i = 0; i < 100; ++i) flooder.Send_Bytes(chat);
    steady.Send_One();
    Step_All();
  }
  ASSERT_TRUE(Pump([&] { return flooder.Disconnected; }, 5.0));
  const double flood_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - flood_start).count();
  EXPECT_EQ(flooder.Cause, Disconnect_Cause::Kicked);
  EXPECT_LE(log.Count("over its message rate"), 2u) << "the drops are logged once a second, not per message";
  EXPECT_TRUE(log.Contains("flooding"));
  for (int i = 0; i < 5; ++i) {
    steady.Send_One();
    Settle(0.02);
  }
  ASSERT_TRUE(Pump([&] { return !watcher.Heard.States.empty() && watcher.Heard.States.back().second[0].As_Int() == steady.Next - 1; }));
  Steady_Sender::Expect_No_Gap(watcher, steady.View, steady.Next);
  // What got through is bounded by the burst and the rate over the flood.
  const Room_Limits limits;
  std::size_t chats = 0;
  for (const auto& call : watcher.Heard.Calls) chats += call.Method == "Chat_RPC";
  EXPECT_LE(chats, static_cast<std::size_t>(limits.Message_Burst + limits.Max_Messages_Per_Second * flood_seconds + 1));
  EXPECT_LT(chats, 40u * 100u / 2) << "most of the flood was dropped";
}

// A client disconnected for flooding does not come straight back with a fresh
// burst: its address and its user id wait, longer for each repeat, while
// everybody else connects as before.
TEST_F(Room_Abuse, A_Disconnected_Flooder_Waits_Longer_Each_Time_Before_It_May_Connect) {
  Room_Limits limits;
  limits.First_Penalty_Seconds = 0.4;
  Server->Stop();
  Start_Server(limits);
  Test_Client& honest = In_Room("cat-a", "den");
  const std::string chat = Encode(Msg_Rpc{No_View, "Chat_RPC", Rpc_Target::Others, No_Actor, {1}});
  const auto flood_until_kicked = [&](Raw_Peer& flooder) {
    for (int i = 0; i < 20 && !flooder.Disconnected; ++i) {
      for (int k = 0; k < 100; ++k) flooder.Send_Bytes(chat);
      Step_All();
    }
    EXPECT_TRUE(Pump([&] { return flooder.Disconnected; }));
    EXPECT_EQ(flooder.Cause, Disconnect_Cause::Kicked);
  };
  // A waiting address gets no answer at all; a waiting user id from elsewhere
  // is told so at its hello.
  const auto refused_at_once = [&](const char* from, const std::string& user) {
    Raws.push_back(std::make_unique<Raw_Peer>(Server->Port(), from));
    Raw_Peer& again = *Raws.back();
    bool said_hello = false;
    Pump([&] {
      if (again.Connected && !said_hello) {
        again.Send(Msg_Hello{Room_Protocol_Version, Test_Game_Version, user, user, ""});
        said_hello = true;
      }
      return again.Disconnected || again.Last<Msg_Welcome>() != nullptr;
    }, 0.3);
    return !again.Connected || (again.Disconnected && again.Cause == Disconnect_Cause::Kicked);
  };

  Log_Capture log;
  flood_until_kicked(Raw_In_Room("cat-evil", "den", "127.0.0.2"));
  EXPECT_TRUE(log.Contains("wait"));
  EXPECT_TRUE(refused_at_once("127.0.0.2", "cat-new")) << "the address waits";
  EXPECT_TRUE(refused_at_once("127.0.0.3", "cat-evil")) << "the user id waits, from anywhere";
  EXPECT_FALSE(refused_at_once("127.0.0.3", "cat-other")) << "others are not held up";
  Settle(0.45);
  // Back after the wait (under a new name), and at it again: the address
  // waits twice as long this time.
  flood_until_kicked(Raw_In_Room("cat-evil-again", "den", "127.0.0.2"));
  Settle(0.45);
  EXPECT_TRUE(refused_at_once("127.0.0.2", "cat-new")) << "a repeat waits longer";
  Settle(0.45);
  EXPECT_FALSE(refused_at_once("127.0.0.2", "cat-new"));
  EXPECT_TRUE(honest.Client.In_Room());
  EXPECT_LE(log.Count("disconnected client"), 2u);
}

// Object state is held to twice the rate the game streams it at, per object:
// an honest stream passes whole, a client far above it is cut off.
TEST_F(Room_Abuse, Object_State_Is_Held_To_Twice_The_Game_Rate_Per_Object) {
  const Room_Limits limits;
  Raw_Peer& streamer = Raw_In_Room("cat-a", "den");
  const View_Id first = streamer.Last<Msg_Joined_Room>()->Actor * View_Ids_Per_Actor + 1;
  for (View_Id v = first; v < first + 2; ++v) streamer.Send(Msg_Instantiate{Room_Object{v, 0, "Cat", {}, {}, {}}});
  Settle(0.05);
  // Two objects, each at the client's default rate for a second: no drops.
  for (int i = 0; i < 10; ++i) {
    for (View_Id v = first; v < first + 2; ++v) streamer.Send(Msg_State{v, {i}}, State_Channel);
    Settle(0.1);
  }
  EXPECT_EQ(Server->Stats().Rate_Drops, 0u);
  EXPECT_FALSE(streamer.Disconnected);
  // Five times the allowance at once.
  const int flood = static_cast<int>(5 * 2 * limits.State_Burst_Per_Object);
  for (int i = 0; i < flood; ++i) streamer.Send(Msg_State{first, {i}}, State_Channel);
  ASSERT_TRUE(Pump([&] { return streamer.Disconnected; }));
  EXPECT_EQ(streamer.Cause, Disconnect_Cause::Kicked);
  EXPECT_GT(Server->Stats().Rate_Drops, limits.Max_Rate_Drops);
}

TEST_F(Room_Abuse, Messages_Out_Of_Turn_Or_On_The_Wrong_Channel_Are_Refused) {
  Server->Stop();
  Start_Server(Every_Refusal_Logged());
  Log_Capture log;
  Raw_Peer& early = New_Raw();
  early.Send(Msg_Join_Room{"den", {}});
  ASSERT_TRUE(Pump([&] { return log.Contains("before hello"); }));

  Raw_Peer& lost = Raw_In_Room("cat-a", "den");
  lost.Send(Msg_Rpc{No_View, "Call_RPC", Rpc_Target::All, No_Actor, {}}, State_Channel);
  ASSERT_TRUE(Pump([&] { return log.Contains("on the wrong channel"); }));
  lost.Send(Msg_Hello{Room_Protocol_Version, Test_Game_Version, "cat-b", "b", ""});
  ASSERT_TRUE(Pump([&] { return log.Count("dropped a message") >= 3; }));
  EXPECT_TRUE(log.Contains("hello a second time"));
  EXPECT_EQ(log.Count("dropped a message"), 3u);
}

}  // namespace
}  // namespace wh::rooms::testing
