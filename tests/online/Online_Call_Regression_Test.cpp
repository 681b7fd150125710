// Remote calls as the room client hands them to the game, without a network:
// the multiplayer manager's routing of calls to the objects that registered
// for them, the bounded wait of calls whose object is not made yet, and the
// boss's hits, which a hostile player sends as freely as any other call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Player_Initialization_MP.h"

namespace wh {
namespace {

Remote_Call Call_On(View_Id view, std::string method, Room_Args args = {}, Actor_Id sender = 2) {
  Remote_Call call;
  call.Sender = sender;
  call.View = view;
  call.Method = std::move(method);
  call.Args = std::move(args);
  return call;
}

class Call_Routing_Test : public ::testing::Test {
 protected:
  Engine engine;
  Manager_Multiplayer& Online = engine.Create_Object("Managers").Add_Component<Manager_Multiplayer>();
  // What reached each receiver, as "view:method:first argument".
  std::vector<std::string> Received;
  Manager_Multiplayer::Call_Receiver Recorder(View_Id view) {
    return [this, view](const Remote_Call& call) {
      Received.push_back(std::to_string(view) + ":" + call.Method + ":" +
                         (call.Args.empty() ? std::string("-") : call.Args[0].Describe()));
    };
  }
};

TEST_F(Call_Routing_Test, CallsForAnObjectNotMadeYetReachItInTheirOrderWhenItComes) {
  Online.Register_View(1001, Recorder(1001));
  Online.On_Remote_Call(Call_On(2001, "Load_Appearance_RPC", {1}));
  Online.On_Remote_Call(Call_On(1001, "Damage_RPC", {5}));
  Online.On_Remote_Call(Call_On(2001, "Max_Hit_RPC", {2}));
  Online.On_Remote_Call(Call_On(3001, "Emotion_Show", {3}));
  EXPECT_EQ(Received, (std::vector<std::string>{"1001:Damage_RPC:5"})) << "only a registered object hears at once";
  Online.Register_View(2001, Recorder(2001));
  EXPECT_EQ(Received, (std::vector<std::string>{"1001:Damage_RPC:5", "2001:Load_Appearance_RPC:1", "2001:Max_Hit_RPC:2"}));
  // Delivered once: a second registration of the same object gets nothing again.
  Online.Unregister_View(2001);
  Online.Register_View(2001, Recorder(2001));
  EXPECT_EQ(Received.size(), 3u);
  Online.Register_View(3001, Recorder(3001));
  EXPECT_EQ(Received.back(), "3001:Emotion_Show:3");
}

TEST_F(Call_Routing_Test, PastTheBoundTheOldestWaitingCallsGoWithALineEachAndTheNewestStay) {
  const int sent = static_cast<int>(Manager_Multiplayer::Max_Waiting_Calls) + 40;
  Log_Capture log;
  for (int i = 0; i < sent; ++i) Online.On_Remote_Call(Call_On(4242, "Damage_RPC", {i}));
  EXPECT_EQ(log.Count("too many calls wait"), 40u);
  Online.Register_View(4242, Recorder(4242));
  ASSERT_EQ(Received.size(), Manager_Multiplayer::Max_Waiting_Calls);
  EXPECT_EQ(Received.front(), "4242:Damage_RPC:40");
  EXPECT_EQ(Received.back(), "4242:Damage_RPC:" + std::to_string(sent - 1));
}

TEST_F(Call_Routing_Test, ACallOnTheRoomItselfIsDroppedWithOneLineAndNeverWaits) {
  Log_Capture log;
  Online.On_Remote_Call(Call_On(No_View, "Update_Scores_RPC", {1}));
  EXPECT_EQ(log.Count("has no receiver"), 1u);
  Online.Register_View(No_View, Recorder(No_View));
  EXPECT_TRUE(Received.empty());
}

TEST_F(Call_Routing_Test, AnObjectThatStopsListeningInsideACallMissesOnlyWhatComesAfter) {
  Online.Register_View(1001, [this](const Remote_Call& call) {
    Received.push_back(call.Method);
    Online.Unregister_View(1001);
  });
  Online.On_Remote_Call(Call_On(1001, "HP_Refresh", {10}));
  Online.On_Remote_Call(Call_On(1001, "HP_Refresh", {20}));
  EXPECT_EQ(Received, (std::vector<std::string>{"HP_Refresh"}));
  // The second call waits for the object as any other.
  Online.Register_View(1001, Recorder(1001));
  EXPECT_EQ(Received.back(), "1001:HP_Refresh:20");
}

TEST_F(Call_Routing_Test, ANewRoomOrALostConnectionDropsTheCallsThatWait) {
  Online.On_Remote_Call(Call_On(1001, "Damage_RPC", {1}));
  Online.On_Joined_Room();
  Online.On_Remote_Call(Call_On(2001, "Damage_RPC", {2}));
  Online.On_Disconnected(Disconnect_Cause::Client_Request);
  Online.Register_View(1001, Recorder(1001));
  Online.Register_View(2001, Recorder(2001));
  EXPECT_TRUE(Received.empty());
}

// A component that speaks for a networked object through the manager.
struct Listener : Component {
  Remote_Call_View Calls;
  std::vector<std::string>* Heard = nullptr;
  const char* Name = "";
  void Listen(Manager_Multiplayer& online, View_Id view) {
    Calls.Open(online, *this, view, [this](const Remote_Call& call) { Heard->push_back(std::string(Name) + ":" + call.Method); });
  }
};

// Objects come and go with the scene and the manager may go before them at
// teardown: a call never reaches a component that is gone, and an old copy's
// goodbye never takes the calls of the copy that replaced it.
TEST_F(Call_Routing_Test, CallsReachOnlyLiveListenersWhicheverGoesFirst) {
  auto listener = [&](const char* name, View_Id view) -> Listener& {
    auto& l = engine.Create_Object(name).Add_Component<Listener>();
    l.Heard = &Received;
    l.Name = name;
    l.Listen(Online, view);
    return l;
  };
  // A new copy of the object takes over its calls; the old copy going
  // afterwards leaves it listening.
  Listener& old_copy = listener("old", 1001);
  Online.On_Remote_Call(Call_On(1001, "Damage_RPC", {1}));
  Listener& new_copy = listener("new", 1001);
  engine.Destroy(&old_copy.Object());
  engine.Step_Frames(1);
  Online.On_Remote_Call(Call_On(1001, "Damage_RPC", {2}));
  EXPECT_EQ(Received, (std::vector<std::string>{"old:Damage_RPC", "new:Damage_RPC"}))
      << "the old copy's goodbye left the new copy listening";
  // A receiver registered for a component that goes without a goodbye: the
  // calls after it are dropped, the drop said once.
  Received.clear();
  Scene_Object& gone = engine.Create_Object("gone");
  Online.Register_View(2001, Recorder(2001), &gone.Add_Component<Listener>());
  engine.Destroy(&gone);
  engine.Step_Frames(1);
  Log_Capture log;
  Online.On_Remote_Call(Call_On(2001, "Damage_RPC", {3}));
  Online.On_Remote_Call(Call_On(2001, "Damage_RPC", {4}));
  EXPECT_TRUE(Received.empty());
  EXPECT_EQ(log.Count("is gone"), 1u);
  // The manager first, then its listener: the listener's goodbye touches nothing.
  engine.Destroy(&Online.Object());
  engine.Step_Frames(1);
  engine.Destroy(&new_copy.Object());
  engine.Step_Frames(1);
}

// The boss, like a cat, takes a hit only from a player whose cat stands
// beside it, at that cat's pace and no harder than its published highest hit:
// never from a player with no cat here, a cat across the map, or a flood.
class Boss_Hit_Test : public ::testing::Test {
 protected:
  Engine engine;
  Online_Battle_Server_Boss& Boss = engine.Create_Object("Boss").Add_Component<Online_Battle_Server_Boss>();
  Player_Initialization_MP& Cat_At(Actor_Id owner, Vec3 at, int max_hit) {
    Scene_Object& o = engine.Create_Object("Remote_Cat");
    o.Set_Position(at);
    auto& cat = o.Add_Component<Player_Initialization_MP>();
    cat.Owner = owner;
    cat.View = owner * View_Ids_Per_Actor + 1;
    cat.Max_Hit = max_hit;
    return cat;
  }
  int Hit(Actor_Id sender, int damage) {
    const int before = Boss.Boss_HP;
    Boss.Receive_Call(Call_On(View_Ids_Per_Actor + 2, "Damage_RPC", {damage, 0}, sender));
    return before - Boss.Boss_HP;
  }
};

TEST_F(Boss_Hit_Test, OnlyACatInReachLandsAHitAndNoFasterOrHarderThanItCan) {
  Cat_At(2, {1, 0, 0}, 21);
  Cat_At(3, {40, 0, 0}, 21);
  engine.Step_Frames(2);
  EXPECT_EQ(Hit(77, 100), 0) << "a player with no cat here";
  EXPECT_EQ(Hit(No_Actor, 100), 0) << "nobody";
  EXPECT_EQ(Hit(3, 20), 0) << "a cat out of reach";
  EXPECT_EQ(Hit(2, 20), 20) << "a cat beside the boss";
  EXPECT_EQ(Hit(2, 20), 0) << "again before its cooldown";
  engine.Step_Seconds(1);
  EXPECT_LE(Hit(2, 255), 21) << "no more than its highest hit";
}

}  // namespace
}  // namespace wh
