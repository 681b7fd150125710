/*
 * Steers the cat with simulated input and checks its movement, jumps, targeting, damage, camera
 * lock and animator values. Input is set first, a frame or more is stepped so the controller can
 * act on it, and its state is read afterwards. Most combat tests call Animation_Event_Attack
 * directly, which takes clip timing out of the result; the last two play the attack through the
 * button instead. Quest progress is read from the calls recorded by the quest manager.
 */
#include "player/Player_Controller_SP.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Cat_Scene_Fixture.h"

namespace wh {
namespace {

using testing_support::Cat_Scene_Fixture;
using testing_support::Frame;
using testing_support::Test_Animal;

struct Player_Controller_Test : Cat_Scene_Fixture {
  void SetUp() override {
    Cat_Scene_Fixture::SetUp();
    // Runs after the base set-up, so each test starts with the scene already loaded.
    Load_Scene();
  }
  Input& In() { return engine.Get_Input(); }
  // Leaves out the vertical part, so gravity and jumps do not disturb the gait speeds.
  float Horizontal_Speed() const { return std::hypot(controller->Move_Velocity.x, controller->Move_Velocity.z); }
  // Looks for progress of exactly 1 followed by the quest kind, as the call is recorded.
  int Quest(int kind) const {
    return quests->Calls.Count("Quest_Daily_Add_Progress 1 " + std::to_string(kind));
  }
};

TEST_F(Player_Controller_Test, TheStickIsQuantisedToThreeGaits) {
  struct Case {
    float stick, forward, speed, blend;
  };
  // Walk and trot speed are 0.8 × the move-speed factor, run speed 3.6 ×: a
  // half stick (0.5 × twice the trot speed) trots at trot speed.
  const Case cases[] = {{0.8f, 1, 3.6f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.5f, 0.8f, 0.5f},
                        {0.75f, 0.5f, 0.8f, 0.5f}, {-0.2f, -1, 0.8f, 0}, {-0.1f, -0.1f, 0.1f, 0},
                        {0.15f, 0.5f, 0.8f, 0.5f}, {-0.15f, -1, 0.8f, 0}};
  // The rows share one controller and depend on their order: 0.1 expects blend 1 because 0.8 came
  // just before it, and -0.1 expects 0 because of -0.2. The rows at 0.15 and -0.15 show that the
  // limits themselves already change the blend. Backwards, the input goes to -1 but the speed
  // stays at 0.8.
  for (const Case& c : cases) {
    In().Set_Left_Stick({0, c.stick});
    engine.Step_Frame(Frame);
    EXPECT_FLOAT_EQ(controller->Forward_Input, c.forward) << c.stick;
    EXPECT_NEAR(Horizontal_Speed(), c.speed, 1e-4) << c.stick;
    // Between -0.15 and 0.15 the blend keeps the value of the case before.
    EXPECT_FLOAT_EQ(controller->Locomotion_Blend(), c.blend) << c.stick;
    EXPECT_FLOAT_EQ(animator->Get_Float(Player_Controller_SP::Blend_Parameter), c.blend) << c.stick;
    EXPECT_TRUE(controller->Moving());
  }
  In().Set_Left_Stick({0, 0});
  engine.Step_Frame(Frame);
  EXPECT_FALSE(controller->Moving());
  EXPECT_FALSE(animator->Get_Bool(Player_Controller_SP::Moving_Parameter));
}

TEST_F(Player_Controller_Test, ACreepMovesTheCatAtTheStickValue) {
  // Below 0.15 the stick value is itself the speed, so one second at 0.1 covers 0.1 units.
  In().Set_Left_Stick({0, 0.1f});
  Vec3 start = cat->Position();
  engine.Step_Seconds(1);
  float moved = std::hypot(cat->Position().x - start.x, cat->Position().z - start.z);
  EXPECT_NEAR(moved, 0.1f, 0.01f);
}

TEST_F(Player_Controller_Test, TheTurnStickTurnsAHundredAndTwentyDegreesASecond) {
  In().Set_Left_Stick({1, 0});
  engine.Step_Seconds(0.5);
  float yaw = cat->Rotation().Euler_Angles().y;
  // 120 degrees a second for half a second.
  EXPECT_NEAR(yaw, 60, 0.5f);
}

TEST_F(Player_Controller_Test, AnAxisOutOfRangeOrNotANumberIsTamed) {
  // Sets the axis directly to a value beyond full stick; it must be cut to 1.
  In().Set_Axis(Player_Controller_SP::Forward_Axis, 7);
  engine.Step_Frame(Frame);
  EXPECT_FLOAT_EQ(controller->Forward_Input, 1);
  // Clears the forward axis so the next frame tests the turn alone. A NaN that got through would
  // spoil the rotation, hence the exact comparison with the one saved before.
  In().Set_Axis(Player_Controller_SP::Forward_Axis, 0);
  In().Set_Axis(Player_Controller_SP::Turn_Axis, std::nanf(""));
  Quat before = cat->Rotation();
  engine.Step_Frame(Frame);
  EXPECT_EQ(controller->Turn_Input, 0);
  EXPECT_EQ(cat->Rotation(), before);
}

TEST_F(Player_Controller_Test, AJumpKeepsTheRunVelocityThroughTheAir) {
  In().Set_Left_Stick({0, 1});
  // The cat must already be running at take-off, as that velocity is what the jump carries on.
  engine.Step_Frames(3);
  In().Tap(Player_Controller_SP::Jump_Button);
  engine.Step_Frame(Frame);
  EXPECT_TRUE(controller->Jumping());
  // Gravity has already acted for one frame: 5 - 9.81 / 30 is about 4.67.
  EXPECT_NEAR(controller->Move_Velocity.y, 5 - 9.81f * Frame, 1e-4);
  EXPECT_EQ(Quest(Player_Controller_SP::Jump_Quest_Kind), 1);
  In().Set_Left_Stick({0, 0});
  engine.Step_Frames(5);
  EXPECT_FALSE(body->Is_Grounded());
  EXPECT_NEAR(Horizontal_Speed(), 3.6f, 1e-4);  // releasing the stick mid-air does not stop the cat
  // Long enough to land: a launch at 5 against 9.81 returns to its starting height after about
  // 1.02 s.
  engine.Step_Seconds(2);
  EXPECT_TRUE(body->Is_Grounded());
  EXPECT_FALSE(controller->Jumping());
  EXPECT_EQ(Quest(Player_Controller_SP::Jump_Quest_Kind), 1);
}

TEST_F(Player_Controller_Test, AHeldJumpCountsOncePerTakeOff) {
  In().Set_Device(Input_Device::Game_Pad);
  In().Set_Axis(Player_Controller_SP::Jump_Axis, 1);
  int take_offs = 0;
  bool was_grounded = true;
  for (int i = 0; i < 90; ++i) {
    engine.Step_Frame(Frame);
    // A take-off is a frame that began on the ground and ended with upward velocity. Counting it
    // here, apart from the quest calls, gives the final comparison an independent number.
    bool launched = was_grounded && controller->Move_Velocity.y > 0;
    if (launched) ++take_offs;
    was_grounded = body->Is_Grounded();
  }
  // Keeps the equality below from passing with no jumps, or with just the first one.
  EXPECT_GE(take_offs, 2);
  EXPECT_EQ(Quest(Player_Controller_SP::Jump_Quest_Kind), take_offs);
}

TEST_F(Player_Controller_Test, AnAttackPressTargetsTheLastAnimalTheQueryReturns) {
  Test_Animal& first = Add_Animal({0.5f, 0.3f, 0.5f}, "First");
  Test_Animal& second = Add_Animal({-0.5f, 0.3f, 0.5f}, "Second");
  // Added last and dead, so taking the final query result without checking for life would pick it
  // instead of Second.
  Test_Animal& dead = Add_Animal({0, 0.3f, -0.6f}, "Dead");
  dead.Alive = false;
  engine.Step_Frames(2);
  In().Tap(Player_Controller_SP::Attack_Button);
  engine.Step_Frame(Frame);
  EXPECT_EQ(controller->Target.Get(), &second.Object());
  // The cat faces its target, keeping its own height.
  Vec3 to = second.Object().Position() - cat->Position();
  to.y = 0;
  // Both vectors have length 1, so the product is the cosine of the angle between them; 0.99
  // allows about 8 degrees.
  EXPECT_GT(Dot(cat->Forward(), to.Normalized()), 0.99f);
  (void)first;
}

TEST_F(Player_Controller_Test, AMissRetargetsTheNearestLivingAnimal) {
  Test_Animal& far = Add_Animal({0, 0.3f, 1.1f}, "Far");
  Test_Animal& near = Add_Animal({0.8f, 0.3f, 0}, "Near");
  // Placed nearer than Near, so only the check for life keeps it from being chosen.
  Test_Animal& dead = Add_Animal({0.3f, 0.3f, 0}, "Dead");
  dead.Alive = false;
  Test_Animal& gone = Add_Animal({5, 0.3f, 0}, "Gone");
  engine.Step_Frames(2);
  // The old target is well out of reach, so the attack misses: it deals no damage, hides the
  // enemy's health and looks for a new target.
  controller->Target = &gone.Object();
  controller->Animation_Event_Attack();
  EXPECT_EQ(controller->Target.Get(), &near.Object());
  EXPECT_EQ(Interface("Hide_Enemy_HP"), 1);
  EXPECT_TRUE(gone.Hits.empty());
  (void)far;
}

TEST_F(Player_Controller_Test, AHitLandsUpToSquaredDistanceOnePointSixTwo) {
  struct Case {
    float squared;
    bool lands;
  };
  for (Case c : {Case{1.0f, true}, {1.62f, true}, {1.63f, false}}) {
    // The root turns the squared distance back into an offset: 1.62 becomes about 1.27 units along
    // x.
    Test_Animal& animal = Add_Animal(cat->Position() + Vec3{std::sqrt(c.squared), 0, 0});
    controller->Target = &animal.Object();
    // Reset for each case, so a reading of 2 can only come from this hit.
    controller->Combat_Timer = 0;
    controller->Animation_Event_Attack();
    EXPECT_EQ(animal.Hits.size(), c.lands ? 1u : 0u) << c.squared;
    EXPECT_EQ(controller->Combat_Timer, c.lands ? 2.0f : 0.0f) << c.squared;
    EXPECT_EQ(controller->Target.Get() == &animal.Object(), c.lands) << c.squared;
    // Removed before the next case, because a miss looks for a living animal nearby and would
    // otherwise find this one.
    engine.Destroy(&animal.Object());
    engine.Step_Frame(Frame);
  }
  // Every attack animation counts, a miss and no target at all included.
  controller->Target.Reset();
  controller->Animation_Event_Attack();
  // Three cases plus the attack without a target.
  EXPECT_EQ(Quest(Player_Controller_SP::Hit_Quest_Kind), 4);
}

TEST_F(Player_Controller_Test, ADisabledControllerIgnoresTheHitFrame) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{0.5f, 0, 0});
  controller->Target = &animal.Object();
  controller->Set_Enabled(false);
  controller->Animation_Event_Attack();
  EXPECT_TRUE(animal.Hits.empty());
  EXPECT_EQ(Quest(Player_Controller_SP::Hit_Quest_Kind), 0);
}

TEST_F(Player_Controller_Test, ACriticalHitIsRolledAgainstTheCriticalChance) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{0.5f, 0, 0});
  controller->Target = &animal.Object();
  character->Min_Damage = 8;
  character->Max_Damage = 12;
  struct Case {
    int chance_from_roll;  // the chance relative to the roll
    bool critical;
  };
  for (Case c : {Case{0, true}, {-1, false}, {+1, true}}) {
    // A copy of the generator, so drawing from it leaves the engine's own sequence untouched. The
    // order matters: damage first, then the roll. The upper bounds are exclusive, giving 8 to 12
    // and 1 to 100.
    Random probe = engine.Rng();  // the same draws the hit will make
    int damage = probe.Range_Int(8, 13);
    int roll = probe.Range_Int(1, 101);
    // A roll equal to the chance is still critical: with a roll of 40, chances of 40 and 41 give a
    // critical hit and 39 does not.
    Set_Chances(roll + c.chance_from_roll, 0);
    animal.Hits.clear();
    controller->Animation_Event_Attack();
    ASSERT_EQ(animal.Hits.size(), 1u);
    int expected = c.critical ? static_cast<int>(std::nearbyint(damage * 1.75f)) : damage;
    EXPECT_EQ(animal.Hits[0].Damage, expected) << roll;
    EXPECT_EQ(animal.Hits[0].Kind, c.critical ? 3 : 0) << roll;
  }
  // Rolls start at 1, so a chance of 0 can never be met.
  Set_Chances(0, 0);
  animal.Hits.clear();
  for (int i = 0; i < 200; ++i) controller->Animation_Event_Attack();
  for (const auto& hit : animal.Hits) EXPECT_EQ(hit.Kind, 0);
}

TEST_F(Player_Controller_Test, TheDamageRangeIsTheSteeredMembers) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{0.5f, 0, 0});
  controller->Target = &animal.Object();
  Set_Chances(0, 0);
  // Equal minimum and maximum leave one possible damage, which identifies the family member whose
  // range was used.
  character->Min_Damage = character->Max_Damage = 11;
  family->Partner_Min_Damage = family->Partner_Max_Damage = 22;
  family->Kitten_Min_Damage = {31, 32, 33};
  family->Kitten_Max_Damage = {31, 32, 33};
  // Values 2 to 4 pick kitten entries 0 to 2, and the unknown 9 falls back to the character's 11.
  for (auto [controlled, damage] : {std::pair{0, 11}, {1, 22}, {2, 31}, {3, 32}, {4, 33}, {9, 11}}) {
    family->Controlled_Character = controlled;
    animal.Hits.clear();
    controller->Animation_Event_Attack();
    ASSERT_EQ(animal.Hits.size(), 1u);
    EXPECT_EQ(animal.Hits[0].Damage, damage) << controlled;
  }
}

TEST_F(Player_Controller_Test, ACriticalRoundsHalvesToEven) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{0.5f, 0, 0});
  controller->Target = &animal.Object();
  // A chance of 100 covers every roll, so each hit is multiplied by 1.75: 3 gives 5.25 and lands
  // as 5, 2 gives 3.5 and lands as 4, 10 gives 17.5 and lands as 18.
  Set_Chances(100, 0);
  for (auto [base, critical] : {std::pair{3, 5}, {2, 4}, {10, 18}}) {
    character->Min_Damage = character->Max_Damage = base;
    animal.Hits.clear();
    controller->Animation_Event_Attack();
    ASSERT_EQ(animal.Hits.size(), 1u);
    EXPECT_EQ(animal.Hits[0].Damage, critical) << base;
  }
}

TEST_F(Player_Controller_Test, MovingLocksTheCameraAndStandingStillFreesIt) {
  // Switched off first, so finding it enabled proves that movement turned it on.
  rig->Set_Enabled(false);
  In().Set_Left_Stick({0, 1});
  engine.Step_Frame(Frame);
  EXPECT_TRUE(free_look->Is_Follow_Locked);
  EXPECT_TRUE(rig->Enabled());
  In().Set_Right_Stick({1, 0});
  engine.Step_Frame(Frame);
  EXPECT_FLOAT_EQ(free_look->Look_Yaw, 0);  // ignored while the cat runs
  In().Set_Left_Stick({0, 0});
  // The right stick is still held, but this frame only releases the lock; the look turns on the
  // following one.
  engine.Step_Frame(Frame);
  EXPECT_FALSE(free_look->Is_Follow_Locked);
  engine.Step_Frame(Frame);
  EXPECT_FLOAT_EQ(free_look->Look_Yaw, 10);
  EXPECT_FALSE(rig->Enabled());
}

TEST_F(Player_Controller_Test, TheAnimatorMultipliersFollowTheFactorsOneSecondLater) {
  character->Move_Speed_Factor = 1.3f;
  character->Attack_Speed_Factor = 1.7f;
  controller->Animator_Parameters_Update();
  // Just short of the one-second delay; the next step takes the total to 1.1 s.
  engine.Step_Seconds(0.9);
  EXPECT_FLOAT_EQ(animator->Get_Float(Player_Controller_SP::Move_Speed_Parameter), 1);
  engine.Step_Seconds(0.2);
  EXPECT_FLOAT_EQ(animator->Get_Float(Player_Controller_SP::Move_Speed_Parameter), 1.3f);
  EXPECT_FLOAT_EQ(animator->Get_Float(Player_Controller_SP::Attack_Speed_Parameter), 1.7f);
}

TEST_F(Player_Controller_Test, TheAttackClipHitsAtItsHitFrame) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{0.6f, 0, 0});
  engine.Step_Frames(2);
  In().Tap(Player_Controller_SP::Attack_Button);
  // Stops before the hit frame at 0.3 s. The later steps pass it and then run on for a second, to
  // show that one press lands one hit.
  engine.Step_Seconds(0.2);
  EXPECT_TRUE(animal.Hits.empty());
  engine.Step_Seconds(0.3);
  EXPECT_EQ(animal.Hits.size(), 1u);
  engine.Step_Seconds(1);
  EXPECT_EQ(animal.Hits.size(), 1u);
}

// Holding the attack (a key or the pad's trigger) sets the attack every
// frame: each attack still reaches its hit frame (0.3 s in) before the next
// one starts, so hits come one per hit frame, never none.
TEST_F(Player_Controller_Test, AHeldAttackLandsAHitEveryAttack) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{0.6f, 0, 0});
  engine.Step_Frames(2);
  In().Press(Player_Controller_SP::Attack_Button);
  engine.Step_Seconds(2.05);
  In().Release(Player_Controller_SP::Attack_Button);
  // At 0.3 s apart, 2.05 s has room for six hits (6 × 0.3 = 1.8); the bounds allow one either way.
  EXPECT_GE(animal.Hits.size(), 5u);
  EXPECT_LE(animal.Hits.size(), 7u);  // at most one each 0.3 s
}

}  // namespace
}  // namespace wh
