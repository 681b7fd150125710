// The interface drawn in a real window: a text is drawn again as it is now
// whenever it changes, though drawing keeps what it read of each text between
// frames.
#include "engine/render/gl/Ui_Renderer.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/On_Screen_Buttons.h"
#include "engine/On_Screen_Stick.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/Widgets.h"
#include "window/Ui_Window_Fixture.h"
#include "window/Picture.h"

namespace wh {
namespace {

using testing_support::Picture;
using testing_support::Pixel;

class Ui_Renderer_Test : public testing_support::Ui_Window_Fixture {
 protected:
  void SetUp() override {
    Open(480, 240);
    if (IsSkipped() || HasFatalFailure()) return;
    Text = &Game.Create_Object("Text", Canvas).Add_Component<UI_Text>();
    Game.Step_Frames(1);
  }

  // Pixels of the drawn frame that are neither sky nor fog: the text's.
  struct Count {
    int Drawn = 0, Red = 0;
  };
  Count Draw(const On_Screen_Stick* stick = nullptr, const On_Screen_Buttons* buttons = nullptr) {
    Game.Step_Frames(1);
    Camera_View view;
    Scene.Draw(Render_List::Of(Game), view, Window.Width(), Window.Height());
    Layout.Compute(Game, float(Window.Width()), float(Window.Height()));
    Interface.Draw(Layout, Window.Width(), Window.Height(), nullptr, stick, buttons, &Game.Get_Resources());
    Pixels = Picture::Read(Scene, Window.Width(), Window.Height());
    const Pixel background = Pixels.At(0, 0);
    Count c;
    c.Red = Pixels.Count([](Pixel p) { return p.Red(); });
    c.Drawn = Pixels.Count([&](Pixel p) { return p.Distance(background) > 60; });
    return c;
  }

  UI_Text* Text = nullptr;
  Picture Pixels;

  // How bright the last frame is at a pixel (origin top left).
  int Brightness(Vec2 at) const { return Pixels.At(at).Brightness(); }
};

TEST_F(Ui_Renderer_Test, AChangedTextIsDrawnAsItIsNow) {
  Text->Text = "WWWWWWWW WWWWWWWW";
  const Count long_text = Draw();
  EXPECT_GT(long_text.Drawn, 200);
  EXPECT_EQ(Draw().Drawn, long_text.Drawn);  // the same text draws the same

  Text->Text = "i";
  const Count short_text = Draw();
  EXPECT_GT(short_text.Drawn, 0);
  EXPECT_LT(short_text.Drawn, long_text.Drawn / 5);

  Text->Text = "<color=#FF0000>WWWWWWWW</color>";
  EXPECT_GT(Draw().Red, 100);
  Text->Rich_Text = false;  // the same characters, now shown as they are
  const Count literal = Draw();
  EXPECT_EQ(literal.Red, 0);
  EXPECT_GT(literal.Drawn, long_text.Drawn / 2);

  Text->Text.clear();
  EXPECT_EQ(Draw().Drawn, 0);
}

// A text's outline rings its letters in its colour and fades with the text.
TEST_F(Ui_Renderer_Test, AnOutlinedTextIsRingedInItsOutlinesColourAndFadesWithIt) {
  Text->Text = "WWWWWWWW";
  const auto dark = [this] { return Pixels.Count([](Pixel p) { return p.Brightness() < 120; }); };
  const int plain = (Draw(), dark());
  Text->Outline = Color{0, 0, 0, 1};
  Text->Outline_Px = 2;
  EXPECT_GT((Draw(), dark()), plain + 100);
  Text->Colour.a = 0;  // faded out: neither letters nor ring
  EXPECT_EQ(Draw().Drawn, 0);
}

// A field's label is its placeholder, drawn only while the field is empty;
// what is typed stays inside the field's box, a text too long for it showing
// its end.
TEST_F(Ui_Renderer_Test, AFieldWithTextDrawsNoPlaceholderAndKeepsItsTextInItsBox) {
  Scene_Object& canvas = *Game.Find("Canvas");
  Text->Object().Set_Active(false);
  UI_Input_Field& field = Game.Create_Object("Field", &canvas).Add_Component<UI_Input_Field>();
  UI_Text& placeholder = Game.Create_Object("Placeholder", &field.Object()).Add_Component<UI_Text>();
  placeholder.Text = "Enter a name...";
  placeholder.Colour = {1, 0, 0, 1};
  EXPECT_GT(Draw().Red, 30) << "the placeholder of an empty field";
  field.Text = "Ginger";
  const Count typed = Draw();
  EXPECT_EQ(typed.Red, 0) << "no placeholder over the typed text";

  const UI_Box* box = Layout.Box_Of(field);
  ASSERT_NE(box, nullptr);
  field.Text = std::string(200, 'W');
  Draw();
  // Dark letters are drawn in the field, and none of them past its edges.
  int inside = 0, outside = 0;
  for (int y = int(box->Y) + 2; y < int(box->Y + box->H) - 2; ++y)
    for (int x = 0; x < Window.Width(); ++x)
      if (Brightness({float(x), float(y)}) < 200) ++(x > box->X + 2 && x < box->X + box->W - 2 ? inside : outside);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

// The stick is drawn only when asked, centred where it rests or was
// snapped to, with its knob pushed the way the finger steers.
TEST_F(Ui_Renderer_Test, TheOnScreenStickIsDrawnWhereItIsWithItsKnobPushed) {
  On_Screen_Stick stick;
  stick.Rest_Center = {120, 110};
  stick.Radius = 60;
  stick.Area = {0, 0, 480, 240};
  stick.Release();  // back to its rest
  Draw();
  const int sky = Brightness({120, 110});
  Draw(&stick);
  EXPECT_GT(Brightness({120, 110}), sky + 60);  // the knob at rest
  const int ring_only = Brightness({120 + 45, 110});
  EXPECT_GT(ring_only, sky + 20);
  EXPECT_LT(Brightness({120 + 75, 110}), sky + 10);  // outside the ring

  std::vector<Touch> touches{{.Finger_Id = 1, .Position = {120, 110}, .Phase = Touch_Phase::Began}};
  stick.Step(touches);
  touches[0] = {.Finger_Id = 1, .Position = {200, 110}, .Phase = Touch_Phase::Moved};
  stick.Step(touches);
  ASSERT_GT(stick.Direction().x, 0.9f);
  Draw(&stick);
  EXPECT_GT(Brightness({120 + 45, 110}), ring_only + 40);  // the knob went right
  touches[0] = {.Finger_Id = 1, .Position = {120, 20}, .Phase = Touch_Phase::Moved};
  stick.Step(touches);
  ASSERT_GT(stick.Direction().y, 0.9f);  // a finger higher up the screen steers forward
  Draw(&stick);
  EXPECT_GT(Brightness({120, 110 - 45}), ring_only + 40);  // the knob went up the screen
}

// The round action buttons are their sprites' stand-ins (the attack's red
// disc), never blank circles, and a button whose sprite is missing still
// shows its ring.
TEST_F(Ui_Renderer_Test, TheRoundTouchButtonsAreDrawnAsTheirIcons) {
  Texture_Asset red{"UI/Attack", 96, 96};
  red.Shape = "disc";
  red.Colour = {0.9f, 0.1f, 0.1f, 1};
  Game.Get_Resources().Register("UI/Attack", red);
  On_Screen_Buttons buttons;
  buttons.Buttons = {{"attack", "UI/Attack", {360, 120}, 50}, {"jump", "UI/Missing", {100, 120}, 40}};
  Draw();
  const int sky = Brightness({100 + 40, 120});
  Draw(nullptr, &buttons);
  const Pixel attack = Pixels.At(360, 120);
  EXPECT_GT(attack.r, 150);  // red at the attack's middle
  EXPECT_LT(attack.g, 80);
  EXPECT_GT(Brightness({100 + 40, 120}), sky + 20);  // the missing one's ring
}

}  // namespace
}  // namespace wh
