/*
 * Checks when a button can be seen and used, given the state of the objects, canvases and canvas
 * groups above it. One test applies a list of locks in turn and undoes each; the others look at
 * single rules, such as how nested alphas combine or what a destroyed panel leaves behind. Clicks
 * are judged both by their result and by the calls that reach the receiver, and the described
 * widget tree shows what counts as visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Ui_Query.h"
#include "tests/engine/Ui_Fixture.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

struct Ui_Visibility : ::testing::Test, Ui_Scene {};

// Each way of hiding or locking the button, undone again: the button must be
// unusable while it holds (a click does nothing) and usable after.
struct Lock_Case {
  const char* Name;
  bool Still_Visible;  // locked but drawn (not interactable)
  // Called with true to apply the lock and with false to lift it. The functions refer to the
  // test's locals and scene, so they must not outlive the test.
  std::function<void(bool locked)> Set;
};

TEST_F(Ui_Visibility, EveryLockStopsClicksAndIsUndone) {
  UI_Canvas_Group& canvas_group = Add_Group(Canvas);
  UI_Canvas_Group& panel_group = Add_Group(Panel);
  std::vector<Lock_Case> cases = {
      {"disabled canvas", false, [&](bool on) { Canvas_Widget.Set_Enabled(!on); }},
      {"inactive canvas object", false, [&](bool on) { Canvas.Set_Active(!on); }},
      {"inactive panel", false, [&](bool on) { Panel.Set_Active(!on); }},
      {"disabled button", false, [&](bool on) { Button.Set_Enabled(!on); }},
      {"group at alpha 0", false, [&](bool on) { panel_group.Set_Alpha(on ? 0 : 1); }},
      {"group not interactable", true, [&](bool on) { panel_group.Interactable = !on; }},
      {"outer group not blocking clicks", true, [&](bool on) { canvas_group.Blocks_Raycasts = !on; }},
      {"button not interactable", true, [&](bool on) { Button.Interactable = !on; }},
  };
  for (const Lock_Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Set(true);
    EXPECT_EQ(Button.Visible(), c.Still_Visible);
    EXPECT_FALSE(Button.Usable());
    EXPECT_FALSE(Button.Click());
    EXPECT_TRUE(Find_Usable_Buttons(engine, "Button_Play").empty());
    // Each lock is lifted before the next case, or the later cases would fail for the wrong
    // reason.
    c.Set(false);
    EXPECT_TRUE(Button.Usable());
    EXPECT_TRUE(Button.Click());
  }
  // Only the clicks made while usable arrived.
  EXPECT_EQ(Receiver.Calls.size(), cases.size());
}

TEST_F(Ui_Visibility, DisabledCanvasGroupHasNoEffect) {
  UI_Canvas_Group& group = Add_Group(Panel);
  group.Set_Alpha(0);
  group.Interactable = false;
  // The group has been given an alpha of 0 and a lock first; disabling it is what takes both out
  // of account.
  group.Set_Enabled(false);
  EXPECT_TRUE(Button.Usable());
  EXPECT_FLOAT_EQ(Button.Alpha_In_Hierarchy(), 1);
}

TEST_F(Ui_Visibility, NestedGroupsMultiplyAlphaAndAlphaIsClamped) {
  Add_Group(Canvas).Set_Alpha(0.5f);
  UI_Canvas_Group& inner = Add_Group(Panel);
  inner.Set_Alpha(7);
  EXPECT_FLOAT_EQ(inner.Alpha(), 1);
  inner.Set_Alpha(0.5f);
  // 0.5 from the canvas times 0.5 from the panel.
  EXPECT_FLOAT_EQ(Button.Alpha_In_Hierarchy(), 0.25f);
  EXPECT_TRUE(Button.Usable());  // faint is not hidden
  inner.Set_Alpha(-1);
  EXPECT_FALSE(Button.Visible());
  Log_Capture log;
  inner.Set_Alpha(std::nanf(""));
  // Already 0 from the clamp of -1; the value that is not a number must not replace it.
  EXPECT_FLOAT_EQ(inner.Alpha(), 0);
  EXPECT_EQ(log.Count("not a number"), 1u);
}

TEST_F(Ui_Visibility, DisabledInnerCanvasHidesOnlyItsOwnSubtree) {
  Scene_Object& popup = engine.Create_Object("Popup", &Canvas);
  UI_Canvas& popup_canvas = popup.Add_Component<UI_Canvas>(5);
  UI_Button& ok = engine.Create_Object("Button_OK", &popup).Add_Component<UI_Button>("Popup_OK");
  // Popup and Panel are siblings, so the outer canvas and the button under Panel stay as they
  // were.
  popup_canvas.Set_Enabled(false);
  EXPECT_FALSE(ok.Visible());
  EXPECT_FALSE(popup_canvas.Visible());
  EXPECT_TRUE(Button.Usable());
}

TEST_F(Ui_Visibility, DestroyedButtonIsHiddenInTheSameFrame) {
  engine.Destroy(&Panel);
  EXPECT_FALSE(Button.Visible());
  EXPECT_FALSE(Button.Click());
  // Panel goes with all below it though no frame has been stepped, leaving just the canvas line.
  EXPECT_TRUE(Describe_Tree(engine) == std::vector<std::string>{"Canvas: canvas 0"});
  EXPECT_TRUE(Receiver.Calls.empty());
}

TEST_F(Ui_Visibility, TreeLeavesOutHiddenSubtreesAndMarksLockedWidgets) {
  engine.Create_Object("Title", &Panel).Add_Component<UI_Text>("<b>Whisker</b>holt");
  Scene_Object& settings = engine.Create_Object("Settings", &Canvas);
  settings.Add_Component<UI_Panel>();
  engine.Create_Object("Toggle_Sound", &settings).Add_Component<UI_Toggle>();
  // The lock on Panel marks the button but not the title, and leaves the toggle under Settings
  // alone.
  Add_Group(Panel).Interactable = false;
  EXPECT_EQ(Describe_Tree(engine), (std::vector<std::string>{
                                       "Canvas: canvas 0",
                                       "  Canvas/Panel: panel",
                                       "    Canvas/Panel/Button_Play: button Button_Play (not interactable)",
                                       "    Canvas/Panel/Title: text \"Whiskerholt\"",
                                       "  Canvas/Settings: panel",
                                       "    Canvas/Settings/Toggle_Sound: toggle off",
                                   }));
  Add_Group(settings).Set_Alpha(0);
  Canvas_Widget.Sort_Order = 2;
  // Six lines less the settings panel and its toggle, both hidden by alpha 0.
  EXPECT_EQ(Describe_Tree(engine).size(), 4u);
  EXPECT_EQ(Describe_Tree(engine).front(), "Canvas: canvas 2");
}

}  // namespace
}  // namespace wh
