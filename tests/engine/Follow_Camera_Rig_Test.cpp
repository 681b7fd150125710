#include "engine/effects/Follow_Camera_Rig.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

struct Rig_Scene {
  Engine engine;
  Scene_Object& cat = engine.Create_Object("Cat");
  Scene_Object& rig_object = engine.Create_Object("Camera_Rig");
  Follow_Camera_Rig& rig = rig_object.Add_Component<Follow_Camera_Rig>();
};

TEST(Follow_Camera_Rig, FollowsTheTargetAndSwingsBehindItWhileItWalks) {
  Rig_Scene s;
  s.rig.Set_Target(&s.cat);
  s.rig.Snap();
  // The cat turns to face +x and walks that way.
  s.cat.Set_Rotation(Quat::Euler(0, 90, 0));
  for (int i = 0; i < 150; ++i) {
    s.cat.Translate({4 * Frame, 0, 0});
    s.engine.Step_Frame(Frame);
  }
  EXPECT_LT(Distance(s.rig_object.Position(), s.cat.Position()), 2.0f);
  EXPECT_GT(Dot(s.rig_object.Forward(), Vec3::Right()), 0.95f);
}

TEST(Follow_Camera_Rig, AStandingTargetDoesNotTurnTheRigAndAMissingOneStopsIt) {
  Rig_Scene s;
  s.rig.Set_Target(&s.cat);
  s.rig.Snap();
  s.cat.Set_Rotation(Quat::Euler(0, 180, 0));
  s.engine.Step_Frames(60);
  EXPECT_GT(Dot(s.rig_object.Forward(), Vec3::Forward()), 0.99f);  // still as it was

  s.rig.Set_Enabled(false);  // free look has the camera
  s.cat.Set_Position({10, 0, 0});
  s.engine.Step_Frames(30);
  EXPECT_EQ(s.rig_object.Position(), Vec3(0, 0, 0));

  s.rig.Set_Enabled(true);
  s.engine.Destroy(&s.cat);
  s.engine.Step_Frames(1);  // the cat goes at the end of this frame
  Vec3 left_at = s.rig_object.Position();
  s.engine.Step_Frames(5);  // no target: nothing moves, nothing breaks
  EXPECT_EQ(s.rig.Target(), nullptr);
  EXPECT_EQ(s.rig_object.Position(), left_at);
}

// A cat put somewhere else (a respawn, a warp) is seen from behind at once,
// not after the rig has drifted there; an ordinary step is still smoothed.
TEST(Follow_Camera_Rig, ATargetPutFarAwayIsFollowedAtOnce) {
  Rig_Scene s;
  s.rig.Set_Target(&s.cat);
  s.rig.Snap();
  s.engine.Step_Frames(2);
  s.cat.Set_Position({0, 0, 2});
  s.engine.Step_Frames(1);
  EXPECT_LT(s.rig_object.Position().z, 1.0f) << "a short step is smoothed";
  s.cat.Set_Position({30, 0, 12});
  s.cat.Set_Rotation(Quat::Euler(0, -90, 0));
  s.engine.Step_Frames(1);
  EXPECT_EQ(s.rig_object.Position(), Vec3(30, 0, 12));
  EXPECT_GT(Dot(s.rig_object.Forward(), Vec3::Right() * -1.0f), 0.99f);
}

}  // namespace
}  // namespace wh
