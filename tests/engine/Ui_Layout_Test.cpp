// The flowed layout and the pointer: a press lands on the widget the picture
// shows at that point, and only on one the player can use.
#include "engine/ui/UI_Layout.h"

#include <gtest/gtest.h>

#include "Ui_Fixture.h"
#include "engine/ui/UI_Pointer.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

constexpr float W = 1280, H = 720;

// Fills the fixture's panel with one widget of each pressable kind. The layout is not computed
// here: each test calls Compute itself, and again after a change that should alter the picture,
// before it asks for boxes or presses.
struct Layout_Scene : Ui_Scene {
  Layout_Scene() {
    engine.Create_Object("Title", &Panel).Add_Component<UI_Text>("Whiskerholt");
    engine.Create_Object("Label", &Play).Add_Component<UI_Text>("PLAY");
    Scene_Object& music = engine.Create_Object("Toggle_Music", &Panel);
    Music = &music.Add_Component<UI_Toggle>();
    // The handler name is what the receiver records, and Target says which object gets the
    // message. With Canvas as the target, changes end up in Receiver.Calls beside those of the
    // button.
    Music->Change_Handler = "Music_Changed";
    Music->Target = Object_Ref(Canvas);
    Scene_Object& sound = engine.Create_Object("Slider_Sound", &Panel);
    Sound = &sound.Add_Component<UI_Slider>();
    Sound->Change_Handler = "Sound_Changed";
    Sound->Target = Object_Ref(Canvas);
    Name = &engine.Create_Object("Input_Character_Name", &Panel).Add_Component<UI_Input_Field>();
    Name->Character_Limit = 12;
    engine.Step_Frames(1);
  }
  // A widget without a box fails the test but yields an empty box, so the test runs on and no null
  // is followed. That box is static because the function returns a reference, which has to outlive
  // the call.
  const UI_Box& Box(const UI_Widget& w) {
    const UI_Box* box = Layout.Box_Of(w);
    EXPECT_TRUE(box);
    static const UI_Box none{};
    return box ? *box : none;
  }
  UI_Layout Layout;
  UI_Pointer Pointer;
  UI_Toggle* Music = nullptr;
  UI_Slider* Sound = nullptr;
  UI_Input_Field* Name = nullptr;
};

TEST(Ui_Layout, WidgetsStandInOneColumnOnTheScreenWithoutOverlapping) {
  Layout_Scene s;
  s.Layout.Compute(s.engine, W, H);
  std::vector<UI_Box> boxes;
  // Listed from the top of the column down, in the order the fixture and Layout_Scene create them.
  // The check below compares each box only with the one before it, so another order would fail on
  // a sound layout.
  for (const UI_Widget* w : std::initializer_list<const UI_Widget*>{&s.Button, s.Music, s.Sound, s.Name})
    boxes.push_back(s.Box(*w));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i].X, 0);
    EXPECT_LE(boxes[i].X + boxes[i].W, W);
    EXPECT_GE(boxes[i].Y, 0);
    EXPECT_LE(boxes[i].Y + boxes[i].H, H);
    if (i > 0) EXPECT_GE(boxes[i].Y, boxes[i - 1].Y + boxes[i - 1].H) << "widget " << i << " overlaps the one above";
  }
  // The button's text is its label, drawn in the button's box.
  int labels = 0;
  // The title is a text as well, but it stands in the panel and not in a button, so it must not
  // count as a label. That leaves exactly one.
  for (const auto& item : s.Layout.Items())
    if (item.Is_Label) {
      ++labels;
      EXPECT_EQ(item.Box.Y, boxes[0].Y);
    }
  EXPECT_EQ(labels, 1);
}

TEST(Ui_Layout, APressActsOnTheWidgetUnderIt) {
  Layout_Scene s;
  s.Layout.Compute(s.engine, W, H);
  const UI_Box play = s.Box(s.Button);
  EXPECT_TRUE(s.Pointer.Press(s.Layout, play.Centre_X(), play.Centre_Y()));
  const UI_Box music = s.Box(*s.Music);
  EXPECT_TRUE(s.Pointer.Press(s.Layout, music.Centre_X(), music.Centre_Y()));
  EXPECT_TRUE(s.Music->Is_On);
  const UI_Box sound = s.Box(*s.Sound);
  // The slider takes its value from how far along its width the press lands, so three quarters
  // across gives 0.75. The recorded call is compared as exact text further down, which is stricter
  // than the 0.01 allowed here.
  EXPECT_TRUE(s.Pointer.Press(s.Layout, sound.X + sound.W * 0.75f, sound.Centre_Y()));
  EXPECT_NEAR(s.Sound->Value, 0.75f, 0.01f);
  EXPECT_EQ(s.Receiver.Calls, (std::vector<std::string>{"Button_Play()", "Music_Changed(true)", "Sound_Changed(0.75)"}));
  EXPECT_FALSE(s.Pointer.Press(s.Layout, 2, 2));  // nothing there
}

TEST(Ui_Layout, TypingGoesIntoThePressedFieldAndKeepsItsLimit) {
  Layout_Scene s;
  s.Layout.Compute(s.engine, W, H);
  s.Pointer.Type("ignored");  // no field has the focus yet
  const UI_Box field = s.Box(*s.Name);
  // Typing goes to the field that has the focus, and this press gives it, so nothing after this
  // line means anything if the press misses.
  ASSERT_TRUE(s.Pointer.Press(s.Layout, field.Centre_X(), field.Centre_Y()));
  s.Pointer.Type("Мурка");
  s.Pointer.Type(" the very long name");
  // The limit of 12 counts letters and not bytes. The first word takes 5 letters, 10 bytes in
  // UTF-8, which leaves room for the 7 characters " the ve". The word typed before the press has
  // left no trace.
  EXPECT_EQ(s.Name->Text, "Мурка the ve");
  // Eight erases take off those 7 characters and then one Cyrillic letter: 12 - 8 = 4 remain.
  for (int i = 0; i < 8; ++i) s.Pointer.Erase_Last();
  EXPECT_EQ(s.Name->Text, "Мурк");  // one Cyrillic letter per erase, never half of one
}

TEST(Ui_Layout, HiddenAndUnusableWidgetsTakeNoPress) {
  Layout_Scene s;
  s.Layout.Compute(s.engine, W, H);
  const UI_Box play = s.Box(s.Button);
  // The layout is not computed again after this change, so the press itself has to heed
  // Interactable and not rely on the boxes being renewed.
  s.Button.Interactable = false;
  EXPECT_FALSE(s.Pointer.Press(s.Layout, play.Centre_X(), play.Centre_Y()));
  // Hiding the panel hides the button inside it, though the button's own object is left alone.
  // Compute must run again for its box to go.
  s.Panel.Set_Active(false);
  s.Layout.Compute(s.engine, W, H);
  EXPECT_EQ(s.Layout.Box_Of(s.Button), nullptr);
  EXPECT_TRUE(s.Receiver.Calls.empty());
}

TEST(Ui_Layout, TheCanvasDrawnOnTopTakesThePress) {
  Layout_Scene s;
  // The dialog is a root of its own with canvas order 10, above the fixture's canvas of order 0.
  // It has its own receiver, so a press that reached the main canvas instead would leave that
  // receiver's list empty.
  Scene_Object& dialog = s.engine.Create_Object("Dialog");
  dialog.Add_Component<UI_Canvas>(10);
  Scene_Object& ok = s.engine.Create_Object("Button_OK", &dialog);
  auto& receiver = dialog.Add_Component<testing_support::Ui_Receiver>(std::vector<std::string>{"Button_OK"});
  ok.Add_Component<UI_Button>("Button_OK", Message_Arg{}, Object_Ref(dialog));
  s.engine.Step_Frames(1);
  s.Layout.Compute(s.engine, W, H);
  const UI_Box* box = s.Layout.Box_Of(*ok.Get_Component<UI_Button>());
  ASSERT_TRUE(box);
  EXPECT_TRUE(s.Pointer.Press(s.Layout, box->Centre_X(), box->Centre_Y()));
  EXPECT_EQ(receiver.Calls, std::vector<std::string>{"Button_OK()"});
  // Items stand in drawing order, so the last one belongs to the canvas drawn on top.
  EXPECT_EQ(s.Layout.Items().back().Canvas_Order, 10);
}

// Starts from a bare Engine because the shared fixture always brings a canvas. The button sits two
// levels below a root that has none, and it must still get a box and send its message.
TEST(Ui_Layout, WidgetsWithNoCanvasAboveThemAreLaidOutToo) {
  Engine engine;
  Scene_Object& gui = engine.Create_Object("Menu_GUI");
  Scene_Object& group = engine.Create_Object("Buttons", &gui);
  auto& receiver = gui.Add_Component<testing_support::Ui_Receiver>(std::vector<std::string>{"Button_Play"});
  auto& play = engine.Create_Object("Button_Play", &group)
                   .Add_Component<UI_Button>("Button_Play", Message_Arg{}, Object_Ref(gui));
  engine.Step_Frames(1);
  UI_Layout layout;
  layout.Compute(engine, W, H);
  const UI_Box* box = layout.Box_Of(play);
  ASSERT_TRUE(box);
  UI_Pointer pointer;
  EXPECT_TRUE(pointer.Press(layout, box->Centre_X(), box->Centre_Y()));
  EXPECT_EQ(receiver.Calls, std::vector<std::string>{"Button_Play()"});
}

}  // namespace
}  // namespace wh
