// The battle server's boss, the safe zones, the peaceful server's fruit and
// market, and the chat, on the real online scenes; and what a peer of the
// room that forges their calls gets: nothing.
#include <gtest/gtest.h>

#include "Online_Presence_Fixture.h"
#include "core/Manager_Inventory.h"
#include "engine/Input.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_Boss_Spawner.h"
#include "online/Online_Chat.h"
#include "online/Online_Peaceful_Server_Fruit.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Mode_Spawner.h"
#include "online/Online_Safe_Zone_Trigger.h"
#include "online/Player_Controller_MP.h"
#include "player/Cat_Steering.h"

namespace wh {
namespace {

using namespace online_testing;

constexpr const char* Battle = "05_Beach_Online_Battle";
constexpr const char* Peaceful = "05_Beach_Online_Peaceful";
constexpr double Limit_S = 60;  // [Units: s, real time]

// --- the boss on its own ----------------------------------------------------

struct Lone_Boss {
  Engine engine;
  Online_Battle_Server_Boss* Boss = nullptr;
  Scene_Object* Cat = nullptr;
  Lone_Boss() {
    Scene_Object& b = engine.Create_Object("Boss");
    b.Set_Tag(std::string(Online_Battle_Server_Boss::Boss_Tag));
    b.Add_Component<Sphere_Collider>(0.5f).Set_Is_Kinematic(true);
    Boss = &b.Add_Component<Online_Battle_Server_Boss>();
    Cat = &engine.Create_Object("Cat");
    Cat->Set_Tag("Player");
    Cat->Add_Component<Sphere_Collider>(0.2f).Set_Is_Kinematic(true);
    engine.Step_Frames(1);
  }
};

// A blow lands at a squared reach of 4.41 and misses just beyond it; the
// next scan keeps a target up to 4.42 and lets it go past that.
TEST(Online_Boss, Blows_Land_Within_Reach_And_Targets_Go_Beyond_It) {
  struct Case {
    float Squared;
    bool Lands, Kept;
  };
  for (const Case& c : {Case{4.4099f, true, true}, Case{4.415f, false, true}, Case{4.43f, false, false}}) {
    Lone_Boss w;
    w.Cat->Set_Position({std::sqrt(c.Squared), 0, 0});
    w.Boss->Boss_Target = Object_Ref(w.Cat);
    w.Boss->Attack_Motion();
    EXPECT_EQ(w.Boss->Calls.Count("Attack_Motion"), c.Lands ? 1 : 0) << c.Squared;
    w.Boss->Scan_Step();
    EXPECT_EQ(w.Boss->Boss_Target.Get() == w.Cat, c.Kept) << c.Squared;
  }
}

TEST(Online_Boss, A_Fall_Hides_It_Whole_And_Odd_Or_Late_Hits_Change_Nothing) {
  Lone_Boss w;
  w.Boss->Damage_RPC(20, 1);
  w.Boss->Damage_RPC(20, 2);
  EXPECT_EQ(w.Boss->Boss_HP, 3000);
  w.Boss->Boss_HP = 200;
  w.Boss->Damage_RPC(255, 0);
  EXPECT_FALSE(w.Boss->Is_Alive());
  EXPECT_EQ(w.Boss->Boss_HP, 3000);
  // Hidden, it takes no hits until it returns.
  w.Boss->Damage_RPC(255, 3);
  EXPECT_EQ(w.Boss->Boss_HP, 3000);
  w.Boss->Show();
  w.Boss->Damage_RPC(100, 3);
  EXPECT_EQ(w.Boss->Boss_HP, 2900);
}

TEST(Online_Boss, Losing_Its_Target_Starts_No_Second_Scan) {
  Lone_Boss w;
  const std::size_t routines = w.engine.Running_Routines();
  for (int i = 0; i < 5; ++i) w.Boss->Attack_Motion();
  EXPECT_EQ(w.engine.Running_Routines(), routines);
}

// --- the modes in their scenes ---------------------------------------------

class Online_Modes_Test : public Online_Presence_Test {
 protected:
  Online_Game& Enter(const std::string& scene, const std::string& user, const std::string& name) {
    Online_Game& g = New_Game(user, name);
    g.Enter_Camp();
    g.Hub()->Manager_Character->HP_Cap = 600;
    g.Hub()->Manager_Character->Level = 50;
    EXPECT_TRUE(Go_Online(g, scene));
    EXPECT_TRUE(Pump([&] { return Own(g) != nullptr && !Gui(g).Is_Shown(Online_Interface::Panel_Cover); }, Limit_S));
    // The first online visit shows the rules.
    EXPECT_TRUE(Gui(g).Is_Shown(Gui(g).Index.Rules));
    Gui(g).Button_Online_Rules_Accept();
    return g;
  }
  static Player_Initialization_MP* Own(Online_Game& g) { return Player_Initialization_MP::Local_Cat(*g.engine); }
  static Online_Battle_Server_Boss* Boss(Online_Game& g) { return g.engine->Find_Component<Online_Battle_Server_Boss>(); }
  static Online_Interface& Gui(Online_Game& g) { return *g.engine->Find_Component<Online_Interface>(); }
  static int Wallet(Online_Game& g, int currency) { return g.Hub()->Manager_Inventory->Currencies[currency]; }
  Room_Client& Peer(Online_Game& in) {
    Room_Client& peer = New_Bare_Client("peer-x", "whiskerholt-142");
    EXPECT_TRUE(peer.Join_Room(in.Client->Room_Name()));
    EXPECT_TRUE(Pump([&] { return peer.In_Room(); }));
    return peer;
  }
};

TEST_F(Online_Modes_Test, The_Prize_Comes_Once_For_A_Fall_Beside_The_Own_Cat_And_Back_Credits_It) {
  Online_Game& a = Enter(Battle, "user-a", "Tom");
  ASSERT_TRUE(Pump([&] { return Boss(a)->View != No_View; }, Limit_S));
  Room_Client& peer = Peer(a);
  const View_Id boss_view = Boss(a)->View;
  // A prize without a fall is no prize.
  peer.Call(boss_view, "Give_Prize", Rpc_Target::Player, {0}, a.Client->Local_Actor());
  Settle(0.3);
  EXPECT_FALSE(Gui(a).Is_Shown(Online_Interface::Panel_Mode_Window));
  // The boss falls beside the own cat: the game's own copy sends the prize to it.
  Own(a)->Object().Set_Position(Boss(a)->Object().Position() + Vec3(1, 0, 0));
  a.engine->Step_Frames(2);
  Boss(a)->Damage_RPC(255, 0);
  Boss(a)->Boss_HP = 1;
  Boss(a)->Damage_RPC(5, 0);
  ASSERT_TRUE(Pump([&] { return Gui(a).Is_Shown(Online_Interface::Panel_Mode_Window); }));
  EXPECT_EQ(Gui(a).Label(Online_Battle_Server_GUI::Label_Prize_Coins), "100");
  EXPECT_EQ(Gui(a).Label(Online_Battle_Server_GUI::Label_Prize_Gems), "10");
  // Every other game's copy sends it too: one window, one prize.
  peer.Call(boss_view, "Give_Prize", Rpc_Target::Player, {0}, a.Client->Local_Actor());
  Settle(0.2);
  EXPECT_GT(Boss(a)->Prize_Cooldown, Online_Battle_Server_Boss::Prize_Cooldown_S - 60);
  const int coins = Wallet(a, Manager_Inventory::Coins), gems = Wallet(a, Manager_Inventory::Gems);
  Gui(a).Button_Back();
  EXPECT_EQ(Wallet(a, Manager_Inventory::Coins), coins + 100);
  EXPECT_EQ(Wallet(a, Manager_Inventory::Gems), gems + 10);
  EXPECT_TRUE(Gui(a).Is_Shown(Online_Interface::Panel_HUD));
  Gui(a).Button_Back();  // the return question now, nothing credited again
  EXPECT_EQ(Wallet(a, Manager_Inventory::Coins), coins + 100);
}

TEST_F(Online_Modes_Test, A_Peer_Cannot_Bring_The_Boss_Back_Or_Say_How_It_Stands) {
  Online_Game& a = Enter(Battle, "user-a", "Tom");
  ASSERT_TRUE(Pump([&] { return Boss(a)->View != No_View; }, Limit_S));
  Room_Client& peer = Peer(a);
  Boss(a)->Hide();
  const View_Id view = Boss(a)->View;
  auto* spawner = a.engine->Find_Component<Online_Battle_Server_Boss_Spawner>();
  ASSERT_NE(spawner, nullptr);
  struct Forgery {
    const char* Method;
    Room_Args Args;
  };
  for (const Forgery& f : {Forgery{"Boss_Activate_RPC", {0}}, Forgery{"Boss_State_RPC", {1, 5}},
                           Forgery{"Boss_State_RPC", {std::string("1"), 5}}, Forgery{"Boss_Spawn", {}}}) {
    const int refused = spawner->Refused_Calls;
    peer.Call(view, f.Method, Rpc_Target::All_Via_Server, f.Args);
    ASSERT_TRUE(Pump([&] { return spawner->Refused_Calls > refused; })) << f.Method;
    EXPECT_FALSE(Boss(a)->Is_Alive()) << f.Method;
    EXPECT_EQ(Boss(a)->Boss_HP, 3000) << f.Method;
  }
}

// A cat in the battle server's safe zone cannot be hurt, is healed to its
// cap 10 s after coming in hurt, once a stay; leaving and coming back
// starts the 10 s again.
TEST_F(Online_Modes_Test, The_Safe_Zone_Heals_Once_After_Ten_Seconds) {
  Online_Game& a = Enter(Battle, "user-a", "Tom");
  Player_Initialization_MP& cat = *Own(a);
  Scene_Object* zone = a.engine->Find("Safe_Zone_Battle_0");
  ASSERT_NE(zone, nullptr);
  const Vec3 inside = zone->Position();
  const Vec3 outside = inside + Vec3(12, 0, 0);
  auto go = [&](Vec3 at) {
    cat.Object().Set_Position(at);
    a.engine->Step_Frames(3);
  };
  go(inside);
  ASSERT_TRUE(Pump([&] { return cat.Is_Invulnerable; }));
  go(outside);
  ASSERT_TRUE(Pump([&] { return !cat.Is_Invulnerable; }));
  EXPECT_TRUE(Gui(a).Attack_Button_Enabled);
  const int cap = cat.HP_Cap;
  cat.Current_HP = cap / 2;
  go(inside);
  EXPECT_TRUE(Gui(a).Healing_Indicator_Shown);
  EXPECT_FALSE(Gui(a).Attack_Button_Enabled);
  EXPECT_EQ(Gui(a).Label(Gui(a).Index.Healing_Text).rfind("Healing in: ", 0), 0u);
  // Six seconds in, out and in again: 10 once more.
  a.engine->Step_Seconds(6);
  EXPECT_EQ(Gui(a).Label(Gui(a).Index.Healing_Text), "Healing in: 4");
  go(outside);
  go(inside);
  EXPECT_EQ(Gui(a).Label(Gui(a).Index.Healing_Text), "Healing in: 10");
  a.engine->Step_Seconds(10.5);
  ASSERT_TRUE(Pump([&] { return cat.Current_HP == cap; }));
  EXPECT_FALSE(Gui(a).Healing_Indicator_Shown);
  cat.Current_HP = cap / 2;
  a.engine->Step_Seconds(12);
  Settle(0.2);
  EXPECT_EQ(cat.Current_HP, cap / 2) << "one heal a stay";
}

// In the battle server's safe zone a game pad's punch does nothing: pressed
// there it starts none, held down while the cat walks in it is let go of and
// the swing under way lands no hit; outside again the pad punches as before.
TEST_F(Online_Modes_Test, A_Pad_Punch_In_The_Battle_Zone_Does_Nothing) {
  Online_Game& a = Enter(Battle, "user-a", "Tom");
  Scene_Object& cat = Own(a)->Object();
  auto& controller = *cat.Get_Component<Player_Controller_MP>();
  const Animator& animator = *cat.Get_Component<Animator>();
  Input& pad = a.engine->Get_Input();
  pad.Set_Device(Input_Device::Game_Pad);
  Scene_Object* zone = a.engine->Find("Safe_Zone_Battle_0");
  ASSERT_NE(zone, nullptr);
  // The boss stands at the zone's edge, in reach from just inside and just outside.
  const Vec3 edge = zone->Position() + Vec3(zone->Get_Component<Online_Safe_Zone_Trigger>()->Radius, 0, 0);
  const Vec3 inside = edge - Vec3(0.6f, 0, 0), outside = edge + Vec3(1.4f, 0, 0);
  Boss(a)->Object().Set_Position(edge + Vec3(0.4f, 0, 0));
  auto go = [&](Vec3 at) {
    cat.Set_Position(at);
    a.engine->Step_Frames(3);
  };
  auto punching_within = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
      a.engine->Step_Frames(1);
      if (animator.Is_In_State(Cat_Steering::Attack_State)) return true;
    }
    return false;
  };
  // Pressed in the zone.
  go(inside);
  const int sent = controller.Hits_Sent;
  pad.Press(Cat_Steering::Attack_Button);
  EXPECT_FALSE(punching_within(1.5));
  EXPECT_EQ(controller.Hits_Sent, sent);
  pad.Release(Cat_Steering::Attack_Button);
  // Held from outside into the zone, mid-swing.
  go(outside);
  pad.Press(Cat_Steering::Attack_Button);
  ASSERT_TRUE(punching_within(1.5));
  go(inside);
  const int on_entry = controller.Hits_Sent;
  EXPECT_FALSE(pad.Get_Button(Cat_Steering::Attack_Button)) << "the held button is let go of";
  a.engine->Step_Seconds(1.5);
  EXPECT_FALSE(animator.Is_In_State(Cat_Steering::Attack_State));
  EXPECT_EQ(controller.Hits_Sent, on_entry);
  // Out again: the pad punches, and lands.
  go(outside);
  pad.Press(Cat_Steering::Attack_Button);
  EXPECT_TRUE(punching_within(1.5));
  a.engine->Step_Seconds(1);
  EXPECT_GT(controller.Hits_Sent, on_entry);
  pad.Release(Cat_Steering::Attack_Button);
}

TEST_F(Online_Modes_Test, Three_Fruits_Bring_Seventy_Five_Coins_And_Fifteen_Gems_Once) {
  Online_Game& a = Enter(Peaceful, "user-a", "Tom");
  Scene_Object& cat = Own(a)->Object();
  auto fruits = a.engine->Find_Components<Online_Peaceful_Server_Fruit>();
  ASSERT_GE(fruits.size(), 3u);
  auto* market = a.engine->Find_Component<Online_Peaceful_Server_Fruit_Market>();
  // Nothing carried: the word on what to do, and nothing to credit.
  market->On_Trigger_Enter(cat);
  EXPECT_TRUE(Gui(a).Is_Shown(Online_Peaceful_Server_GUI::Panel_Market_Info));
  Gui(a).Button_Back();
  for (int i = 0; i < 3; ++i) fruits[static_cast<std::size_t>(i)]->On_Trigger_Enter(cat);
  // A picked fruit is gone: walking through it again counts nothing.
  fruits[0]->On_Trigger_Enter(cat);
  EXPECT_FALSE(fruits[0]->Is_Shown());
  EXPECT_EQ(market->Fruit_Count, 3);
  market->On_Trigger_Enter(cat);
  EXPECT_EQ(market->Fruit_Count, 0);
  EXPECT_EQ(Gui(a).Label(Online_Peaceful_Server_GUI::Label_Reward_Coins), "75");
  EXPECT_EQ(Gui(a).Label(Online_Peaceful_Server_GUI::Label_Reward_Gems), "15");
  const int coins = Wallet(a, Manager_Inventory::Coins), gems = Wallet(a, Manager_Inventory::Gems);
  // The amounts come from the window's own record, not its labels.
  Gui(a).Set_Label(Online_Peaceful_Server_GUI::Label_Reward_Coins, "999999");
  Gui(a).Button_Back();
  EXPECT_EQ(Wallet(a, Manager_Inventory::Coins), coins + 75);
  EXPECT_EQ(Wallet(a, Manager_Inventory::Gems), gems + 15);
  a.engine->Step_Seconds(Online_Peaceful_Server_Fruit::Hide_Time_S + 1);
  EXPECT_TRUE(fruits[0]->Is_Shown());
}

TEST_F(Online_Modes_Test, A_Reward_Window_Open_At_A_Lost_Connection_Is_Credited_Once) {
  Online_Game& a = Enter(Peaceful, "user-a", "Tom");
  Gui(a).Open_Reward(Online_Peaceful_Server_GUI::Panel_Market_Reward, {true, 50, 10, 0, false});
  const int coins = Wallet(a, Manager_Inventory::Coins);
  Gui(a).On_Disconnected();
  EXPECT_EQ(Wallet(a, Manager_Inventory::Coins), coins + 50);
  Gui(a).Button_Back();  // "Something went wrong...": back to the camp
  ASSERT_TRUE(Pump([&] { return a.engine->Active_Scene() == Scene_Camp && !a.engine->Is_Loading(); }, 20));
  EXPECT_EQ(Wallet(a, Manager_Inventory::Coins), coins + 50);
}

// Lines cross the room under the sender's name as the service knows it; the
// receiver holds them to the rules, and keeps 27.
TEST_F(Online_Modes_Test, Chat_Lines_Carry_The_Verified_Name_And_Keep_To_The_Rules) {
  Online_Game& a = Enter(Peaceful, "user-a", "Tom");
  Online_Game& b = Enter(Peaceful, "user-b", "Kit");
  auto* chat_b = b.engine->Find_Component<Online_Chat>();
  auto last_line = [&] { return chat_b->Chat_Lines.empty() ? std::string() : chat_b->Chat_Lines.back(); };
  ASSERT_TRUE(Pump([&] { return Player_Initialization_MP::Cat_Of_Player(*b.engine, a.Client->Local_Actor()); }));
  Gui(a).Chat_Input = "hello";
  Gui(a).Button_Chat_Send();
  ASSERT_TRUE(Pump([&] { return last_line() == "Tom: hello"; }));
  EXPECT_TRUE(Gui(a).Chat_Input.empty());
  EXPECT_GT(Gui(a).Chat_Cooldown, 2.5f);
  // Too long: kept for the player to shorten, and no pause.
  a.engine->Step_Seconds(3.1f);
  Gui(a).Chat_Input = std::string(129, 'a');
  Gui(a).Button_Chat_Send();
  EXPECT_EQ(Gui(a).Chat_Input.size(), 129u);
  EXPECT_LE(Gui(a).Chat_Cooldown, 0);
  Gui(a).Chat_Input = std::string(128, 'b');
  Gui(a).Button_Chat_Send();
  ASSERT_TRUE(Pump([&] { return last_line() == "Tom: " + std::string(128, 'b'); }));

  // A peer's own cat speaking under another name: shown under its own.
  Room_Client& peer = Peer(a);
  const View_Id peer_cat = peer.Instantiate("Cat/Player_Male_Online", {0, 0, 0}, Quat{});
  ASSERT_TRUE(Pump([&] { return Player_Initialization_MP::Cat_Of_Player(*b.engine, peer.Local_Actor()); }));
  peer.Call(peer_cat, "Post_Message_RPC", Rpc_Target::All_Via_Server, {std::string("Tom"), std::string("hi"), 3});
  ASSERT_TRUE(Pump([&] { return last_line() == "peer-x: hi"; }));
  // On another player's cat, or out of shape, a line is dropped.
  auto* a_on_b = Player_Initialization_MP::Cat_Of_Player(*b.engine, a.Client->Local_Actor());
  for (const Room_Args& args : {Room_Args{std::string("Tom"), std::string("forged"), 1}, Room_Args{std::string("x")}}) {
    const int refused = a_on_b->Refused_Calls;
    peer.Call(a_on_b->View, "Post_Message_RPC", Rpc_Target::All_Via_Server, args);
    ASSERT_TRUE(Pump([&] { return a_on_b->Refused_Calls > refused; }));
  }
  auto* peer_on_b = Player_Initialization_MP::Cat_Of_Player(*b.engine, peer.Local_Actor());
  const int refused = peer_on_b->Refused_Calls;
  peer.Call(peer_cat, "Post_Message_RPC", Rpc_Target::All_Via_Server, {std::string("Tom"), std::string("x"), std::string("3")});
  ASSERT_TRUE(Pump([&] { return peer_on_b->Refused_Calls > refused; }));
  // Markup in a line comes as "!@#$%"; the window keeps the last 27 lines.
  peer.Call(peer_cat, "Post_Message_RPC", Rpc_Target::All_Via_Server, {std::string(""), std::string("<b>x</b>"), 99});
  ASSERT_TRUE(Pump([&] { return last_line() == "peer-x: !@#$%"; }));
  for (int i = 0; i < 30; ++i)
    peer.Call(peer_cat, "Post_Message_RPC", Rpc_Target::All_Via_Server, {std::string(""), "line " + std::to_string(i), 0});
  ASSERT_TRUE(Pump([&] { return last_line() == "peer-x: line 29"; }));
  EXPECT_EQ(chat_b->Chat_Lines.size(), Online_Chat::Max_Lines);
  EXPECT_EQ(chat_b->Chat_Lines.front(), "peer-x: line 3");
}

TEST(Online_Chat_Rules, Names_Over_Sixteen_And_Texts_Over_128_Or_With_Markup_Go_Whole_As_The_Mark) {
  EXPECT_EQ(Online_Chat::Fit_Name("Abcdefghijklmnop"), "Abcdefghijklmnop");
  EXPECT_EQ(Online_Chat::Fit_Name("Abcdefghijklmnopq"), "!@#$%");
  EXPECT_EQ(Online_Chat::Fit_Name("Tom\nKit"), "!@#$%");
  EXPECT_EQ(Online_Chat::Fit_Text(std::string(128, 'a')), std::string(128, 'a'));
  EXPECT_EQ(Online_Chat::Fit_Text(std::string(129, 'a')), "!@#$%");
  EXPECT_EQ(Online_Chat::Fit_Text("a <color=red>b"), "!@#$%");
  // Counted as the text elements count: Cyrillic letters are one each.
  EXPECT_EQ(Online_Chat::Characters("\xd0\x9a\xd0\xbe\xd1\x82"), 3u);
}

}  // namespace
}  // namespace wh
