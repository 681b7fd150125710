/*
 * Drives a single animal through sensing, chasing, biting, fleeing, running home, wandering and
 * idling, and checks the state flags, target and agent after each change. A test places the animal
 * and the fake cat, then either calls the behaviour directly or steps frames to let the per-frame
 * checks act. Sense_Player_Pass starts a chase or a flight, and giving up clears the target and
 * restores health. Because animals move on their own while frames pass, tests put them back in
 * place before checking exact distances.
 */
#include "ai/Zev_AI.h"
#include "ai/Zev_Wander.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "Animal_Fixture.h"

namespace wh {
namespace {

using testing_support::Animal_Fixture;
using testing_support::Frame;

using Animal = Animal_Fixture;

TEST_F(Animal, TheLeashIsMeasuredFromHomeNotFromTheAnimal) {
  struct Case {
    float Cat_From_Home;
    bool Gives_Up;
  };
  // The limit is inclusive: a cat at 15.9 from home is still chased, at 16.0 it is given up. The
  // animal stands 1.5 from the cat in every case, so a leash measured from the animal would never
  // end the chase.
  for (Case c : {Case{15.9f, false}, Case{16.0f, true}, Case{17.0f, true}}) {
    SCOPED_TRACE(c.Cat_From_Home);
    Zev_AI& ai = Make_Animal({0, 0, 0});
    Put_Cat({3, 0, 0});
    ai.Sense_Player_Pass();
    ASSERT_TRUE(ai.Is_Chasing);
    // Lowered so that the healing on giving up can be seen.
    ai.HP = 10;
    // The animal stands right by the cat, far from home.
    Put_Cat({c.Cat_From_Home, 0, 0});
    Put(ai, {c.Cat_From_Home - 1.5f, 0, 0});
    ai.NPC_Set_Start_Chasing();  // a warp forgets the path
    engine.Step_Frame(Frame);
    EXPECT_EQ(ai.Is_Chasing, !c.Gives_Up);
    EXPECT_EQ(ai.Is_Returning, c.Gives_Up);
    EXPECT_EQ(static_cast<bool>(ai.Target), !c.Gives_Up);
    if (c.Gives_Up) {
      EXPECT_EQ(ai.HP, ai.HP_Cap);
      EXPECT_EQ(ai.Agent->Destination(), ai.Home_Position);
      EXPECT_FLOAT_EQ(ai.Agent->Speed, ai.Speed_Run);
      EXPECT_EQ(ai.Gait_Blend(), 1.0f);
    }
    // The cases share one field, so each animal is removed before the next is made.
    engine.Destroy(&ai.Object());
    engine.Step_Frame(Frame);
  }
}

TEST_F(Animal, ARunHomeEndsInWanderingAgain) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  Put_Cat({3, 0, 0});
  ai.Sense_Player_Pass();
  Put(ai, {6, 0, 0});
  ai.NPC_Set_Start_Chasing();
  // Being past the leash ends the chase, and being out of sensing keeps the animal from picking
  // the cat again on its way home.
  Put_Cat({40, 0, 0});  // out of the leash and out of sensing
  engine.Step_Frame(Frame);
  ASSERT_TRUE(ai.Is_Returning);
  // At most 300 frames, ten seconds, so an animal that never arrives fails the test instead of
  // hanging it.
  for (int i = 0; i < 30 * 10 && ai.Is_Returning; ++i) engine.Step_Frame(Frame);
  EXPECT_FALSE(ai.Is_Returning);
  EXPECT_TRUE(ai.Is_Wandering);
  EXPECT_LE(Distance(ai.Object().Position(), ai.Home_Position), 1.0f);
}

TEST_F(Animal, ACatBehindAWallItCannotReachEndsTheChase) {
  // The cat stands inside the walled pen, the animal just outside its wall.
  Zev_AI& ai = Make_Animal({-47, 0, 40});
  // The cat is 3.5 units away, inside the sensing range, but the pen is closed on all four sides
  // and no path leads in. The chase is refused within the same sensing call, with no frame
  // stepped.
  Put_Cat({-43.5f, 0, 40});
  ai.Sense_Player_Pass();
  EXPECT_FALSE(ai.Is_Chasing);
  EXPECT_TRUE(ai.Is_Returning);
  EXPECT_FALSE(ai.Target);
  EXPECT_EQ(ai.Agent->Destination(), ai.Home_Position);
}

TEST_F(Animal, BitesOnlyWithinTheReach) {
  struct Case {
    float Distance_Squared;
    bool Bites;
  };
  // The reach is compared as a squared distance and includes its limit of 1.7, which is about 1.30
  // units.
  for (Case c : {Case{1.69f, true}, Case{1.7f, true}, Case{1.71f, false}}) {
    SCOPED_TRACE(c.Distance_Squared);
    Zev_AI& ai = Make_Animal({0, 0, 0});
    ai.Damage_Min = ai.Damage_Max = 7;
    // Making the animal steps a frame in which it may move, so it is set back to make the distance
    // exact.
    ai.Object().Set_Position({0, 0, 0});
    Put_Cat({std::sqrt(c.Distance_Squared), 0, 0});
    ai.Target = &cat->Object();
    cat->Bites.clear();
    ai.NPC_Set_Start_Chasing();
    EXPECT_EQ(ai.Attacking(), c.Bites);
    EXPECT_EQ(ai.Walking(), !c.Bites);
    // Called directly, whatever the animal is doing: the bite checks the distance itself, so a cat
    // that has stepped out of reach is not hurt.
    ai.Attack_Motion();
    EXPECT_EQ(cat->Bites, c.Bites ? std::vector<int>{7} : std::vector<int>{});
    engine.Destroy(&ai.Object());
    engine.Step_Frame(Frame);
  }
}

TEST_F(Animal, BiteDamageCoversTheWholeInclusiveRange) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  ai.Damage_Min = 4;
  ai.Damage_Max = 6;
  ai.Object().Set_Position({0, 0, 0});
  Put_Cat({1, 0, 0});
  ai.Target = &cat->Object();
  // With three equally likely values, missing one end in 200 bites is practically impossible.
  for (int i = 0; i < 200; ++i) ai.Attack_Motion();
  std::vector<int> seen(8, 0);
  for (int d : cat->Bites) {
    // These checks come before the indexing, since seen has room for 0 to 7 only.
    ASSERT_GE(d, 4);
    ASSERT_LE(d, 6);
    ++seen[static_cast<std::size_t>(d)];
  }
  EXPECT_GT(seen[4], 0);
  EXPECT_GT(seen[6], 0);
  // A dead animal bites no more.
  cat->Bites.clear();
  ai.Is_Dead = true;
  ai.Attack_Motion();
  EXPECT_TRUE(cat->Bites.empty());
}

TEST_F(Animal, TheAttackAnimationBitesThroughItsEvent) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  auto& animator = ai.Object().Add_Component<Animator>(Zev_Animator_Controller());
  ai.Anim = &animator;
  ai.Damage_Min = ai.Damage_Max = 3;
  Put_Cat({1, 0, 0});
  ai.Sense_Player_Pass();
  ASSERT_TRUE(ai.Is_Chasing);
  // Two seconds of frames. Attack_Motion is never called here, so any bite must have come from the
  // clip's event.
  for (int i = 0; i < 60; ++i) {
    // Holds the animal one unit from the cat, within reach, so that the attack state is not left.
    ai.Object().Set_Position({0, 0, 0});
    engine.Step_Frame(Frame);
  }
  EXPECT_TRUE(animator.Is_In_State("Attack"));
  // One bite per second of the attack clip.
  EXPECT_GE(cat->Bites.size(), 1u);
  EXPECT_LE(cat->Bites.size(), 2u);
}

TEST_F(Animal, ATimidAnimalFleesAboutThirtyUnitsAndStopsAtTen) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  ai.Is_Timid = true;
  ai.HP = 5;
  Put_Cat({3, 0, 0});
  ai.Sense_Player_Pass();
  ASSERT_TRUE(ai.Is_Fleeing);
  EXPECT_FALSE(ai.Is_Chasing);
  Vec3 p = ai.Object().Position();
  Vec3 away = p - Vec3{3, 0, 0};
  away.y = 0;
  // The goal lies straight away from the cat: with the animal near the origin and the cat at x =
  // 3, the direction is (-1, 0, 0). Height is left out, and the random spread is allowed for in
  // the check below.
  Vec3 expected = p + away.Normalized() * Zev_AI::Flee_Distance;
  Vec3 goal = ai.Agent->Destination();
  EXPECT_LE(Distance({goal.x, 0, goal.z}, {expected.x, 0, expected.z}), Zev_AI::Flee_Spread + 0.01f);
  EXPECT_FLOAT_EQ(ai.Agent->Speed, ai.Speed_Run);

  // Negative means still fleeing. The distance is taken on the first frame the flag drops, so the
  // upper bound of 10.5 leaves room for little more than that frame's movement.
  float stopped_at = -1;
  for (int i = 0; i < 30 * 30 && stopped_at < 0; ++i) {
    engine.Step_Frame(Frame);
    if (!ai.Is_Fleeing) stopped_at = Distance(ai.Object().Position(), cat->Object().Position());
  }
  ASSERT_GT(stopped_at, 0) << "never stopped fleeing";
  EXPECT_GE(stopped_at, 10.0f);
  EXPECT_LE(stopped_at, 10.5f);
  EXPECT_TRUE(ai.Is_Returning);
  EXPECT_FALSE(ai.Target);
  EXPECT_EQ(ai.HP, ai.HP_Cap);
}

TEST_F(Animal, FleeingStopsAtSquaredDistanceHundred) {
  // The flags are set by hand to test the limit alone: 9.99 keeps fleeing, exactly 10 stops.
  for (float d : {9.99f, 10.0f}) {
    SCOPED_TRACE(d);
    Zev_AI& ai = Make_Animal({0, 0, 0});
    ai.Is_Timid = true;
    ai.Is_Fleeing = true;
    ai.Target = &cat->Object();
    Put(ai, {0, 0, 0});
    Vec3 at = ai.Object().Position();
    // Placed from the animal's actual position, so the gap is d even if the warp shifted the
    // animal.
    Put_Cat(at + Vec3{d, 0, 0});
    engine.Step_Frame(Frame);
    EXPECT_EQ(ai.Is_Fleeing, d < 10.0f);
    engine.Destroy(&ai.Object());
    engine.Step_Frame(Frame);
  }
}

// Unlike a broken leash, a dead cat does not send the animal home: it heals and wanders from where
// it stands.
TEST_F(Animal, GivesUpOnADeadCatWithinHalfASecondWithoutRunningHome) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  Put_Cat({4, 0, 0});
  ai.Sense_Player_Pass();
  ASSERT_TRUE(ai.Is_Chasing);
  ai.HP = 3;
  cat->Dead = true;
  for (int i = 0; i < 15 && ai.Target; ++i) engine.Step_Frame(Frame);
  EXPECT_FALSE(ai.Target);
  EXPECT_FALSE(ai.Is_Chasing);
  EXPECT_FALSE(ai.Is_Returning);
  EXPECT_TRUE(ai.Is_Wandering);
  EXPECT_EQ(ai.HP, ai.HP_Cap);
  // A dead cat is never picked again.
  Step_Seconds(1);
  EXPECT_FALSE(ai.Target);
}

TEST_F(Animal, SensingPicksOnlyTheLivingPlayerCatWithinFiveUnits) {
  struct Case {
    float Distance;
    bool Neutral, Dead;
    bool Picked;
  };
  // At 5.6 the cat is out of range even after taking off its collider's radius of 0.4. The last
  // two cases are well in range, so only neutrality or death can rule them out.
  for (Case c : {Case{4.5f, false, false, true}, Case{5.6f, false, false, false}, Case{2, true, false, false},
                 Case{2, false, true, false}}) {
    SCOPED_TRACE(c.Distance);
    Zev_AI& ai = Make_Animal({0, 0, 0});
    ai.Is_Neutral = c.Neutral;
    cat->Dead = c.Dead;
    Put_Cat(ai.Object().Position() + Vec3{c.Distance, 0, 0});
    engine.Step_Frame(Frame);  // the physics sees the cat's new place
    ai.Sense_Player_Pass();
    EXPECT_EQ(static_cast<bool>(ai.Target), c.Picked);
    EXPECT_EQ(ai.Is_Chasing, c.Picked);
    // The cat is shared by all cases and must be alive again for the next.
    cat->Dead = false;
    engine.Destroy(&ai.Object());
    engine.Step_Frame(Frame);
  }
}

TEST_F(Animal, ANeutralAnimalTurnsOnTheCatOnlyWhenHit) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  ai.Is_Neutral = true;
  Put_Cat({3, 0, 0});
  Step_Seconds(1.5);
  EXPECT_FALSE(ai.Target);
  // The hit names no attacker, yet the cat becomes the target at once.
  ai.NPC_Set_Damage(10, Hit_Normal);
  EXPECT_EQ(ai.Target.Get(), &cat->Object());
  EXPECT_FALSE(ai.Is_Chasing);  // the per-frame check keeps the chase going
  EXPECT_EQ(ai.HP, ai.HP_Cap - 10);
  ai.NPC_Set_Damage(10, Hit_Normal);
  EXPECT_EQ(ai.Target.Get(), &cat->Object());
  Step_Seconds(2);
  EXPECT_EQ(ai.Target.Get(), &cat->Object());
  // The bite reach is about 1.3 units; the rest is slack for the agent's stopping.
  EXPECT_LE(Distance(ai.Object().Position(), cat->Object().Position()), 1.6f);
}

TEST_F(Animal, WanderingRetriesABoundedNumberOfTimesAFrame) {
  // Inside the walled pen almost every point of a wide radius is out of reach.
  Zev_AI& ai = Make_Animal({-41, 0, 40});
  // The inside of the pen is 7.5 by 7.5, about 56 of the 2827 square units in a circle of this
  // radius.
  ai.Wander_Radius = 30;
  // Wander_Tries is a running total, so the tests compare differences. The cap keeps a hopeless
  // spot from stalling a frame, and the growing total shows that the search is not abandoned.
  int before = ai.Wander_Tries();
  ai.NPC_Set_Wander();
  int one_call = ai.Wander_Tries() - before;
  EXPECT_GE(one_call, 1);
  EXPECT_LE(one_call, Wander_Attempts_Per_Call);
  // Later frames try again, a few points each.
  for (int i = 0; i < 10; ++i) {
    int t = ai.Wander_Tries();
    engine.Step_Frame(Frame);
    EXPECT_LE(ai.Wander_Tries() - t, Wander_Attempts_Per_Call);
  }
  EXPECT_GT(ai.Wander_Tries(), before + one_call);
}

TEST_F(Animal, WanderLegsStayWithinTheRadiusAndUseAllThreeGaits) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  ai.Wander_Radius = 6;
  std::vector<int> gaits(3, 0);
  for (int i = 0; i < 90; ++i) {
    // Cleared so that each call picks a new leg instead of keeping the current one.
    ai.Is_Wandering = false;
    ai.NPC_Set_Wander();
    Vec3 goal = ai.Agent->Destination();
    EXPECT_LE(Distance({goal.x, 0, goal.z}, {ai.Home_Position.x, 0, ai.Home_Position.z}), 6.01f);
    // Turns the blends 0, 0.5 and 1 into the indices 0, 1 and 2; for 0.5, 1 + 0.5 is cut to 1.
    ++gaits[static_cast<std::size_t>(ai.Gait_Blend() * 2 + 0.5f)];
    float speed = ai.Agent->Speed;
    float expected = ai.Gait_Blend() == 0 ? ai.Speed_Slow : (ai.Gait_Blend() == 0.5f ? ai.Speed_Walk : ai.Speed_Run);
    EXPECT_FLOAT_EQ(speed, expected);
  }
  // Equal shares would be 30 of 90, so 15 leaves room for chance.
  for (int g : gaits) EXPECT_GT(g, 15);
  // Nothing while chasing or dead.
  ai.Is_Chasing = true;
  Vec3 goal = ai.Agent->Destination();
  ai.NPC_Set_Wander();
  EXPECT_EQ(ai.Agent->Destination(), goal);
}

TEST_F(Animal, IdleStandsStillAndItsTimerDecidesLater) {
  Zev_AI& ai = Make_Animal({0, 0, 0});
  ai.NPC_Set_Wander();
  ASSERT_TRUE(ai.Walking());
  ai.NPC_Set_Idle();
  EXPECT_FALSE(ai.Is_Wandering);
  EXPECT_FALSE(ai.Walking());
  float v = ai.Idle_Variant();
  // Exact comparison is fine, as floats hold all three values exactly.
  EXPECT_TRUE(v == 0.0f || v == 0.5f || v == 1.0f);
}

}  // namespace
}  // namespace wh
