// The day-and-night cycle and the sky: the sun's fade at dawn and dusk, the
// phases and their exact bounds, colours applied only on a change of phase,
// the fixed daytime look, the sky's refreshes and its body lights, and
// scenes without the tagged light or sky.
#include <gtest/gtest.h>

#include <cmath>

#include "Environment_Scene.h"
#include "environment/Day_Phases.h"

namespace wh {
namespace {

using testing_support::Environment_Scene;

TEST(Day_And_Night, TheSunFadesInAtDawnAndIsCutAtDusk) {
  const struct {
    float Fraction, Factor;
  } cases[] = {{0.0f, 0}, {0.2f, 0}, {0.23f, 0}, {0.24f, 0.5f}, {0.25f, 1}, {0.5f, 1},
               {0.8f, 1}, {0.82f, 1}, {0.821f, 0}, {0.9f, 0}, {0.9999f, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(Manager_Day_And_Night_Cycle::Sun_Intensity_Factor(c.Fraction), c.Factor, 1e-4f) << c.Fraction;
  // Between full and dark the last thousandth falls and never rises.
  EXPECT_GT(Manager_Day_And_Night_Cycle::Sun_Intensity_Factor(0.8205f), 0.0f);
  EXPECT_LT(Manager_Day_And_Night_Cycle::Sun_Intensity_Factor(0.8205f), 1.0f);
}

TEST(Day_And_Night, EveryFractionFindsItsPhaseAndEveryBoundNone) {
  const struct {
    float Fraction;
    const char* Phase;  // null: an exact bound
  } cases[] = {{0.0f, "Midnight"},       {0.27f, "Midnight"},      {0.275f, nullptr},     {0.3f, "Before morning"},
               {0.33f, nullptr},         {0.35f, "Morning"},       {0.4f, nullptr},       {0.45f, "Mid Noon"},
               {0.5f, nullptr},          {0.6f, "Before evening"}, {0.8f, nullptr},       {0.85f, "Evening"},
               {0.87f, nullptr},         {0.95f, "Night"},         {1.0f, nullptr},       {1.2f, "Midnight"}};
  for (const auto& c : cases) {
    const Day_Phase* phase = Day_Phase_Of(c.Fraction);
    if (!c.Phase) {
      EXPECT_EQ(phase, nullptr) << c.Fraction;
      continue;
    }
    ASSERT_NE(phase, nullptr) << c.Fraction;
    EXPECT_EQ(phase->Name, c.Phase) << c.Fraction;
  }
  // Before morning is night for the sky's bodies, the evening still day.
  EXPECT_FALSE(Day_Phase_Of(0.3f)->Daytime);
  EXPECT_TRUE(Day_Phase_Of(0.85f)->Daytime);
  EXPECT_EQ(Day_Fraction_Of(43200, 86400), 0.5f);
}

TEST(Day_And_Night, AtMidnightTheCampIsDarkAndTheMoonIsLit) {
  Environment_Scene s(0);
  s.Load("Full");
  ASSERT_NE(s.Sun(), nullptr);
  EXPECT_FLOAT_EQ(s.Cycle->Base_Intensity, 0.9f);
  s.Step_Seconds(1.1);  // the first refresh of both
  EXPECT_EQ(s.Cycle->Phase_Name, "Midnight");
  EXPECT_EQ(s.Sun()->Intensity, 0.0f);
  EXPECT_NEAR(s.Cycle->Sun_Euler.x, -110, 0.01f);
  EXPECT_EQ(s.Cycle->Sun_Euler.y, -30);
  EXPECT_EQ(s.Main_Camera()->Fog_Color, (Color{0.0588f, 0.0588f, 0.0588f, 1}));
  EXPECT_EQ(s.Main_Camera()->Background_Color, (Color{0.0588f, 0.0588f, 0.0588f, 1}));
  ASSERT_NE(s.Sky(), nullptr);
  EXPECT_NEAR(s.Sky()->Sky_Time(), 0, 1e-4f);
  EXPECT_FALSE(s.Sky()->Sun_Light()->Enabled());
  EXPECT_TRUE(s.Sky()->Moon_Light()->Enabled());
}

TEST(Day_And_Night, AnUnchangedPhaseDoesNotPaintItsColoursAgain) {
  Environment_Scene s(14 * 3600);
  s.Load("Full");
  s.Step_Seconds(1.1);
  EXPECT_EQ(s.Cycle->Phase_Name, "Before evening");
  s.Main_Camera()->Background_Color = {1, 0, 0, 1};
  s.Step_Seconds(5);
  EXPECT_EQ(s.Main_Camera()->Background_Color, (Color{1, 0, 0, 1}));
  // A load forgets the phase, so the next refresh paints it again.
  s.Load("Full");
  s.Step_Seconds(5);
  EXPECT_EQ(s.Main_Camera()->Background_Color, (Color{0.498f, 0.749f, 0.8745f, 1}));
}

TEST(Day_And_Night, TheFractionRunsOnWithTheFramesAndWrapsAtTheEndOfTheDay) {
  Environment_Scene s(86399.9);
  const float start = s.Cycle->Day_Fraction;
  EXPECT_GT(start, 0.999f);
  s.Step_Seconds(0.5);
  EXPECT_LT(s.Cycle->Day_Fraction, 0.0001f);
  s.Step_Seconds(8.64);
  EXPECT_NEAR(s.Cycle->Day_Fraction, 0.0001f, 0.00002f);
}

TEST(Day_And_Night, NoonExactlyIsABoundThatChangesNothing) {
  Environment_Scene s(43200);
  s.Load("Full");
  // Whatever stood before stays: the bodies are not switched at a bound.
  s.Sky()->Moon_Light()->Set_Enabled(true);
  s.Sky()->Sun_Light()->Set_Enabled(false);
  s.Sky_System->Switch_Sun_And_Moon_Lights();
  EXPECT_TRUE(s.Sky()->Moon_Light()->Enabled());
  EXPECT_FALSE(s.Sky()->Sun_Light()->Enabled());
  s.Cycle->Day_Fraction = 0.5f;
  s.Cycle->Update_Fog_And_Sky_Color();
  EXPECT_EQ(s.Cycle->Phase_Name, "None");
}

TEST(Day_And_Night, WithTheSettingOffEverySceneHasTheFixedDaytimeLook) {
  Environment_Scene s(0, false);
  s.Load("Full");
  s.Sky()->Moon_Light()->Set_Enabled(true);
  s.Step_Seconds(1.1);
  EXPECT_FLOAT_EQ(s.Sun()->Intensity, 0.8f);
  EXPECT_EQ(s.Cycle->Sun_Euler, (Vec3{50, -30, 0}));
  EXPECT_EQ(s.Cycle->Phase_Name, "None");
  EXPECT_EQ(s.Main_Camera()->Fog_Color, (Color{0.498f, 0.749f, 0.8745f, 1}));
  EXPECT_FLOAT_EQ(s.Sky()->Sky_Time(), 0.52f);
  EXPECT_FALSE(s.Sky()->Moon_Light()->Enabled());
  EXPECT_FALSE(s.Sky_System->Refresh_Pending());
}

TEST(Day_And_Night, TurningTheSettingOffLeavesTheBodiesUntilTheNextLoad) {
  Environment_Scene s(0);
  s.Load("Full");
  s.Step_Seconds(0.2);
  ASSERT_TRUE(s.Sky()->Moon_Light()->Enabled());
  EXPECT_TRUE(s.Sky_System->Refresh_Pending());
  s.Settings->Day_Night_Cycle = "False";
  s.Sky_System->Update_Light_Settings();
  EXPECT_FLOAT_EQ(s.Sky()->Sky_Time(), 0.52f);
  EXPECT_FALSE(s.Sky_System->Refresh_Pending());
  EXPECT_TRUE(s.Sky()->Moon_Light()->Enabled());
  s.Load("Full");
  s.Step_Seconds(0.2);
  EXPECT_FALSE(s.Sky()->Moon_Light()->Enabled());
}

TEST(Day_And_Night, ASceneWithoutLightOrSkyChangesNothingAndTheSkyIsLookedForAgain) {
  Environment_Scene s(0);
  s.Load("Bare");
  s.Step_Seconds(6);
  EXPECT_EQ(s.Sun(), nullptr);
  EXPECT_EQ(s.Sky(), nullptr);
  EXPECT_TRUE(s.Sky_System->Refresh_Pending());
  // A sky that turns up later is found within the next tenth of a second.
  Scene_Object& late = s.engine.Create_Object("Late_Sky");
  late.Set_Tag(std::string(Manager_Sky_System::Sky_Tag));
  late.Add_Component<Sky_Controller>();
  s.Step_Seconds(0.25);
  ASSERT_NE(s.Sky(), nullptr);
  s.Step_Seconds(0.15);
  EXPECT_NEAR(s.Sky()->Sky_Time(), 0, 1e-3f);
  EXPECT_TRUE(s.Sky()->Moon_Light()->Enabled());
}

TEST(Day_And_Night, TheSkyRefreshesEveryFiveMinutesWhileItIsHeld) {
  Environment_Scene s(6 * 3600);
  s.Load("Full");
  s.Step_Seconds(0.2);
  EXPECT_NEAR(s.Sky()->Sky_Time(), 0.25f, 1e-4f);
  s.Clock->Set(18 * 3600);  // the device's clock jumps
  s.Step_Seconds(290);
  EXPECT_NEAR(s.Sky()->Sky_Time(), 0.25f, 1e-4f);
  s.Step_Seconds(15);
  EXPECT_NEAR(s.Sky()->Sky_Time(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace wh
