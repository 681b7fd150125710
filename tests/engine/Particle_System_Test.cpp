/*
 * Checks emission, lifetime, looping and gravity by counting particles and reading their
 * velocities. The burst test lets the engine's frames start and advance the system; the other two
 * switch Play_On_Awake off and call Simulate themselves, so the elapsed time is exact.
 */
#include "engine/effects/Particle_System.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

TEST(Particle_System, OneShotBurstLivesItsLifetimeThenDies) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("Hit_Sparks");
  Particle_System& p = o.Add_Component<Particle_System>();
  p.Looping = false;
  p.Duration = 0.2f;
  p.Emission_Rate = 0;
  p.Burst_Count = 12;
  p.Start_Lifetime = 0.5f;
  p.Start_Speed = 3;
  p.Cone_Angle = 30;
  engine.Step_Frame(Frame);  // starts and plays on awake
  EXPECT_EQ(p.Particle_Count(), 12);
  // A larger cosine means a smaller angle, so each velocity must lie within 30.5 degrees of
  // forward: the cone's 30 plus half a degree of slack.
  for (const Particle& q : p.Particles()) {
    // Flying out along the forward, inside the cone.
    EXPECT_GT(Dot(q.Velocity.Normalized(), Vec3::Forward()), std::cos(30.5f * Deg_To_Rad));
  }
  // About 0.33 s have now passed: beyond the 0.2 s duration, so emission is over, but short of the
  // 0.5 s lifetime. The next 0.3 s bring it to 0.63 s and the burst dies.
  engine.Step_Seconds(0.3);
  EXPECT_FALSE(p.Is_Playing());
  EXPECT_TRUE(p.Is_Alive());
  engine.Step_Seconds(0.3);
  EXPECT_EQ(p.Particle_Count(), 0);
  EXPECT_FALSE(p.Is_Alive());
}

TEST(Particle_System, RateEmitsEvenlyAndLoopsBurstEachCycleUpToTheCap) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("Trail");
  Particle_System& p = o.Add_Component<Particle_System>();
  p.Play_On_Awake = false;
  p.Emission_Rate = 20;
  p.Start_Lifetime = 10;
  p.Duration = 1;
  p.Burst_Count = 5;
  p.Max_Particles = 1000;
  engine.Step_Frame(Frame);
  EXPECT_EQ(p.Particle_Count(), 0);
  p.Play();  // a burst of 5 now
  for (int i = 0; i < 60; ++i) p.Simulate(Frame);  // two seconds
  // 5 + 20/s × 2 s + 5 for the second cycle + the third cycle's burst at 2 s.
  EXPECT_NEAR(p.Particle_Count(), 55, 1);
  p.Max_Particles = 30;
  p.Clear();
  // Five seconds at 20 per second would give 100 particles, and none expire within their 10 s, so
  // only the cap holds the count at 30.
  p.Simulate(5);
  EXPECT_EQ(p.Particle_Count(), 30);
  p.Stop(true);
  EXPECT_FALSE(p.Is_Alive());
}

TEST(Particle_System, GravityPullsParticlesDown) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("Splash");
  o.Set_Rotation(Quat::Euler(-90, 0, 0));  // forward is up
  Particle_System& p = o.Add_Component<Particle_System>();
  p.Play_On_Awake = false;
  p.Start_Speed = 5;
  p.Cone_Angle = 0;
  p.Gravity_Modifier = 1;
  p.Start_Lifetime = 5;
  p.Emit(1);
  ASSERT_EQ(p.Particle_Count(), 1);
  EXPECT_NEAR(p.Particles()[0].Velocity.y, 5, 1e-4f);
  for (int i = 0; i < 30; ++i) p.Simulate(Frame);
  EXPECT_NEAR(p.Particles()[0].Velocity.y, 5 - 9.81f, 1e-3f);
  EXPECT_LT(p.Particles()[0].Position.y, 1.0f);
}

}  // namespace
}  // namespace wh
