/*
 * Checks how a UI_Image finds its sprite through the engine's resources, goes blank when it
 * cannot, and keeps its fill amount between 0 and 1. The fixture registers one texture and makes
 * one object, to which the tests add their image.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/UI_Image.h"

namespace wh {
namespace {

struct Ui_Image_Fixture : ::testing::Test {
  Engine engine;
  // Made from `engine`, which therefore has to be declared first.
  Scene_Object& Bar = engine.Create_Object("Health_Bar");
  Ui_Image_Fixture() { engine.Get_Resources().Register("UI/Currency_NONE", Texture_Asset{"UI/Currency_NONE", 64, 64}); }
};

TEST_F(Ui_Image_Fixture, SpriteByPathResolvesThroughResources) {
  UI_Image& image = Bar.Add_Component<UI_Image>("UI/Currency_NONE");
  ASSERT_TRUE(image.Sprite());
  EXPECT_EQ(image.Sprite()->Width, 64);
  EXPECT_EQ(image.Describe(), "image UI/Currency_NONE");
  // An empty path removes the sprite and counts as success, unlike a path that is not found.
  EXPECT_TRUE(image.Set_Sprite(""));
  EXPECT_FALSE(image.Sprite());
  EXPECT_EQ(image.Describe(), "image");
}

TEST_F(Ui_Image_Fixture, MissingPathDrawsBlankAndIsLoggedOncePerEngine) {
  Log_Capture log;
  UI_Image& image = Bar.Add_Component<UI_Image>();
  EXPECT_FALSE(image.Set_Sprite("UI/Currency_7"));
  EXPECT_FALSE(image.Set_Sprite("UI/Currency_7"));  // as a screen refreshed every frame would
  // A second image on the same engine makes the third failed attempt, and the log still holds one
  // line.
  UI_Image& other = engine.Create_Object("Icon").Add_Component<UI_Image>("UI/Currency_7");
  EXPECT_FALSE(other.Sprite());
  EXPECT_EQ(log.Count("UI/Currency_7"), 1u);
  EXPECT_EQ(other.Describe(), "image UI/Currency_7 (blank)");
  // A later good path still resolves.
  EXPECT_TRUE(image.Set_Sprite("UI/Currency_NONE"));
  EXPECT_TRUE(image.Sprite());
}

TEST_F(Ui_Image_Fixture, AnAssetOfAnotherKindDrawsBlank) {
  engine.Get_Resources().Register("Sounds/Meow", Sound_Asset{"Sounds/Meow", 1.5f});
  UI_Image& image = Bar.Add_Component<UI_Image>();
  // The path exists but holds a sound, so finding the name alone is not enough.
  EXPECT_FALSE(image.Set_Sprite("Sounds/Meow"));
  EXPECT_FALSE(image.Sprite());
}

TEST_F(Ui_Image_Fixture, FillAmountIsClampedAndNotANumberIsRefused) {
  UI_Image& image = Bar.Add_Component<UI_Image>();
  struct { float In, Kept; } cases[] = {{0.25f, 0.25f}, {-3, 0}, {1.5f, 1}, {0, 0}, {1, 1}};
  for (auto c : cases) {
    image.Set_Fill_Amount(c.In);
    EXPECT_FLOAT_EQ(image.Fill_Amount(), c.Kept) << c.In;
  }
  // A known value to fall back on: NaN compares false with both bounds, so plain clamping need not
  // catch it, and the old 0.5 must survive.
  image.Set_Fill_Amount(0.5f);
  Log_Capture log;
  image.Set_Fill_Amount(std::nanf(""));
  EXPECT_FLOAT_EQ(image.Fill_Amount(), 0.5f);
  EXPECT_TRUE(log.Contains("Health_Bar"));
  EXPECT_EQ(image.Describe(), "image fill 0.50");
}

}  // namespace
}  // namespace wh
