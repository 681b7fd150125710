/*
 * Checks how the right stick turns the camera around its target. The free look adds the stick to
 * its yaw and pitch each frame and places the rig from them, while the rig's own following is off.
 * The scene is loaded anew for each test, so both angles start from zero.
 */
#include "player/Free_Look_Camera_Controller.h"

#include <gtest/gtest.h>

#include "Cat_Scene_Fixture.h"

namespace wh {
namespace {

using testing_support::Cat_Scene_Fixture;
using testing_support::Frame;

struct Free_Look_Camera_Test : Cat_Scene_Fixture {
  void SetUp() override {
    Cat_Scene_Fixture::SetUp();
    Load_Scene();
  }
};

TEST_F(Free_Look_Camera_Test, OneFrameOfFullStickTurnsTenDegreesAtAnyFrameRate) {
  // The turn is ten degrees per frame, not per second, so the length of the frame must not change
  // it. A frame with the stick released follows, to show that nothing turns on afterwards.
  for (float dt : {1.0f / 60, 1.0f / 30, 1.0f / 10}) {
    float before = free_look->Look_Yaw;
    engine.Get_Input().Set_Right_Stick({1, 0});
    engine.Step_Frame(dt);
    engine.Get_Input().Set_Right_Stick({0, 0});
    engine.Step_Frame(dt);
    EXPECT_FLOAT_EQ(free_look->Look_Yaw - before, 10) << dt;
  }
  EXPECT_FALSE(rig->Enabled());
}

TEST_F(Free_Look_Camera_Test, PitchIsKeptBetweenMinusTwentyFiveAndThirty) {
  engine.Get_Input().Set_Right_Stick({0, 1});
  // Ten frames of full stick go well beyond either limit, so the pitch is seen resting at it. The
  // yaw moves ten degrees in each of the same frames and reaches -100.
  engine.Step_Frames(10);
  EXPECT_FLOAT_EQ(free_look->Look_Pitch, 30);
  engine.Get_Input().Set_Right_Stick({-1, -1});
  engine.Step_Frames(10);
  EXPECT_FLOAT_EQ(free_look->Look_Pitch, -25);
  EXPECT_FLOAT_EQ(free_look->Look_Yaw, -100);  // yaw is not limited
}

TEST_F(Free_Look_Camera_Test, TheRigOrbitsTheCatWhileTheStickTurns) {
  engine.Step_Seconds(1.1);  // the target search finds the local cat
  ASSERT_EQ(free_look->Target.Get(), cat);
  engine.Get_Input().Set_Right_Stick({1, 0});
  // Nine frames at ten degrees each make a quarter turn. The rig is then 0.1 from the cat, to its
  // side, and still faces it.
  engine.Step_Frames(9);  // 90 degrees round
  Vec3 from_cat = free_look->Object().Position() - cat->Position();
  EXPECT_NEAR(from_cat.Length(), 0.1f, 1e-4);
  EXPECT_NEAR(from_cat.x, -0.1f, 1e-3);  // yaw 90: the rig stands to the cat's left
  EXPECT_GT(Dot(free_look->Object().Forward(), (cat->Position() - free_look->Object().Position()).Normalized()), 0.99f);
}

TEST_F(Free_Look_Camera_Test, ANewTargetIsFollowedByTheRig) {
  Scene_Object& kitten = engine.Create_Object("Kitten");
  free_look->Set_New_Target(&kitten);
  EXPECT_EQ(free_look->Target.Get(), &kitten);
  // The free look passes the new target on, so the rig must not be left following the old one.
  EXPECT_EQ(rig->Target(), &kitten);
}

TEST_F(Free_Look_Camera_Test, AGamePadSwitchesTheOnScreenStickOff) {
  // Touch comes first to show that the on-screen stick stays on by itself, so that it is the
  // change of device that switches it off.
  engine.Get_Input().Set_Device(Input_Device::Touch);
  engine.Get_Input().Touch_Stick().Enabled = true;
  engine.Step_Frame(Frame);
  EXPECT_TRUE(engine.Get_Input().Touch_Stick().Enabled);
  engine.Get_Input().Set_Device(Input_Device::Game_Pad);
  engine.Step_Frame(Frame);
  EXPECT_FALSE(engine.Get_Input().Touch_Stick().Enabled);
}

}  // namespace
}  // namespace wh
