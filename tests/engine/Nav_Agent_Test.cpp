/*
 * Runs navigation agents frame by frame on a small walled map and checks where they end up, what
 * path state they report and what they log. The fixture loads the map into a fresh engine for each
 * test and places agents on it; a test then sets a destination, which plans a path at once, and
 * steps the engine to make the agent move. Refused goals, moves made by the game, disabling and a
 * crowd of fifty are covered the same way.
 */
#include "engine/navigation/Nav_Agent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/navigation/Navigation.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

// A 40 by 40 floor with a wall across its middle (a gap at the +x end) and an
// island to the east.
Nav_Geometry Walled_Floor() {
  Nav_Geometry g;
  // Every floor top lies at y = 0. The wall spans x from -20 to 12, so the only way past it is the
  // gap from 12 to the floor's edge at 20. The island starts at x = 32, leaving 12 m without
  // ground.
  g.Add_Box({0, -0.5f, 0}, {}, {40, 1, 40}, true);
  g.Add_Box({-4, 1, 0}, {}, {32, 2, 1}, false);
  g.Add_Box({35, -0.5f, 0}, {}, {6, 1, 6}, true);
  return g;
}

class Nav_Agent_Fixture : public ::testing::Test {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
  // used in a constructor.
  Nav_Agent_Fixture() { EXPECT_TRUE(Navigation::Of(engine).Load_Map("walled", Walled_Floor())); }
  Nav_Agent& Make_Agent(Vec3 at, const std::string& name = "Deer") {
    Scene_Object& o = engine.Create_Object(name);
    o.Set_Position(at);
    return o.Add_Component<Nav_Agent>();
  }
  // Steps until the agent stops walking or the time is up; returns seconds taken.
  float Walk(Nav_Agent& a, float max_s) {
    float t = 0;
    while (t < max_s) {
      engine.Step_Frame(Frame);
      t += Frame;
      // Both conditions are needed: an agent that has not yet moved off also has zero velocity,
      // but its remaining distance is still long. Running out of time is not reported as a
      // failure, so callers check the position or distance afterwards.
      if (a.Remaining_Distance() <= a.Stopping_Distance && a.Velocity().Length() == 0) break;
    }
    return t;
  }
  Engine engine;
};

TEST_F(Nav_Agent_Fixture, ReachesADestinationAroundTheWallAndKeepsItsPath) {
  Nav_Agent& a = Make_Agent({-5, 0, -5});
  a.Speed = 6;
  a.Stopping_Distance = 0.5f;
  Vec3 goal{-5, 0, 5};
  ASSERT_TRUE(a.Set_Destination(goal));
  EXPECT_TRUE(a.Has_Path());
  EXPECT_FALSE(a.Path_Pending());
  // The straight line is 10 m but crosses the wall; by way of its end at x = 12 each leg is about
  // 17.6 m, some 36 m in all.
  EXPECT_EQ(a.Path_Status(), Nav_Path_Status::Complete);
  // Planned at once: the remaining distance is the way round the wall.
  EXPECT_GT(a.Remaining_Distance(), 30.0f);

  float x_max = -100;
  float t = 0;
  // Walk's loop written out, so that the furthest x can be recorded at each frame.
  while (t < 20 && !(a.Velocity().Length() == 0 && a.Remaining_Distance() <= a.Stopping_Distance)) {
    engine.Step_Frame(Frame);
    t += Frame;
    x_max = std::max(x_max, a.Object().Position().x);
  }
  EXPECT_LT(t, 20.0f);
  EXPECT_GT(x_max, 12.0f);  // it went round the end of the wall
  Vec3 p = a.Object().Position();
  EXPECT_LE(Distance({p.x, 0, p.z}, goal), a.Stopping_Distance + 0.15f);
  EXPECT_TRUE(a.Has_Path());
  EXPECT_LE(a.Remaining_Distance(), a.Stopping_Distance);
  // Standing still after arrival, facing the way it came in.
  engine.Step_Frames(10);
  EXPECT_LE(Distance(a.Object().Position(), p), 0.05f);
  EXPECT_TRUE(a.Has_Path());
}

TEST_F(Nav_Agent_Fixture, WithoutStoppingDistanceTheRemainingDistanceReachesZero) {
  Nav_Agent& a = Make_Agent({0, 0, -10});
  ASSERT_TRUE(a.Set_Destination({4, 0, -10}));
  Walk(a, 10);
  EXPECT_EQ(a.Remaining_Distance(), 0.0f);
  EXPECT_TRUE(a.Has_Path());
}

TEST_F(Nav_Agent_Fixture, PathStatusForUnreachableAndOffMeshGoals) {
  Nav_Agent& a = Make_Agent({0, 0, -10});
  EXPECT_TRUE(a.Set_Destination({35, 0, 0}));  // the island: walks as near as it can
  EXPECT_EQ(a.Path_Status(), Nav_Path_Status::Partial);
  EXPECT_TRUE(a.Has_Path());

  // Far beyond the floor's edge at z = 20. Unlike the island, this goal is refused, and the path
  // set before it is dropped.
  EXPECT_FALSE(a.Set_Destination({0, 0, 90}));
  EXPECT_EQ(a.Path_Status(), Nav_Path_Status::Invalid);
  EXPECT_FALSE(a.Has_Path());

  Nav_Path path;
  EXPECT_TRUE(a.Calculate_Path({5, 0, -10}, path));
  EXPECT_EQ(path.Status, Nav_Path_Status::Complete);
  EXPECT_FALSE(a.Has_Path());  // calculating does not walk
}

TEST_F(Nav_Agent_Fixture, BadDestinationsAndOffMeshAgentsLogAndStaySafe) {
  Nav_Agent& a = Make_Agent({0, 0, -10});
  ASSERT_TRUE(a.Set_Destination({4, 0, -10}));
  {
    // The inner scope ends this capture before the next one begins.
    Log_Capture log;
    EXPECT_FALSE(a.Set_Destination({std::nanf(""), 0, 0}));
    EXPECT_FALSE(a.Set_Destination({INFINITY, 0, 0}));
    EXPECT_EQ(log.Count("not a number"), 2u);
    EXPECT_TRUE(a.Has_Path());  // it keeps its way
  }
  Nav_Agent& lost = Make_Agent({200, 0, 200}, "Lost");
  EXPECT_FALSE(lost.Is_On_Nav_Mesh());
  Log_Capture log;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(lost.Set_Destination({0, 0, 0}));
  EXPECT_EQ(log.Count("not on a navigation mesh"), 1u);  // once, not every frame
  EXPECT_FALSE(lost.Warp({300, 0, 0}));
  EXPECT_FALSE(lost.Warp({std::nanf(""), 0, 0}));
  engine.Step_Frames(3);
  EXPECT_EQ(lost.Object().Position(), Vec3(200, 0, 200));

  ASSERT_TRUE(lost.Warp({2, 0.4f, 2}));
  EXPECT_TRUE(lost.Is_On_Nav_Mesh());
  EXPECT_NEAR(lost.Object().Position().y, 0, 0.2f);
  EXPECT_TRUE(lost.Set_Destination({2, 0, 6}));
}

TEST_F(Nav_Agent_Fixture, AMoveByTheGameIsFollowedAndTheWalkGoesOn) {
  Nav_Agent& a = Make_Agent({0, 0, -10});
  ASSERT_TRUE(a.Set_Destination({10, 0, -10}));
  engine.Step_Frames(5);
  // Moved directly, without Warp. Staying within 1 m of the new place shows that the agent takes
  // it over instead of being pulled back to its old track 5 m away.
  a.Object().Set_Position({0, 0, -15});
  engine.Step_Frames(2);
  EXPECT_LT(Distance(a.Object().Position(), {0, 0, -15}), 1.0f);
  Walk(a, 15);
  EXPECT_LT(Distance(a.Object().Position(), {10, 0, -10}), 0.2f);
}

TEST_F(Nav_Agent_Fixture, ADestinationSetRightAfterTheGameMovedTheObjectPlansFromItsNewPlace) {
  Nav_Agent& a = Make_Agent({-15, 0, -15});
  a.Object().Set_Position({10, 0, -10});  // a spawner places it after adding the agent
  ASSERT_TRUE(a.Set_Destination({14, 0, -10}));
  // Planned from the old place, the distance would be about 29 m. No frame is stepped in between,
  // so Set_Destination itself has to notice the move.
  EXPECT_NEAR(a.Remaining_Distance(), 4.0f, 0.3f);
  Walk(a, 10);
  EXPECT_LT(Distance(a.Object().Position(), {14, 0, -10}), 0.2f);
}

TEST_F(Nav_Agent_Fixture, DisabledAgentsLeaveTheCrowdAndComeBack) {
  Nav_Agent& a = Make_Agent({0, 0, -10});
  EXPECT_EQ(Navigation::Of(engine).Agent_Count(), 1u);
  a.Set_Enabled(false);
  EXPECT_EQ(Navigation::Of(engine).Agent_Count(), 0u);
  EXPECT_FALSE(a.Set_Destination({4, 0, -10}));
  a.Set_Enabled(true);
  EXPECT_TRUE(a.Set_Destination({4, 0, -10}));
  engine.Destroy(&a.Object());
  // A frame passes before the count is read, so the agent need not leave the crowd within Destroy
  // itself.
  engine.Step_Frames(1);
  EXPECT_EQ(Navigation::Of(engine).Agent_Count(), 0u);
}

TEST_F(Nav_Agent_Fixture, CrowdOfFiftyKeepsAgentsApart) {
  // Two rows of 25 walk through each other to swap sides.
  std::vector<Nav_Agent*> agents;
  for (int i = 0; i < 50; ++i) {
    bool south = i < 25;
    // Both rows use the same x values, -12 to 12, so agents i and i + 25 meet head on. Neighbours
    // stand 1 m apart, which leaves 0.2 m between them at radius 0.4.
    float x = -12 + (i % 25) * 1.0f;
    Nav_Agent& a = Make_Agent({x, 0, south ? -18.0f : -4.0f}, "Animal_" + std::to_string(i));
    a.Radius = 0.4f;
    a.Speed = 3;
    agents.push_back(&a);
  }
  for (int i = 0; i < 50; ++i) {
    Vec3 p = agents[i]->Object().Position();
    ASSERT_TRUE(agents[i]->Set_Destination({p.x, 0, i < 25 ? -4.0f : -18.0f}));
  }
  float closest = 100;
  // 600 frames, or 20 s; the 14 m crossing takes under 5 s at speed 3 when nothing is in the way.
  for (int f = 0; f < 30 * 20; ++f) {
    engine.Step_Frame(Frame);
    for (int i = 0; i < 50; ++i)
      for (int j = i + 1; j < 50; ++j) {
        Vec3 d = agents[i]->Object().Position() - agents[j]->Object().Position();
        // Height is dropped so that a difference in y cannot hide an overlap on the ground.
        d.y = 0;
        closest = std::min(closest, d.Length());
      }
  }
  // Two radii are 0.8 m; the crowd may squeeze a little, never through.
  EXPECT_GT(closest, 0.6f);
  int arrived = 0;
  for (int i = 0; i < 50; ++i) {
    float goal_z = i < 25 ? -4.0f : -18.0f;
    // Only z is compared, since agents may be pushed sideways while passing; up to five may still
    // fall short.
    if (std::fabs(agents[i]->Object().Position().z - goal_z) < 1.5f) ++arrived;
  }
  EXPECT_GE(arrived, 45);
}

}  // namespace
}  // namespace wh
