/*
 * Checks how the cat's companions follow, fight and wander, for the partner, the small kitten and
 * the grown kitten. The fake cat steers them: its position calls them back, while its Fighting
 * target and Combat timer together bring them into a fight. No animator is attached, so the tests
 * raise the bite event themselves. Several tests set positions again after creation, because
 * creating a companion or prey steps a frame in which others may move.
 */
#include "ai/Zev_Companion.h"

#include <gtest/gtest.h>

#include <string>

#include "Animal_Fixture.h"
#include "ai/Zev_Wander.h"
#include "player/FloatingText.h"

namespace wh {
namespace {

using testing_support::Animal_Fixture;
using testing_support::Frame;

struct Companions : Animal_Fixture {
  // Builds any companion kind. The follow target is set before the first frame is stepped, so the
  // companion starts out knowing its cat; with follow false it is left unset.
  template <class Kind>
  Kind& Make_Companion(Vec3 at, bool follow = true) {
    Scene_Object& o = engine.Create_Object("Companion");
    o.Set_Position(at);
    // Stops short of what it walks to, as an animal's body takes the spot.
    Nav_Agent& agent = o.Add_Component<Nav_Agent>();
    agent.Stopping_Distance = 0.9f;
    agent.Radius = 0.35f;
    Kind& c = o.Add_Component<Kind>();
    if (follow) c.Follow_Target = &cat->Object();
    engine.Step_Frame(Frame);
    return c;
  }
  void SetUp() override {
    Animal_Fixture::SetUp();
    Add_Floating_Text(engine);
    engine.Step_Frame(Frame);
  }
  // An animal the cat fights, with plenty of health.
  Zev_AI& Make_Prey(Vec3 at) {
    Zev_AI& prey = Make_Animal(at, "Prey");
    // Enough health that the bites of a test cannot kill it, which would change the messages being
    // counted.
    prey.HP = prey.HP_Cap = 1000;
    // Keeps it from going after the cat on its own, so it does not walk off during set-up.
    prey.Is_Neutral = true;
    cat->Fighting = &prey.Object();
    return prey;
  }
};

TEST_F(Companions, RunBackWhenTheCatGetsTooFar) {
  struct Case {
    bool Small;
    float Distance;
    bool Runs_Back;
    float Speed;
  };
  // The partner turns back somewhere between 4.8 and 5.2 units, the small kitten between 3.8 and
  // 4.2 and at a slower run.
  for (Case c : {Case{false, 5.2f, true, 4.6f}, Case{false, 4.8f, false, 0}, Case{true, 4.2f, true, 1.75f},
                 Case{true, 3.8f, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.Small) + " " + std::to_string(c.Distance));
    Put_Cat({0, 0, 0});
    Zev_Companion& companion = c.Small ? static_cast<Zev_Companion&>(Make_Companion<Zev_AI_Kitten>({0, 0, 0}))
                                       : Make_Companion<Zev_AI_Partner>({0, 0, 0});
    companion.Agent->Warp({c.Distance, 0, 0});
    Vec3 at = companion.Object().Position();
    // The cat is placed from where the warp really left the companion, so the gap is exactly the
    // case's distance.
    Put_Cat(at - Vec3{c.Distance, 0, 0});
    // Noted before the frame, since wandering may already have set the companion running and the
    // frame overwrites both values.
    bool was_running = companion.Gait_Blend() == 1.0f;
    float speed_before = companion.Agent->Speed;
    engine.Step_Frame(Frame);
    EXPECT_EQ(companion.Is_Returning, c.Runs_Back);
    if (c.Runs_Back) {
      // The small kitten keeps the speed of a run it is already in.
      EXPECT_FLOAT_EQ(companion.Agent->Speed, c.Small && was_running ? speed_before : c.Speed);
      EXPECT_EQ(companion.Gait_Blend(), 1.0f);
      // It arrives and wanders again round the cat.
      for (int i = 0; i < 30 * 8 && companion.Is_Returning; ++i) engine.Step_Frame(Frame);
      EXPECT_FALSE(companion.Is_Returning);
      EXPECT_TRUE(companion.Is_Wandering);
    }
    engine.Destroy(&companion.Object());
    engine.Step_Frame(Frame);
  }
}

TEST_F(Companions, JoinTheFightOnlyWhileTheCatKeepsBiting) {
  Put_Cat({0, 0, 0});
  Zev_AI_Partner& partner = Make_Companion<Zev_AI_Partner>({1, 0, 1});
  Zev_AI& prey = Make_Prey({3, 0, 0});
  engine.Step_Frames(10);
  EXPECT_FALSE(partner.Is_Chasing);  // the cat has a target but has not bitten yet
  // The fake cat's timer does not count down, so the fight lasts until the test sets it to 0.
  cat->Combat = 2;
  int hits_before = Sent("Update_Enemy_HP");
  int fired = 0;
  for (int i = 0; i < 90; ++i) {
    engine.Step_Frame(Frame);
    // Keeps the prey in one place, so the number of attacks depends on their timing and not on a
    // pursuit.
    prey.Object().Set_Position({3, 0, 0});
    // The attack animation's bite each time the attack trigger fires.
    if (partner.Attacks_Started() > fired) {
      fired = partner.Attacks_Started();
      partner.Animation_Event_Attack();
    }
  }
  EXPECT_TRUE(partner.Is_Chasing);
  // About one bite in 0.75 to 1 s over three seconds.
  EXPECT_GE(partner.Attacks_Started(), 2);
  // Ninety frames are three seconds, which fit three to four attacks; the lower bound of 2 allows
  // for the walk to the prey.
  EXPECT_LE(partner.Attacks_Started(), 4);
  EXPECT_EQ(Sent("Update_Enemy_HP") - hits_before, partner.Attacks_Started());
  // The fight is over and the animal goes: the companion ends its path and idles.
  cat->Combat = 0;
  prey.Agent->Warp({-3, 0, -3});
  Step_Seconds(1);
  EXPECT_FALSE(partner.Is_Chasing);
}

TEST_F(Companions, TwoCompanionsOnOneTargetEachBiteAsANormalHit) {
  Put_Cat({0, 0, 0});
  Zev_AI_Partner& partner = Make_Companion<Zev_AI_Partner>({2.2f, 0, 0.6f});
  Zev_AI_Kitten_Grown& kitten = Make_Companion<Zev_AI_Kitten_Grown>({2.2f, 0, -0.6f});
  Zev_AI& prey = Make_Prey({3, 0, 0});
  cat->Combat = 2;
  // Both stand within reach of the prey.
  partner.Object().Set_Position({2.2f, 0, 0.4f});
  kitten.Object().Set_Position({2.2f, 0, -0.4f});
  prey.Object().Set_Position({3, 0, 0});
  FloatingText::Keep_Shown(engine, true);
  int hits = Sent("Update_Enemy_HP");
  partner.Animation_Event_Attack();
  kitten.Animation_Event_Attack();
  EXPECT_EQ(Sent("Update_Enemy_HP"), hits + 2);
  // Normal hits show as style 0 texts, one per bite.
  int normal = 0;
  for (const auto& t : FloatingText::Take_Shown(engine)) normal += t.Style == 0;
  EXPECT_EQ(normal, 2);
}

TEST_F(Companions, ASwitchedOffOrSmallCompanionNeverBites) {
  Put_Cat({0, 0, 0});
  Zev_AI_Partner& partner = Make_Companion<Zev_AI_Partner>({2.5f, 0, 0});
  Zev_AI_Kitten& kitten = Make_Companion<Zev_AI_Kitten>({2.5f, 0, 0.5f});
  Make_Prey({3, 0, 0});
  cat->Combat = 2;
  // Both stand nearer to the prey than the biting pair of the test above, at 0.5 and about 0.71
  // units, so distance is not what stops them.
  partner.Object().Set_Position({2.5f, 0, 0});
  kitten.Object().Set_Position({2.5f, 0, 0.5f});
  // The animation event can still be raised on a disabled component, so the bite itself has to
  // refuse.
  partner.Set_Enabled(false);
  int hits = Sent("Update_Enemy_HP");
  partner.Animation_Event_Attack();
  kitten.Animation_Event_Attack();
  EXPECT_EQ(Sent("Update_Enemy_HP"), hits);
  // The kitten is enabled and the cat is fighting, yet it must not join in even when frames run.
  engine.Step_Frames(30);
  EXPECT_FALSE(kitten.Is_Chasing);
  EXPECT_EQ(kitten.Attacks_Started(), 0);
}

TEST_F(Companions, TheGrownKittensOwnGaits) {
  Put_Cat({0, 0, 0});
  Zev_AI_Kitten_Grown& kitten = Make_Companion<Zev_AI_Kitten_Grown>({1, 0, 0});
  int walk = 0, run = 0;
  for (int i = 0; i < 300; ++i) {
    // Without this the next call would keep the current leg, and the gaits would not be drawn 300
    // times.
    kitten.Is_Wandering = false;
    kitten.NPC_Set_Wander();
    if (kitten.Gait_Blend() == 0.5f) {
      EXPECT_FLOAT_EQ(kitten.Agent->Speed, 0.9f);
      ++walk;
    } else {
      // The grown kitten has no slow gait: a blend of 0 would land here and fail.
      EXPECT_EQ(kitten.Gait_Blend(), 1.0f);
      EXPECT_FLOAT_EQ(kitten.Agent->Speed, 3.5f);
      ++run;
    }
  }
  // Two walks to one run. The tolerance is 24 of 300 draws, nearly three standard deviations of
  // about 8.2.
  EXPECT_NEAR(walk / 300.0, 2.0 / 3, 0.08);
  EXPECT_NEAR(run / 300.0, 1.0 / 3, 0.08);
}

TEST_F(Companions, AtHomeInTheCampEveryKindWandersRoundWhereItStarted) {
  Put_Cat({-30, 0, -30});
  Zev_AI_Kitten_Grown& grown = Make_Companion<Zev_AI_Kitten_Grown>({30, 0, 30}, false);
  Zev_AI_Partner& partner = Make_Companion<Zev_AI_Partner>({30, 0, -20}, false);
  // Makes the recorded start the centre of wandering, in place of a cat to follow.
  grown.Wander_At_Home = partner.Wander_At_Home = true;
  for (int i = 0; i < 40; ++i) {
    engine.Step_Frame(Frame);
    // The casts give both pointers their common base type, which the braced list needs.
    for (Zev_Companion* c : {static_cast<Zev_Companion*>(&grown), static_cast<Zev_Companion*>(&partner)}) {
      Vec3 goal = c->Agent->Destination();
      // Legs may reach 16 units from home; the 0.05 is for rounding and the fit to the mesh.
      EXPECT_LE(Distance({goal.x, 0, goal.z}, {c->Home_Position.x, 0, c->Home_Position.z}), 16.05f);
    }
  }
  EXPECT_TRUE(grown.Is_Wandering);
  EXPECT_LE(Distance(grown.Home_Position, {30, 0, 30}), 0.5f);
}

TEST_F(Companions, WanderingRetriesABoundedNumberOfTimesAFrame) {
  Put_Cat({-41, 0, 40});  // in the walled pen
  Zev_AI_Partner& partner = Make_Companion<Zev_AI_Partner>({-40, 0, 40});
  for (int i = 0; i < 10; ++i) {
    int t = partner.Wander_Tries();
    partner.NPC_Set_Wander();
    engine.Step_Frame(Frame);
    // Twice the cap, because the direct call and the stepped frame may each make a full round of
    // attempts.
    EXPECT_LE(partner.Wander_Tries() - t, 2 * Wander_Attempts_Per_Call);
  }
}

}  // namespace
}  // namespace wh
