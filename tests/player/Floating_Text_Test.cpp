/*
 * Exercises the rising texts from the call that shows one to its return to the pool. Each style
 * keeps a pool of text objects; a call takes an idle one or adds one, and the engine's frames then
 * place, move and finally switch it off. The tests step those frames by hand and look at the
 * component, the pool, the computed layout and the list of shown texts. Texts need a frame after
 * the FloatingText object is added before their pools are looked at.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/Widgets.h"
#include "player/FloatingText.h"
#include "player/FloatingTextComponent.h"
#include "tests/engine/Ui_Fixture.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

// Has a text object with two texts per style. The pool size is set before the first frame, because
// the pools are filled in that frame and a later change would come too late for them. Keeping the
// shown texts is switched on for the tests that read them back through Take_Shown.
struct Floating_Text_Fixture : ::testing::Test {
  Engine engine;
  FloatingText* texts = nullptr;
  void SetUp() override {
    FloatingText::Keep_Shown(engine, true);
    texts = &Add_Floating_Text(engine);
    texts->poolSize = 2;
    engine.Step_Frame(Frame);
  }
  // An entry is an object reference that can be empty, so it is tested before it is asked whether
  // it is active.
  int Active_In(int style) {
    int n = 0;
    for (const Object_Ref& o : texts->Pools()[static_cast<std::size_t>(style)].Objects)
      if (o && o->Active_Self()) ++n;
    return n;
  }
};

TEST_F(Floating_Text_Fixture, EveryStyleHasItsOwnPoolUnderANamedHolder) {
  ASSERT_EQ(texts->Pools().size(), static_cast<std::size_t>(Floating_Text_Style_Count));
  for (int s = 0; s < Floating_Text_Style_Count; ++s) {
    const FloatingText::Pool& pool = texts->Pools()[static_cast<std::size_t>(s)];
    ASSERT_TRUE(pool.Holder);
    EXPECT_EQ(pool.Holder->Name(), texts->textTypeList[static_cast<std::size_t>(s)].Name + "_Parent");
    EXPECT_EQ(pool.Objects.size(), 2u);
    EXPECT_EQ(Active_In(s), 0);
  }
  EXPECT_EQ(FloatingText::Instance(engine), texts);
}

// Coins serve as the counterpart with an icon: without them, a component that never enabled its
// icon would pass too.
TEST_F(Floating_Text_Fixture, AStyleWithoutIconNeverShowsOne) {
  FloatingTextComponent* hit = texts->InitializeScriptableText(Style_Hit, {}, "-12");
  FloatingTextComponent* coins = texts->InitializeScriptableText(Style_Coins, {}, "+25");
  ASSERT_TRUE(hit && coins);
  EXPECT_FALSE(hit->icon->Enabled());
  EXPECT_TRUE(coins->icon->Enabled());
  EXPECT_EQ(coins->icon->Sprite_Path(), "UI/Icons/Coin");
  EXPECT_EQ(hit->text->Text, "-12");
  EXPECT_EQ(hit->Object().Parent(), texts->Pools()[Style_Hit].Holder.Get());
}

TEST_F(Floating_Text_Fixture, AFullPoolGrowsByOneTextPerCall) {
  // The pool holds two, so these calls use it up without adding to it.
  for (int i = 0; i < 2; ++i) texts->InitializeScriptableText(Style_Critical, {}, "-20");
  EXPECT_EQ(texts->Pools()[Style_Critical].Objects.size(), 2u);
  // Two more calls in the same frame with every text active: one new text each.
  texts->InitializeScriptableText(Style_Critical, {}, "-21");
  EXPECT_EQ(texts->Pools()[Style_Critical].Objects.size(), 3u);
  texts->InitializeScriptableText(Style_Critical, {}, "-22");
  EXPECT_EQ(texts->Pools()[Style_Critical].Objects.size(), 4u);
  EXPECT_EQ(Active_In(Style_Critical), 4);
  EXPECT_EQ(Active_In(Style_Hit), 0);
}

// Follows one text through its whole life of one second, and then asks for another to see that the
// object is used again.
TEST_F(Floating_Text_Fixture, ATextRisesThenReturnsToItsPool) {
  FloatingTextComponent* t = texts->InitializeScriptableText(Style_Dodged, {0, 0, 0}, "Dodged!");
  ASSERT_TRUE(t);
  EXPECT_FLOAT_EQ(t->Lifetime(), 1.0f);
  engine.Step_Seconds(0.5);
  EXPECT_TRUE(t->Animating());
  EXPECT_GT(t->Text_Offset().y, 0.0f);
  // The text rises 80 units a second, so about 40 after half a second. The tolerance is the rise
  // of two frames, 80 / 30 * 2 or roughly 5.3, since the frame in which the movement starts and
  // the last one stepped can each shift the result.
  EXPECT_NEAR(t->Text_Offset().y, 80.0f * 0.5f, 80.0f / 30 * 2);
  // Brings the total to 1.1 s, just beyond the lifetime of 1 s, so the text must have ended,
  // switched itself off and put its offset back to zero for the next use.
  engine.Step_Seconds(0.6);
  EXPECT_FALSE(t->Animating());
  EXPECT_FALSE(t->Object().Active_Self());
  EXPECT_EQ(t->text->Object().Local_Position(), Vec3{});
  // The same object serves the next text of its style.
  EXPECT_EQ(texts->InitializeScriptableText(Style_Dodged, {}, "Dodged!"), t);
}

// The same bound of ten above the starting size is passed at the peak near 0.15 s and undercut
// again by 0.65 s. A text that only grew, or never grew, fails one of the two checks.
TEST_F(Floating_Text_Fixture, ACriticalTextGrowsAndSettles) {
  FloatingTextComponent* t = texts->InitializeScriptableText(Style_Critical, {}, "-35");
  ASSERT_TRUE(t);
  int start = t->Font_Size;
  engine.Step_Seconds(0.15);
  EXPECT_GT(t->Font_Size, start + 10);
  engine.Step_Seconds(0.5);
  EXPECT_LT(t->Font_Size, start + 10);
}

// The game's own layout of the rising texts, read from its file.
bool Use_Floating_Text_Layout(Engine& engine) {
  std::ifstream in(std::string(WH_SOURCE_DIR) + "/assets/ui/floating-text.ui");
  std::stringstream text;
  text << in.rdbuf();
  return testing_support::Use_Layout_File(engine, text.str());
}

// The size the layout draws a text at; 0 when it is not drawn.
float Drawn_Px(const UI_Layout& layout, const FloatingTextComponent& t) {
  // The layout holds the items of the whole interface, so the text is picked out by the identity
  // of its widget, not by its content.
  for (const UI_Layout_Item& item : layout.Items())
    if (item.Widget == t.text.Get()) return item.Text_Px;
  return 0;
}

// On the screen, not only in its numbers: a critical hit's number is drawn
// larger than a normal hit's from its first frame to its last, swells to its
// style's end size and settles, and its box keeps it from falling back to
// the small size, on a large window and a small one alike.
TEST(Floating_Text, ACriticalHitIsDrawnLargerThanANormalHitAsItSwellsAndSettles) {
  struct Moment {
    double At;  // [Units: s] after the texts were shown
    float Critical_Min, Critical_Max;  // [Units: px] at the reference screen size
  };
  // A frame is a thirtieth of a second, so the peak at 0.15 s is seen a little to either side.
  const Moment moments[] = {{0, 34, 34}, {0.15, 45, 48}, {0.4, 39, 41}, {0.8, 39, 39}};
  struct Screen {
    float W, H, Scale;
  };
  // The second window is half the first in both directions, so all expected sizes halve: the peak
  // of 45 to 48 px becomes 22.5 to 24 px, and the normal hit's 30 px becomes 15 px.
  for (const Screen screen : {Screen{1280, 720, 1}, Screen{640, 360, 0.5f}}) {
    Engine engine;
    Scene_Object& eye = engine.Create_Object("Camera");
    eye.Set_Tag("MainCamera");
    eye.Add_Component<Camera>();
    ASSERT_TRUE(Use_Floating_Text_Layout(engine));
    FloatingText& texts = Add_Floating_Text(engine);
    engine.Step_Frame(Frame);
    // Both texts lie 6 units ahead of the camera, one to the left and one to the right, so neither
    // is ended for being behind it.
    FloatingTextComponent* hit = texts.InitializeScriptableText(Style_Hit, {-1, 0, 6}, "-128");
    FloatingTextComponent* critical = texts.InitializeScriptableText(Style_Critical, {1, 0, 6}, "-224");
    ASSERT_TRUE(hit && critical);
    UI_Layout layout;
    double elapsed = 0;
    for (const Moment& m : moments) {
      // The moments count from the showing of the texts, so only the difference is stepped: 0,
      // 0.15, 0.25 and then 0.4 s. The table must therefore stay in ascending order.
      engine.Step_Seconds(m.At - elapsed);
      elapsed = m.At;
      layout.Compute(engine, screen.W, screen.H);
      SCOPED_TRACE(testing::Message() << screen.W << "x" << screen.H << " at " << m.At << " s");
      const float px = Drawn_Px(layout, *critical);
      EXPECT_GE(px, m.Critical_Min * screen.Scale);
      EXPECT_LE(px, m.Critical_Max * screen.Scale);
      // The normal hit keeps its size at each moment. With the critical number at 34 px or more
      // throughout, this is what makes the critical one the larger from the start.
      EXPECT_FLOAT_EQ(Drawn_Px(layout, *hit), 30 * screen.Scale);
    }
  }
}

TEST_F(Floating_Text_Fixture, AWorldTextBehindTheCameraEndsAtOnce) {
  // A camera looking along +z: points with z below 0 are behind it.
  texts->targetCamera.World_To_Screen = [](Vec3 w) { return Vec3{w.x * 100, w.y * 100, w.z}; };
  FloatingTextComponent* ahead = texts->InitializeScriptableText(Style_Hit, {0, 0, 5}, "-1");
  FloatingTextComponent* behind = texts->InitializeScriptableText(Style_Hit, {0, 0, -5}, "-2");
  ASSERT_TRUE(ahead && behind);
  engine.Step_Frame(Frame);
  EXPECT_TRUE(ahead->Animating());
  EXPECT_FALSE(behind->Animating());
  EXPECT_FALSE(behind->Object().Active_Self());
}

// Nothing is set in targetCamera here, so the texts have to find the camera by its MainCamera tag.
TEST(Floating_Text, TheMainCameraPlacesTheTextsByDefault) {
  Engine engine;
  Scene_Object& eye = engine.Create_Object("Camera");
  eye.Set_Tag("MainCamera");
  Camera& camera = eye.Add_Component<Camera>();
  FloatingText& texts = Add_Floating_Text(engine);
  // The style's own offset and its random spread are set to zero, as otherwise the position could
  // not be compared exactly with the camera's.
  texts.textTypeList[Style_Hit].Offset = {};
  texts.textTypeList[Style_Hit].Random_Min = texts.textTypeList[Style_Hit].Random_Max = {};
  engine.Step_Frame(Frame);
  FloatingTextComponent* ahead = texts.InitializeScriptableText(Style_Hit, {1, 0.5f, 6}, "-3");
  FloatingTextComponent* behind = texts.InitializeScriptableText(Style_Hit, {0, 0, -6}, "-4");
  ASSERT_TRUE(ahead && behind);
  engine.Step_Frame(Frame);
  Vec3 expected = camera.World_To_Screen_Point({1, 0.5f, 6});
  // The projected point carries a depth in z, which the text drops: on the screen it lies at z =
  // 0.
  EXPECT_EQ(ahead->Object().Local_Position(), (Vec3{expected.x, expected.y, 0}));
  EXPECT_TRUE(ahead->Animating());
  EXPECT_FALSE(behind->Animating());
}

// This style ignores the world position, so {40, 40, 40} must leave no trace. Half of a 1000 by
// 500 screen gives {500, 250}.
TEST_F(Floating_Text_Fixture, AScreenFixedTextSitsAtItsScreenFraction) {
  texts->targetCamera.Screen_Size = {1000, 500};
  FloatingTextComponent* t = texts->InitializeScriptableText(Style_VIP_Point, {40, 40, 40}, "+1");
  ASSERT_TRUE(t);
  engine.Step_Frame(Frame);
  EXPECT_EQ(t->Object().Local_Position(), (Vec3{500, 250, 0}));
}

// Valid styles run from 0 to one below the count, which makes the count itself the first value
// refused at the upper end. A refused text is not listed as shown either.
TEST_F(Floating_Text_Fixture, AStyleOutsideTheListIsRefusedWithALogLine) {
  Log_Capture log;
  for (int style : {-1, Floating_Text_Style_Count, 1000}) {
    EXPECT_EQ(texts->InitializeScriptableText(style, {}, "x"), nullptr) << style;
  }
  EXPECT_EQ(log.Count("is not one of the 16 styles"), 3u);
  EXPECT_TRUE(FloatingText::Take_Shown(engine).empty());
}

// Take_Shown hands over the list and empties it, so a second call straight after finds nothing.
TEST_F(Floating_Text_Fixture, ShownTextsAreListedOnceInOrder) {
  FloatingText::Show(engine, Style_Coins, {1, 2, 3}, "+25");
  FloatingText::Show(engine, Style_Dodged, {}, "Dodged!");
  std::vector<Shown_Floating_Text> shown = FloatingText::Take_Shown(engine);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Style, Style_Coins);
  EXPECT_EQ(shown[0].Text, "+25");
  EXPECT_EQ(shown[0].Position, (Vec3{1, 2, 3}));
  EXPECT_EQ(shown[1].Style_Name, "Dodged");
  EXPECT_TRUE(FloatingText::Take_Shown(engine).empty());
}

TEST(Floating_Text, ShownTextsAreNotedUnlessSwitchedOff) {
  Engine engine;
  Add_Floating_Text(engine);
  engine.Step_Frame(Frame);
  FloatingText::Keep_Shown(engine, false);
  FloatingText::Show(engine, Style_Hit, {}, "-1");
  EXPECT_TRUE(FloatingText::Take_Shown(engine).empty());
  FloatingText::Keep_Shown(engine, true);
  // Five more than the limit are shown, numbered from 0. The list drops 0 to 4 to make room, and
  // its first entry is then "5".
  for (std::size_t i = 0; i < FloatingText::Shown_Limit + 5; ++i)
    FloatingText::Show(engine, Style_Hit, {}, std::to_string(i));
  std::vector<Shown_Floating_Text> shown = FloatingText::Take_Shown(engine);
  ASSERT_EQ(shown.size(), FloatingText::Shown_Limit);
  EXPECT_EQ(shown.front().Text, "5");  // the oldest went first
}

// Covers the order in which text objects come and go. Without one, Show returns false and logs it
// instead of failing.
TEST(Floating_Text, TheFirstLiveInstanceIsShared) {
  Engine engine;
  Log_Capture log;
  EXPECT_FALSE(FloatingText::Show(engine, Style_Hit, {}, "-1"));
  EXPECT_TRUE(log.Contains("this scene has none"));
  FloatingText& first = Add_Floating_Text(engine);
  // A second text object does not replace the first. It does not inherit the place either: once
  // the first is destroyed the instance is null until a new one is added.
  Add_Floating_Text(engine);
  engine.Step_Frame(Frame);
  EXPECT_EQ(FloatingText::Instance(engine), &first);
  engine.Destroy(&first.Object());
  engine.Step_Frame(Frame);
  EXPECT_EQ(FloatingText::Instance(engine), nullptr);
  // A new scene's text object takes over.
  FloatingText& next = Add_Floating_Text(engine);
  // No frame is stepped before this check, so the new object has to take the place as soon as it
  // is added.
  EXPECT_EQ(FloatingText::Instance(engine), &next);
}

// Between two keys the value runs in a straight line: 0.5 lies halfway from 0 to 2 and gives 1,
// and 2.5 lies halfway from 2 to -1 and gives 0.5. Before the first key and after the last the end
// value holds, as at -1 and 10. An empty curve gives 0.
TEST(Text_Curve, InterpolatesBetweenKeysAndHoldsAtTheEnds) {
  Text_Curve c({{0, 0}, {1, 2}, {2, 2}, {3, -1}});
  struct Case { float t, v; };
  for (Case k : {Case{-1, 0}, {0, 0}, {0.5f, 1}, {1.5f, 2}, {2.5f, 0.5f}, {3, -1}, {10, -1}})
    EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.v) << k.t;
  EXPECT_FLOAT_EQ(c.Length(), 3);
  EXPECT_FLOAT_EQ(Text_Curve().Evaluate(1), 0);
}

}  // namespace
}  // namespace wh
