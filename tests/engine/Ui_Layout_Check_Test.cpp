// The layout check: each rule finds the fault it is for in a small screen
// laid out from a file, and the marks a layout gives (overlay, modal, swatch,
// an icon) let through what they are for.
#include "engine/ui/UI_Layout_Check.h"

#include <gtest/gtest.h>

#include <memory>

#include "Ui_Fixture.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Layout_File.h"

namespace wh {
namespace {

using testing_support::Ui_Scene;

// Canvas (root) / Panel / Button_Play with the label "PLAY", and a coin count
// beside the panel.
struct Check_Scene : Ui_Scene {
  // The label hangs under the fixture's Play button, so clearing its text in a case leaves that
  // button without words. Coins hangs straight under Canvas as a sibling of Panel, which is what
  // the overlap cases rely on.
  Check_Scene() {
    Label = &engine.Create_Object("Label", &Play).Add_Component<UI_Text>("PLAY");
    Coins = &engine.Create_Object("Text_Coins", &Canvas).Add_Component<UI_Text>("120");
    // The texture is registered under the same path that the icon case writes after icon=, so the
    // two must change together. The lambda is called on the spot because Glyph is set after the
    // braces have filled the other fields.
    engine.Get_Resources().Register("UI/Close", [] {
      Texture_Asset t{"UI/Close", 64, 64};
      t.Glyph = "x";
      return t;
    }());
  }
  // Puts the layout text into the engine, lays the scene out afresh at the given size and flattens
  // each fault to "widget path: what", so a case can compare one string. The layout is local, so
  // one scene can be checked at several sizes in turn.
  std::vector<std::string> Problems(std::string_view layout_text, float w = 1280, float h = 720) {
    EXPECT_TRUE(testing_support::Use_Layout_File(engine, layout_text));
    UI_Layout layout;
    // A fixed width of 10 for each byte keeps the text cases independent of any font: "120"
    // measures 30 and "12" measures 20.
    layout.Set_Text_Measure([](std::string_view t) { return float(t.size()) * 10; });
    layout.Compute(engine, w, h);
    std::vector<std::string> out;
    for (const UI_Layout_Problem& p : Check_Layout(layout, w, h)) out.push_back(p.Widget + ": " + p.What);
    return out;
  }
  UI_Text* Label = nullptr;
  UI_Text* Coins = nullptr;
};

// A sound screen over a play view, with the coin count's line given.
std::string With_Coins(std::string_view coins) {
  // Only the coin line varies. The panel stays at the lower left, covering x 0 to 300 and y 600 to
  // 720 on a 1280x720 screen. The text ends with a newline so that a case can append a further
  // widget line.
  return "interface Canvas over_play\nwidget Panel anchor=0,1 size=300,120 panel=#20202080\nwidget Text_Coins " + std::string(coins) +
         "\n";
}
const std::string Sound = With_Coins("anchor=1,0 size=120,40");

// Problem has to match the whole "path: what" string and may be empty but not null, since the test
// builds a std::string from it.
struct Case {
  const char* Name;
  std::string Layout;
  const char* Problem;  // empty: none
  // Runs on the new scene before it is laid out, for faults that lie in a widget's own text and
  // not in the layout file.
  std::function<void(Check_Scene&)> Change = nullptr;
};

class Ui_Layout_Check_Case : public testing::TestWithParam<Case> {};

TEST_P(Ui_Layout_Check_Case, Finds_Its_Fault) {
  const Case& c = GetParam();
  Check_Scene s;
  if (c.Change) c.Change(s);
  const auto problems = s.Problems(c.Layout);
  if (std::string(c.Problem).empty()) {
    EXPECT_TRUE(problems.empty()) << c.Name << ": " << (problems.empty() ? "" : problems[0]);
  } else {
    // Exactly one fault is required, so a second rule firing on the same screen fails the case
    // too. It is an ASSERT because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.Name << ": " << testing::PrintToString(problems);
    EXPECT_EQ(problems[0], c.Problem) << c.Name;
  }
}

// On the 1280x720 default, offset 60 from the right edge puts the coins at x 1220 to 1340, past
// 1280. Offset 250 from the lower left puts them at x 250 to 370, sharing x 250 to 300 with the
// panel. Anchored at 0.5,0.5 they cover x 580 to 700 and y 340 to 380, around the centre point
// 640,360.
INSTANTIATE_TEST_SUITE_P(
    Rules, Ui_Layout_Check_Case,
    testing::Values(
        Case{"a sound screen", Sound, ""},
        Case{"outside the screen", With_Coins("anchor=1,0 offset=60,0 size=120,40"),
             "Canvas/Text_Coins: reaches outside the screen"},
        Case{"siblings overlap", With_Coins("anchor=0,1 offset=250,0 size=120,40"),
             "Canvas/Text_Coins: overlaps its sibling Panel"},
        Case{"an overlay may lie over a sibling",
             With_Coins("anchor=0,1 offset=250,0 size=120,40 overlay=yes"), ""},
        Case{"a text too long even at the small size",
             With_Coins("anchor=1,0 size=24,20 wrap=no"),
             "Canvas/Text_Coins: its text overflows its box at 14 px"},
        Case{"a text that shrinks to fit is sound", With_Coins("anchor=1,0 size=40,20 text=title wrap=no"),
             "", [](Check_Scene& s) { s.Coins->Text = "12"; }},
        Case{"a blank button", Sound, "Canvas/Panel/Button_Play: a button with neither words nor an icon",
             [](Check_Scene& s) { s.Label->Text.clear(); }},
        Case{"a button with its icon", std::string(Sound) + "widget Panel/Button_Play icon=UI/Close\n", "",
             [](Check_Scene& s) { s.Label->Text.clear(); }},
        Case{"a colour choice", std::string(Sound) + "widget Panel/Button_Play swatch=yes\n", "",
             [](Check_Scene& s) { s.Label->Text.clear(); }},
        Case{"over the middle of the play view",
             With_Coins("anchor=0.5,0.5 size=120,40"),
             "Canvas/Text_Coins: stands over the middle of the play view"},
        Case{"a modal window may stand in the middle",
             "interface Canvas over_play\nwidget Panel anchor=0.5,0.5 size=300,120 modal=yes\n"
             "widget Text_Coins anchor=1,0 size=120,40\n", ""},
        Case{"the middle is free when no play view is behind",
             "interface Canvas\nwidget Panel anchor=0.5,0.5 size=300,120\nwidget Text_Coins anchor=1,0 size=120,40\n",
             ""}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.Name;
      // Test names in gtest may hold only letters, digits and underscores and must be unique in
      // the suite, so "a blank button" becomes a_blank_button. Two cases whose names differ only
      // in punctuation would collide.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Ui_Layout_Check, Holds_At_Every_Resolution_And_Names_The_Screen_By_Its_Window) {
  Check_Scene s;
  for (auto [w, h] : {std::pair{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {800.0f, 600.0f}})
    EXPECT_TRUE(s.Problems(Sound, w, h).empty()) << w << "x" << h;
  // A row of widgets sized for a wide screen runs off a 4:3 one.
  const std::string wide = With_Coins("anchor=0,0 offset=1100,0 size=120,40");
  EXPECT_TRUE(s.Problems(wide, 1280, 720).empty());
  // Sizes and offsets scale by the shorter side, here 600/720, so the left edge moves to about
  // 917, already beyond the width of 800. At 1280x720 the same line ends at 1220 and fits.
  EXPECT_EQ(s.Problems(wide, 800, 600), std::vector<std::string>{"Canvas/Text_Coins: reaches outside the screen"});
  UI_Layout layout;
  layout.Compute(s.engine, 1280, 720);
  EXPECT_EQ(Screen_Name(layout), "Canvas/Text_Coins");  // drawn last
}

}  // namespace
}  // namespace wh
