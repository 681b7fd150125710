// The online cat's controller with two games in one room: only the own cat
// reads input and moves, with the online constants; targets are chosen by
// the mode's rules; hits reach the other game as remote calls; the target
// panel follows its target; the add-friend button follows a nearby cat.
#include <gtest/gtest.h>

#include <cmath>

#include "Online_Controller_Fixture.h"
#include "core/Manager_Character.h"
#include "engine/Input.h"
#include "player/Passive_Skill.h"

namespace wh {
namespace {

using online_testing::Beach_Battle;
using online_testing::Beach_Battleground;
using online_testing::Beach_Peaceful;
using online_testing::Online_Controller_Test;
using online_testing::Online_Game;

// Steps the engines of two games by hand and reads the outcome from the controller, the animator,
// the target panel and the recorded interface calls. The steering fixture starts the cats 5 apart
// and the battle fixture 1 apart, while the parameterised one starts them in the scene and teams
// of its row. Cat_A is game A's own cat and B_On_A is the copy of B's cat living in A's engine, so
// most tests move or wound that copy directly and involve one game only. What stays in one game is
// read right after a step or a direct call; what crosses the room is awaited with Pump.
constexpr float Frame = 1.0f / 30;

class Online_Controller_Steering_Test : public Online_Controller_Test {
 protected:
  void SetUp() override {
    Online_Controller_Test::SetUp();
    // At 5 apart the other cat is out of the search's reach, which ends short of 1.6 by the battle
    // tests below, so a tapped attack here picks no target.
    Start_Pair(Beach_Battle, {0, 0.02f, 0}, {5, 0.02f, 0});
  }
  Input& In() { return A->engine->Get_Input(); }
};

TEST_F(Online_Controller_Steering_Test, TheOwnCatTurnsAndFallsAtTheOnlineRatesAndTheCopyReadsNoInput) {
  Player_Controller_MP& own = Controller(*Cat_A);
  Player_Controller_MP& copy = Controller(*B_On_A);
  EXPECT_FLOAT_EQ(own.Gravity, 9.809f);
  EXPECT_FLOAT_EQ(own.Turn_Rate, 120.1f);
  EXPECT_EQ(own.Enemy_Layer_Mask, 1024);
  // Taken before the stick moves, and compared exactly afterwards: the copy must not be touched at
  // all, not merely end up close by.
  const Vec3 copy_at = B_On_A->Position();
  const Quat copy_facing = B_On_A->Rotation();
  In().Set_Left_Stick({1, 0});
  A->engine->Step_Seconds(0.5);
  // 120.1 degrees a second for half a second is 60.05. At 30 frames a second one frame turns the
  // cat by about 4 degrees, so the tolerance of 0.5 would not hide a frame too many or too few.
  EXPECT_NEAR(Cat_A->Rotation().Euler_Angles().y, 60.05f, 0.5f);
  EXPECT_TRUE(own.Moving());
  EXPECT_EQ(B_On_A->Position(), copy_at) << "another player's cat moves only by its owner's pose";
  EXPECT_EQ(B_On_A->Rotation(), copy_facing);
  EXPECT_FALSE(copy.Moving());
  EXPECT_EQ(copy.Turn_Input, 0);

  In().Set_Left_Stick({0, 0});
  In().Tap(Player_Controller_SP::Jump_Button);
  A->engine->Step_Frame(Frame);
  EXPECT_TRUE(own.Jumping());
  // Jump_Height serves as the starting upward speed, and the frame that starts the jump already
  // takes off its share of gravity: 9.809 / 30, about 0.327.
  EXPECT_NEAR(own.Move_Velocity.y, A->Hub()->Manager_Character->Jump_Height - 9.809f * Frame, 1e-4);
  EXPECT_EQ(Quests(*A, Player_Controller_MP::Jump_Quest_Kind), 1);
  A->engine->Step_Seconds(2);
  EXPECT_FALSE(own.Jumping());
}

TEST_F(Online_Controller_Steering_Test, TheStickIsQuantisedAsOfflineAndTheAnimatorFollows) {
  struct Case {
    float Stick, Forward, Blend;
  };
  // A stick of 0.8 becomes a full 1, 0.2 becomes 0.5 and -0.2 goes straight to -1, while 0.1
  // passes through unrounded. The cases share one cat with no reset between them, so each starts
  // from what the one before left; at 0.1 the blend is expected to be 1, as it was at 0.8. Mind
  // this when reordering them.
  const Case cases[] = {{0.8f, 1, 1}, {0.1f, 0.1f, 1}, {0.2f, 0.5f, 0.5f}, {-0.2f, -1, 0}};
  Player_Controller_MP& own = Controller(*Cat_A);
  Animator& animator = *Cat_A->Get_Component<Animator>();
  for (const Case& c : cases) {
    In().Set_Left_Stick({0, c.Stick});
    A->engine->Step_Frame(Frame);
    EXPECT_FLOAT_EQ(own.Forward_Input, c.Forward) << c.Stick;
    EXPECT_FLOAT_EQ(animator.Get_Float(Player_Controller_SP::Blend_Parameter), c.Blend) << c.Stick;
    // Even the 0.1 that is passed on unrounded counts as moving.
    EXPECT_TRUE(animator.Get_Bool(Player_Controller_SP::Moving_Parameter));
  }
}

TEST_F(Online_Controller_Steering_Test, AnActionPlaysOnlyStandingStillAndStopsOnTheStickJumpOrAttack) {
  Player_Controller_MP& own = Controller(*Cat_A);
  Animator& animator = *Cat_A->Get_Component<Animator>();
  struct Case {
    const char* Why;
    // The lambdas capture nothing, so they convert to a plain function pointer; whatever they act
    // on has to come through the Input argument.
    void (*Stop)(Input&);
  };
  const Case cases[] = {
      {"the stick", [](Input& in) { in.Set_Left_Stick({0, 0.5f}); }},
      {"a jump", [](Input& in) { in.Tap(Player_Controller_SP::Jump_Button); }},
      {"an attack", [](Input& in) { in.Tap(Player_Controller_SP::Attack_Button); }},
  };
  for (const Case& c : cases) {
    // Undoes the case before: the stick case leaves the stick pushed and the jump case leaves the
    // cat in the air, and in either state the next Action_Do would be refused.
    In().Set_Left_Stick({0, 0});
    A->engine->Step_Seconds(1.5);  // lands and stands
    own.Action_Do(3);
    EXPECT_EQ(own.Action(), 3) << c.Why;
    EXPECT_FLOAT_EQ(animator.Get_Float(Player_Controller_MP::Action_Parameter), 3) << c.Why;
    c.Stop(In());
    A->engine->Step_Frame(Frame);
    EXPECT_EQ(own.Action(), 0) << c.Why;
    EXPECT_FLOAT_EQ(animator.Get_Float(Player_Controller_MP::Action_Parameter), 0) << c.Why;
  }
  In().Set_Left_Stick({0, 1});
  // The controller has to read the stick in a frame before Action_Do, or it would still take the
  // cat to be standing.
  A->engine->Step_Frame(Frame);
  own.Action_Do(2);
  EXPECT_EQ(own.Action(), 0) << "no action while running";
}

TEST_F(Online_Controller_Steering_Test, TheMultipliersAreTheLocalPlayersOnEveryCopyAtOnce) {
  // Only A's manager is changed, yet B's copy in A's engine has to show the same factors. The two
  // values differ so that swapped parameters would be noticed.
  Manager_Character& character = *A->Hub()->Manager_Character.Get();
  character.Move_Speed_Factor = 1.3f;
  character.Attack_Speed_Factor = 1.7f;
  for (Scene_Object* cat : {Cat_A, B_On_A}) {
    // Called directly, so the parameters are written without a frame being stepped.
    Controller(*cat).Animator_Parameters_Update();
    const Animator& animator = *cat->Get_Component<Animator>();
    EXPECT_FLOAT_EQ(animator.Get_Float(Player_Controller_SP::Move_Speed_Parameter), 1.3f) << cat->Name();
    EXPECT_FLOAT_EQ(animator.Get_Float(Player_Controller_SP::Attack_Speed_Parameter), 1.7f) << cat->Name();
  }
}

TEST_F(Online_Controller_Steering_Test, TheGamePadAttacksOnlyWhereAllowedTheOnScreenButtonAlways) {
  // Brings the other cat within reach, so that an attack shows itself by the target it picks; the
  // frame after it lets the physics world see the move.
  Place(*Cat_B, *B_On_A, {0.8f, 0.02f, 0});
  A->engine->Step_Frame(Frame);
  Player_Controller_MP& own = Controller(*Cat_A);
  struct Case {
    bool On_Screen, Allowed, Attacks;
  };
  // Is_Attack_Allowed holds back the game pad alone: of the four combinations, only the pad
  // without permission must leave the target empty.
  const Case cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    // The target is the evidence that an attack started, so one left from the case before would
    // let a dead button pass.
    own.Target.Reset();
    A->engine->Step_Frames(2);  // the last case's tap is let go
    own.Is_Attack_Allowed = c.Allowed;
    if (c.On_Screen) {
      In().Set_Device(Input_Device::Touch);
      In().Touch_Stick().Enabled = true;
      In().Tap(Player_Controller_SP::Attack_Button);
    } else {
      In().Set_Device(Input_Device::Game_Pad);
      In().Set_Axis(Player_Controller_SP::Attack_Axis, 1);
    }
    A->engine->Step_Frame(Frame);
    // Let go by hand after one frame, so that the allowed pad press cannot carry over into the
    // next case, where the pad must do nothing.
    In().Set_Axis(Player_Controller_SP::Attack_Axis, 0);
    EXPECT_EQ(own.Target.Get() == B_On_A, c.Attacks) << c.On_Screen << c.Allowed;
  }
}

// --- targets by mode ---------------------------------------------------------

struct Mode_Case {
  const char* Scene;
  int Team_A, Team_B;
  bool Is_Candidate;
};

// The scene and teams come from the row, so the pair is started in the test body and not in SetUp.
class Online_Controller_Target_Test : public Online_Controller_Test,
                                      public ::testing::WithParamInterface<Mode_Case> {};

TEST_P(Online_Controller_Target_Test, TheOtherCatIsATargetByTheModesRules) {
  const Mode_Case& c = GetParam();
  Start_Pair(c.Scene, {0, 0.02f, 0}, {1, 0.02f, 0}, c.Team_A, c.Team_B);
  Player_Controller_MP& own = Controller(*Cat_A);
  // The search is called directly at a distance of 1, which is within reach, so the mode's rules
  // alone decide the result.
  own.Find_Attack_Target();
  EXPECT_EQ(own.Target.Get() == B_On_A, c.Is_Candidate);
  // The panel is checked only where the scene has one.
  if (Online_Target_Panel* panel = Panel_Of(*A)) {
    EXPECT_EQ(panel->Shown, c.Is_Candidate);
  }
  // The attack animation counts for the daily quest whether or not it hits.
  const int before = Quests(*A, Player_Controller_MP::Hit_Quest_Kind);
  own.Animation_Event_Attack();
  EXPECT_EQ(Quests(*A, Player_Controller_MP::Hit_Quest_Kind), before + 1);
  EXPECT_EQ(own.Hits_Sent, c.Is_Candidate ? 1 : 0);
}

// In battle, equal team numbers do not protect a cat; in the battleground only the other team's
// cat is a target; in the peaceful scene even a cat with another team number is none.
INSTANTIATE_TEST_SUITE_P(Modes, Online_Controller_Target_Test,
                         ::testing::Values(Mode_Case{Beach_Battle, 0, 0, true},
                                           Mode_Case{Beach_Battleground, 0, 1, true},
                                           Mode_Case{Beach_Battleground, 1, 1, false},
                                           Mode_Case{Beach_Peaceful, 0, 1, false}));

class Online_Controller_Battle_Test : public Online_Controller_Test {
 protected:
  void SetUp() override {
    Online_Controller_Test::SetUp();
    Start_Pair(Beach_Battle, {0, 0.02f, 0}, {1, 0.02f, 0});
  }
  // The boss, a networked object of A's, standing at `at` in both games.
  void Add_Boss(Vec3 at) {
    const View_Id view = A->Client->Instantiate("Boss", at, Quat{});
    // B has to know the networked object before its own boss is tied to the same view.
    ASSERT_TRUE(Pump([&] { return B->Client->Objects().count(view) == 1; }));
    for (Online_Game* g : {A, B}) {
      Scene_Object& o = g->engine->Create_Object("Boss");
      o.Set_Tag(std::string(Online_Battle_Server_Boss::Boss_Tag));
      o.Set_Layer(Player_Controller_MP::Players_Layer);
      o.Set_Position(at);
      o.Add_Component<Sphere_Collider>(0.3f).Set_Is_Kinematic(true);
      // Both games' bosses carry the same view id, which is how a hit sent from one game finds its
      // counterpart in the other.
      o.Add_Component<Online_Battle_Server_Boss>().View = view;
      g->engine->Step_Frames(2);
      (g == A ? Boss_On_A : Boss_On_B) = o.Get_Component<Online_Battle_Server_Boss>();
    }
  }
  // Null until Add_Boss has run. The engines' objects own the components; these pointers only
  // refer to them.
  Online_Battle_Server_Boss* Boss_On_A = nullptr;
  Online_Battle_Server_Boss* Boss_On_B = nullptr;
};

TEST_F(Online_Controller_Battle_Test, ALivingBossOrCatIsATargetADeadOneIsNot) {
  Add_Boss({0, 0.3f, -0.9f});
  Player_Controller_MP& own = Controller(*Cat_A);
  struct Case {
    int Boss_HP, Cat_HP;
    Scene_Object* Expected;
  };
  // The other cat stands 1 away, the boss 0.9: the boss is nearer while it
  // lives.
  const Case cases[] = {{3000, 100, &Boss_On_A->Object()}, {0, 100, B_On_A}, {0, 0, nullptr}, {1, 0, &Boss_On_A->Object()}};
  for (const Case& c : cases) {
    // Only A's copies are changed, since the search judges by the state in its own game. The last
    // case shows that a single point of health is enough to count as living.
    Boss_On_A->Boss_HP = c.Boss_HP;
    Presence(*B_On_A).Current_HP = c.Cat_HP;
    own.Target.Reset();
    own.Find_Attack_Target();
    EXPECT_EQ(own.Target.Get(), c.Expected) << c.Boss_HP << " " << c.Cat_HP;
  }
}

TEST_F(Online_Controller_Battle_Test, AHitOnTheBossReachesEveryCopyOfIt) {
  Add_Boss({0, 0.3f, -0.9f});
  // Equal bounds take the spread out of the damage, so the health left can be compared with exact
  // numbers.
  B->Hub()->Manager_Character->Min_Damage = 20;
  B->Hub()->Manager_Character->Max_Damage = 20;
  // B stands 0.9 beyond the boss and 1.8 from A's cat, so the boss is the only candidate in reach.
  Place(*Cat_B, *B_On_A, {0, 0.02f, -1.8f});
  Player_Controller_MP& own = Controller(*Cat_B);
  own.Find_Attack_Target();
  ASSERT_EQ(own.Target.Get(), &Boss_On_B->Object());
  own.Animation_Event_Attack();
  EXPECT_EQ(own.Hits_Sent, 1);
  ASSERT_TRUE(Pump([&] { return Boss_On_A->Boss_HP < 3000; }));
  EXPECT_EQ(Boss_On_B->Boss_HP, Boss_On_A->Boss_HP) << "every client's boss loses the same";
  // With the damage fixed at 20, a hit may take 20, leaving 2980, or a raised 35, leaving 2965;
  // both are accepted.
  EXPECT_TRUE(Boss_On_A->Boss_HP == 2980 || Boss_On_A->Boss_HP == 3000 - 35) << Boss_On_A->Boss_HP;
}

TEST_F(Online_Controller_Battle_Test, AFallenBossClosesThePanelAndIsLetGoInEveryGame) {
  Add_Boss({0, 0.3f, -0.9f});
  // The boss now stands between the cats, 0.9 from each, so each game can hold its own copy as the
  // target.
  Place(*Cat_B, *B_On_A, {0, 0.02f, -1.8f});
  A->engine->Step_Frame(Frame);
  B->engine->Step_Frame(Frame);
  for (Online_Game* g : {A, B}) {
    Scene_Object& own = g == A ? *Cat_A : *Cat_B;
    Controller(own).Find_Attack_Target();
    ASSERT_EQ(Controller(own).Target.Get(), &(g == A ? Boss_On_A : Boss_On_B)->Object());
    ASSERT_TRUE(Panel_Of(*g)->Shown);
  }
  // Fields written by hand do not cross the room, so both copies are weakened, and B's single hit
  // then brings down both.
  Boss_On_A->Boss_HP = Boss_On_B->Boss_HP = 5;
  Controller(*Cat_B).Animation_Event_Attack();
  // Fallen, each copy hides and is whole again for its return.
  ASSERT_TRUE(Pump([&] { return !Boss_On_A->Is_Alive() && !Boss_On_B->Is_Alive(); }));
  EXPECT_EQ(Boss_On_A->Boss_HP, Online_Battle_Server_Boss::Start_HP);
  // A sent no hit and neither game searched again, so the fall itself has to clear the target and
  // close the panel.
  for (Online_Game* g : {A, B}) {
    EXPECT_EQ(Controller(g == A ? *Cat_A : *Cat_B).Target.Get(), nullptr);
    EXPECT_FALSE(Panel_Of(*g)->Shown);
  }
  // The fallen boss is back at full health, so health alone would not rule it out; being hidden
  // does. B's cat, 1.8 away, is out of reach too.
  Controller(*Cat_A).Find_Attack_Target();
  EXPECT_EQ(Controller(*Cat_A).Target.Get(), nullptr) << "a fallen boss is no candidate";
}

TEST_F(Online_Controller_Battle_Test, AFartherTargetIsDroppedItsPanelHiddenAndANearerOneFound) {
  Player_Controller_MP& own = Controller(*Cat_A);
  Online_Target_Panel& panel = *Panel_Of(*A);
  own.Find_Attack_Target();
  ASSERT_EQ(own.Target.Get(), B_On_A);
  ASSERT_TRUE(panel.Shown);
  B_On_A->Set_Position({1.6f, 0.02f, 0});  // squared distance 2.56: out of a hit's reach
  own.Animation_Event_Attack();
  EXPECT_EQ(own.Hits_Sent, 0);
  EXPECT_EQ(own.Target.Get(), nullptr) << "out of the search's reach as well";
  EXPECT_FALSE(panel.Shown);

  B_On_A->Set_Position({1.1f, 0.02f, 0});
  own.Target = B_On_A;
  // Assigning Target does not open the panel, and the first half of the test has closed it, so it
  // is shown by hand.
  panel.Show();
  B_On_A->Set_Position({1.5f, 0.02f, 0});
  // A cat known to A's game only, without view or player. It stands 0.9 away against 1.5 for the
  // current target, so the search that follows the miss can find it.
  Scene_Object& near = Make_Cat(*A, No_View, No_Actor, {0, 0.02f, 0.9f}, false);
  A->engine->Step_Frames(1);
  // A cat without health is no candidate, so this one is given some before the search.
  Presence(near).Current_HP = 50;
  own.Animation_Event_Attack();
  EXPECT_EQ(own.Target.Get(), &near) << "the miss searches again";
  EXPECT_TRUE(panel.Shown);
}

TEST_F(Online_Controller_Battle_Test, ThePanelShowsTheTargetPlayerAndFollowsItsHealth) {
  Player_Controller_MP& own = Controller(*Cat_A);
  Online_Target_Panel& panel = *Panel_Of(*A);
  own.Find_Attack_Target();
  ASSERT_TRUE(panel.Shown);
  struct Case {
    int Current, Cap;
    const char* Health;
    float Fill;
  };
  // The fill is cut down to whole percents: 57 / 120 is 0.475 and shows as 0.47, and 1 / 300 falls
  // to 0. A cap of 0 must give an empty bar and not the result of a division by zero.
  const Case cases[] = {{100, 100, "100 / 100", 1},
                        {57, 120, "57 / 120", 0.47f},   // 47.5 % shows as 47
                        {1, 300, "1 / 300", 0},
                        {0, 0, "0 / 0", 0}};
  Player_Initialization_MP& target = Presence(*B_On_A);
  target.Level = 9;
  for (const Case& c : cases) {
    target.Current_HP = c.Current;
    target.HP_Cap = c.Cap;
    // No new search is made: the step alone has to bring the open panel up to date.
    A->engine->Step_Frame(Frame);
    EXPECT_EQ(panel.Name, B->Client->Find_Player(B->Client->Local_Actor())->Nickname);
    EXPECT_EQ(panel.Level, "9");
    EXPECT_EQ(panel.Health, c.Health);
    EXPECT_FLOAT_EQ(panel.Bar_Fill, c.Fill) << c.Health;
  }
}

TEST_F(Online_Controller_Battle_Test, ThePanelShowsTheMapsBossByItsFixedTitle) {
  Add_Boss({0, 0.3f, -0.9f});
  Player_Controller_MP& own = Controller(*Cat_A);
  Online_Target_Panel& panel = *Panel_Of(*A);
  // Sends B's copy out of reach, which leaves the boss as the only candidate.
  B_On_A->Set_Position({5, 0.02f, 0});
  own.Find_Attack_Target();
  ASSERT_EQ(own.Target.Get(), &Boss_On_A->Object());
  Boss_On_A->Boss_HP = 1500;
  A->engine->Step_Frame(Frame);
  const auto title = Online_Battle_Server_Boss::Title_For_Scene(Beach_Battle);
  EXPECT_EQ(panel.Name, title.Name);
  EXPECT_EQ(panel.Level, title.Level);
  EXPECT_EQ(panel.Health, "1500 / 3000");
  EXPECT_FLOAT_EQ(panel.Bar_Fill, 0.5f);
}

TEST_F(Online_Controller_Battle_Test, SteppingAwayHidesAnOpenPanelAndDropsTheTargetAClosedOneKeepsIt) {
  Player_Controller_MP& own = Controller(*Cat_A);
  Online_Target_Panel& panel = *Panel_Of(*A);
  struct Case {
    bool Panel_Open;
    float Away;
    bool Keeps_Target, Shown_After;
  };
  // The limit lies between 2.9 and 3.1, and distance is watched only while the panel is open: at
  // 3.1 an open panel closes and drops the target, a closed one leaves it set.
  const Case cases[] = {{true, 3.1f, false, false}, {false, 3.1f, true, false}, {true, 2.9f, true, true}};
  for (const Case& c : cases) {
    B_On_A->Set_Position({1, 0.02f, 0});
    own.Target.Reset();
    A->engine->Step_Frame(Frame);  // the physics world sees the move
    own.Find_Attack_Target();
    ASSERT_EQ(own.Target.Get(), B_On_A);
    // Hiding the panel by hand leaves the target as it is, which is the state the second case
    // needs.
    if (!c.Panel_Open) panel.Hide();
    B_On_A->Set_Position({Cat_A->Position().x + c.Away, 0.02f, Cat_A->Position().z});
    A->engine->Step_Frame(Frame);
    EXPECT_EQ(own.Target.Get() == B_On_A, c.Keeps_Target) << c.Away << c.Panel_Open;
    EXPECT_EQ(panel.Shown, c.Shown_After) << c.Away << c.Panel_Open;
  }
  // The kept target is checked again by the next hit: too far, dropped.
  own.Animation_Event_Attack();
  // The last case left the target 2.9 away, a squared distance of 8.41: too far for the hit, and
  // for the search that follows it.
  EXPECT_EQ(own.Hits_Sent, 0);
  EXPECT_EQ(own.Target.Get(), nullptr);
}

TEST_F(Online_Controller_Battle_Test, TheAddFriendButtonFollowsACatWithinReach) {
  Online_Interface& gui = Interface_Of(*A);
  Player_Controller_MP& own = Controller(*Cat_A);
  B_On_A->Set_Position({4, 0.02f, 0});
  // Long enough for at least two of the half-second looks.
  A->engine->Step_Seconds(1.1);
  EXPECT_GE(gui.Calls.Count("Hide_Add_Friend_Button"), 1) << "nobody near";
  EXPECT_EQ(own.Friend_Candidate.Get(), nullptr);
  gui.Calls.Clear();

  // A watch every half second: one look within half a second and a frame.
  B_On_A->Set_Position({Cat_A->Position().x + 0.7f, 0.02f, Cat_A->Position().z});
  A->engine->Step_Seconds(0.5 + Frame);
  // The button is given the other player's user id and room nickname, joined by a semicolon.
  const std::string shown = "Show_Add_Friend_Button user-b;" + B->Client->Find_Player(B->Client->Local_Actor())->Nickname;
  EXPECT_GE(gui.Calls.Count("Show_Add_Friend_Button"), 1);
  // The watch may look more than once in this time, so the count is a lower bound and the last
  // call is what has to match.
  EXPECT_EQ(gui.Calls.Calls().back(), shown);
  EXPECT_EQ(own.Friend_Candidate.Get(), B_On_A);

  gui.Calls.Clear();
  // 0.7 was within reach and 1.3 is beyond it, so the next look has to hide the button and forget
  // the candidate.
  B_On_A->Set_Position({Cat_A->Position().x + 1.3f, 0.02f, Cat_A->Position().z});
  A->engine->Step_Seconds(0.5 + Frame);
  EXPECT_GE(gui.Calls.Count("Hide_Add_Friend_Button"), 1);
  EXPECT_EQ(gui.Calls.Calls().back(), "Hide_Add_Friend_Button");
  EXPECT_EQ(own.Friend_Candidate.Get(), nullptr);
}

TEST_F(Online_Controller_Battle_Test, TheNearestRemoteCatIsTheFriendCandidateTheFirstOfTwoEqual) {
  Player_Controller_MP& own = Controller(*Cat_A);
  const Vec3 at = Cat_A->Position();
  // B's copy at 0.6 has to lose to the two cats at 0.5, and the own cat, at distance 0, has to be
  // passed over.
  B_On_A->Set_Position(at + Vec3{0.6f, 0, 0});
  Scene_Object& nearer = Make_Cat(*A, No_View, No_Actor, at + Vec3{0, 0, 0.5f}, false);
  Scene_Object& same = Make_Cat(*A, No_View, No_Actor, at + Vec3{0, 0, -0.5f}, false);
  A->engine->Step_Frames(1);
  Scene_Object* found = own.Find_Nearest_Player(at);
  // Which of the two equal cats comes first is left to the query, so either will do here; the
  // second call below has to give the same one.
  EXPECT_TRUE(found == &nearer || found == &same);
  EXPECT_NE(found, Cat_A) << "the own cat is never its own friend";
  Scene_Object* again = own.Find_Nearest_Player(at);
  EXPECT_EQ(again, found) << "a tie goes to the one the query returns first, every time";
}

}  // namespace
}  // namespace wh
