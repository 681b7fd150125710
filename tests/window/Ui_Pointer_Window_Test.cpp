// The pointer in a real window, fed by SDL's own mouse, key and finger
// events: dragging a slider, the wheel, a drag, a swipe and Page Up/Down
// scrolling a list, and a click or a tap after scrolling landing on the row
// drawn there, with the rows drawn only inside the list.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"
#include "window/Ui_Window_Fixture.h"
#include "window/Picture.h"

namespace wh {
namespace {

using testing_support::Picture;
using testing_support::Pixel;

// Records the operations the widgets call.
struct Recorder : Component {
  std::vector<std::string> Calls;
  Recorder() {
    for (const char* name : {"Volume_Changed", "Join_Friend"})
      Register_Message(name, [this, name](const Message_Arg& a) { Calls.push_back(name + ("(" + UI_Arg_Text(a) + ")")); });
  }
};

constexpr int Rows = 8;
constexpr Color Red{1, 0, 0, 1};

class Ui_Pointer_Window_Test : public testing_support::Ui_Window_Fixture {
 protected:
  void SetUp() override {
    Open(480, 360);
    if (IsSkipped() || HasFatalFailure()) return;
    Scene_Object& canvas = *Canvas;
    Calls = &canvas.Add_Component<Recorder>();
    Volume = &Game.Create_Object("Slider_Volume", &canvas).Add_Component<UI_Slider>();
    Volume->Change_Handler = "Volume_Changed";
    Volume->Target = Object_Ref(canvas);
    Scene_Object& list = Game.Create_Object("Friends", &canvas);
    List = &list.Add_Component<UI_Scroll_View>();
    List->View_Height = 150;
    for (int i = 0; i < Rows; ++i) {
      Scene_Object& row = Game.Create_Object("Friend_Row_" + std::to_string(i), &list);
      Row_Buttons.push_back(&row.Add_Component<UI_Button>("Join_Friend", i, Object_Ref(canvas)));
      row.Add_Component<UI_Image>("", Red);
    }
    Frame();
  }

  // One frame as the game's window draws it: events to the interface as it
  // was laid out last frame, then the layout and the picture.
  void Frame() {
    Game.Step_Frames(1);
    ASSERT_TRUE(Window.Poll_Events(Game.Get_Input()));
    for (const UI_Pointer_Event& e : Window.Pointer_Events()) Pointer.Handle(Layout, e);
    Camera_View view;
    Scene.Draw(Render_List::Of(Game), view, Window.Width(), Window.Height());
    Layout.Compute(Game, float(Window.Width()), float(Window.Height()));
    Interface.Draw(Layout, Window.Width(), Window.Height(), Pointer.Focus());
    Pixels = Picture::Read(Scene, Window.Width(), Window.Height());
    Window.Present();
  }
  UI_Box Box(const UI_Widget& w) const {
    const UI_Box* box = Layout.Box_Of(w);
    return box ? *box : UI_Box{};
  }
  float Offset() const { return List->Scroll_Position() * Layout.Scroll_Area_Of(*List)->Overflow(); }
  // Red pixels of the last frame inside and outside a band of rows.
  std::pair<int, int> Red_Inside_And_Outside(float top, float bottom) const {
    int inside = 0, outside = 0;
    Pixels.For_Each([&](int, int y, Pixel p) {
      if (p.Red()) (float(y) >= top && float(y) < bottom ? inside : outside)++;
    });
    return {inside, outside};
  }

  UI_Pointer Pointer;
  Recorder* Calls = nullptr;
  UI_Slider* Volume = nullptr;
  UI_Scroll_View* List = nullptr;
  std::vector<UI_Button*> Row_Buttons;
  Picture Pixels;
};

TEST_F(Ui_Pointer_Window_Test, TheMouseDragsASliderUntilLetGo) {
  const UI_Box track = Box(*Volume);
  ASSERT_GT(track.W, 0);
  const auto at = [&](float share) { return track.X + track.W * share; };
  Window.Push_Mouse_Button(true, at(0.2f), track.Centre_Y());
  Frame();
  EXPECT_NEAR(Volume->Value, 0.2f, 0.01f);
  Window.Push_Mouse_Motion(at(0.6f), track.Centre_Y() + 30);  // off the track, still held
  Frame();
  EXPECT_NEAR(Volume->Value, 0.6f, 0.01f);
  Window.Push_Mouse_Motion(at(0.9f), track.Centre_Y());
  Window.Push_Mouse_Button(false, at(0.9f), track.Centre_Y());
  Frame();
  EXPECT_NEAR(Volume->Value, 0.9f, 0.01f);
  Window.Push_Mouse_Motion(at(0.1f), track.Centre_Y());
  Frame();
  EXPECT_NEAR(Volume->Value, 0.9f, 0.01f);  // let go: it stays
  EXPECT_EQ(Calls->Calls.size(), 3u);
}

TEST_F(Ui_Pointer_Window_Test, TheWheelAndADragScrollTheListAndAClickLandsOnTheRowDrawnThere) {
  const UI_Box view = Box(*List);
  ASSERT_GT(view.H, 0);
  // Before scrolling: the rows are drawn inside the list only.
  auto [inside, outside] = Red_Inside_And_Outside(view.Y, view.Y + view.H);
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);

  Window.Push_Wheel(view.Centre_X(), view.Centre_Y(), -1);
  Frame();
  EXPECT_NEAR(Offset(), UI_Pointer::Wheel_Step, 0.5f);

  Window.Push_Mouse_Button(true, view.Centre_X(), view.Y + view.H - 10);
  Frame();
  Window.Push_Mouse_Motion(view.Centre_X(), view.Y + view.H - 60);
  Frame();
  Window.Push_Mouse_Motion(view.Centre_X(), view.Y + view.H - 110);
  Window.Push_Mouse_Button(false, view.Centre_X(), view.Y + view.H - 110);
  Frame();
  EXPECT_NEAR(Offset(), UI_Pointer::Wheel_Step + 100, 0.5f);
  EXPECT_TRUE(Calls->Calls.empty());  // a swipe presses no row
  std::tie(inside, outside) = Red_Inside_And_Outside(view.Y, view.Y + view.H);
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);

  // The row drawn at the list's top is the one a click there presses.
  const float y = view.Y + 8;
  int drawn = -1;
  for (int i = 0; i < Rows; ++i)
    if (Box(*Row_Buttons[std::size_t(i)]).Contains(view.Centre_X(), y)) drawn = i;
  ASSERT_GE(drawn, 2);  // scrolled past the first rows
  Window.Push_Click(view.Centre_X(), y);
  Frame();
  EXPECT_EQ(Calls->Calls, std::vector<std::string>{"Join_Friend(" + std::to_string(drawn) + ")"});

  // The list was pressed last, so the page keys scroll it: a page down, then
  // up by more than it went down, which stops at the top.
  const float before = Offset();
  const auto press_key = [&](SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    Frame();
  };
  press_key(SDLK_PAGEDOWN);
  EXPECT_NEAR(Offset(), before + view.H - UI_Layout::Line_Height, 0.5f);
  for (int i = 0; i < 3; ++i) press_key(SDLK_PAGEUP);
  EXPECT_FLOAT_EQ(Offset(), 0);
}

// A finger does what the mouse does: a swipe up the list scrolls it and
// presses nothing, a tap presses the row under it.
TEST_F(Ui_Pointer_Window_Test, AFingerSwipesTheListAndATapPressesARow) {
  const UI_Box view = Box(*List);
  ASSERT_GT(view.H, 0);
  const auto finger = [&](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 4;
    e.tfinger.x = x / float(Window.Width());
    e.tfinger.y = y / float(Window.Height());
    SDL_PushEvent(&e);
    Frame();
  };
  const float x = view.Centre_X();
  finger(SDL_FINGERDOWN, x, view.Y + 120);
  finger(SDL_FINGERMOTION, x, view.Y + 90);
  finger(SDL_FINGERMOTION, x, view.Y + 40);
  finger(SDL_FINGERUP, x, view.Y + 40);
  EXPECT_NEAR(Offset(), 80, 1);
  EXPECT_TRUE(Calls->Calls.empty());
  // The tap lands on the second row as drawn now: 80 pixels into the
  // content, past the first row and its gap.
  const float y = view.Y + 20;
  int drawn = -1;
  for (int i = 0; i < Rows; ++i)
    if (Box(*Row_Buttons[std::size_t(i)]).Contains(x, y)) drawn = i;
  ASSERT_EQ(drawn, 1);
  finger(SDL_FINGERDOWN, x, y);
  finger(SDL_FINGERUP, x, y + 3);  // a little wobble is still a tap
  EXPECT_EQ(Calls->Calls, std::vector<std::string>{"Join_Friend(1)"});
  EXPECT_NEAR(Offset(), 80, 1);
}

}  // namespace
}  // namespace wh
