// The window's game pad: a virtual pad that SDL presents as a game controller
// steers the engine's sticks and presses its named buttons, as a real one
// plugged in while the game runs would.
#include "engine/render/gl/Game_Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "window/Open_Window.h"

namespace wh {
namespace {

class Game_Window_Pad_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::Open_Window(Window, {.Width = 320, .Height = 240});
    if (IsSkipped() || HasFatalFailure()) return;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Index = index;
    Pad = SDL_JoystickOpen(index);
    ASSERT_NE(Pad, nullptr) << SDL_GetError();
    Poll();  // the window opens the pad when SDL says it was added
  }
  void TearDown() override {
    if (Pad) SDL_JoystickClose(Pad);
    if (Index >= 0) SDL_JoystickDetachVirtual(Index);
  }

  void Poll(int times = 3) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(Window.Poll_Events(Keys));
  }
  void Axis(SDL_GameControllerAxis axis, float value) {
    SDL_JoystickSetVirtualAxis(Pad, axis, Sint16(value * 32767));
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(Pad, button, down ? 1 : 0);
  }

  Game_Window Window;
  Input Keys;
  SDL_Joystick* Pad = nullptr;
  int Index = -1;
};

TEST_F(Game_Window_Pad_Test, SticksSteerWithUpForwardAndTheDeadZoneAtRest) {
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // the pad counts down as positive
  Axis(SDL_CONTROLLER_AXIS_RIGHTX, -0.75f);
  Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.05f);  // inside the dead zone
  Poll();
  EXPECT_EQ(Keys.Device(), Input_Device::Game_Pad);
  EXPECT_NEAR(Keys.Left_Stick().x, 0.5f, 0.01f);
  EXPECT_NEAR(Keys.Left_Stick().y, 1.0f, 0.01f);
  EXPECT_NEAR(Keys.Right_Stick().x, -0.75f, 0.01f);
  EXPECT_EQ(Keys.Right_Stick().y, 0.0f);

  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Poll();
  EXPECT_EQ(Keys.Left_Stick().x, 0.0f);
  EXPECT_EQ(Keys.Left_Stick().y, 0.0f);
}

TEST_F(Game_Window_Pad_Test, ButtonsPressTheGamesNamedButtons) {
  const struct {
    SDL_GameControllerButton Pad_Button;
    const char* Name;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, "jump"},
                 {SDL_CONTROLLER_BUTTON_X, "attack"},
                 {SDL_CONTROLLER_BUTTON_Y, "action"},
                 {SDL_CONTROLLER_BUTTON_B, "back"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.Name);
    Button(b.Pad_Button, true);
    Poll(1);
    EXPECT_TRUE(Keys.Get_Button(b.Name));
    Button(b.Pad_Button, false);
    Poll(1);
    EXPECT_FALSE(Keys.Get_Button(b.Name));
  }
  EXPECT_EQ(Keys.Device(), Input_Device::Game_Pad);
}

// The window lets go of its pad; later polls must not read the closed one.
TEST_F(Game_Window_Pad_Test, APadUnpluggedMidGameLeavesTheWindowWorking) {
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  Poll();
  ASSERT_EQ(Keys.Device(), Input_Device::Game_Pad);
  SDL_JoystickClose(Pad);
  Pad = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(Index), 0) << SDL_GetError();
  Index = -1;
  Poll();
  EXPECT_TRUE(Window.Poll_Events(Keys));
  EXPECT_EQ(Keys.Device(), Input_Device::Game_Pad);
}

// A finger near the bottom left of the window lands where the on-screen stick
// waits for it: touches count from the top left, in the window's pixels.
TEST(Game_Window_Touch, FingersCountFromTheTopLeftAndTakeHoldOfTheStick) {
  Game_Window window;
  testing_support::Open_Window(window);  // 1280 by 720, the stick's own screen
  if (IsSkipped() || HasFatalFailure()) return;
  Input input;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.Poll_Events(input));  // the window's own first events
  const auto finger = [&](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x / float(window.Width());
    e.tfinger.y = y / float(window.Height());
    SDL_PushEvent(&e);
    ASSERT_TRUE(window.Poll_Events(input));
    input.Begin_Frame();
  };
  finger(SDL_FINGERDOWN, 200, 600);
  ASSERT_EQ(input.Touch_Count(), 1);
  EXPECT_NEAR(input.Get_Touch(0)->Position.x, 200, 1);
  EXPECT_NEAR(input.Get_Touch(0)->Position.y, 600, 1);
  EXPECT_EQ(input.Device(), Input_Device::Touch);
  EXPECT_TRUE(input.Touch_Stick().Held());
  finger(SDL_FINGERMOTION, 200, 500);  // up the screen: forward
  EXPECT_GT(input.Touch_Stick().Direction().y, 0.9f);
  finger(SDL_FINGERUP, 200, 500);
  input.Begin_Frame();
  EXPECT_FALSE(input.Touch_Stick().Held());
}

}  // namespace
}  // namespace wh
