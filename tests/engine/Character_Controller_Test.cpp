/*
 * Walks a capsule into ramps, ledges, walls, ceilings and triggers, and checks where it ends up
 * and what its last move touched. The fixture does the player controller's part: in each frame
 * Walk picks a vertical speed from the grounded state, calls Move once and steps the engine. The
 * constructor settles the cat on the ground first, so tests start grounded and add their obstacles
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"

namespace wh {
namespace {

constexpr float Dt = 1.0f / 30;
constexpr float Gravity = 9.81f;   // [Units: m/s^2]
constexpr float Walk_Speed = 2.0f;  // [Units: m/s]

// A cat-sized capsule on flat ground whose top is at y = 0, moved the way the
// player controller moves it: horizontal speed plus its own vertical speed.
class Controller_Fixture : public ::testing::Test {
 protected:
  Controller_Fixture() {
    Scene_Object& ground = engine.Create_Object("Ground");
    ground.Set_Position({0, -0.5f, 0});
    ground.Add_Component<Box_Collider>(Vec3{40, 1, 40});
    Scene_Object& c = engine.Create_Object("Cat");
    c.Set_Position({0, 0.05f, 0});
    // Radius 0.3 and height 1.0, with the object's position at the feet. The distances expected
    // below are worked out from these.
    cc = &c.Add_Component<Character_Controller>(0.3f, 1.0f);
    cat = &c;
    Settle();
  }
  void Settle() { Walk({0, 0, 0}, 10); }
  void Walk(Vec3 dir, int frames) {
    for (int i = 0; i < frames; ++i) {
      // On the ground the speed is held at -1 instead of 0, so every move presses down about 0.033
      // m and meets the floor again. In the air each frame adds 9.81 / 30 = 0.327 m/s. The
      // grounded state read here is the one left by the previous Move.
      vertical = cc->Is_Grounded() ? -1.0f : vertical - Gravity * Dt;
      // A direction of length 1 gives 2 / 30 = 0.067 m a frame, so 45 frames cover 3 m when
      // nothing is in the way.
      cc->Move(dir * (Walk_Speed * Dt) + Vec3{0, vertical * Dt, 0});
      engine.Step_Frame(Dt);
    }
  }
  Scene_Object& Add_Box(Vec3 at, Vec3 size, Quat rotation = {}) {
    Scene_Object& o = engine.Create_Object("Box");
    o.Set_Position(at);
    o.Set_Rotation(rotation);
    o.Add_Component<Box_Collider>(size);
    return o;
  }
  // A ramp rising along +x from x = 1 at the given angle, 3 m wide, then a
  // plateau.
  void Add_Ramp(float degrees) {
    // The slope runs 2 m, from x = 1 to x = 3, so 40 degrees rises 2 * tan(40) = 1.68 m.
    float rise = 2.0f * std::tan(degrees * Deg_To_Rad);
    Scene_Object& o = engine.Create_Object("Ramp");
    // The first two triangles are the slope, the last two the plateau from x = 3 to 9. All four
    // are wound the same way, with (b - a) x (c - a) pointing up; keep that order when changing
    // the indices.
    o.Add_Component<Mesh_Collider>(
        std::vector<Vec3>{{1, 0, -1.5f}, {1, 0, 1.5f}, {3, rise, -1.5f}, {3, rise, 1.5f}, {9, rise, -1.5f}, {9, rise, 1.5f}},
        std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5});
  }
  Engine engine;
  Scene_Object* cat = nullptr;
  Character_Controller* cc = nullptr;
  float vertical = 0;
};

TEST_F(Controller_Fixture, RestsOnTheGroundAndReportsGrounded) {
  EXPECT_TRUE(cc->Is_Grounded());
  EXPECT_NEAR(cat->Position().y, 0, 0.05f);
  EXPECT_TRUE(cc->Last_Flags() & Collided_Below);
}

TEST_F(Controller_Fixture, FallsLandsAndReportsGrounded) {
  cat->Set_Position({0, 3, 0});
  // Set_Position alone makes no move, so one frame is walked in the air before the grounded state
  // is checked.
  Walk({0, 0, 0}, 1);
  EXPECT_FALSE(cc->Is_Grounded());
  int frames = 0;
  // The cap of 90 frames, 3 seconds, makes a cat that never lands fail the test instead of hanging
  // it.
  while (!cc->Is_Grounded() && frames < 90) {
    Walk({0, 0, 0}, 1);
    ++frames;
  }
  EXPECT_TRUE(cc->Is_Grounded());
  EXPECT_GT(frames, 10);  // about 0.78 s of free fall from 3 m
  EXPECT_NEAR(cat->Position().y, 0, 0.05f);
}

struct Slope_Case {
  float Degrees;
  bool Climbs;
};

class Slope_Test : public Controller_Fixture, public ::testing::WithParamInterface<Slope_Case> {};

TEST_P(Slope_Test, ClimbsOnlyUnderTheSlopeLimit) {
  Add_Ramp(GetParam().Degrees);
  Walk({1, 0, 0}, 120);  // 8 m of walking
  if (GetParam().Climbs) {
    // Past x = 3 the cat is on the plateau, so its height must be the ramp's full rise. The
    // nearest cases, 40 and 50 degrees, put the limit between them.
    EXPECT_GT(cat->Position().x, 3.5f);
    EXPECT_NEAR(cat->Position().y, 2.0f * std::tan(GetParam().Degrees * Deg_To_Rad), 0.1f);
    EXPECT_TRUE(cc->Is_Grounded());
  } else {
    EXPECT_LT(cat->Position().x, 1.4f);
    EXPECT_LT(cat->Position().y, 0.35f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slope_Test,
                         ::testing::Values(Slope_Case{20, true}, Slope_Case{40, true}, Slope_Case{50, false},
                                           Slope_Case{70, false}));

struct Ledge_Case {
  float Height;
  bool Steps_Up;
};

class Ledge_Test : public Controller_Fixture, public ::testing::WithParamInterface<Ledge_Case> {};

TEST_P(Ledge_Test, StepsOntoLedgesUpToTheStepOffset) {
  float h = GetParam().Height;
  // Centred at half its height, the box stands on the ground with its top at h. A cat that cannot
  // step up stops at 2 - 0.3 = 1.7, under the 1.8 checked below.
  Add_Box({3, h * 0.5f, 0}, {2, h, 4});  // from x = 2 to 4
  Walk({1, 0, 0}, 45);  // 3 m
  if (GetParam().Steps_Up) {
    EXPECT_GT(cat->Position().x, 2.5f);
    EXPECT_NEAR(cat->Position().y, h, 0.05f);
    EXPECT_TRUE(cc->Is_Grounded());
  } else {
    EXPECT_LT(cat->Position().x, 1.8f);
    EXPECT_NEAR(cat->Position().y, 0, 0.05f);
    EXPECT_TRUE(cc->Last_Flags() & Collided_Sides);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, Ledge_Test,
                         ::testing::Values(Ledge_Case{0.1f, true}, Ledge_Case{0.25f, true}, Ledge_Case{0.45f, false},
                                           Ledge_Case{1.0f, false}));

TEST_F(Controller_Fixture, SlidesAlongAWallItMeetsAtAnAngle) {
  Add_Box({2, 1, 0}, {0.5f, 2, 20});
  Walk(Vec3{1, 0, 1}.Normalized(), 45);
  // The wall's near face is at 2 - 0.25 = 1.75, and the capsule's centre stays a radius short of
  // it.
  EXPECT_LT(cat->Position().x, 1.75f - 0.3f + 0.01f);
  // The z share of 3 m at 45 degrees is 2.12 m, so hardly any speed along the wall may be lost.
  EXPECT_GT(cat->Position().z, 2.0f);  // kept moving along the wall
}

TEST_F(Controller_Fixture, JumpUnderACeilingReportsAbove) {
  Add_Box({0, 1.6f, 0}, {4, 0.2f, 4});  // underside at 1.5, the capsule's top at 1.0
  // One move of 1 m with only 0.5 m free: it has to stop at the ceiling, not pass through it.
  Collision_Flags flags = cc->Move({0, 1.0f, 0});
  EXPECT_TRUE(flags & Collided_Above);
  EXPECT_NEAR(cat->Position().y + 1.0f, 1.5f, 0.05f);
}

TEST_F(Controller_Fixture, LayersOffTheMatrixDoNotBlock) {
  Scene_Object& wall = Add_Box({1.5f, 1, 0}, {0.2f, 2, 4});
  wall.Set_Layer(5);
  // The cat is given no layer, so this counts on new objects being on layer 0. With the pair left
  // on, the wall would stop it near x = 1.1.
  Physics_World::Of(engine).Set_Layer_Collision(0, 5, false);
  Walk({1, 0, 0}, 45);
  EXPECT_GT(cat->Position().x, 2.5f);
}

TEST_F(Controller_Fixture, TriggersSeeTheCapsuleButNeverBlockIt_TheGroundNeverEnters) {
  Scene_Object& zone = Add_Box({1.5f, 0.5f, 0}, {1, 1, 4});
  zone.Get_Component<Collider>()->Set_Is_Trigger(true);
  struct Counter : Component {
    int Enters = 0;
    void On_Trigger_Enter(Scene_Object&) override { ++Enters; }
  };
  auto& counter = zone.Add_Component<Counter>();
  Walk({1, 0, 0}, 45);
  EXPECT_GT(cat->Position().x, 2.5f);
  // The cat is inside the zone for many frames but enters once. The ground touches the zone's
  // underside the whole time and must not add to the count.
  EXPECT_EQ(counter.Enters, 1);
}

TEST_F(Controller_Fixture, ABadDeltaLogsAndLeavesTheCatInPlace) {
  Log_Capture capture;
  Vec3 before = cat->Position();
  EXPECT_EQ(cc->Move({std::nanf(""), 0, 0}), Collided_None);
  EXPECT_EQ(cat->Position(), before);
  EXPECT_TRUE(capture.Contains("not a number"));
}

}  // namespace
}  // namespace wh
