// Alerts as dialogs drawn in the window, through the widget tree the window
// draws and the pointer presses: the top alert is shown over the screen, a
// press on one of its buttons runs that button's action and shows the next
// alert, the back key presses the last button, and while a dialog is open no
// press reaches the widgets beneath it or the game.
#include "platform/Window_Alerts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr float Width = 1280, Height = 720;

// Stands where the window is in the frame: reads "the player's devices" in
// its late step, before the dialog's own.
class Fake_Window final : public Engine_System {
 public:
  explicit Fake_Window(Engine& engine) : Engine_(engine) {}
  std::function<void(Input&)> Next_Poll;
  void Late_Step(float) override {
    if (!Next_Poll) return;
    auto poll = std::move(Next_Poll);
    Next_Poll = nullptr;
    poll(Engine_.Get_Input());
  }

 private:
  Engine& Engine_;
};

// A screen of the game under the dialog: one button that counts its presses.
struct Game_Screen : Component {
  int Presses = 0;
  Game_Screen() {
    Register_Message_Void("Button_Play", [this] { ++Presses; });
  }
};

struct Alert_Dialog : ::testing::Test {
  Engine engine;
  Fake_Window window{engine};
  Window_Alerts alerts{engine};
  UI_Layout layout;
  UI_Pointer pointer;
  std::vector<std::string> pressed;
  Game_Screen* screen = nullptr;
  Scene_Object* play = nullptr;

  void SetUp() override {
    engine.Add_System(&window);
    engine.Add_System(&alerts);
    Scene_Object& canvas = engine.Create_Object("Canvas");
    canvas.Add_Component<UI_Canvas>(0);
    screen = &canvas.Add_Component<Game_Screen>();
    play = &engine.Create_Object("Button_Play", &canvas);
    play->Add_Component<UI_Button>("Button_Play", Message_Arg{}, Object_Ref(canvas));
  }

  Alert Make(const std::string& title, std::vector<std::string> labels) {
    Alert alert{.Title = title, .Text = "text of " + title, .Buttons = {}};
    for (const std::string& label : labels)
      alert.Buttons.push_back({label, [this, title, label] { pressed.push_back(title + ":" + label); }});
    return alert;
  }

  const UI_Box* Box(const std::string& path) {
    layout.Compute(engine, Width, Height);
    Scene_Object* o = engine.Find_By_Path(path);
    if (!o) return nullptr;
    const auto* widget = o->Get_Component<UI_Widget>();
    return widget ? layout.Box_Of(*widget) : nullptr;
  }

  bool Click(const std::string& path) {
    const UI_Box* box = Box(path);
    if (!box) return false;
    return pointer.Press(layout, box->Centre_X(), box->Centre_Y());
  }

  std::string Shown_Text(const std::string& path) {
    Scene_Object* o = engine.Find_By_Path(path);
    const auto* text = o ? o->Get_Component<UI_Text>() : nullptr;
    return text && text->Visible() ? text->Text : "(hidden)";
  }
};

TEST_F(Alert_Dialog, TheTopAlertIsDrawnOverTheScreenWithItsTitleTextAndButtons) {
  EXPECT_EQ(alerts.Dialog(), nullptr);  // nothing is made before the first alert
  alerts.Show(Make("first", {"Yes", "No"}));
  alerts.Show(Make("Update available!", {"OK"}));
  layout.Compute(engine, Width, Height);

  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Title"), "Update available!");
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Text"), "text of Update available!");
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Button_0/Label"), "OK");
  EXPECT_EQ(Box("Alert_Dialog/Alert_Panel/Alert_Button_1"), nullptr);  // the newest alert has one button

  // The backdrop covers the whole screen and is drawn after the game's screen.
  const UI_Box* backdrop = Box("Alert_Dialog");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->W, Width);
  EXPECT_EQ(backdrop->H, Height);
  const auto& items = layout.Items();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().Canvas_Order, Window_Alerts::Dialog_Sort_Order);
}

TEST_F(Alert_Dialog, APressRunsThatButtonsActionAndShowsTheNextAlert) {
  alerts.Show(Make("first", {"Yes", "No"}));
  alerts.Show(Make("second", {"Later", "Now"}));

  ASSERT_TRUE(Click("Alert_Dialog/Alert_Panel/Alert_Button_1"));
  EXPECT_EQ(pressed, (std::vector<std::string>{"second:Now"}));
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Title"), "first");
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Button_1/Label"), "No");

  ASSERT_TRUE(Click("Alert_Dialog/Alert_Panel/Alert_Button_0"));
  EXPECT_EQ(pressed, (std::vector<std::string>{"second:Now", "first:Yes"}));
  EXPECT_FALSE(alerts.Is_Open());
  EXPECT_EQ(Box("Alert_Dialog"), nullptr);  // the dialog is gone from the screen
  EXPECT_EQ(engine.Find("Alert_Dialog"), nullptr);

  // The game's screen takes presses again.
  ASSERT_TRUE(Click("Canvas/Button_Play"));
  EXPECT_EQ(screen->Presses, 1);
}

TEST_F(Alert_Dialog, AnActionThatShowsAnotherAlertOpensItAtOnce) {
  alerts.Show({.Title = "REPORT",
               .Text = "Too many players have complained about you",
               .Buttons = {{"OK", [this] { alerts.Show(Make("next", {"Fine"})); }}}});
  ASSERT_TRUE(Click("Alert_Dialog/Alert_Panel/Alert_Button_0"));
  EXPECT_TRUE(alerts.Is_Open());
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Title"), "next");
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Button_0/Label"), "Fine");
}

TEST_F(Alert_Dialog, PressesOutsideTheDialogReachNothingBeneath) {
  const UI_Box* play_box = Box("Canvas/Button_Play");
  ASSERT_NE(play_box, nullptr);
  const float x = play_box->Centre_X(), y = play_box->Centre_Y();
  alerts.Show(Make("first", {"Yes"}));
  layout.Compute(engine, Width, Height);

  // Where the game's button is drawn and at a corner of the screen.
  for (auto [px, py] : {std::pair{x, y}, std::pair{2.0f, 2.0f}, std::pair{Width - 2, Height - 2}}) {
    pointer.Press(layout, px, py);
    EXPECT_EQ(screen->Presses, 0) << px << "," << py;
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(alerts.Is_Open());
  }
}

TEST_F(Alert_Dialog, TheBackKeyPressesTheLastButtonAndTheGameDoesNotSeeIt) {
  alerts.Show(Make("first", {"Yes", "No"}));
  alerts.Show(Make("second", {"Update", "Cancel"}));
  engine.Step_Frame(1.0f / 30);

  // The window reads a back key press in the late step; the next frame's
  // game must not see it, nor the jump pressed with it.
  window.Next_Poll = [](Input& input) {
    input.Press(Input::Window_Back_Button);
    input.Press("Jump");
  };
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(pressed, (std::vector<std::string>{"second:Cancel"}));
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Title"), "first");
  engine.Step_Frame(1.0f / 30);
  EXPECT_FALSE(engine.Get_Input().Back_Pressed());
  EXPECT_FALSE(engine.Get_Input().Get_Button_Down("Jump"));
  EXPECT_TRUE(engine.Get_Input().Get_Button("Jump"));  // held keys stay held
  // The back key held down does not press again; let go and pressed again, it does.
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(pressed.size(), 1u);
  window.Next_Poll = [](Input& input) {
    input.Release(Input::Window_Back_Button);
    input.Press(Input::Window_Back_Button);
  };
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(pressed, (std::vector<std::string>{"second:Cancel", "first:No"}));
  EXPECT_FALSE(alerts.Is_Open());

  // With no dialog open the game sees the back key as before.
  window.Next_Poll = [](Input& input) {
    input.Release(Input::Window_Back_Button);
    input.Press(Input::Window_Back_Button);
  };
  engine.Step_Frame(1.0f / 30);
  engine.Step_Frame(1.0f / 30);
  EXPECT_TRUE(engine.Get_Input().Back_Pressed());
  EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Alert_Dialog, ABackKeyPressTheGameAlreadySawDoesNotAnswerANewDialog) {
  // Pressed between frames, as a script's tap is: the game's update sees it
  // this frame, and an alert opened by it is not answered by the same press.
  engine.Get_Input().Press(Input::Back_Button);
  alerts.Show(Make("first", {"Yes", "No"}));
  engine.Step_Frame(1.0f / 30);
  EXPECT_TRUE(pressed.empty());
  EXPECT_TRUE(alerts.Is_Open());
}

TEST_F(Alert_Dialog, TextsAreShownAsWrittenAndAnAlertWithoutButtonsCanBeClosed) {
  Log_Capture log;
  alerts.Show({.Title = "<b>Kitty</b>", .Text = "line one\nline two", .Buttons = {}});
  EXPECT_EQ(log.Count("alert: \"<b>Kitty</b>\" \"line one\\nline two\" [OK]"), 1u);
  Scene_Object* title = engine.Find_By_Path("Alert_Dialog/Alert_Panel/Alert_Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Get_Component<UI_Text>()->Plain_Text(), "<b>Kitty</b>");
  ASSERT_TRUE(Click("Alert_Dialog/Alert_Panel/Alert_Button_0"));
  EXPECT_FALSE(alerts.Is_Open());
}

TEST_F(Alert_Dialog, TheDialogSurvivesASceneLoad) {
  engine.Register_Scene("Next", [](Engine& e) { e.Create_Object("Thing"); });
  alerts.Show(Make("first", {"Yes"}));
  engine.Load_Scene("Next");
  engine.Step_Frames(3);
  EXPECT_EQ(engine.Active_Scene(), "Next");
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Title"), "first");
  ASSERT_TRUE(Click("Alert_Dialog/Alert_Panel/Alert_Button_0"));
  EXPECT_EQ(pressed, (std::vector<std::string>{"first:Yes"}));
}

TEST_F(Alert_Dialog, ThePressOfAScriptOrTheQueueShowsTheNextAlertToo) {
  alerts.Show(Make("first", {"Yes"}));
  alerts.Show(Make("second", {"No"}));
  ASSERT_TRUE(alerts.Queue().Press(0));  // `alert 0` of a script
  EXPECT_EQ(Shown_Text("Alert_Dialog/Alert_Panel/Alert_Title"), "first");
  Log_Capture log;
  EXPECT_FALSE(alerts.Press(3));
  EXPECT_EQ(log.Count("has no button 3"), 1u);
  EXPECT_TRUE(alerts.Is_Open());
}

}  // namespace
}  // namespace wh
