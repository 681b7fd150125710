#include "engine/Input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/On_Screen_Stick.h"

namespace wh {
namespace {

TEST(Input, ButtonsAndTheBackKeyHaveOneFrameEdges) {
  Input in;
  in.Tap(Input::Back_Button);
  in.Begin_Frame();
  EXPECT_TRUE(in.Back_Pressed());
  in.Begin_Frame();
  EXPECT_FALSE(in.Back_Pressed());
  EXPECT_FALSE(in.Get_Button(Input::Back_Button));

  // The window's own name for the key counts the same.
  in.Tap("back");
  in.Begin_Frame();
  EXPECT_TRUE(in.Back_Pressed());

  in.Press(Input::Mouse_Button_Name(0));
  in.Begin_Frame();
  EXPECT_TRUE(in.Get_Mouse_Button(0));
  EXPECT_FALSE(in.Get_Mouse_Button(1));
}

TEST(Input, MouseMovementIsSeenForTheFrameThatFollowsIt) {
  Input in;
  in.Move_Mouse({100, 100});
  in.Begin_Frame();
  in.Move_Mouse({110, 90});   // right and up on the screen
  in.Add_Mouse_Delta({5, 0});
  in.Add_Mouse_Delta({std::nanf(""), 0});  // ignored
  in.Begin_Frame();
  EXPECT_EQ(in.Mouse_Delta(), Vec2(15, 10));
  EXPECT_EQ(in.Mouse_Position(), Vec2(110, 90));
  in.Begin_Frame();
  EXPECT_EQ(in.Mouse_Delta(), Vec2(0, 0));
}

TEST(Input, TouchesGoThroughTheirPhasesOnceEach) {
  Input in;
  in.Touch_Down(3, {10, 10});
  in.Begin_Frame();
  ASSERT_EQ(in.Touch_Count(), 1);
  EXPECT_EQ(in.Get_Touch(0)->Phase, Touch_Phase::Began);
  in.Begin_Frame();
  EXPECT_EQ(in.Get_Touch(0)->Phase, Touch_Phase::Stationary);
  in.Touch_Move(3, {14, 7});
  in.Begin_Frame();
  EXPECT_EQ(in.Get_Touch(0)->Phase, Touch_Phase::Moved);
  EXPECT_EQ(in.Get_Touch(0)->Delta, Vec2(4, -3));
  in.Touch_Down(3, {0, 0});  // already down: ignored
  in.Touch_Down(5, {50, 50});
  in.Touch_Up(3);
  in.Begin_Frame();
  ASSERT_EQ(in.Touch_Count(), 2);
  EXPECT_EQ(in.Get_Touch(0)->Phase, Touch_Phase::Ended);
  EXPECT_EQ(in.Get_Touch(1)->Phase, Touch_Phase::Began);
  in.Begin_Frame();
  ASSERT_EQ(in.Touch_Count(), 1);
  EXPECT_EQ(in.Get_Touch(0)->Finger_Id, 5);
  EXPECT_EQ(in.Get_Touch(1), nullptr);

  // A tap between two frames is still seen beginning and then ending.
  in.Touch_Down(8, {1, 1});
  in.Touch_Up(8);
  in.Begin_Frame();
  EXPECT_EQ(in.Get_Touch(1)->Phase, Touch_Phase::Began);
  in.Begin_Frame();
  EXPECT_EQ(in.Get_Touch(1)->Phase, Touch_Phase::Ended);
  in.Begin_Frame();
  EXPECT_EQ(in.Touch_Count(), 1);
}

TEST(On_Screen_Stick, SnapsToTheFirstTouchUnlessFixed) {
  struct Case {
    const char* name;
    bool snap;
    Vec2 down, moved;
    Vec2 direction;  // after the move
  };
  const Case cases[] = {
      // Snapping: the stick's centre jumps to the finger, so only the move counts.
      {"snapping, touch anywhere in the area", true, {400, 600}, {450, 600}, {0.5f, 0}},
      {"snapping, dragged past the rim", true, {400, 600}, {400, 300}, {0, 1}},
      // Fixed: the centre stays at rest; the touch must land on the stick.
      {"fixed, touch on the stick", false, {180, 560}, {180, 510}, {0, 0.5f}},
      {"fixed, first touch off centre counts at once", false, {230, 560}, {230, 560}, {0.5f, 0}},
      {"fixed, touch beside the stick is ignored", false, {400, 600}, {450, 600}, {0, 0}},
      {"snapping, touch outside the area is ignored", true, {1000, 100}, {1050, 100}, {0, 0}},
  };
  for (const Case& c : cases) {
    Input in;
    in.Touch_Stick().Snap_To_First_Touch = c.snap;
    in.Touch_Down(1, c.down);
    in.Begin_Frame();
    in.Touch_Move(1, c.moved);
    in.Begin_Frame();
    Vec2 d = in.Touch_Stick().Direction();
    EXPECT_NEAR(d.x, c.direction.x, 1e-4) << c.name;
    EXPECT_NEAR(d.y, c.direction.y, 1e-4) << c.name;
    in.Touch_Up(1);
    in.Begin_Frame();
    EXPECT_EQ(in.Touch_Stick().Direction(), Vec2(0, 0)) << c.name;
    EXPECT_FALSE(in.Touch_Stick().Held()) << c.name;
    EXPECT_EQ(in.Touch_Stick().Center(), in.Touch_Stick().Rest_Center) << c.name;
  }
}

TEST(On_Screen_Stick, SwitchedOffItReadsNothing) {
  Input in;
  in.Touch_Down(1, {400, 600});
  in.Begin_Frame();
  in.Touch_Move(1, {450, 600});
  in.Begin_Frame();
  EXPECT_TRUE(in.Touch_Stick().Held());
  in.Touch_Stick().Enabled = false;
  in.Begin_Frame();
  EXPECT_FALSE(in.Touch_Stick().Held());
  EXPECT_EQ(in.Touch_Stick().Direction(), Vec2(0, 0));
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// A thumb on the round attack button holds "attack" as a key would, from the
// frame it comes down until the frame it lifts; a finger that only slides
// onto the button, or one anywhere else, presses nothing; with the stick
// switched off (a pad in use) the buttons are off too.
TEST(Input, TheRoundTouchButtonsHoldTheirNamedButtonsWhileAFingerIsOnThem) {
  Input in;
  const On_Screen_Buttons::Round attack = in.Touch_Buttons().Buttons.front();
  ASSERT_EQ(attack.Button, "attack");
  in.Touch_Down(1, attack.Centre);
  in.Begin_Frame();
  EXPECT_TRUE(in.Get_Button_Down("attack"));
  in.Begin_Frame();
  EXPECT_TRUE(in.Get_Button("attack"));
  EXPECT_FALSE(in.Get_Button_Down("attack"));
  in.Touch_Up(1);
  in.Begin_Frame();
  EXPECT_TRUE(in.Get_Button_Up("attack"));
  EXPECT_FALSE(in.Get_Button("attack"));

  in.Touch_Down(2, {attack.Centre.x - attack.Radius * 3, attack.Centre.y});
  in.Begin_Frame();
  in.Touch_Move(2, attack.Centre);
  in.Begin_Frame();
  EXPECT_FALSE(in.Get_Button("attack"));
  in.Touch_Up(2);
  in.Begin_Frame();
  in.Begin_Frame();

  in.Touch_Stick().Enabled = false;
  in.Touch_Down(3, attack.Centre);
  in.Begin_Frame();
  EXPECT_FALSE(in.Get_Button("attack"));
}

}  // namespace
}  // namespace wh
