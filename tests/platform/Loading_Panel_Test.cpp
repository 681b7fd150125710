// The window's loading screen: drawn from the start of a load until the new
// scene's first frame when the load is long enough to be seen, never for a
// load over in a few frames; its bar follows the load's steps; a scene that
// built slowly last time gets the panel drawn before it is built again; and
// while it is up it takes every press.
#include "platform/Loading_Panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

struct Presses : Component {
  int Count = 0;
  Presses() {
    Register_Message_Void("Button_Play", [this] { ++Count; });
  }
};

struct Loading_Screen : ::testing::Test {
  Engine engine;
  double now = 100;  // [Units: s] the panel's clock, moved by the tests
  double build_seconds = 0;  // how long building "Slow" takes
  Loading_Panel panel{engine, [this] { return now; }};
  // Whether the panel was up each time the window drew at once.
  std::vector<bool> presented;
  std::vector<float> presented_bar;

  void SetUp() override {
    for (const char* name : {"A", "B", "C"}) engine.Register_Scene(name, [](Engine& e) { e.Create_Object("Thing"); });
    engine.Register_Scene("Slow", [this](Engine& e) {
      e.Create_Object("Thing");
      now += build_seconds;
    });
    engine.Add_System(&panel);
    panel.Set_Present([this] {
      presented.push_back(panel.Shown());
      presented_bar.push_back(panel.Progress());
    });
    engine.Load_First_Scene("A");
  }
  void TearDown() override { engine.Remove_System(&panel); }

  // Steps frames of `seconds` real time each; whether the panel was up in each.
  std::vector<bool> Frames(int count, double seconds = Frame) {
    std::vector<bool> shown;
    for (int i = 0; i < count; ++i) {
      now += seconds;
      engine.Step_Frame(Frame);
      shown.push_back(panel.Shown());
    }
    return shown;
  }
};

TEST_F(Loading_Screen, AShortLoadShowsNothing) {
  engine.Load_Scene("B");
  EXPECT_EQ(Frames(3), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(engine.Active_Scene(), "B");
  EXPECT_EQ(panel.Root(), nullptr);  // never even made
  EXPECT_TRUE(presented.empty());
}

TEST_F(Loading_Screen, QueuedLoadsShowItFromTheirStartUntilTheNewScenesFirstFrame) {
  engine.Load_Scene("B");
  engine.Load_Scene("C");
  std::vector<float> bar;
  std::vector<bool> shown;
  for (int i = 0; i < 5; ++i) {
    now += Frame;
    engine.Step_Frame(Frame);
    shown.push_back(panel.Shown());
    bar.push_back(panel.Progress());
  }
  // Shown in the frame the loads were asked for (its update saw them) and
  // gone in C's first frame.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false}));
  // The bar as each frame draws it: before that frame's load step.
  EXPECT_EQ(bar, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(engine.Active_Scene(), "C");
  ASSERT_NE(panel.Root(), nullptr);
  EXPECT_FALSE(panel.Root()->Active_In_Hierarchy());
}

TEST_F(Loading_Screen, ALoadThatTakesAWhileShowsIt) {
  // The frame after the load began lasted longer than a loading screen
  // waits, as when the old scene is slow to unload.
  engine.Load_Scene("B");
  now += Frame;
  engine.Step_Frame(Frame);
  EXPECT_FALSE(panel.Shown());
  now += Loading_Panel::Min_Seconds;
  engine.Step_Frame(Frame);  // not yet built: still loading in this frame's update
  EXPECT_TRUE(panel.Shown());
  EXPECT_FLOAT_EQ(panel.Progress(), 0.5f);
  EXPECT_EQ(Frames(1), (std::vector<bool>{false}));
}

TEST_F(Loading_Screen, ASceneThatBuiltSlowlyIsCoveredBeforeItsNextBuild) {
  build_seconds = 2 * Loading_Panel::Slow_Build_Seconds;
  engine.Load_Scene("Slow");
  Frames(3);
  EXPECT_EQ(engine.Active_Scene(), "Slow");
  EXPECT_TRUE(presented.empty());  // its first build could not be foreseen

  engine.Load_Scene("A");
  Frames(3);
  engine.Load_Scene("Slow");
  // Up at the end of the unload frame, when the build begins, and gone in
  // the new scene's first frame; drawn once at once in between, with the
  // bar at the unloaded half.
  EXPECT_EQ(Frames(3), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(presented, (std::vector<bool>{true}));
  EXPECT_EQ(presented_bar, (std::vector<float>{0.5f}));

  // A scene that built fast last time is not covered.
  build_seconds = 0;
  engine.Load_Scene("A");
  Frames(3);
  engine.Load_Scene("Slow");
  Frames(3);  // built fast this time...
  EXPECT_EQ(presented.size(), 2u);
  engine.Load_Scene("A");
  Frames(3);
  engine.Load_Scene("Slow");
  Frames(3);  // ...so nothing is drawn before the next build
  EXPECT_EQ(presented.size(), 2u);
}

TEST_F(Loading_Screen, ItsTextIsReadEachTimeItComesUp) {
  std::string language_text = "Loading level...";
  panel.Set_Label([&] { return language_text; });
  const auto shown_text = [&] {
    Scene_Object* text = engine.Find_By_Path("Loading_Overlay/Loading_Box/Loading_Text");
    return text ? text->Get_Component<UI_Text>()->Text : std::string("(hidden)");
  };
  engine.Load_Scene("B");
  engine.Load_Scene("C");
  Frames(1);
  EXPECT_EQ(shown_text(), "Loading level...");
  Frames(4);
  EXPECT_EQ(shown_text(), "(hidden)");
  language_text = "Wczytywanie poziomu...";
  engine.Load_Scene("A");
  engine.Load_Scene("B");
  Frames(1);
  EXPECT_EQ(shown_text(), "Wczytywanie poziomu...");
}

TEST_F(Loading_Screen, WhileShownItCoversTheScreenAndTakesEveryPress) {
  Scene_Object& canvas = engine.Create_Object("Canvas");
  canvas.Dont_Destroy_On_Load();
  canvas.Add_Component<UI_Canvas>(5);
  auto& presses = canvas.Add_Component<Presses>();
  Scene_Object& play = engine.Create_Object("Button_Play", &canvas);
  auto& button = play.Add_Component<UI_Button>("Button_Play", Message_Arg{}, Object_Ref(canvas));
  UI_Layout layout;
  UI_Pointer pointer;
  layout.Compute(engine, 1280, 720);
  const UI_Box box = *layout.Box_Of(button);

  engine.Load_Scene("B");
  engine.Load_Scene("C");
  Frames(1);
  ASSERT_TRUE(panel.Shown());
  layout.Compute(engine, 1280, 720);
  const UI_Box* backdrop = layout.Box_Of(*panel.Root()->Get_Component<UI_Image>());
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->W, 1280);
  EXPECT_EQ(backdrop->H, 720);
  pointer.Press(layout, box.Centre_X(), box.Centre_Y());
  EXPECT_EQ(presses.Count, 0);

  Frames(4);
  layout.Compute(engine, 1280, 720);
  pointer.Press(layout, box.Centre_X(), box.Centre_Y());
  EXPECT_EQ(presses.Count, 1);
}

}  // namespace
}  // namespace wh
