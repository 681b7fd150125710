// The pointer's presses: a button or a toggle acts when the press that went
// down on it is let go over it, so sliding off cancels; a finger that steers
// elsewhere does not keep another finger from pressing.
#include "engine/ui/UI_Pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ui_Fixture.h"
#include "engine/ui/UI_Layout.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

// The layout is computed once, in the constructor, because no case changes the widgets afterwards.
// Box follows the pointer unchecked, so it may be asked only for widgets that were laid out there.
struct Press_Scene : Ui_Scene {
  Press_Scene() {
    Scene_Object& music = engine.Create_Object("Toggle_Music", &Panel);
    Music = &music.Add_Component<UI_Toggle>();
    Music->Change_Handler = "Music_Changed";
    Music->Target = Object_Ref(Canvas);
    engine.Step_Frames(1);
    Layout.Compute(engine, 1280, 720);
  }
  UI_Box Box(const UI_Widget& w) const { return *Layout.Box_Of(w); }
  UI_Toggle* Music = nullptr;
  UI_Layout Layout;
  UI_Pointer Pointer;
};

// Places are named here and turned into coordinates in the loop, so the cases do not depend on
// where the layout puts a widget.
enum class Where { Play, Music, Nowhere };

struct Step {
  UI_Pointer_Event::Kind Kind;
  Where At;
  // One-pointer cases leave this at the mouse. The two-finger cases give ids 1 and 2, by which the
  // pointer tells whose press is let go.
  int Finger = UI_Pointer::Mouse;
};

struct Press_Case {
  const char* Name;
  std::vector<Step> Steps;
  std::vector<std::string> Calls;
};

using K = UI_Pointer_Event::Kind;

// In the first two-finger case, finger 1 lands on empty screen and holds nothing, so finger 2 can
// press Play and release it for one call. In the second, finger 1 holds Play, so finger 2 going
// down and up on the toggle neither flips it nor ends the first press, which still acts when
// finger 1 lets go.
TEST(Ui_Pointer, ButtonsAndTogglesActWhenLetGoOverThePressedWidget) {
  const std::vector<Press_Case> cases = {
      {"down and up on the button", {{K::Down, Where::Play}, {K::Up, Where::Play}}, {"Button_Play()"}},
      {"nothing happens until it is let go", {{K::Down, Where::Play}}, {}},
      {"slid off before letting go", {{K::Down, Where::Play}, {K::Move, Where::Nowhere}, {K::Up, Where::Nowhere}}, {}},
      {"slid off and back", {{K::Down, Where::Play}, {K::Move, Where::Nowhere}, {K::Up, Where::Play}},
       {"Button_Play()"}},
      {"let go over another widget", {{K::Down, Where::Play}, {K::Up, Where::Music}}, {}},
      {"went down elsewhere", {{K::Down, Where::Nowhere}, {K::Up, Where::Play}}, {}},
      {"a toggle flips when let go", {{K::Down, Where::Music}, {K::Up, Where::Music}}, {"Music_Changed(true)"}},
      {"a second finger presses while the first steers on empty screen",
       {{K::Down, Where::Nowhere, 1}, {K::Down, Where::Play, 2}, {K::Up, Where::Play, 2}, {K::Up, Where::Nowhere, 1}},
       {"Button_Play()"}},
      {"a second finger is ignored while the first holds a button",
       {{K::Down, Where::Play, 1}, {K::Down, Where::Music, 2}, {K::Up, Where::Music, 2}, {K::Up, Where::Play, 1}},
       {"Button_Play()"}},
  };
  for (const Press_Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new scene for each case, since some cases end with a finger still down, and that held
    // press would otherwise carry over into the next one.
    Press_Scene s;
    for (const Step& step : c.Steps) {
      UI_Pointer_Event e;
      e.Type = step.Kind;
      e.Id = step.Finger;
      if (step.At == Where::Nowhere) {
        e.X = e.Y = 2;
      } else {
        // The cast gives both arms of the conditional the common base type. A button and a toggle
        // are different classes, and the expression would not compile without it.
        const UI_Box b = s.Box(step.At == Where::Play ? static_cast<const UI_Widget&>(s.Button) : *s.Music);
        e.X = b.Centre_X();
        e.Y = b.Centre_Y();
      }
      s.Pointer.Handle(s.Layout, e);
    }
    EXPECT_EQ(s.Receiver.Calls, c.Calls);
  }
}

}  // namespace
}  // namespace wh
