// The online cat between two real games: floating texts of hits, the hit cap
// from the attacker's published stats, knock-outs and respawns by mode,
// frag rewards, emotes, friend requests and complaints, each with the forged
// calls of a hostile peer that must change nothing.
#include <gtest/gtest.h>

#include <map>

#include "Online_Presence_Fixture.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Character.h"
#include "engine/Log.h"
#include "online/Online_Battleground_Server.h"
#include "player/FloatingText.h"
#include "player/Floating_Text_Style.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

using online_testing::Online_Game;
using online_testing::Online_Presence_Test;
using online_testing::Online_Test;

// The scene name decides the rules of a test: Build_Bare_Online_Scene picks the interface
// component from it, and the respawn lookups take the same text. A name that matches neither
// battle nor battleground gets the peaceful interface without any error, so a misspelt one would
// test the wrong mode.
constexpr const char* Beach_Battle = "05_Beach_Online_Battle";
constexpr const char* Beach_Battleground = "05_Beach_Online_Battleground";
constexpr const char* Beach_Peaceful = "05_Beach_Online_Peaceful";

// ------------------------------------------------------------ plain rules

TEST(Online_Frag_Reward, RollsGiveThreeTwoOneOrNoMeat) {
  // The rolls stand on both sides of each step: 1 gives three, 2 and 15 give two, 16 and 25 give
  // one, 26 and 100 give none. A limit moved by a single roll fails here.
  const std::vector<std::pair<int, int>> rolls{{1, 3},  {2, 2},  {15, 2}, {16, 1},
                                               {25, 1}, {26, 0}, {100, 0}};
  for (auto [roll, meat] : rolls) EXPECT_EQ(Player_Initialization_MP::Frag_Meat_For_Roll(roll), meat) << roll;
}

TEST(Online_Respawn_Points, EachModeHasItsPlacesAndOtherScenesNone) {
  EXPECT_EQ(Battle_Server_Respawn("05_Suburb_Online_Battle"), (Respawn_Place{{-24, 0.5f, 16}, 90}));
  EXPECT_EQ(Battle_Server_Respawn("05_Flooded_Town_Online_Battle"), (Respawn_Place{{-14.5f, 5, -48.75f}, 0}));
  EXPECT_EQ(Battle_Server_Respawn("05_Snowland_Online_Battle"), (Respawn_Place{{-10, -3.5f, 52.5f}, 180}));
  EXPECT_EQ(Battleground_Respawn("05_Beach_Online_Battleground", 0), (Respawn_Place{{-9.5f, 0.5f, -26}, 0}));
  EXPECT_EQ(Battleground_Respawn("05_Abandoned_City_Online_Battleground", 0), (Respawn_Place{{0, 5, -33}, 0}));
  EXPECT_EQ(Battleground_Respawn("05_Snowland_Online_Battleground", 1), (Respawn_Place{{0, 0.5f, 28}, 180}));
  EXPECT_EQ(Battleground_Respawn("05_Flooded_Town_Online_Battleground", 0), (Respawn_Place{{-4, 5, -28}, 0}));
  // Only teams 0 and 1 have a place. The two lookups do not answer for each other's scenes either,
  // so a caller has to be ready for an empty result.
  EXPECT_FALSE(Battleground_Respawn("05_Beach_Online_Battleground", 2));
  EXPECT_FALSE(Battle_Server_Respawn("05_Beach_Online_Battleground"));
  EXPECT_FALSE(Battle_Server_Respawn("05_Beach_Online_Peaceful"));
  EXPECT_FALSE(Battleground_Respawn("03_Camp_Offline", 0));
  // The walk over all scene names catches what the samples above miss: a scene that lost its
  // place, or one that gained a place it should not have. Adding an online scene with a respawn
  // place means raising these totals.
  int battle = 0, ground = 0;
  for (const std::string& scene : All_Scene_Names()) {
    battle += Battle_Server_Respawn(scene).has_value();
    ground += Battleground_Respawn(scene, 1).has_value();
  }
  EXPECT_EQ(battle, 7);
  EXPECT_EQ(ground, 7);
}

TEST(Online_Name_Color, PaletteIndicesColourTheLabelAndOthersAreWhite) {
  const Color white{1, 1, 1, 1};
  const std::vector<std::pair<int, Color>> cases{{0, white},
                                                 {1, white},
                                                 {2, {1, 0, 0, 1}},
                                                 {7, {1, 0.92156863f, 0.015686275f, 1}},
                                                 {9, {0, 0.498f, 1, 1}},
                                                 {12, {0, 0.498f, 0, 1}},
                                                 {13, white},
                                                 {255, white}};
  for (const auto& [index, colour] : cases) {
    // The cat is built bare, with no engine object behind it, so Name_Color_ReLoad has to work
    // from the index alone.
    Player_Initialization_MP cat;
    // Starting from a fully transparent black makes the white cases count: an index that was
    // ignored would leave this colour standing and fail, instead of passing on a default.
    cat.Name_Label_Color = {0, 0, 0, 0};
    cat.Name_Color_ReLoad(index);
    EXPECT_EQ(cat.Name_Label_Color, colour) << index;
  }
}

// ------------------------------------------------------------ hits

class Online_Hit_Test : public Online_Presence_Test {
 protected:
  void SetUp() override {
    Online_Test::SetUp();
    // The health cap is raised inside the callback because that runs before the cats are made, so
    // they start with 1000 health. The numbers in these tests follow from it, for example 1000 -
    // 255 = 745.
    Start_Pair(Beach_Battle, [&] { A->Hub()->Manager_Character->HP_Cap = 1000; });
    Texts_A = &Add_Floating_Text(*A->engine);
    Texts_B = &Add_Floating_Text(*B->engine);
    // One frame and a discarded Take_Shown in each game clear out texts left from the start, so a
    // test can expect an exact number of texts from its own hit.
    A->engine->Step_Frames(1);
    B->engine->Step_Frames(1);
    FloatingText::Take_Shown(*A->engine);
    FloatingText::Take_Shown(*B->engine);
  }
  FloatingText* Texts_A = nullptr;
  FloatingText* Texts_B = nullptr;
};

TEST_F(Online_Hit_Test, ACritical255LandsInFullWithItsTextOnEveryCopy) {
  B_Hits_A(255, 3);
  // B_Hits_A waits for A's own cat only. The copy in game B is a separate object with its own
  // health, so it needs a wait of its own before the texts of both games are compared.
  ASSERT_TRUE(Pump([&] { return A_On_B->Current_HP == 745; }));
  EXPECT_EQ(Cat_A->Current_HP, 745);
  for (Online_Game* g : {A, B}) {
    const auto shown = FloatingText::Take_Shown(*g->engine);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Style, Style_Critical);
    EXPECT_EQ(shown[0].Text, "-255");
  }
}

// A boss's blow lands only in the game whose own cat it strikes; the other
// games see the health it left.
TEST_F(Online_Hit_Test, ABossBlowOnTheOwnCatShowsOnEveryCopy) {
  Cat_A->Damage_From_Boss(40);
  A_On_B->Damage_From_Boss(40);  // a copy is nobody's to strike
  EXPECT_EQ(Cat_A->Current_HP, 960);
  EXPECT_TRUE(Pump([&] { return A_On_B->Current_HP == 960; })) << A_On_B->Current_HP;
  // The extra time lets a late message arrive. A blow that was counted a second time, once
  // directly and once through the network, would leave 920 here instead of 960.
  Settle(0.5);
  EXPECT_EQ(Cat_A->Current_HP, 960);
  EXPECT_EQ(A_On_B->Current_HP, 960);
}

TEST_F(Online_Hit_Test, ADodgedHitReadsDodgedForTheTargetAndMissForEverybodyElse) {
  // Damage 0 is what makes a hit a dodged one. Health does not move, so the wait in B_Hits_A
  // cannot end on it and relies on the fresh Hit_Timer instead.
  B_Hits_A(0, 0);
  Settle();
  const auto on_a = FloatingText::Take_Shown(*A->engine);
  const auto on_b = FloatingText::Take_Shown(*B->engine);
  ASSERT_EQ(on_a.size(), 1u);
  ASSERT_EQ(on_b.size(), 1u);
  EXPECT_EQ(on_a[0].Style, Style_Dodged);
  EXPECT_EQ(on_a[0].Text, "Dodged!");
  EXPECT_EQ(on_b[0].Style, Style_Miss);
  EXPECT_EQ(on_b[0].Text, "Miss!");
  EXPECT_EQ(Cat_A->Current_HP, 1000);
}

TEST_F(Online_Hit_Test, AnInvulnerableCatShowsNothingAndLosesNothing) {
  Safe_Zone_At(Cat_A->Object().Position());
  A->Client->Call(Cat_A->View, "Invulnerable_Change", Rpc_Target::All_Buffered, {1});
  // The call must have reached game B before the hit is sent; otherwise B's copy would still take
  // the damage and show a text.
  ASSERT_TRUE(Pump([&] { return A_On_B->Is_Invulnerable; }));
  // The hit is sent directly and not through B_Hits_A, whose wait looks for changed health, a
  // refusal or a fresh Hit_Timer. An ignored hit moves neither health nor timer, so the test just
  // lets some time pass.
  B->Client->Call(A_On_B->View, "Damage_RPC", Rpc_Target::All, {50, 3});
  Settle();
  EXPECT_EQ(Cat_A->Current_HP, 1000);
  EXPECT_EQ(A_On_B->Current_HP, 1000);
  EXPECT_FLOAT_EQ(Cat_A->Hit_Timer, 0) << "an ignored hit does not block friend requests";
  EXPECT_TRUE(FloatingText::Take_Shown(*A->engine).empty());
  EXPECT_TRUE(FloatingText::Take_Shown(*B->engine).empty());
}

TEST_F(Online_Hit_Test, EachHitKindSpawnsItsEffectAtTheEffectPoint) {
  // The first map counts how often each effect was built, the second keeps the latest object of
  // each so that its position can be checked.
  std::map<std::string, int> spawned;
  std::map<std::string, Scene_Object*> made;
  // The point lies apart from where the cat stands, at height 0.4, so an effect placed at the
  // cat's own position would not pass for one placed at the point.
  Scene_Object& point = B->engine->Create_Object("Effect_Point");
  point.Set_Position({0, 0.4f, 0});
  A_On_B->Effect_Point = Object_Ref(&point);
  for (const char* effect : {"Effects/Hit", "Effects/Critical", "Effects/Heal", "Effects/Death"})
    B->engine->Get_Resources().Register_Template(effect, [&spawned, &made, effect](Engine& e) -> Scene_Object& {
      ++spawned[effect];
      return *(made[effect] = &e.Create_Object(effect));
    });
  // Only A's copy in game B gets effect names, and the templates are registered in that game
  // alone. The counts therefore speak for one copy, not for both games together.
  A_On_B->Hit_Effect = "Effects/Hit";
  A_On_B->Critical_Effect = "Effects/Critical";
  A_On_B->Heal_Effect = "Effects/Heal";
  A_On_B->Death_Effect = "Effects/Death";

  B_Hits_A(10, 0);
  // B_Hits_A also stops waiting when Hit_Timer stands above 2.9, which the previous hit has just
  // caused. Letting a second pass brings the timer below that, so the next wait ends on the new
  // hit and not on the old one.
  A->engine->Step_Seconds(1);
  B->engine->Step_Seconds(1);
  B_Hits_A(10, 3);
  // Comparing the whole map also proves that no heal or death effect was built. This has to come
  // before the lookups below, since reading a missing key with [] adds it with a count of 0.
  EXPECT_EQ(spawned, (std::map<std::string, int>{{"Effects/Hit", 1}, {"Effects/Critical", 1}}));
  EXPECT_EQ(made["Effects/Hit"]->Position(), (Vec3{0, 0.4f, 0}));
  Safe_Zone_At(Cat_A->Object().Position());
  // Two hits of 10 left the cat at 980, so a refresh to 1000 is a real gain and the heal effect
  // has a reason to show.
  A->Client->Call(Cat_A->View, "HP_Refresh_Safe_Zone", Rpc_Target::All, {1000});
  ASSERT_TRUE(Pump([&] { return spawned["Effects/Heal"] == 1; }));
  EXPECT_EQ(A_On_B->Current_HP, 1000);

  A->engine->Step_Seconds(1);
  B->engine->Step_Seconds(1);
  // Only the copy is weakened. In game B 5 - 10 ends at 0 and brings the death effect, while A's
  // own cat still has plenty of health and is not knocked out. The fatal blow shows its ordinary
  // hit effect too, which makes the second "Effects/Hit".
  A_On_B->Current_HP = 5;
  B_Hits_A(10, 0);
  EXPECT_EQ(spawned["Effects/Death"], 1) << "the copy's health reached 0";
  EXPECT_EQ(spawned["Effects/Hit"], 2);
}

// The attacker publishes its highest hit; a receiver holds every hit to it.
TEST_F(Online_Hit_Test, AHitIsHeldToTheAttackersPublishedHighestHit) {
  // With the factor 1.751 a damage of 150 would come to 262.65, so the expected 255 is the ceiling
  // of the figure and not the plain product.
  EXPECT_EQ(B_On_A->Max_Hit, 255) << "damage up to 150, critical";
  EXPECT_EQ(Player_Initialization_MP::Highest_Hit(*B->Hub()), 255);
  // Highest_Hit is worked out from the present stats on each call, while Max_Hit on a copy is the
  // figure last received. Changing the damage moves the first at once and leaves the second at
  // 255.
  B->Hub()->Manager_Character->Max_Damage = 10;
  EXPECT_EQ(Player_Initialization_MP::Highest_Hit(*B->Hub()), 18) << "10 x 1.751 rounded";

  // A peer cannot lower or raise another player's figure: only the owner publishes it.
  const int refused = Cat_B->Refused_Calls;
  // Sent to all, the forged call runs on A's copy of B's cat and on B's own cat. Waiting for the
  // refusal in game B makes sure it has arrived before both figures are checked.
  A->Client->Call(B_On_A->View, "Max_Hit_RPC", Rpc_Target::All, {1});
  ASSERT_TRUE(Pump([&] { return Cat_B->Refused_Calls > refused; }));
  EXPECT_EQ(B_On_A->Max_Hit, 255);
  EXPECT_EQ(Cat_B->Max_Hit, 255);

  // B publishing a lower figure (as a cheat that published the truth) holds its 200 to it.
  B->Client->Call(Cat_B->View, "Max_Hit_RPC", Rpc_Target::All_Buffered, {18});
  ASSERT_TRUE(Pump([&] { return B_On_A->Max_Hit == 18; }));
  // The capture has to exist before the hit, as the line about the held damage is written while
  // the hit is being handled.
  Log_Capture log;
  B_Hits_A(200, 0);
  // Of the 200 sent only 18 count, so both copies end at 1000 - 18 = 982.
  ASSERT_TRUE(Pump([&] { return A_On_B->Current_HP == 982; }));
  EXPECT_EQ(Cat_A->Current_HP, 982);
  EXPECT_TRUE(log.Contains("held to its highest hit 18"));
}

// No SetUp here: each test calls Start_Pair itself, because the stats must be in place before the
// cats publish their first figure.
class Online_Stats_Test : public Online_Presence_Test {};

TEST_F(Online_Stats_Test, AHighestHitThatRisesOnlineIsPublishedAgain) {
  // Start_Pair sets B's damage to 100 to 150 and then runs the callback, so the 10 set here is the
  // value that stands. The minimum stays at 100, and the resulting 18 shows that the figure
  // follows the maximum alone.
  Start_Pair(Beach_Peaceful, [&] { B->Hub()->Manager_Character->Max_Damage = 10; });
  EXPECT_EQ(B_On_A->Max_Hit, 18);
  B->Hub()->Manager_Character->Max_Damage = 20;
  // The stats are looked at again only at intervals, so B's clock is moved just past one of them.
  // The new figure is 20 x 1.751 = 35.02, rounded to 35.
  B->engine->Step_Seconds(Player_Initialization_MP::Max_Hit_Check_S + 0.1);
  ASSERT_TRUE(Pump([&] { return B_On_A->Max_Hit == 35; }));
  // A lower figure (a food bonus run out) is not sent: the higher one stands.
  B->Hub()->Manager_Character->Max_Damage = 5;
  B->engine->Step_Seconds(Player_Initialization_MP::Max_Hit_Check_S + 0.1);
  // There is no event to wait for when nothing is sent, so the test gives a wrong message time to
  // arrive and then checks that 35 still stands.
  Settle();
  EXPECT_EQ(B_On_A->Max_Hit, 35);
}

TEST_F(Online_Hit_Test, APeerThatPublishedNoHighestHitIsHeldToANewCatsHit) {
  const std::string version =
      std::string(Manager_Multiplayer::Version_Prefix) + std::to_string(A->Hub()->Manager_Version->App_Version);
  // A bare client has a connection but no game behind it, so nothing publishes stats on its
  // behalf. That is how the test gets a cat without a highest hit.
  Room_Client& peer = New_Bare_Client("user-x", version);
  ASSERT_TRUE(peer.Join_Room(A->Client->Room_Name()));
  ASSERT_TRUE(Pump([&] { return peer.In_Room(); }));
  const View_Id view = peer.Instantiate("Cat", {0.5f, 0, 0}, Quat{});
  // Three objects are the cats of A, B and the peer. Copy_Remote_Cats skips views that already
  // have a copy, so calling it again adds only the peer's cat and leaves B_On_A valid.
  ASSERT_TRUE(Pump([&] { return A->Client->Objects().size() == 3; }));
  Copy_Remote_Cats(*A);
  Player_Initialization_MP* peer_cat = Copy_Of(*A, peer.Local_Actor());
  ASSERT_NE(peer_cat, nullptr);
  ASSERT_EQ(peer_cat->View, view);
  // -1 marks a figure that was never received; it must not be read as a limit. The critical 255
  // below then counts as Default_Max_Hit, and not in full or as nothing.
  EXPECT_EQ(peer_cat->Max_Hit, -1);
  peer.Call(Cat_A->View, "Damage_RPC", Rpc_Target::All, {255, 3});
  ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP < 1000; }));
  EXPECT_EQ(Cat_A->Current_HP, 1000 - Player_Initialization_MP::Default_Max_Hit);
}

// Every call a cat answers, with every shape of argument, from a peer on a
// cat that is not its own: nothing breaks, and only what that peer may do
// (hit within its stats, ask, complain once) changes anything.
TEST_F(Online_Hit_Test, AFloodOfOddArgumentsOnEveryCallBreaksNothing) {
  const std::vector<const char*> calls{"Load_Appearance_RPC", "Max_Hit_RPC", "Invulnerable_Change",
                                       "HP_Refresh", "HP_Refresh_Safe_Zone", "Show_Speech_Balloon_RPC",
                                       "Emotion_Show", "Damage_RPC", "Add_Meat_For_Frag",
                                       "Friend_Add_Request_RPC", "Friend_Add_Request_Response_RPC",
                                       "Report_Player_RPC", "Unknown_RPC"};
  // The shapes cover no argument, wrong types, too many arguments and numbers out of range. 1 <<
  // 40 does not fit in 32 bits and would become 0 if it were simply cut down. The array is wrapped
  // in a Room_Value so that it travels as one argument and not as two.
  const std::vector<Room_Args> shapes{{},
                                      {-1},
                                      {std::int64_t{1} << 40},
                                      {"x"},
                                      {nullptr},
                                      {true},
                                      {2.5},
                                      {Vec3{1, 2, 3}},
                                      {Room_Value(Room_Value::Array_Type{1, 2})},
                                      {1, 1},
                                      {1, 1, 1}};
  const int meat = A->Hub()->Manager_Inventory->Currencies[Manager_Inventory::Meat];
  // 13 calls with 11 shapes, each sent to all and to A alone, make 286 messages. The two targets
  // matter because some calls are meant for one player and others for every copy.
  for (const char* call : calls)
    for (const Room_Args& args : shapes) {
      B->Client->Call(A_On_B->View, call, Rpc_Target::All, args);
      B->Client->Call(A_On_B->View, call, Rpc_Target::Player, args, A->Client->Local_Actor());
    }
  Settle(0.3);
  for (Player_Initialization_MP* cat : {Cat_A, A_On_B}) {
    EXPECT_EQ(cat->Player_Name, "Tom");
    EXPECT_FALSE(cat->Is_Invulnerable);
    // The health may drop a little: {1, 1} is a well-formed Damage_RPC, and B is allowed to hit A.
    // The bounds allow for such hits but not for more than one highest hit in total, nor for
    // health above the cap.
    EXPECT_GE(cat->Current_HP, 1000 - 255);
    EXPECT_LE(cat->Current_HP, 1000);
  }
  EXPECT_EQ(A->Hub()->Manager_Inventory->Currencies[Manager_Inventory::Meat], meat);
  EXPECT_TRUE(A->Hub()->Manager_Friends->Friend_Ids.empty());
  // A complaint is something B may make, so one point is allowed. Several accepted ones from the
  // same player would pass this limit.
  EXPECT_LE(A->Hub()->Manager_Account_Status->Report_Points, 1);
}

// ------------------------------------------------------------ knock-outs

struct Knock_Out_Case {
  const char* Scene;
  int Team;  // of the fallen cat (battleground only)
  Vec3 Lands_At;
  float Heading;
  int Red_Points, Blue_Points;
  bool Moves;
};

class Online_Knock_Out_Test : public Online_Presence_Test, public ::testing::WithParamInterface<Knock_Out_Case> {};

TEST_P(Online_Knock_Out_Test, TheFallenCatRespawnsByItsModeAndTheOtherTeamScores) {
  const Knock_Out_Case& c = GetParam();
  const bool battleground = Is_Battleground_Server_Scene(c.Scene);
  Start_Pair(c.Scene, [&] {
    // The teams are joined before the cats are made, so that each cat finds its team from the
    // start. B takes the side opposite to A; when A is on neither side (2), B becomes red (0).
    if (battleground) Join_Teams(c.Team, c.Team == 0 ? 1 : 0);
  });
  // The master's score handler, on the master's game (the fallen cat's).
  Online_Battleground_Server* keeper = nullptr;
  if (battleground) {
    ASSERT_TRUE(A->Client->Is_Master());
    // The handler comes after Start_Pair on purpose: its Instantiate adds an object to the room,
    // and Start_Pair waits for exactly two, the cats.
    keeper = &A->engine->Create_Object("Score_Handler").Add_Component<Online_Battleground_Server>();
    keeper->View = A->Client->Instantiate("Other/Score_Handler", {0, 50, 0}, Quat{});
    keeper->Owner = A->Client->Local_Actor();
  }
  ASSERT_EQ(Cat_A->Team, battleground && c.Team < 2 ? c.Team : 2);
  // The cat is moved off its starting place so that the peaceful case can tell staying where it
  // fell from being sent back to the origin.
  Cat_A->Object().Set_Position({0.2f, 0, 0.3f});
  Cat_A->Current_HP = 10;
  B_Hits_A(50, 0);
  // Health back at the cap in both games is the sign that the knock-out and the return are over;
  // the position is read only after that. The hit of 50 on 10 health is well past what is needed.
  ASSERT_TRUE(Pump([&] { return Cat_A->Current_HP == Cat_A->HP_Cap && A_On_B->Current_HP == A_On_B->HP_Cap; }));
  const Vec3 at = Cat_A->Object().Position();
  const Vec3 want = c.Moves ? c.Lands_At : Vec3{0.2f, 0, 0.3f};
  EXPECT_NEAR(at.x, want.x, 1e-4);
  EXPECT_NEAR(at.y, want.y, 1e-4);
  EXPECT_NEAR(at.z, want.z, 1e-4);
  if (c.Moves) {
    EXPECT_NEAR(Cat_A->Object().Rotation().Euler_Angles().y, c.Heading, 1e-2);
  }
  if (keeper) {
    ASSERT_TRUE(Pump([&] { return keeper->Red_Team_Score == c.Red_Points && keeper->Blue_Team_Score == c.Blue_Points; }));
  }
}

// The point goes to the side that did not fall: red (0) falling gives blue 1, blue (1) falling
// gives red 1. A fallen cat on neither side gives nobody a point, even though the cat that struck
// it is red.
INSTANTIATE_TEST_SUITE_P(
    Modes, Online_Knock_Out_Test,
    ::testing::Values(Knock_Out_Case{Beach_Battle, 2, {-40, 1.8f, -29}, 0, 0, 0, true},
                      Knock_Out_Case{Beach_Battleground, 0, {-9.5f, 0.5f, -26}, 0, 0, 1, true},
                      Knock_Out_Case{Beach_Battleground, 1, {-9.5f, 0.5f, 26}, 180, 1, 0, true},
                      Knock_Out_Case{Beach_Battleground, 2, {0, 5, 0}, 0, 0, 0, true},
                      Knock_Out_Case{Beach_Peaceful, 2, {}, 0, 0, 0, false}));

// A battleground player who has not chosen a team yet is on neither side:
// team 0 is red, not "none".
TEST_F(Online_Presence_Test, ABattlegroundCatWithNoTeamYetIsOnNeitherSide) {
  Start_Pair(Beach_Battleground);
  // The service reports a missing team as an empty value, and the cat turns that into 2. Reading
  // the empty value as 0 would put the player on the red side.
  EXPECT_EQ(A->Client->Team_Of(A->Client->Local_Actor()), std::nullopt);
  EXPECT_EQ(Cat_A->Team, 2);
  ASSERT_TRUE(Pump([&] { return A_On_B->Appearance_Received; }));
  EXPECT_EQ(A_On_B->Team, 2);
  EXPECT_EQ(A_On_B->Name_Label.find('['), std::string::npos) << A_On_B->Name_Label;
}

class Online_Battle_Test : public Online_Presence_Test {
 protected:
  void SetUp() override {
    Online_Test::SetUp();
    Start_Pair(Beach_Battle, [&] { A->Hub()->Manager_Character->HP_Cap = 500; });
  }
  int Meat(Online_Game& g) { return g.Hub()->Manager_Inventory->Currencies[Manager_Inventory::Meat]; }
};

TEST_F(Online_Battle_Test, ASafeZonesPointIsWhereTheCatComesBack) {
  Scene_Object& zone = A->engine->Create_Object("Safe_Zone");
  zone.Set_Position({5, 1, 7});
  // The respawn point set on the cat wins over the scene's fixed place, which for this scene is
  // {-40, 1.8, -29}. Only the object's position is needed here, so the zone has no trigger
  // component.
  Cat_A->Respawn_Point = Object_Ref(&zone);
  Cat_A->Current_HP = 1;
  B_Hits_A(50, 0);
  ASSERT_TRUE(Pump([&] { return A_On_B->Current_HP == A_On_B->HP_Cap; }));
  EXPECT_EQ(Cat_A->Object().Position(), (Vec3{5, 1, 7}));
}

TEST_F(Online_Battle_Test, AKnockOutScoresForTheKillerOnItsOwnSideOnce) {
  Cat_A->Current_HP = 1;
  B_Hits_A(50, 0);
  ASSERT_TRUE(Pump([&] { return A->Client->Score_Of(B->Client->Local_Actor()) == 1; }));
  // The first point has been seen, so this pause is there to catch a second one, as could happen
  // if both games counted the same knock-out.
  Settle(0.2);
  EXPECT_EQ(B->Client->Score_Of(B->Client->Local_Actor()), 1);
  EXPECT_EQ(B->Client->Score_Of(A->Client->Local_Actor()), 0);
  // The reward depends on a roll and may be nothing, so only its upper limit can be checked.
  EXPECT_LE(Meat(*B), Player_Initialization_MP::Max_Frag_Meat);
}

// A (the knocked-out side) speaks for the frag reward; B takes it only after
// its own cat really hit A's cat, once, and no more than a frag gives.
TEST_F(Online_Battle_Test, AFragRewardIsTakenOnlyAfterOwnHitAndOnlyWhatAFragGives) {
  const Actor_Id b = B->Client->Local_Actor();
  // A sends the reward on its copy of B's cat, addressed to B alone, so it is handled by Cat_B.
  // The wait ends on a refusal or on changed meat, whichever the case brings, and the caller then
  // checks which one it was.
  auto send_frag = [&](int meat) {
    const int refused = Cat_B->Refused_Calls;
    const int before = Meat(*B);
    A->Client->Call(B_On_A->View, "Add_Meat_For_Frag", Rpc_Target::Player, {meat}, b);
    EXPECT_TRUE(Pump([&] { return Cat_B->Refused_Calls > refused || Meat(*B) != before; }));
  };
  const int start = Meat(*B);
  send_frag(3);
  EXPECT_EQ(Meat(*B), start) << "no hit of B's on A's cat";

  B_Hits_A(20, 0);
  send_frag(200);
  EXPECT_EQ(Meat(*B), start) << "more than a frag gives";
  Log_Capture log;
  B_Hits_A(0, 0);  // a dodged hit is no reason for a reward either
  // The dodged hit has just renewed Hit_Timer. Without this second the wait for the next hit could
  // end at once on the old timer.
  A->engine->Step_Seconds(1);
  B_Hits_A(20, 0);
  FloatingText& texts = Add_Floating_Text(*B->engine);
  (void)texts;
  B->engine->Step_Frames(1);
  // The hits so far may have left texts of their own in game B. They are cleared here so that the
  // only text expected afterwards is the "+2" of the reward.
  FloatingText::Take_Shown(*B->engine);
  send_frag(2);
  EXPECT_EQ(Meat(*B), start + 2);
  const auto shown = FloatingText::Take_Shown(*B->engine);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Style, Style_Meat);
  EXPECT_EQ(shown[0].Text, "+2");
  send_frag(2);
  EXPECT_EQ(Meat(*B), start + 2) << "one reward per knock-out";
  // Late: the last own hit is older than the window.
  B_Hits_A(20, 0);
  // Only B's clock is moved, because it is B's cat that remembers when it last hit A and judges
  // whether the reward comes in time.
  B->engine->Step_Seconds(Player_Initialization_MP::Frag_Window_S + 0.5);
  send_frag(1);
  EXPECT_EQ(Meat(*B), start + 2);
}

// ------------------------------------------------------------ emotes

TEST_F(Online_Battle_Test, EmotesShowFromTheOwnerOnlyOnceTheCooldownIsNearlyDown) {
  int built_a = 0, built_b = 0;
  for (Online_Game* g : {A, B}) {
    int& built = g == A ? built_a : built_b;
    g->engine->Get_Resources().Register_Template("Emotes/Emote_4", [&built](Engine& e) -> Scene_Object& {
      ++built;
      return e.Create_Object("Emote");
    });
  }
  Cat_A->Send_Emote(4);
  // Both games build the emote, each on its own copy of A's cat, and each copy starts its own
  // cooldown.
  ASSERT_TRUE(Pump([&] { return A_On_B->Shown_Emote && Cat_A->Shown_Emote; }));
  Scene_Object* shown = A_On_B->Shown_Emote.Get();
  EXPECT_EQ(shown->Parent(), &A_On_B->Object());
  EXPECT_NEAR(shown->Position().y, A_On_B->Object().Position().y + 0.75f, 1e-4);
  EXPECT_GT(A_On_B->Emote_Cooldown, 2.5f);

  // A call to all runs on A's own copy at once: 0.15 s before the cooldown
  // ends it is ignored, 0.05 s before it shows.
  struct Case {
    float Cooldown_Left;
    int Shown;
  };
  // The counter is compared right after the call, without pumping. The three values lie around the
  // limit: 0.15 is still blocked, while exactly 0.1 already shows. Setting the cooldown by hand
  // makes each row independent of the one before.
  for (Case c : {Case{0.15f, 0}, Case{0.1f, 1}, Case{0.05f, 1}}) {
    Cat_A->Emote_Cooldown = c.Cooldown_Left;
    const int before = built_a;
    A->Client->Call(Cat_A->View, "Emotion_Show", Rpc_Target::All, {4});
    EXPECT_EQ(built_a - before, c.Shown) << c.Cooldown_Left;
  }
  EXPECT_FLOAT_EQ(Cat_A->Emote_Cooldown, 3);

  // Another player's emote call on A's cat, and a text for an index.
  const int refused = A_On_B->Refused_Calls;
  // With the cooldown at 0 the emote could be shown, so the two refusals counted below come from
  // the wrong sender and the wrong argument type and not from the pause.
  A_On_B->Emote_Cooldown = 0;
  B->Client->Call(A_On_B->View, "Emotion_Show", Rpc_Target::All, {4});
  A->Client->Call(Cat_A->View, "Emotion_Show", Rpc_Target::All, {"4"});
  ASSERT_TRUE(Pump([&] { return A_On_B->Refused_Calls >= refused + 2; }));
  // An index past the last emote shows the last one.
  int built_last = 0;
  A->engine->Get_Resources().Register_Template("Emotes/Emote_11", [&built_last](Engine& e) -> Scene_Object& {
    ++built_last;
    return e.Create_Object("Emote");
  });
  // The emotes shown above set the cooldown back to 3, so it is cleared again before the index 99
  // is tried.
  Cat_A->Emote_Cooldown = 0;
  A->Client->Call(Cat_A->View, "Emotion_Show", Rpc_Target::All, {99});
  EXPECT_EQ(built_last, 1) << "clamped to the last emote";
}

TEST_F(Online_Battle_Test, TheEmotionButtonPausesThreeSecondsBetweenEmotes) {
  // The template is registered only in B's game, so the counter shows what really arrived there
  // and not what A drew for itself.
  int built = 0;
  B->engine->Get_Resources().Register_Template("Emotes/Emote_2", [&built](Engine& e) -> Scene_Object& {
    ++built;
    return e.Create_Object("Emote");
  });
  Online_Interface& gui = Interface_Of(*A);
  // The presses are timed on A's own clock alone: waiting for the first
  // emote to arrive would move that clock by however many frames a busy
  // machine needs for the round trip.
  gui.Button_Emotion_Show(2);
  gui.Button_Emotion_Show(2);
  // Exactly three seconds is still within the pause, so of these three presses only the first is
  // sent. With the further 0.1 below, 3.1 seconds have passed and the next press goes through.
  A->engine->Step_Seconds(3);
  gui.Button_Emotion_Show(2);
  ASSERT_TRUE(Pump([&] { return built == 1; }));
  Settle();
  EXPECT_EQ(built, 1) << "pressed within the pause";
  A->engine->Step_Seconds(0.1);
  // B's copy keeps its own cooldown, started by the first emote. Unless B's clock moves on as
  // well, the second emote could arrive and be ignored there.
  B->engine->Step_Seconds(3.1);
  gui.Button_Emotion_Show(2);
  ASSERT_TRUE(Pump([&] { return built == 2; }));
}

// ------------------------------------------------------------ friends

class Online_Friend_Test : public Online_Presence_Test {
 protected:
  void SetUp() override {
    Online_Test::SetUp();
    Start_Pair(Beach_Battle);
  }
  Manager_Friends& Friends(Online_Game& g) { return *g.Hub()->Manager_Friends.Get(); }
  // A stands next to B and presses the add-friend button.
  void A_Asks_B() {
    // The message carries the target's id and name in one text, parted by a semicolon. It has to
    // come before the button press, which takes no argument and so needs the target named first.
    A->Hub()->Scene_GUI.Get()->Send_Message("Show_Add_Friend_Button", std::string("user-b;Kit"));
    Interface_Of(*A).Button_Add_Player_To_Friend_List();
  }
};

// The request reads as one question in every language: a row that leaves the
// question open gets its mark after the name, one that asks it whole gets none.
TEST(Online_Friend_Question, TheQuestionMarkStandsOnce) {
  // Each row ends in a line break, so a question mark that closes the row is the character before
  // the last one. A check of the last character alone would miss it and set a second mark.
  const std::pair<const char*, const char*> cases[] = {
      {"Do you want to become friends with player\n", "Do you want to become friends with player\nTom?"},
      {"\u00bfQuieres ser amigo de este jugador?\n", "\u00bfQuieres ser amigo de este jugador?\nTom"},
      {"Veux-tu ajouter ce joueur \u00e0 tes amis\u202f?\n", "Veux-tu ajouter ce joueur \u00e0 tes amis\u202f?\nTom"},
  };
  for (const auto& [row, shown] : cases) EXPECT_EQ(Player_Initialization_MP::Friend_Request_Question(row, "Tom"), shown);
}

TEST_F(Online_Friend_Test, AnAcceptedRequestMakesBothPlayersFriendsAndSaves) {
  A_Asks_B();
  // The request counts as open on A's side as soon as it is sent, before B has seen it. The answer
  // is matched against this state when it comes back.
  EXPECT_TRUE(Cat_A->Has_Open_Friend_Request(B->Client->Local_Actor()));
  ASSERT_TRUE(Pump([&] { return Interface_Of(*B).Is_Friend_Request_Shown(); }));
  EXPECT_EQ(Interface_Of(*B).Friend_Request_Text, "Do you want to become friends with player\nTom?");
  EXPECT_EQ(Cat_B->Friend_Requester.Get(), &A_On_B->Object());
  const int saves_a = A->Hub()->Save_Requests(), saves_b = B->Hub()->Save_Requests();
  Interface_Of(*B).Button_Friend_Request_Accept();
  EXPECT_FALSE(Interface_Of(*B).Is_Friend_Request_Shown());
  EXPECT_FALSE(Cat_B->Friend_Requester);
  // B adds its friend while the button is handled, but A learns of it only through the answer, so
  // the wait is for A's list. After that both sides can be compared.
  ASSERT_TRUE(Pump([&] { return Friends(*A).Friend_Ids.size() == 1; }));
  EXPECT_EQ(Friends(*A).Slot_Ids[0], "user-b");
  EXPECT_EQ(Friends(*A).Slot_Names[0], "Kit");
  EXPECT_EQ(Friends(*B).Slot_Ids[0], "user-a");
  EXPECT_EQ(Friends(*B).Slot_Names[0], "Tom");
  EXPECT_GT(A->Hub()->Save_Requests(), saves_a);
  EXPECT_GT(B->Hub()->Save_Requests(), saves_b);
  EXPECT_TRUE(A->Hub()->Save_To_Cloud);
  EXPECT_EQ(Interface_Of(*A).Calls.Count("Show_Friend_Added"), 1);
  EXPECT_FALSE(Cat_A->Has_Open_Friend_Request(B->Client->Local_Actor())) << "the answer closed it";

  // Asking a friend again shows the already-added message and sends nothing.
  A_Asks_B();
  EXPECT_EQ(Interface_Of(*A).Calls.Count("Show_Friend_Already_Added"), 1);
}

TEST_F(Online_Friend_Test, ASecondRequestWhileTheQuestionIsShownIsIgnored) {
  A_Asks_B();
  ASSERT_TRUE(Pump([&] { return Interface_Of(*B).Is_Friend_Request_Shown(); }));
  // The shown text is overwritten as a marker. Any later request that opened the question anew
  // would write its own text over "first".
  Interface_Of(*B).Friend_Request_Text = "first";
  EXPECT_EQ(B_On_A->Send_Friend_Request(), Player_Initialization_MP::Friend_Request_Result::Already_Open);
  EXPECT_EQ(Cat_A->Send_Friend_Request(), Player_Initialization_MP::Friend_Request_Result::Not_Sent) << "not oneself";
  // Send_Friend_Request already stops a second request on the sending side. These direct calls go
  // round that check, one from B to its own cat and one repeated by A, so that the receiving cat
  // has to ignore them itself.
  B->Client->Call(Cat_B->View, "Friend_Add_Request_RPC", Rpc_Target::All, {1});
  A->Client->Call(B_On_A->View, "Friend_Add_Request_RPC", Rpc_Target::Player, {1}, B->Client->Local_Actor());
  Settle();
  EXPECT_EQ(Interface_Of(*B).Friend_Request_Text, "first");
  // The back key declines the shown question; the answer closes A's request.
  Interface_Of(*B).Button_Back();
  EXPECT_FALSE(Interface_Of(*B).Is_Friend_Request_Shown());
  ASSERT_TRUE(Pump([&] { return !Cat_A->Has_Open_Friend_Request(B->Client->Local_Actor()); }));
  EXPECT_TRUE(Friends(*A).Friend_Ids.empty());
  EXPECT_TRUE(Friends(*B).Friend_Ids.empty());
}

TEST_F(Online_Friend_Test, ARequestJustAfterAHitIsIgnored) {
  B_Hits_A(10, 0);
  B->Client->Call(A_On_B->View, "Friend_Add_Request_RPC", Rpc_Target::Player, {1}, A->Client->Local_Actor());
  Settle();
  EXPECT_FALSE(Interface_Of(*A).Is_Friend_Request_Shown());
  // Only A's clock matters, as the timer belongs to the cat that was hit. After three seconds the
  // same call that was ignored before opens the question.
  A->engine->Step_Seconds(3);
  B->Client->Call(A_On_B->View, "Friend_Add_Request_RPC", Rpc_Target::Player, {1}, A->Client->Local_Actor());
  ASSERT_TRUE(Pump([&] { return Interface_Of(*A).Is_Friend_Request_Shown(); }));
}

// B answers "yes" to a question A never asked, after A's request timed out,
// and on behalf of A's cat: none of it adds a friend.
TEST_F(Online_Friend_Test, AnAnswerCountsOnlyForAnOpenRequestOfOurs) {
  const Actor_Id a = A->Client->Local_Actor();
  // The wait ends when the answer was refused or a friend was added, so one helper serves both the
  // answers that must fail and the one that must count.
  auto answer = [&] {
    const int refused = Cat_A->Refused_Calls;
    B->Client->Call(A_On_B->View, "Friend_Add_Request_Response_RPC", Rpc_Target::Player, {1}, a);
    EXPECT_TRUE(Pump([&] { return Cat_A->Refused_Calls > refused || !Friends(*A).Friend_Ids.empty(); }));
  };
  answer();
  EXPECT_TRUE(Friends(*A).Friend_Ids.empty()) << "never asked";

  A_Asks_B();
  // The request runs out on the asking side: A's clock is moved one second past the limit and B's
  // is left alone.
  A->engine->Step_Seconds(Player_Initialization_MP::Friend_Request_Open_S + 1);
  answer();
  EXPECT_TRUE(Friends(*A).Friend_Ids.empty()) << "timed out";

  // A malformed answer closes nothing and adds nothing.
  A_Asks_B();
  // The answer is a text and not a number. It must leave the request open, so that the proper
  // answer after it still counts.
  B->Client->Call(A_On_B->View, "Friend_Add_Request_Response_RPC", Rpc_Target::Player, {"1"}, a);
  Settle();
  EXPECT_TRUE(Friends(*A).Friend_Ids.empty());
  answer();
  EXPECT_EQ(Friends(*A).Friend_Ids, std::vector<std::string>{"user-b"}) << "the open one counts";
}

// B kept A from an earlier friendship that A no longer holds.
TEST_F(Online_Friend_Test, AcceptingAPlayerWhoIsAlreadyAFriendKeepsTheQuestionOpen) {
  // The list is filled on B's side only, which makes the friendship one-sided: A may ask, and B
  // finds the player already there on accepting.
  Friends(*B).Friend_Ids = {"user-a"};
  Friends(*B).Friend_Names = {"Tom"};
  A_Asks_B();
  ASSERT_TRUE(Pump([&] { return Interface_Of(*B).Is_Friend_Request_Shown(); }));
  Interface_Of(*B).Button_Friend_Request_Accept();
  EXPECT_EQ(Interface_Of(*B).Calls.Count("Show_Friend_Already_Added"), 1);
  EXPECT_TRUE(Interface_Of(*B).Is_Friend_Request_Shown()) << "open until declined";
  EXPECT_TRUE(Cat_A->Has_Open_Friend_Request(B->Client->Local_Actor())) << "nothing was answered";
  Interface_Of(*B).Button_Friend_Request_Decline();
  ASSERT_TRUE(Pump([&] { return !Cat_A->Has_Open_Friend_Request(B->Client->Local_Actor()); }));
  EXPECT_TRUE(Friends(*A).Friend_Ids.empty());
  EXPECT_EQ(Friends(*B).Friend_Ids.size(), 1u);
}

TEST_F(Online_Friend_Test, WithNoFreeSlotTheAnswerShowsTheNoSlotMessage) {
  A_Asks_B();
  ASSERT_TRUE(Pump([&] { return Interface_Of(*B).Is_Friend_Request_Shown(); }));
  // The slots are filled after the request went out, so A had room when it asked and finds none
  // when the answer comes.
  for (int i = 0; i < Manager_Friends::Slot_Count; ++i) {
    Friends(*A).Friend_Ids.push_back("friend-" + std::to_string(i));
    Friends(*A).Friend_Names.push_back("Friend " + std::to_string(i));
  }
  Interface_Of(*B).Button_Friend_Request_Accept();
  ASSERT_TRUE(Pump([&] { return Interface_Of(*A).Calls.Count("Show_No_Friend_Slots") == 1; }));
  EXPECT_EQ(Friends(*A).Friend_Ids.size(), static_cast<std::size_t>(Manager_Friends::Slot_Count));
  // B added A on accepting and is not told that A had no room, so the friendship stays on B's side
  // alone.
  EXPECT_EQ(Friends(*B).Friend_Ids, std::vector<std::string>{"user-a"});
}

// ------------------------------------------------------------ complaints

class Online_Report_Test : public Online_Presence_Test {
 protected:
  void SetUp() override {
    Online_Test::SetUp();
    Start_Pair(Beach_Battle);
  }
  Manager_Account_Status& Status(Online_Game& g) { return *g.Hub()->Manager_Account_Status.Get(); }
  void B_Reports_A(int weight) {
    // The wait ends when a reporter was added or the call was refused, and after the given limit
    // at the latest. Its result is not checked here; the caller asserts what it expects.
    const std::size_t counted = Status(*A).Reporter_Ids.size();
    const int refused = Cat_A->Refused_Calls;
    B->Client->Call(A_On_B->View, "Report_Player_RPC", Rpc_Target::Player, {weight}, A->Client->Local_Actor());
    Pump([&] { return Status(*A).Reporter_Ids.size() != counted || Cat_A->Refused_Calls > refused; }, 1.0);
  }
};

struct Report_Case {
  int Points_Before;
  int Restricted_Before;  // wrb
  bool Restricts;
  int Days;
};

// Points before the complaint decide the outcome: 8 + 1 = 9 is still allowed, 9 + 1 = 10
// restricts. The first restriction lasts one day, one after an earlier restriction lasts two.
class Online_Report_Limit_Test : public Online_Report_Test, public ::testing::WithParamInterface<Report_Case> {};

TEST_P(Online_Report_Limit_Test, TheComplaintThatPassesNinePointsRestricts) {
  const Report_Case& c = GetParam();
  Status(*A).Report_Points = c.Points_Before;
  Status(*A).Was_Restricted_Before = c.Restricted_Before;
  // A fixed day is set so that the restriction can be seen to store the server's day and not that
  // of the machine running the test.
  Status(*A).Server_Day = 912;
  B_Reports_A(200);  // whatever weight is sent, one point
  ASSERT_TRUE(Pump([&] { return Status(*A).Report_Points == c.Points_Before + 1; }));
  EXPECT_EQ(A->Hub()->Account_Status == Manager_Account_Status::Restricted_Status, c.Restricts);
  if (c.Restricts) {
    EXPECT_EQ(Status(*A).Restriction_Days_Left, c.Days);
    EXPECT_EQ(Status(*A).Was_Restricted_Before, 1);
    EXPECT_EQ(Status(*A).Day_When_Reported, 912);
    ASSERT_EQ(Alerts_A->Shown.size(), 1u);
    EXPECT_EQ(Alerts_A->Shown[0].Title, "REPORT");
    EXPECT_EQ(Alerts_A->Shown[0].Text,
              "Too many players have complained about you\nAccess to online mode is temporarily limited");
    EXPECT_EQ(Alerts_A->Shown[0].Buttons.size(), 1u);
  } else {
    EXPECT_TRUE(Alerts_A->Shown.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Points, Online_Report_Limit_Test,
                         ::testing::Values(Report_Case{0, 0, false, 0}, Report_Case{7, 0, false, 0},
                                           Report_Case{8, 0, false, 0}, Report_Case{9, 0, true, 1},
                                           Report_Case{9, 1, true, 2}));

TEST_F(Online_Report_Test, ARepeatedReporterCountsNothingAndAReportingFriendIsUnfriended) {
  Manager_Friends& friends = *A->Hub()->Manager_Friends.Get();
  // The reporting friend stands second, so ids and names must both lose the same entry. Removing
  // different ones would leave a friend with another's name. The freed slot reads "0".
  friends.Friend_Ids = {"user-c", "user-b"};
  friends.Friend_Names = {"Cleo", "Kit"};
  B_Reports_A(1);
  ASSERT_TRUE(Pump([&] { return Status(*A).Report_Points == 1; }));
  EXPECT_EQ(friends.Friend_Ids, std::vector<std::string>{"user-c"});
  EXPECT_EQ(friends.Friend_Names, std::vector<std::string>{"Cleo"});
  EXPECT_EQ(friends.Slot_Ids[1], "0");
  EXPECT_TRUE(A->Hub()->Save_To_Cloud);
  const int saves = A->Hub()->Save_Requests();
  // The repeated complaints carry a higher weight and come several times, yet neither the points
  // nor the number of saves may change.
  for (int i = 0; i < 5; ++i)
    B->Client->Call(A_On_B->View, "Report_Player_RPC", Rpc_Target::Player, {9}, A->Client->Local_Actor());
  Settle(0.3);
  EXPECT_EQ(Status(*A).Report_Points, 1);
  EXPECT_EQ(A->Hub()->Save_Requests(), saves) << "nothing changed, nothing saved";

  // On a copy that is not the reported player's own cat, and from oneself.
  const int refused = A_On_B->Refused_Calls;
  B->Client->Call(A_On_B->View, "Report_Player_RPC", Rpc_Target::All, {1});
  A->Client->Call(Cat_A->View, "Report_Player_RPC", Rpc_Target::Player, {1}, A->Client->Local_Actor());
  Settle();
  EXPECT_GT(A_On_B->Refused_Calls, refused);
  EXPECT_EQ(Status(*A).Report_Points, 1);
}

TEST_F(Online_Report_Test, ReportingAPlayerMutesAndUnfriendsItOncePerRun) {
  Manager_Friends& friends = *B->Hub()->Manager_Friends.Get();
  friends.Friend_Ids = {"user-a"};
  friends.Friend_Names = {"Tom"};
  // Sending does its work on B's side at once: A is noted as reported, muted and dropped from the
  // friends, all before the complaint reaches A.
  EXPECT_TRUE(A_On_B->Send_Report());
  EXPECT_FALSE(A_On_B->Send_Report()) << "once per run";
  EXPECT_FALSE(Cat_B->Send_Report()) << "not oneself";
  EXPECT_EQ(Status(*B).Reported_Ids, std::vector<std::string>{"user-a"});
  EXPECT_EQ(Status(*B).Muted_Players, std::vector<std::string>{"user-a"});
  EXPECT_TRUE(friends.Friend_Ids.empty());
  // Only the first of the two calls was sent, so A ends with one point.
  ASSERT_TRUE(Pump([&] { return Status(*A).Report_Points == 1; }));
}

}  // namespace
}  // namespace wh
