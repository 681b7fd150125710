// Networked objects and remote calls: who receives a call of each target,
// buffered calls for later joiners, calls in the server's order, objects that
// leave with their owner, and friend presence.
#include "tests/server/rooms/Room_Test_Support.h"

namespace wh::rooms::testing {
namespace {

using Room_Calls = Room_Service_Test;

// Keeps the recorded order of the calls and skips those on other views or on No_View, so one
// comparison checks both which methods ran and in what sequence.
std::vector<std::string> Methods_On(const Test_Client& c, View_Id view) {
  std::vector<std::string> out;
  for (const auto& call : c.Heard.Calls)
    if (call.View == view) out.push_back(call.Method);
  return out;
}

// The second client sends one call per target, each under a method name that carries its case
// index, and every client's record is then searched for that name. Sending from a player that is
// not the master keeps the Master case apart from the sender's own copy.
TEST_F(Room_Calls, Each_Target_Reaches_Its_Receivers_With_The_Sender_The_Server_Knows) {
  Test_Client& a = In_Room("cat-a", "den");  // the master
  Test_Client& b = In_Room("cat-b", "den");
  Test_Client& c = In_Room("cat-c", "den");
  // The room must be complete before the calls go out, or a missing receiver would look like a
  // wrongly chosen target.
  ASSERT_TRUE(Pump([&] { return a.Client.Players().size() == 3; }));
  const Actor_Id ca = c.Client.Local_Actor();

  struct Case {
    Rpc_Target Target;
    // Filled in for the Player target alone; the other cases pass No_Actor.
    Actor_Id To;
    bool A, B, C;  // who receives the call sent by b
  };
  // The row's position gives the method name. Row 1, for example, goes to Others as Call_1_RPC, so
  // a and c must each hear it once and b not at all.
  const std::vector<Case> cases = {
      {Rpc_Target::All, No_Actor, true, true, true},
      {Rpc_Target::Others, No_Actor, true, false, true},
      {Rpc_Target::Master, No_Actor, true, false, false},
      {Rpc_Target::Player, ca, false, false, true},
      {Rpc_Target::All_Via_Server, No_Actor, true, true, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string method = "Call_" + std::to_string(i) + "_RPC";
    ASSERT_TRUE(b.Client.Call(No_View, method, cases[i].Target, {static_cast<int>(i), "x"}, cases[i].To));
  }
  // A fixed wait instead of a condition, because several cases expect that a call does not arrive,
  // and nothing signals that.
  Settle(0.3);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string method = "Call_" + std::to_string(i) + "_RPC";
    for (auto [who, expected] : {std::pair{&a, cases[i].A}, {&b, cases[i].B}, {&c, cases[i].C}}) {
      const auto calls = who->Heard.Call_Methods();
      // The count must be exactly one, so a call delivered twice fails just as a lost one does.
      EXPECT_EQ(std::count(calls.begin(), calls.end(), method), expected ? 1 : 0) << method << " at " << who->Config.User_Id;
    }
  }
  // Call takes no sender argument, so the actor id found here was filled in on the way. The size
  // check must be fatal, since the next line indexes the arguments.
  for (const auto& call : a.Heard.Calls) {
    EXPECT_EQ(call.Sender, b.Client.Local_Actor());
    ASSERT_EQ(call.Args.size(), 2u);
    EXPECT_EQ(call.Args[1].As_String(), "x");
  }
}

// Follows the stored calls of one object through its life: a later joiner gets them, a player that
// does not own the object cannot add to them, and a joiner after the object is destroyed gets
// nothing.
TEST_F(Room_Calls, A_Buffered_Call_Reaches_Later_Joiners_Until_Its_Object_Goes) {
  Test_Client& owner = In_Room("cat-a", "den");
  const View_Id cat = owner.Client.Instantiate("Cat_Online", {1, 0, 2}, {}, {"tabby"});
  ASSERT_NE(cat, No_View);
  ASSERT_TRUE(owner.Client.Call(cat, "Load_Appearance_RPC", Rpc_Target::All_Buffered, {3, 1, "Whiskers"}));
  ASSERT_TRUE(owner.Client.Call(cat, "Invulnerable_Change", Rpc_Target::All_Buffered, {1}));
  // The counterpart to the two buffered calls: it must run on the owner now and be missing from
  // what the later joiner hears.
  ASSERT_TRUE(owner.Client.Call(cat, "Not_Kept_RPC", Rpc_Target::All, {}));
  // Nothing is pumped between the calls and this check, so it passes only if each call ran on the
  // sender before Call returned.
  EXPECT_EQ(Methods_On(owner, cat), (std::vector<std::string>{"Load_Appearance_RPC", "Invulnerable_Change", "Not_Kept_RPC"}))
      << "calls to all run on the sender at once";

  Test_Client& later = In_Room("cat-b", "den");
  ASSERT_TRUE(Pump([&] { return Methods_On(later, cat).size() == 2; }));
  // The replay keeps the sending order as well as the choice of calls, so a later call can build
  // on an earlier one.
  EXPECT_EQ(Methods_On(later, cat), (std::vector<std::string>{"Load_Appearance_RPC", "Invulnerable_Change"}));
  ASSERT_EQ(later.Heard.Instantiated.size(), 1u);
  EXPECT_EQ(later.Heard.Instantiated[0].Owner, owner.Client.Local_Actor());
  EXPECT_EQ(later.Heard.Instantiated[0].Prefab, "Cat_Online");
  EXPECT_EQ(later.Heard.Calls[0].Args[2].As_String(), "Whiskers");

  // A buffered call by somebody else on the owner's object is refused.
  Log_Capture log;
  // Call still returns true here, because the refusal is the server's and shows only in the log.
  // The capture has to exist before the call to catch that line.
  ASSERT_TRUE(later.Client.Call(cat, "Invulnerable_Change", Rpc_Target::All_Buffered, {0}));
  ASSERT_TRUE(Pump([&] { return log.Contains("buffered call on an object it does not own"); }));

  ASSERT_TRUE(owner.Client.Destroy(cat));
  // Seeing the destroy arrive at another client proves that the server has handled it. Without
  // this wait the last client could join while the object was still stored.
  ASSERT_TRUE(Pump([&] { return later.Heard.Destroyed.size() == 1; }));
  Test_Client& last = In_Room("cat-c", "den");
  Settle(0.3);
  EXPECT_TRUE(last.Heard.Calls.empty()) << "the calls went with their object";
  EXPECT_TRUE(last.Heard.Instantiated.empty());
}

// The owner leaves behind two objects, a buffered call on one of them and a buffered call tied to
// no object. All of it must go, so what is stored has to be tracked by its sender as well as by
// its object.
TEST_F(Room_Calls, An_Owner_That_Leaves_Takes_Its_Objects_And_Buffered_Calls) {
  Test_Client& owner = In_Room("cat-a", "den");
  Test_Client& stayer = In_Room("cat-b", "den");
  const View_Id first = owner.Client.Instantiate("Cat_Online", {}, {});
  const View_Id second = owner.Client.Instantiate("Trail", {}, {});
  ASSERT_TRUE(owner.Client.Call(first, "Load_Appearance_RPC", Rpc_Target::Others_Buffered, {}));
  ASSERT_TRUE(owner.Client.Call(No_View, "Room_Note_RPC", Rpc_Target::All_Buffered, {}));
  // The stayer must hold both objects and both calls first, otherwise the later destroys would
  // prove nothing.
  ASSERT_TRUE(Pump([&] { return stayer.Heard.Instantiated.size() == 2 && stayer.Heard.Calls.size() == 2; }));

  owner.Client.Leave_Room();
  ASSERT_TRUE(Pump([&] { return stayer.Heard.Destroyed.size() == 2; }));
  // The objects are reported in the order they were created.
  EXPECT_EQ(stayer.Heard.Destroyed, (std::vector<View_Id>{first, second}));
  EXPECT_TRUE(stayer.Client.Objects().empty());
  // The stayer keeps the room alive, so this client enters the same room and not a fresh one that
  // would be empty anyway.
  Test_Client& later = In_Room("cat-c", "den");
  Settle(0.3);
  EXPECT_TRUE(later.Heard.Calls.empty());
  EXPECT_TRUE(later.Heard.Instantiated.empty());
}

TEST_F(Room_Calls, A_Room_Larger_Than_One_Message_Can_Still_Be_Joined) {
  Test_Client& owner = In_Room("cat-a", "den");
  // The amounts below are taken from the default limits, so the test still reaches them when their
  // values change.
  const Room_Limits limits;
  // Objects and properties that together are far more than one message.
  for (std::size_t i = 0; i < limits.Max_Objects_Per_Actor; ++i)
    ASSERT_NE(owner.Client.Instantiate("Fruit", {}, {}, {std::string(200, 'f')}), No_View);
  // These properties fill one message to its permitted count. The extra one is sent separately, so
  // the room ends up with one more than a single message may carry.
  Room_Properties many;
  for (std::size_t i = 0; i < limits.Max_Properties_Per_Message; ++i) many["p" + std::to_string(i)] = 1;
  ASSERT_TRUE(owner.Client.Set_Room_Properties(many));
  ASSERT_TRUE(owner.Client.Set_Room_Properties({{"more", 1}}));
  ASSERT_TRUE(Pump([&] { return owner.Client.Room_Props().size() == many.size() + 1; }));

  Test_Client& later = In_Room("cat-b", "den");
  ASSERT_TRUE(later.Client.In_Room());
  // Being in the room is not taken to mean that every object has arrived, so the count is waited
  // for.
  ASSERT_TRUE(Pump([&] { return later.Heard.Instantiated.size() == limits.Max_Objects_Per_Actor; }));
  EXPECT_EQ(later.Client.Room_Props().size(), many.size() + 1);

  // Stored properties are bounded by size as well as by count.
  Log_Capture log;
  // Two values of 1000 characters are accepted together. A third would bring the total to about
  // 3000 and is turned down, although three properties are few in number.
  ASSERT_TRUE(owner.Client.Set_Player_Properties(No_Actor, {{"a", std::string(1000, 'a')}, {"b", std::string(1000, 'b')}}));
  ASSERT_TRUE(owner.Client.Set_Player_Properties(No_Actor, {{"c", std::string(1000, 'c')}}));
  ASSERT_TRUE(Pump([&] { return log.Contains("too many player properties"); }));
  Settle(0.1);
  // Two means that a and b are still stored: the refused update neither added c nor pushed out an
  // earlier value.
  EXPECT_EQ(later.Client.Find_Player(owner.Client.Local_Actor())->Properties.size(), 2u);
}

// Two players send at the same time and a third only listens. The listener's record serves as the
// reference order for both senders.
TEST_F(Room_Calls, Calls_Via_The_Server_Reach_Everybody_Their_Sender_Too_In_One_Order) {
  Test_Client& a = In_Room("cat-a", "den");
  Test_Client& b = In_Room("cat-b", "den");
  Test_Client& c = In_Room("cat-c", "den");
  ASSERT_TRUE(Pump([&] { return c.Client.Players().size() == 3; }));
  constexpr int Rounds = 20;
  for (int i = 0; i < Rounds; ++i) {
    ASSERT_TRUE(a.Client.Call(No_View, "Emote_RPC", Rpc_Target::All_Via_Server, {i, "a"}));
    ASSERT_TRUE(b.Client.Call(No_View, "Emote_RPC", Rpc_Target::All_Via_Server, {i, "b"}));
    // Stepping only after rounds 0, 3, 6 and so on lets up to three rounds, six calls, pile up
    // from both senders, so their calls really compete for a place in the order.
    if (i % 3 == 0) Step_All();
  }
  // Turns each call into a short label of sender and round, such as "a7", so whole sequences can
  // be compared at once.
  const auto heard = [](const Test_Client& t) {
    std::vector<std::string> out;
    for (const auto& call : t.Heard.Calls) out.push_back(call.Args[1].As_String() + std::to_string(call.Args[0].As_Int()));
    return out;
  };
  // Each client must hear 40 calls, 20 from each sender, and the senders' own calls count among
  // them.
  ASSERT_TRUE(Pump([&] { return a.Heard.Calls.size() == 2 * Rounds && b.Heard.Calls.size() == 2 * Rounds && c.Heard.Calls.size() == 2 * Rounds; }));
  // A sender that ran its own calls at once, as it does for All, would hear them too early and
  // differ from c here.
  EXPECT_EQ(heard(a), heard(c));
  EXPECT_EQ(heard(b), heard(c));
  // Each sender's own calls keep the order it sent them in.
  int next_a = 0;
  // The expected round rises with each call from a, so a swapped or repeated call fails inside the
  // loop and a missing one at the final count.
  for (const auto& call : a.Heard.Calls) {
    if (call.Args[1].As_String() == "a") {
      EXPECT_EQ(call.Args[0].As_Int(), next_a++);
    }
  }
  EXPECT_EQ(next_a, Rounds);
}

// Covers the four states a friend can be in: in a room, connected without a room, disconnected
// after having been online, and unknown. The last two must give the same answer.
TEST_F(Room_Calls, Friend_Presence_Tells_Online_And_The_Room) {
  In_Room("friend-in-room", "den");
  Connected_Client("friend-in-lobby");
  Test_Client& left = Connected_Client("friend-gone");
  left.Client.Disconnect();
  Test_Client& asker = Connected_Client("asker");
  // Gives the server time to notice the disconnect before it is asked.
  Settle(0.1);
  ASSERT_TRUE(asker.Client.Find_Friends({"friend-in-room", "friend-in-lobby", "friend-gone", "never-seen"}));
  ASSERT_TRUE(Pump([&] { return asker.Heard.Friend_Answers == 1; }));
  ASSERT_EQ(asker.Heard.Friends.size(), 4u);
  const std::vector<std::tuple<std::string, bool, std::string>> expected = {
      {"friend-in-room", true, "den"}, {"friend-in-lobby", true, ""}, {"friend-gone", false, ""}, {"never-seen", false, ""}};
  // Answers are compared by position, so they must come back in the order the ids were asked, with
  // an entry even for an id that was never seen.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(asker.Heard.Friends[i].User_Id, std::get<0>(expected[i]));
    EXPECT_EQ(asker.Heard.Friends[i].Online, std::get<1>(expected[i])) << std::get<0>(expected[i]);
    EXPECT_EQ(asker.Heard.Friends[i].Room, std::get<2>(expected[i])) << std::get<0>(expected[i]);
  }
}

}  // namespace
}  // namespace wh::rooms::testing
