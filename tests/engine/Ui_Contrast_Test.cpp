// A text whose colour the player chose stays readable on the panel behind
// it: the layout gives it a halo of the other tone exactly when its colour
// and the panel's are too close, and the halo stands out from both.
#include "engine/ui/UI_Contrast.h"

#include <gtest/gtest.h>

#include <optional>

#include "Ui_Fixture.h"
#include "engine/Engine.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Panel.h"
#include "engine/ui/Widgets.h"

namespace wh {
namespace {

constexpr Color Black{0, 0, 0, 1}, White{1, 1, 1, 1}, Dark_Window{0.1f, 0.13f, 0.19f, 1}, Light_Card{0.93f, 0.91f, 0.88f, 1};

TEST(Ui_Contrast, TheRatioRunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
  EXPECT_NEAR(Contrast_Ratio(Black, White), 21, 0.01);
  EXPECT_NEAR(Contrast_Ratio(White, Black), 21, 0.01);
  EXPECT_NEAR(Contrast_Ratio(Dark_Window, Dark_Window), 1, 1e-6);
  EXPECT_NEAR(Relative_Luminance({0.5f, 0.5f, 0.5f, 1}), 0.214, 0.001);
}

TEST(Ui_Contrast, AHaloComesOnlyWhereTheTextDoesNotStandOutAndStandsOutFromBoth) {
  struct Case {
    const char* Name;
    Color Text, Background;
    std::optional<Color> Halo;  // only whether there is one and of which tone (its red)
  };
  const Case cases[] = {
      {"black on the dark window", Black, Dark_Window, White},
      {"pure blue on the dark window", {0, 0, 1, 1}, Dark_Window, White},
      {"white on the dark window", White, Dark_Window, std::nullopt},
      {"yellow on the dark window", {1, 0.92f, 0.02f, 1}, Dark_Window, std::nullopt},
      {"white on the light card", White, Light_Card, Black},
      {"yellow on the light card", {1, 0.92f, 0.02f, 1}, Light_Card, Black},
      {"black on the light card", Black, Light_Card, std::nullopt},
      // Of the tone between: the halo of the tone opposite the panel's.
      {"red on the dark window", {1, 0, 0, 1}, Dark_Window, White},
      {"dark green on the light card", {0, 0.498f, 0, 1}, Light_Card, Black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<Color> halo = Halo_For(c.Text, c.Background);
    ASSERT_EQ(halo.has_value(), c.Halo.has_value());
    if (!halo) {
      EXPECT_GE(Contrast_Ratio(c.Text, c.Background), Readable_Contrast);
      continue;
    }
    EXPECT_NEAR(halo->r, c.Halo->r, 0.1f);
    EXPECT_GE(Contrast_Ratio(c.Text, *halo), Halo_Letter_Contrast);
    EXPECT_GE(Contrast_Ratio(*halo, c.Background), Readable_Contrast);
  }
}

// The layout finds the panel behind a text (its own line's, a parent's line,
// a panel's colour) and leaves texts that do not ask, and texts over the
// scene, as they are.
TEST(Ui_Contrast, TheLayoutGivesAHaloToATextThatKeepsReadableOnItsPanel) {
  Engine engine;
  Scene_Object& root = engine.Create_Object("Chat");
  root.Add_Component<UI_Canvas>();
  ASSERT_TRUE(testing_support::Use_Layout_File(engine,
                                               "interface Chat\n"
                                               "widget Window anchor=0,0 size=300,300 panel=#1A2230B8\n"
                                               "widget Window/Line_* anchor=0,0 size=280,30 text=small\n"
                                               "widget Card anchor=1,0 size=300,100 panel=#ECE8E0D8\n"
                                               "widget Loose anchor=0.5,1 size=300,40\n"));
  Scene_Object& window = engine.Create_Object("Window", &root);
  window.Add_Component<UI_Panel>();
  const auto text = [&](const char* name, Scene_Object& parent, Color colour, bool keep) -> UI_Text& {
    UI_Text& t = engine.Create_Object(name, &parent).Add_Component<UI_Text>("Kit: hello");
    t.Colour = colour;
    t.Keep_Readable = keep;
    return t;
  };
  UI_Text& dark_line = text("Line_0", window, Black, true);
  UI_Text& light_line = text("Line_1", window, White, true);
  UI_Text& unasked = text("Line_2", window, Black, false);
  UI_Text& card = engine.Create_Object("Card", &root).Add_Component<UI_Text>("Tom");
  card.Colour = White;
  card.Keep_Readable = true;
  UI_Text& loose = text("Loose", root, Black, true);
  Scene_Object& painted = engine.Create_Object("Painted", &root);
  painted.Add_Component<UI_Panel>().Background = {0.2f, 0.2f, 0.2f, 1};
  UI_Text& on_painted = text("Line_Painted", painted, Black, true);

  UI_Layout layout;
  layout.Compute(engine, 1280, 720);
  const auto halo_of = [&](const UI_Text& t) -> std::optional<Color> {
    for (const UI_Layout_Item& item : layout.Items())
      if (item.Widget == &t) return item.Halo;
    ADD_FAILURE() << t.Object().Name() << " is not laid out";
    return std::nullopt;
  };
  EXPECT_EQ(halo_of(dark_line), White);
  EXPECT_EQ(halo_of(light_line), std::nullopt);
  EXPECT_EQ(halo_of(unasked), std::nullopt);
  ASSERT_TRUE(halo_of(card).has_value());
  EXPECT_LT(halo_of(card)->r, 0.2f);
  EXPECT_EQ(halo_of(loose), std::nullopt);
  EXPECT_EQ(halo_of(on_painted), White);
}

}  // namespace
}  // namespace wh
