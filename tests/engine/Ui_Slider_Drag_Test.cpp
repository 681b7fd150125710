// Dragging a slider: a press on its thumb takes it where it is, a press on its
// track moves the thumb there, and either follows the pointer until let go,
// clamped to the slider's range, with one change call per new value. A drag
// that starts anywhere else never moves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ui_Fixture.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

constexpr float W = 1280, H = 720;

struct Slider_Scene : Ui_Scene {
  Slider_Scene() {
    Scene_Object& o = engine.Create_Object("Slider_Sound", &Panel);
    Sound = &o.Add_Component<UI_Slider>();
    Sound->Min_Value = 0;
    Sound->Max_Value = 10;
    Sound->Value = 5;
    Sound->Change_Handler = "Sound_Changed";
    Sound->Target = Object_Ref(Canvas);
    engine.Step_Frames(1);
    Layout.Compute(engine, W, H);
    const UI_Box* box = Layout.Box_Of(*Sound);
    EXPECT_TRUE(box);
    if (box) Track = *box;
  }
  // A point on the track: a share of its length along, and pixels further.
  float At(float share, float pixels = 0) const { return Track.X + Track.W * share + pixels; }
  UI_Slider* Sound = nullptr;
  UI_Box Track;
  UI_Layout Layout;
  UI_Pointer Pointer;
};

struct Step {
  UI_Pointer_Event::Kind Kind;
  float Share, Pixels;      // where along the track, as for At
  bool Off_The_Widgets = false;  // at the top of the screen, where nothing is drawn
  int Finger = UI_Pointer::Mouse;
};

struct Drag_Case {
  const char* Name;
  bool Whole_Numbers;
  std::vector<Step> Steps;
  float Value;
  std::vector<std::string> Calls;
};

using K = UI_Pointer_Event::Kind;

TEST(Ui_Slider_Drag, FollowsThePointerFromWhereThePressTookIt) {
  const std::vector<Drag_Case> cases = {
      {"taken by its thumb it keeps its value, then moves by the drag",
       false,
       {{K::Down, 0.5f, 4}, {K::Move, 0.7f, 4}},
       7,
       {"Sound_Changed(7)"}},
      {"pressed on the track the thumb jumps there and follows",
       false,
       {{K::Down, 0.2f, 0}, {K::Move, 0.3f, 0}},
       3,
       {"Sound_Changed(2)", "Sound_Changed(3)"}},
      {"a drag from elsewhere passes over it without moving it",
       false,
       {{K::Down, 0.2f, 0, true}, {K::Move, 0.8f, 0}, {K::Up, 0.8f, 0}},
       5,
       {}},
      {"past the end it stays at the most, and calls no more",
       false,
       {{K::Down, 0.8f, 0}, {K::Move, 1, 200}, {K::Move, 1, 400}},
       10,
       {"Sound_Changed(8)", "Sound_Changed(10)"}},
      {"before the start it stays at the least",
       false,
       {{K::Down, 0.2f, 0}, {K::Move, 0, -300}},
       0,
       {"Sound_Changed(2)", "Sound_Changed(0)"}},
      {"letting go ends the drag",
       false,
       {{K::Down, 0.2f, 0}, {K::Up, 0.4f, 0}, {K::Move, 0.9f, 0}},
       4,
       {"Sound_Changed(2)", "Sound_Changed(4)"}},
      {"whole numbers call once per new number",
       true,
       {{K::Down, 0.21f, 0}, {K::Move, 0.23f, 0}, {K::Move, 0.26f, 0}, {K::Move, 0.27f, 0}},
       3,
       {"Sound_Changed(2)", "Sound_Changed(3)"}},
      {"a finger drags it as the mouse does",
       false,
       {{K::Down, 0.1f, 0, false, 7}, {K::Move, 0.6f, 0, false, 7}, {K::Up, 0.6f, 0, false, 7}},
       6,
       {"Sound_Changed(1)", "Sound_Changed(6)"}},
      {"another finger moving elsewhere does not move it",
       false,
       {{K::Down, 0.1f, 0, false, 7}, {K::Down, 0.9f, 0, true, 8}, {K::Move, 0.9f, 0, false, 8}},
       1,
       {"Sound_Changed(1)"}},
  };
  for (const Drag_Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Slider_Scene s;
    s.Sound->Whole_Numbers = c.Whole_Numbers;
    for (const Step& step : c.Steps) {
      const float x = s.At(step.Share, step.Pixels);
      const float y = step.Off_The_Widgets ? 2 : s.Track.Centre_Y();
      UI_Pointer_Event e;
      e.Type = step.Kind;
      e.X = x;
      e.Y = y;
      e.Id = step.Finger;
      s.Pointer.Handle(s.Layout, e);
    }
    EXPECT_NEAR(s.Sound->Value, c.Value, 1e-4f);
    EXPECT_EQ(s.Receiver.Calls, c.Calls);
  }
}

TEST(Ui_Slider_Drag, ASliderThatCannotBeUsedAnyMoreStopsFollowing) {
  Slider_Scene s;
  ASSERT_TRUE(s.Pointer.Down(s.Layout, s.At(0.2f), s.Track.Centre_Y()));
  EXPECT_TRUE(s.Pointer.Dragging());
  s.Sound->Interactable = false;
  s.Pointer.Move(s.Layout, s.At(0.9f), s.Track.Centre_Y());
  EXPECT_FLOAT_EQ(s.Sound->Value, 2);
  EXPECT_FALSE(s.Pointer.Dragging());
  s.Sound->Interactable = true;
  s.Pointer.Move(s.Layout, s.At(0.9f), s.Track.Centre_Y());  // the drag ended for good
  EXPECT_FLOAT_EQ(s.Sound->Value, 2);
}

TEST(Ui_Slider_Drag, ATapOnTheTrackSetsTheValueOnce) {
  Slider_Scene s;
  EXPECT_TRUE(s.Pointer.Press(s.Layout, s.At(0.75f), s.Track.Centre_Y()));
  EXPECT_NEAR(s.Sound->Value, 7.5f, 1e-4f);
  EXPECT_EQ(s.Receiver.Calls, std::vector<std::string>{"Sound_Changed(7.5)"});
  EXPECT_FALSE(s.Pointer.Dragging());
}

}  // namespace
}  // namespace wh
