// Scrolling a scroll view: its content shows only through its box, moved up
// by its offset; the wheel, a drag past a small distance and Page Up/Down
// move it, clamped to the content; a tap still presses the button under it,
// and the button pressed is the one drawn there after scrolling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Ui_Fixture.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"
#include "engine/ui/UI_Scroll_View.h"

namespace wh {
namespace {

using testing_support::Ui_Receiver;
using testing_support::Ui_Scene;

constexpr float W = 1280, H = 720;
constexpr int Rows = 10;
constexpr float View_Height = 200;  // [Units: pixels]
// Each row is a button; rows stand one button and one gap apart.
constexpr float Row_Pitch = UI_Layout::Button_Height + UI_Layout::Spacing;
constexpr float Content_Height = Rows * Row_Pitch - UI_Layout::Spacing;
constexpr float Overflow = Content_Height - View_Height;

struct Scroll_Scene : Ui_Scene {
  Scene_Object& List = engine.Create_Object("Friends", &Panel);
  UI_Scroll_View& View = List.Add_Component<UI_Scroll_View>();
  Ui_Receiver& Joins = List.Add_Component<Ui_Receiver>(std::vector<std::string>{"Join_Friend"});
  std::vector<UI_Button*> Row_Buttons;

  Scroll_Scene() {
    Scene_Object& content = engine.Create_Object("Content", &List);
    View.Content = Object_Ref(content);
    View.View_Height = View_Height;
    View.Set_Row_Template([this](Engine& e) -> Scene_Object& {
      Scene_Object& row = e.Create_Object("Friend_Row");
      const std::string name = "friend " + std::to_string(Row_Buttons.size());
      Row_Buttons.push_back(&row.Add_Component<UI_Button>("Join_Friend", name, Object_Ref(List)));
      e.Create_Object("Label", &row).Add_Component<UI_Text>(name);
      return row;
    });
    for (int i = 0; i < Rows; ++i) View.Add_Row();
    engine.Step_Frames(1);
    Lay_Out();
  }
  void Lay_Out() {
    Layout.Compute(engine, W, H);
    const UI_Box* box = Layout.Box_Of(View);
    EXPECT_TRUE(box);
    if (box) Box = *box;
  }
  float Offset() const { return View.Scroll_Position() * Overflow; }
  // The row whose button is laid out under a point of the view, or -1.
  int Row_At(float y) const {
    for (int i = 0; i < Rows; ++i)
      if (const UI_Box* b = Layout.Box_Of(*Row_Buttons[std::size_t(i)]); b && b->Contains(Box.Centre_X(), y)) return i;
    return -1;
  }
  UI_Layout Layout;
  UI_Pointer Pointer;
  UI_Box Box;
};

TEST(Ui_Scrolling, TheContentShowsOnlyThroughTheViewMovedUpByItsOffset) {
  Scroll_Scene s;
  EXPECT_FLOAT_EQ(s.Box.H, View_Height);
  const UI_Scroll_Area* area = s.Layout.Scroll_Area_Of(s.View);
  ASSERT_TRUE(area);
  EXPECT_FLOAT_EQ(area->Content_Height, Content_Height);
  EXPECT_FLOAT_EQ(area->Overflow(), Overflow);
  // The button before the view in the column stands above it, not over it.
  const UI_Box* play = s.Layout.Box_Of(s.Button);
  ASSERT_TRUE(play);
  EXPECT_LE(play->Y + play->H, s.Box.Y);

  const auto check_rows = [&](float offset) {
    for (int i = 0; i < Rows; ++i) {
      SCOPED_TRACE("row " + std::to_string(i) + " at offset " + std::to_string(offset));
      const float top = s.Box.Y + float(i) * Row_Pitch - offset;
      const bool in_sight = top < s.Box.Y + s.Box.H && top + UI_Layout::Button_Height > s.Box.Y;
      const UI_Layout_Item* item = s.Layout.Item_Of(*s.Row_Buttons[std::size_t(i)]);
      ASSERT_EQ(item != nullptr, in_sight);
      if (!item) continue;
      EXPECT_FLOAT_EQ(item->Box.Y, top);
      EXPECT_TRUE(item->Clipped);
      EXPECT_EQ(item->Scroller, &s.View);
      const UI_Box shown = item->Shown_Box();
      EXPECT_GE(shown.Y, s.Box.Y);
      EXPECT_LE(shown.Y + shown.H, s.Box.Y + s.Box.H + 1e-3f);
    }
  };
  check_rows(0);
  s.View.Set_Scroll_Position(0.5f);
  s.Lay_Out();
  check_rows(Overflow * 0.5f);
  s.View.Set_Scroll_Position(1);
  s.Lay_Out();
  check_rows(Overflow);
  EXPECT_EQ(s.Layout.Item_Of(*s.Row_Buttons.front()), nullptr);
}

TEST(Ui_Scrolling, AViewAsTallAsItsContentUpToTheLimit) {
  Scroll_Scene s;
  s.View.View_Height = 0;
  s.Lay_Out();
  EXPECT_FLOAT_EQ(s.Box.H, UI_Layout::Scroll_View_Height);
  s.View.Clear_Rows();
  s.engine.Step_Frames(1);
  s.View.Add_Row();
  s.Lay_Out();
  EXPECT_FLOAT_EQ(s.Box.H, UI_Layout::Button_Height);
  EXPECT_FLOAT_EQ(s.Layout.Scroll_Area_Of(s.View)->Overflow(), 0);
  EXPECT_TRUE(s.Pointer.Wheel(s.Layout, s.Box.Centre_X(), s.Box.Centre_Y(), -3));  // nothing to move
  EXPECT_FLOAT_EQ(s.View.Scroll_Position(), 0);
}

TEST(Ui_Scrolling, TheWheelScrollsTheViewUnderThePointerWithinItsContent) {
  Scroll_Scene s;
  const float x = s.Box.Centre_X(), y = s.Box.Centre_Y();
  EXPECT_TRUE(s.Pointer.Wheel(s.Layout, x, y, 1));  // towards the top: already there
  EXPECT_FLOAT_EQ(s.Offset(), 0);
  EXPECT_TRUE(s.Pointer.Wheel(s.Layout, x, y, -2));
  EXPECT_NEAR(s.Offset(), 2 * UI_Pointer::Wheel_Step, 1e-3f);
  EXPECT_TRUE(s.Pointer.Wheel(s.Layout, x, y, 0.5f));  // a fine-grained wheel
  EXPECT_NEAR(s.Offset(), 1.5f * UI_Pointer::Wheel_Step, 1e-3f);
  EXPECT_TRUE(s.Pointer.Wheel(s.Layout, x, y, -100));
  EXPECT_FLOAT_EQ(s.View.Scroll_Position(), 1);
  const UI_Box* play = s.Layout.Box_Of(s.Button);
  EXPECT_FALSE(s.Pointer.Wheel(s.Layout, play->Centre_X(), play->Centre_Y(), 1));  // not over the view
  EXPECT_FALSE(s.Pointer.Wheel(s.Layout, x, y, std::nanf("")));
  EXPECT_FLOAT_EQ(s.View.Scroll_Position(), 1);
  EXPECT_TRUE(s.Joins.Calls.empty());
}

struct Drag_Case {
  const char* Name;
  float Moved;     // upwards, after the press [Units: pixels]
  bool Pressed;    // the button under the press acts when let go
  float Offset;    // of the view afterwards [Units: pixels]
};

TEST(Ui_Scrolling, ATapPressesTheButtonAndASwipeScrollsInstead) {
  const float t = UI_Pointer::Drag_Threshold;
  const std::vector<Drag_Case> cases = {
      {"a tap", 0, true, 0},
      {"a tap that wobbles a little", t - 1, true, 0},
      {"a swipe just past the threshold", t, false, t},
      {"a long swipe", 150, false, 150},
      {"a swipe past the end stops at the end", 1000, false, Overflow},
      {"a swipe down at the top stays at the top", -80, false, 0},
  };
  for (const Drag_Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scroll_Scene s;
    const float x = s.Box.Centre_X(), y = s.Box.Y + 25;  // on row 0
    ASSERT_TRUE(s.Pointer.Down(s.Layout, x, y));
    s.Pointer.Move(s.Layout, x, y - c.Moved / 2);
    s.Pointer.Move(s.Layout, x, y - c.Moved);
    // The press is let go over the same button only when it did not scroll.
    s.Pointer.Up(s.Layout, x, y - c.Moved);
    EXPECT_NEAR(s.Offset(), c.Offset, 1e-3f);
    EXPECT_EQ(s.Joins.Calls, c.Pressed ? std::vector<std::string>{"Join_Friend(friend 0)"} : std::vector<std::string>{});
  }
}

TEST(Ui_Scrolling, AfterScrollingTheButtonPressedIsTheOneDrawnUnderThePointer) {
  Scroll_Scene s;
  const float x = s.Box.Centre_X();
  // Swipe up by 150 pixels, then lay out as the next frame is drawn.
  ASSERT_TRUE(s.Pointer.Down(s.Layout, x, s.Box.Y + 180));
  s.Pointer.Up(s.Layout, x, s.Box.Y + 30);
  s.Lay_Out();
  ASSERT_NEAR(s.Offset(), 150, 1e-3f);
  for (float y : {s.Box.Y + 5, s.Box.Y + 60, s.Box.Y + 190}) {
    // The row there by the drawn boxes, and by arithmetic on the content.
    const int drawn = s.Row_At(y);
    const float in_content = y - s.Box.Y + 150;
    const int expected = std::fmod(in_content, Row_Pitch) < UI_Layout::Button_Height ? int(in_content / Row_Pitch) : -1;
    ASSERT_EQ(drawn, expected) << "at " << y;
    s.Joins.Calls.clear();
    s.Pointer.Press(s.Layout, x, y);
    EXPECT_EQ(s.Joins.Calls, drawn >= 0 ? std::vector<std::string>{"Join_Friend(friend " + std::to_string(drawn) + ")"}
                                        : std::vector<std::string>{});
  }
  // Row 2 reaches above the view now; a press up there, outside the view,
  // does not reach it.
  const UI_Box* row2 = s.Layout.Box_Of(*s.Row_Buttons[2]);
  ASSERT_TRUE(row2);
  ASSERT_LT(row2->Y, s.Box.Y);
  s.Joins.Calls.clear();
  s.Pointer.Press(s.Layout, x, s.Box.Y - 2);
  EXPECT_TRUE(s.Joins.Calls.empty());
}

TEST(Ui_Scrolling, PageKeysScrollTheViewLastPressed) {
  Scroll_Scene s;
  EXPECT_FALSE(s.Pointer.Page(s.Layout, 1));  // none pressed yet
  // A press on the view's row gives it the keys (and presses the row).
  ASSERT_TRUE(s.Pointer.Press(s.Layout, s.Box.Centre_X(), s.Box.Y + 25));
  EXPECT_EQ(s.Pointer.Scroll_Focus(), &s.View);
  const float page = View_Height - UI_Layout::Line_Height;
  EXPECT_TRUE(s.Pointer.Page(s.Layout, 1));
  EXPECT_NEAR(s.Offset(), page, 1e-3f);
  EXPECT_TRUE(s.Pointer.Page(s.Layout, 1));
  EXPECT_NEAR(s.Offset(), 2 * page, 1e-3f);
  EXPECT_TRUE(s.Pointer.Page(s.Layout, 1));
  EXPECT_FLOAT_EQ(s.View.Scroll_Position(), 1);  // clamped at the end
  s.Lay_Out();
  EXPECT_TRUE(s.Pointer.Page(s.Layout, -1));
  EXPECT_NEAR(s.Offset(), Overflow - page, 1e-3f);
  // A press elsewhere takes the keys away.
  const UI_Box* play = s.Layout.Box_Of(s.Button);
  s.Pointer.Press(s.Layout, play->Centre_X(), play->Centre_Y());
  EXPECT_EQ(s.Pointer.Scroll_Focus(), nullptr);
  EXPECT_FALSE(s.Pointer.Page(s.Layout, 1));
}

TEST(Ui_Scrolling, AViewThePlayerCannotUseDoesNotScroll) {
  Scroll_Scene s;
  s.Add_Group(s.List).Interactable = false;
  const float x = s.Box.Centre_X(), y = s.Box.Centre_Y();
  EXPECT_FALSE(s.Pointer.Wheel(s.Layout, x, y, -1));
  s.Pointer.Down(s.Layout, x, y);
  s.Pointer.Up(s.Layout, x, y - 100);
  EXPECT_FLOAT_EQ(s.View.Scroll_Position(), 0);
  UI_Pointer headless;
  EXPECT_FALSE(headless.Scroll_By(s.Layout, s.View, 50));
  EXPECT_TRUE(s.Joins.Calls.empty());
}

TEST(Ui_Scrolling, AViewInsideAViewShowsOnlyWhereBothDo) {
  Scroll_Scene s;
  // A second list after the rows of the first, itself taller than it shows.
  Scene_Object& inner_object = s.engine.Create_Object("Inner", s.View.Content.Get());
  auto& inner = inner_object.Add_Component<UI_Scroll_View>();
  inner.View_Height = 120;
  Scene_Object& inner_content = s.engine.Create_Object("Inner_Content", &inner_object);
  inner.Content = Object_Ref(inner_content);
  for (int i = 0; i < 6; ++i)
    s.engine.Create_Object("Inner_Button", &inner_content).Add_Component<UI_Button>("Join_Friend", "inner");
  s.engine.Step_Frames(1);
  // Scrolled so that only the inner list's top half is in sight.
  const float inner_top = Rows * Row_Pitch;  // in the outer content
  const float outer_overflow = inner_top + 120 - View_Height;
  s.View.Set_Scroll_Position((inner_top - (View_Height - 60)) / outer_overflow);
  s.Lay_Out();
  const UI_Scroll_Area* area = s.Layout.Scroll_Area_Of(inner);
  ASSERT_TRUE(area);
  EXPECT_NEAR(area->Box.Y, s.Box.Y + View_Height - 60, 1e-3f);
  EXPECT_NEAR(area->Shown.Y, area->Box.Y, 1e-3f);
  EXPECT_NEAR(area->Shown.H, 60, 1e-3f);  // its lower half is out of the outer view
  int shown = 0;
  for (const UI_Layout_Item& item : s.Layout.Items()) {
    if (item.Scroller != &inner) continue;
    ++shown;
    EXPECT_GE(item.Shown_Box().Y, area->Box.Y - 1e-3f);
    EXPECT_LE(item.Shown_Box().Y + item.Shown_Box().H, s.Box.Y + s.Box.H + 1e-3f);
  }
  EXPECT_EQ(shown, 2);  // the buttons at 0 and 58 of its content
  // The wheel over it scrolls the inner list, not the outer one.
  const float outer = s.View.Scroll_Position();
  EXPECT_TRUE(s.Pointer.Wheel(s.Layout, s.Box.Centre_X(), area->Shown.Centre_Y(), -1));
  EXPECT_GT(inner.Scroll_Position(), 0);
  EXPECT_FLOAT_EQ(s.View.Scroll_Position(), outer);
}

}  // namespace
}  // namespace wh
