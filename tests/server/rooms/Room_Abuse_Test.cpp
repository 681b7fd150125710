// What the server refuses: state and owner-only operations from anyone but the
// owner, garbage, oversized messages and floods. An abuser is dropped while
// the others in its room carry on without a gap.
#include "engine/Log.h"
#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

using Room_Abuse = Room_Service_Test;

// The owner streams state with a sequence number and sends a reliable call
// now and then; the watcher must see every call and every state in order.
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
      EXPECT_EQ(values.at(0).As_Int(), expected) << "state " << expected << " missing";
      expected = static_cast<int>(values.at(0).As_Int()) + 1;
    }
    EXPECT_EQ(expected, sent);
    int ticks = 0;
    for (const auto& call : watcher.Heard.Calls) {
      if (call.Method == "Tick_RPC") {
        EXPECT_EQ(call.Args.at(0).As_Int(), 5 * ticks++);
      }
    }
    EXPECT_EQ(ticks, (sent + 4) / 5);
  }
};

TEST_F(Room_Abuse, Only_The_Owner_Speaks_For_Its_Object) {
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

TEST_F(Room_Abuse, Garbage_Is_Dropped_With_One_Line_Each_And_A_Repeat_Offender_Is_Disconnected) {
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
  ASSERT_TRUE(Pump([&] { return log.Count("dropped a message from client") >= garbage.size(); }));
  EXPECT_EQ(log.Count("dropped a message from client"), garbage.size()) << "one line per bad message";
  EXPECT_TRUE(log.Contains("over the limit"));
  EXPECT_FALSE(abuser.Disconnected) << "a few bad messages are forgiven";

  for (int i = 0; i < 20 && !abuser.Disconnected; ++i) {
    abuser.Send_Bytes("\xc1");
    steady.Send_One();
    Settle(0.02);
  }
  ASSERT_TRUE(Pump([&] { return abuser.Disconnected; }));
  EXPECT_EQ(abuser.Cause, Disconnect_Cause::Kicked);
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

TEST_F(Room_Abuse, Messages_Out_Of_Turn_Or_On_The_Wrong_Channel_Are_Refused) {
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
