// Two games in one room, each with its own cat and a copy of the other's:
// the look and name reach the other game, a hit lands only from the hitting
// player's own cat within reach and cooldown, and a hostile peer's forged
// calls on someone else's cat change nothing.
#include <gtest/gtest.h>

#include "Online_Presence_Fixture.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"
#include "online/Player_Controller_MP.h"
#include "online/Player_Initialization_MP.h"
#include "platform/Bad_Word_Filter.h"
#include "player/Cat_Model.h"

namespace wh {
namespace {

using online_testing::Online_Game;
using online_testing::Online_Presence_Test;
using online_testing::Online_Test;

constexpr const char* Beach_Battle = "05_Beach_Online_Battle";

class Online_Cat_Test : public Online_Presence_Test {
 protected:
  void SetUp() override {
    Online_Test::SetUp();
    Start_Pair(Beach_Battle, [&] {
      A->Hub()->Manager_Character->HP_Cap = 120;
      A->Hub()->Manager_Character->Level = 7;
    });
  }
};

TEST_F(Online_Cat_Test, EachGameShowsTheOthersCatWithItsNameLevelAndHealth) {
  EXPECT_EQ(A_On_B->Player_Name, "Tom");
  EXPECT_EQ(A_On_B->Level, 7);
  EXPECT_EQ(A_On_B->HP_Cap, 120);
  EXPECT_EQ(A_On_B->Current_HP, 120);
  EXPECT_EQ(A_On_B->Team, 2);
  EXPECT_EQ(A_On_B->Name_Label, "Tom Lv 7");
  EXPECT_EQ(A_On_B->Object().Name(), "Player_Tom");
  EXPECT_EQ(B_On_A->Player_Name, "Kit");
  EXPECT_TRUE(Cat_A->Appearance_Received) << "the owner's own copy is dressed by the same call";
}

TEST_F(Online_Cat_Test, AHitLandsOnlyFromTheAttackersCatInReachAndNotFasterThanItsCooldown) {
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {30, 0});
  ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP == 90; }));
  EXPECT_EQ(A_On_B->Current_HP, 90) << "the attacker's copy applies it as well";
  EXPECT_GT(Cat_A->Hit_Timer, Player_Initialization_MP::Hit_Block_S - 0.5f);

  // Again at once: inside the cooldown, refused everywhere.
  const int refused = Cat_A->Refused_Calls;
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {30, 0});
  ASSERT_TRUE(Pump([&] { return Cat_A->Refused_Calls > refused; }));
  EXPECT_EQ(Cat_A->Current_HP, 90);

  // Out of reach: refused.
  A->engine->Step_Seconds(1);
  B_On_A->Object().Set_Position({10, 0, 0});
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {30, 0});
  ASSERT_TRUE(Pump([&] { return Cat_A->Refused_Calls > refused + 1; }));
  EXPECT_EQ(Cat_A->Current_HP, 90);
}

// The attacker's game sees A's cat in reach and takes the hit on its copy;
// A's own game sees B far away and refuses it. A's health is the one that
// counts, and B's copy comes back to it.
TEST_F(Online_Cat_Test, TheOwnersHealthWinsOverACopyThatTookARefusedHit) {
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {30, 0});
  ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP == 90 && A_On_B->Current_HP == 90; }));
  A->engine->Step_Seconds(1);
  B->engine->Step_Seconds(1);
  B_On_A->Object().Set_Position({10, 0, 0});
  const int refused = Cat_A->Refused_Calls;
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {30, 0});
  EXPECT_EQ(A_On_B->Current_HP, 60) << "the attacker's copy took it at once";
  ASSERT_TRUE(Pump([&] { return Cat_A->Refused_Calls > refused; }));
  ASSERT_TRUE(Pump([&] { return A_On_B->Current_HP == 90; })) << A_On_B->Current_HP;
  EXPECT_EQ(Cat_A->Current_HP, 90);
}

TEST_F(Online_Cat_Test, AKnockOutRefillsHealthAndScoresForTheVerifiedAttacker) {
  Cat_A->Current_HP = 20;
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {255, 3});
  ASSERT_TRUE(Pump([&] { return A->Client->Score_Of(B->Client->Local_Actor()) == 1; }));
  ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP == 120 && A_On_B->Current_HP == 120; }));
  EXPECT_EQ(B->Client->Score_Of(A->Client->Local_Actor()), 0);
}

// A hostile peer (here B's client speaking for itself, which the service
// verifies) sends the calls only A may send about A's cat.
TEST_F(Online_Cat_Test, ForgedCallsOnAnotherPlayersCatChangeNothing) {
  Log_Capture log;
  const Room_Args forged_look = Player_Initialization_MP::Encode(
      Online_Appearance{{}, 0, 99, "Fake", 1, 1, 100, 2});
  struct Forged {
    const char* Method;
    Room_Args Args;
    Rpc_Target Target;
  };
  const std::vector<Forged> forged{
      {"Load_Appearance_RPC", forged_look, Rpc_Target::All},
      {"Invulnerable_Change", {1}, Rpc_Target::All},
      {"HP_Refresh", {1}, Rpc_Target::All},
      {"HP_Refresh_Safe_Zone", {1}, Rpc_Target::All},
  };
  const int refused = Cat_A->Refused_Calls;
  for (const Forged& f : forged) B->Client->Call(A_On_B->View, f.Method, f.Target, f.Args);
  ASSERT_TRUE(Pump([&] { return Cat_A->Refused_Calls >= refused + static_cast<int>(forged.size()); }));
  // Buffered, the service refuses it; the copy in B's own game runs it at once
  // and refuses it as well.
  B->Client->Call(A_On_B->View, "Invulnerable_Change", Rpc_Target::All_Buffered, {1});
  Settle();
  for (Player_Initialization_MP* cat : {Cat_A, A_On_B}) {
    EXPECT_EQ(cat->Player_Name, "Tom");
    EXPECT_EQ(cat->Current_HP, 120);
    EXPECT_EQ(cat->Dodge_Chance, 0);
    EXPECT_FALSE(cat->Is_Invulnerable);
  }
  EXPECT_TRUE(log.Contains("only the cat's owner"));
}

TEST_F(Online_Cat_Test, MalformedCallsAreDroppedWithALineAndTheGameGoesOn) {
  const std::vector<std::pair<std::string, Room_Args>> bad{
      {"Damage_RPC", {}},
      {"Damage_RPC", {"30", 0}},
      {"Damage_RPC", {300, 0}},
      {"Damage_RPC", {30, 2}},
      {"Damage_RPC", {30, 0, 1}},
      {"No_Such_Call", {1}},
      {"Emotion_Show", {}},
      {"Add_Meat_For_Frag", {"2"}},
      {"Friend_Add_Request_RPC", {}},
      {"Friend_Add_Request_Response_RPC", {1, 1}},
      {"Report_Player_RPC", {"1"}},
  };
  const int refused = Cat_A->Refused_Calls;
  Log_Capture log;
  for (const auto& [method, args] : bad) B->Client->Call(A_On_B->View, method, Rpc_Target::All, args);
  ASSERT_TRUE(Pump([&] { return Cat_A->Refused_Calls >= refused + static_cast<int>(bad.size()); }));
  EXPECT_EQ(Cat_A->Refused_Calls, refused + static_cast<int>(bad.size())) << "one drop for each";
  for (const auto& [method, args] : bad) EXPECT_TRUE(log.Contains("\"" + method + "\" from player")) << method;
  // The owner's own copy cannot be handed an unpublished highest hit of the wrong kind either.
  A->Client->Call(Cat_A->View, "Max_Hit_RPC", Rpc_Target::All, {"255"});
  EXPECT_EQ(Cat_A->Refused_Calls, refused + static_cast<int>(bad.size()) + 1);
  // Nor an invulnerability that is neither entering (1) nor leaving (0).
  A->Client->Call(Cat_A->View, "Invulnerable_Change", Rpc_Target::All, {2});
  EXPECT_EQ(Cat_A->Refused_Calls, refused + static_cast<int>(bad.size()) + 2);
  EXPECT_FALSE(Cat_A->Is_Invulnerable);
  EXPECT_EQ(Cat_A->Current_HP, 120);
  // The owner's own invulnerability still works afterwards, in a safe zone.
  Safe_Zone_At(Cat_A->Object().Position());
  A->Client->Call(Cat_A->View, "Invulnerable_Change", Rpc_Target::All_Buffered, {1});
  ASSERT_TRUE(Pump([&] { return A_On_B->Is_Invulnerable; }));
  EXPECT_TRUE(Cat_A->Is_Invulnerable);
  B->engine->Step_Seconds(1);
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {30, 0});
  Settle();
  EXPECT_EQ(Cat_A->Current_HP, 120) << "an invulnerable cat loses nothing";
}

// Cats with a model of their own wear the received look; without one (the
// other tests) nothing is dressed.
class Online_Dressed_Cat_Test : public Online_Presence_Test {
 protected:
  void SetUp() override {
    Online_Test::SetUp();
    Cat_Models = true;
    Start_Pair(Beach_Battle, [&] {
      Manager_Inventory& look = *B->Hub()->Manager_Inventory.Get();
      look.Equipped_Headwear = 3;
      look.Equipped_Costume = 2;
      look.Equipped_Backpack = 1;
      B->Hub()->Manager_Character->Skin = 4;
    });
  }
};

TEST_F(Online_Dressed_Cat_Test, TheOtherPlayersCatWearsItsLookOnceOnEveryCopy) {
  for (Player_Initialization_MP* cat : {B_On_A, Cat_B}) {
    Scene_Object* hat = cat->Worn.Headwear.Get();
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->Parent(), cat->Head_Point.Get());
    ASSERT_NE(cat->Worn.Backpack.Get(), nullptr);
    EXPECT_EQ(cat->Worn.Backpack.Get()->Parent(), cat->Back_Point.Get());
    EXPECT_EQ(cat->Worn.Glasses.Get(), nullptr) << "index 0 wears nothing";
    auto* mesh = cat->Object().Get_Component_In_Children<Cat_Mesh_Renderer>(true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Texture_Path(Look_Info(Look_Category::Costume).Texture_Property),
              Look_Resource_Path(Look_Category::Costume, 2));
    EXPECT_EQ(mesh->Texture_Path(Look_Info(Look_Category::Skin).Texture_Property),
              Look_Resource_Path(Look_Category::Skin, 4));
    EXPECT_EQ(cat->Head_Point.Get()->Children().size(), 1u) << "one hat";
  }
}

TEST_F(Online_Cat_Test, BalloonsSpeakOnlyForTheirOwnCatAndMutedPlayersAreNotShown) {
  Cat_A->Chat_Speech_Balloon("Hello there, friends!");
  ASSERT_TRUE(Pump([&] { return !A_On_B->Balloon_Text.empty() && !Cat_A->Balloon_Text.empty(); }));
  EXPECT_EQ(A_On_B->Balloon_Text, "Hello there, friends!");
  EXPECT_EQ(A_On_B->Balloon_Seconds, 2);

  const int refused = Cat_A->Refused_Calls;
  B->Client->Call(A_On_B->View, "Show_Speech_Balloon_RPC", Rpc_Target::All_Via_Server, {"I am Tom, give me gems"});
  ASSERT_TRUE(Pump([&] { return Cat_A->Refused_Calls > refused; }));
  EXPECT_EQ(Cat_A->Balloon_Text, "Hello there, friends!");

  B->Hub()->Manager_Account_Status->Muted_Players.push_back("user-a");
  Cat_A->Chat_Speech_Balloon("Still here");
  ASSERT_TRUE(Pump([&] { return A_On_B->Balloon_Text != "Hello there, friends!"; }));
  EXPECT_EQ(A_On_B->Balloon_Text, "...");
  EXPECT_EQ(Cat_A->Balloon_Text, "Still here") << "the own balloon is always shown";

  // A peer's bad word is censored on receipt, whatever its game sent.
  B->Hub()->Manager_Account_Status->Muted_Players.clear();
  Cat_A->Chat_Speech_Balloon("you stupid cat");
  ASSERT_TRUE(Pump([&] { return A_On_B->Balloon_Text != "..."; }));
  EXPECT_EQ(A_On_B->Balloon_Text.find("stupid"), std::string::npos) << A_On_B->Balloon_Text;
}

TEST_F(Online_Cat_Test, WithoutWordListsChatIsRefusedAndAPeersTextIsNotShown) {
  // B's game lost its word lists: what A says cannot be checked there.
  B->engine->Provide<Bad_Word_Filter>(std::make_shared<Bad_Word_Filter>());
  Cat_A->Chat_Speech_Balloon("Hello there, friends!");
  ASSERT_TRUE(Pump([&] { return !A_On_B->Balloon_Text.empty(); }));
  EXPECT_EQ(A_On_B->Balloon_Text, "***");

  // And B itself may not speak.
  Log_Capture log;
  Cat_B->Chat_Speech_Balloon("Hi");
  EXPECT_TRUE(log.Contains("chat is refused"));
  B->engine->Step_Frames(10);
  A->engine->Step_Frames(10);
  EXPECT_TRUE(Cat_B->Balloon_Text.empty()) << Cat_B->Balloon_Text;
}

TEST_F(Online_Cat_Test, TwoAttackEventsAThirdOfASecondApartSendOneHit) {
  B->Hub()->Manager_Character->Min_Damage = 10;
  B->Hub()->Manager_Character->Max_Damage = 12;
  auto& controller = Cat_B->Object().Add_Component<Player_Controller_MP>();
  controller.Target = Object_Ref(&A_On_B->Object());
  B->engine->Step_Frames(1);
  controller.Animation_Event_Attack();
  B->engine->Step_Seconds(0.3);
  controller.Animation_Event_Attack();
  EXPECT_EQ(controller.Hits_Sent, 1);
  ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP < 120 || Cat_A->Refused_Calls > 0; }));
  EXPECT_EQ(Cat_A->Refused_Calls, 0);
  B->engine->Step_Seconds(0.3);
  controller.Animation_Event_Attack();
  EXPECT_EQ(controller.Hits_Sent, 2) << "0.6 s after the first the cooldown has passed";
}

}  // namespace
}  // namespace wh
