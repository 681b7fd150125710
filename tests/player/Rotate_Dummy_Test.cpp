/*
 * Feeds touches and mouse movement to an engine frame by frame and reads the dummy's yaw. Input is
 * given before a step and acts during it, so each move is followed by Step_Frame. A touch turns
 * the dummy directly, while the mouse moves Target_Yaw, which the rotation eases towards over
 * later frames. Neither turns it while the interface holds the pointer.
 */
#include "player/Rotate_Dummy.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

float Yaw(const Scene_Object& o) { return o.Rotation().Euler_Angles().y; }

TEST(Rotate_Dummy_With_Touch, OneFingerTurnsTheDummyAndLiftingSnapsItBack) {
  Engine engine;
  Scene_Object& dummy = engine.Create_Object("Dummy");
  dummy.Add_Component<Rotate_Dummy_With_Touch>();
  Input& input = engine.Get_Input();
  engine.Step_Frame(Frame);
  input.Touch_Down(1, {100, 100});
  engine.Step_Frame(Frame);
  input.Touch_Move(1, {150, 100});
  engine.Step_Frame(Frame);
  EXPECT_NEAR(Yaw(dummy), 10, 1e-3);  // 50 pixels × 0.2 degrees
  // A second finger: nothing turns.
  input.Touch_Down(2, {400, 300});
  engine.Step_Frame(Frame);
  // The first finger moves 100 pixels, which on its own would turn the dummy another 20 degrees,
  // to 30.
  input.Touch_Move(1, {250, 100});
  engine.Step_Frame(Frame);
  EXPECT_NEAR(Yaw(dummy), 10, 1e-3);
  input.Touch_Up(2);
  engine.Step_Frames(2);
  input.Touch_Up(1);
  engine.Step_Frame(Frame);
  EXPECT_NEAR(Yaw(dummy), 175, 1e-3);
}

TEST(Rotate_Dummy_By_Mouse, ADragEasesTowardsTheDraggedYaw) {
  Engine engine;
  Scene_Object& dummy = engine.Create_Object("Dummy");
  auto& rotate = dummy.Add_Component<Rotate_Dummy_By_Mouse>();
  Input& input = engine.Get_Input();
  engine.Step_Frame(Frame);
  input.Add_Mouse_Delta({-4, 0});  // not held: nothing
  engine.Step_Frame(Frame);
  EXPECT_FLOAT_EQ(rotate.Target_Yaw, 0);
  input.Press(Input::Mouse_Button_Name(0));
  input.Add_Mouse_Delta({-6, 0});
  engine.Step_Frame(Frame);
  // A delta of -1 adds 5 degrees, so -6 gives 30; had the earlier -4, moved without the button,
  // counted too, it would be 50.
  EXPECT_FLOAT_EQ(rotate.Target_Yaw, 30);
  float first = Yaw(dummy);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 30);
  engine.Step_Seconds(4);
  EXPECT_NEAR(Yaw(dummy), 30, 0.1f);
  dummy.Send_Message("Reset_Position");
  EXPECT_NEAR(Yaw(dummy), 165, 1e-3);
  EXPECT_FLOAT_EQ(rotate.Target_Yaw, 30);  // the next drag continues from here
}

// Dragging a settings slider or scrolling a list beside the cat turns nothing.
TEST(Rotate_Dummy, APressTheInterfaceHoldsTurnsNothing) {
  Engine engine;
  Scene_Object& dummy = engine.Create_Object("Dummy");
  // Both components sit on one dummy, so an unchanged yaw clears mouse and touch at once.
  auto& mouse = dummy.Add_Component<Rotate_Dummy_By_Mouse>();
  dummy.Add_Component<Rotate_Dummy_With_Touch>();
  Input& input = engine.Get_Input();
  engine.Step_Frame(Frame);
  const float rest = Yaw(dummy);
  input.Set_Pointer_Held_By_Interface(true);
  input.Press(Input::Mouse_Button_Name(0));
  input.Add_Mouse_Delta({-6, 0});
  input.Touch_Down(1, {100, 100});
  engine.Step_Frame(Frame);
  input.Touch_Move(1, {150, 100});
  engine.Step_Frame(Frame);
  EXPECT_FLOAT_EQ(mouse.Target_Yaw, 0);
  EXPECT_NEAR(Yaw(dummy), rest, 1e-3);
}

}  // namespace
}  // namespace wh
