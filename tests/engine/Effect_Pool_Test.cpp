/*
 * Spawns effects from two registered templates and follows them out of the engine's pool and back.
 * An effect returns when its lifetime runs out, when its particles are gone or when it is
 * despawned; it is then switched off and kept for the next Spawn of the same name. Built counts
 * the objects made from templates, so a count that stays put shows reuse.
 */
#include "engine/effects/Effect_Pool.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Particle_System.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

class Effect_Pool_Fixture : public ::testing::Test {
 protected:
  Effect_Pool_Fixture() {
    engine.Get_Resources().Register_Template("Effects/Hit", [](Engine& e) -> Scene_Object& {
      Scene_Object& o = e.Create_Object("Hit");
      Particle_System& p = o.Add_Component<Particle_System>();
      // One burst of 8 and no steady emission: the particle count is exact, and the effect is over
      // once the 0.4 s lifetimes have run out.
      p.Looping = false;
      p.Duration = 0.1f;
      p.Emission_Rate = 0;
      p.Burst_Count = 8;
      p.Start_Lifetime = 0.4f;
      return o;
    });
    engine.Get_Resources().Register_Template("Effects/Marker", [](Engine& e) -> Scene_Object& {
      return e.Create_Object("Marker");
    });
  }
  Engine engine;
  // Set from engine, so it must stay declared after it.
  Effect_Pool& pool = Effect_Pool::Of(engine);
};

TEST_F(Effect_Pool_Fixture, AnEffectWithALifetimeGoesBackAndIsReused) {
  Scene_Object* first = pool.Spawn("Effects/Marker", {1, 0, 0}, {}, 0.5f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Position(), Vec3(1, 0, 0));
  EXPECT_EQ(pool.Active_Count(), 1);
  engine.Step_Seconds(0.4);
  EXPECT_TRUE(first->Active_Self());
  engine.Step_Seconds(0.2);
  EXPECT_FALSE(first->Active_Self());
  EXPECT_EQ(pool.Free_Count("Effects/Marker"), 1);
  EXPECT_EQ(pool.Active_Count(), 0);

  Scene_Object* again = pool.Spawn("Effects/Marker", {2, 0, 0}, {}, 1);
  EXPECT_EQ(again, first);  // the same object, not a new one
  EXPECT_TRUE(again->Active_Self());
  EXPECT_EQ(again->Position(), Vec3(2, 0, 0));
  EXPECT_EQ(pool.Built(), 1);
  // The only marker built so far is in use, so the pool has to make another.
  Scene_Object* second = pool.Spawn("Effects/Marker", {3, 0, 0});
  EXPECT_NE(second, first);
  EXPECT_EQ(pool.Built(), 2);
}

TEST_F(Effect_Pool_Fixture, AParticleEffectWithoutLifetimeEndsWithItsParticles) {
  Scene_Object* hit = pool.Spawn("Effects/Hit", {0, 1, 0});
  ASSERT_NE(hit, nullptr);
  engine.Step_Frame(Frame);
  EXPECT_EQ(hit->Get_Component<Particle_System>()->Particle_Count(), 8);
  // With the frame before, about 0.33 s have passed, short of the 0.4 s lifetime. The next step
  // brings it to about 0.63 s.
  engine.Step_Seconds(0.3);
  EXPECT_TRUE(hit->Active_Self());
  engine.Step_Seconds(0.3);
  EXPECT_FALSE(hit->Active_Self());
  // Reused, it plays again from the start.
  Scene_Object* again = pool.Spawn("Effects/Hit", {0, 1, 0});
  EXPECT_EQ(again, hit);
  // No frame has been stepped since the Spawn, so the reused effect has its full burst at once.
  EXPECT_EQ(hit->Get_Component<Particle_System>()->Particle_Count(), 8);
  EXPECT_TRUE(hit->Get_Component<Particle_System>()->Is_Playing());

  // An effect with no particles and no lifetime stays until it is despawned.
  Scene_Object* marker = pool.Spawn("Effects/Marker", {});
  engine.Step_Seconds(2);
  EXPECT_TRUE(marker->Active_Self());
  // The template adds no Pooled_Effect; the object carries one because it came from the pool.
  marker->Get_Component<Pooled_Effect>()->Despawn();
  EXPECT_FALSE(marker->Active_Self());
}

TEST_F(Effect_Pool_Fixture, BadRequestsLogAndSpawnNothing) {
  Log_Capture log;
  EXPECT_EQ(pool.Spawn("Effects/Missing", {}), nullptr);
  EXPECT_EQ(pool.Spawn("Effects/Marker", {std::nanf(""), 0, 0}), nullptr);
  Scene_Object& stranger = engine.Create_Object("Rock");
  EXPECT_FALSE(pool.Despawn(stranger));
  Scene_Object* m = pool.Spawn("Effects/Marker", {});
  EXPECT_TRUE(pool.Despawn(*m));
  EXPECT_FALSE(pool.Despawn(*m));
  // The refused second Despawn must not list the marker twice, or two later Spawns could be handed
  // the same object.
  EXPECT_EQ(pool.Free_Count("Effects/Marker"), 1);
  EXPECT_TRUE(log.Contains("Effects/Missing"));
  EXPECT_TRUE(log.Contains("not a number"));
  EXPECT_TRUE(log.Contains("did not come from the pool"));
  EXPECT_TRUE(log.Contains("already back in its pool"));
}

TEST_F(Effect_Pool_Fixture, ASceneLoadFreesPooledEffects) {
  engine.Register_Scene("A", [](Engine&) {});
  engine.Register_Scene("B", [](Engine&) {});
  engine.Load_First_Scene("A");
  Scene_Object* m = pool.Spawn("Effects/Marker", {});
  pool.Despawn(*m);
  // Left active on purpose of the check: the load has to clear effects in use as well as the free
  // marker.
  pool.Spawn("Effects/Hit", {});
  engine.Load_Scene("B");
  engine.Step_Frames(3);
  EXPECT_EQ(pool.Free_Count("Effects/Marker"), 0);
  EXPECT_EQ(pool.Active_Count(), 0);
  EXPECT_NE(pool.Spawn("Effects/Marker", {}), nullptr);
  // Marker, hit and the marker made after the load: the count runs on across scenes.
  EXPECT_EQ(pool.Built(), 3);
}

}  // namespace
}  // namespace wh
