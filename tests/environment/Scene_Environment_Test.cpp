// The maps with water, sun and sky, as the game loads them: each gets its
// sun light, its sky, its camera, water that splashes and scrolls, and its
// standing shapes merged once the scene runs.
#include <gtest/gtest.h>

#include <string>

#include "core/Game_Fixture.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Light.h"
#include "engine/effects/Particle_System.h"
#include "engine/effects/Sky_Controller.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Water_Surface.h"
#include "environment/Random_Weather.h"
#include "environment/RotateMe.h"
#include "environment/WaterColor.h"
#include "environment/Water_Bubbles.h"
#include "environment/Water_Splash.h"

namespace wh {
namespace {

class Scene_Environment : public ::testing::Test, public testing_support::Game_Fixture {};

TEST_F(Scene_Environment, TheCampTheBeachAndTheFloodedTownHaveTheirWaterSunAndSky) {
  Start_At_Main_Menu();
  const struct {
    const char* Scene;
    const char* Water;
  } scenes[] = {{"03_Camp_Offline", "Pond"}, {"04_Beach_1_Offline", "Sea"}, {"04_Flooded_Town_1_Offline", "Flood"},
                {"02_Tutorial", "Pond"}};
  for (const auto& s : scenes) {
    ASSERT_TRUE(Load(s.Scene)) << s.Scene;
    engine->Step_Frames(3);
    Scene_Object* water = engine->Find(s.Water);
    ASSERT_NE(water, nullptr) << s.Scene;
    EXPECT_NE(water->Get_Component<Water_Splash>(), nullptr) << s.Scene;
    const auto* tint = water->Get_Component_In_Children<WaterColor>();
    ASSERT_NE(tint, nullptr) << s.Scene;
    EXPECT_NE(tint->Main_Offset, (Vec2{})) << s.Scene;  // already scrolling
    EXPECT_EQ(water->Get_Components_In_Children<Water_Surface>().size(), 2u) << s.Scene;
    if (std::string(s.Scene) == "02_Tutorial") continue;  // the lane keeps its fixed sun and its cat's camera
    const Scene_Object* sun = engine->Find_With_Tag("Directional_Light");
    ASSERT_NE(sun, nullptr) << s.Scene;
    EXPECT_NE(sun->Get_Component<Light>(), nullptr) << s.Scene;
    EXPECT_NE(Sky_Controller::Of(*engine), nullptr) << s.Scene;
    ASSERT_NE(Camera::Main(*engine), nullptr) << s.Scene;
    EXPECT_TRUE(Camera::Main(*engine)->Fog) << s.Scene;
    // The standing shapes are one mesh now; their colliders stay.
    const Scene_Object* merged = engine->Find("Static_Meshes");
    ASSERT_NE(merged, nullptr) << s.Scene;
    EXPECT_EQ(merged->Get_Components<Combined_Mesh>().size(), 1u) << s.Scene;
    for (const Scene_Object* child : merged->Children()) {
      EXPECT_TRUE(child->Active_Self()) << child->Name();
      for (const auto* r : child->Get_Components_In_Children<Shape_Renderer>()) EXPECT_FALSE(r->Enabled()) << child->Name();
    }
  }
  // The camp's gem turns above the campfire.
  ASSERT_TRUE(Load("03_Camp_Offline"));
  EXPECT_NE(engine->Find("Spirit_Gem")->Get_Component<RotateMe>(), nullptr);
}

TEST_F(Scene_Environment, TheFloatInTheFloodBubblesOnlyWhileItIsUnder) {
  Start_At_Main_Menu();
  ASSERT_TRUE(Load("04_Flooded_Town_1_Offline"));
  Scene_Object* float_object = engine->Find("Float");
  ASSERT_NE(float_object, nullptr);
  const auto* bubbles = float_object->Get_Component<Water_Bubbles>();
  ASSERT_NE(bubbles, nullptr);
  Particle_System* first = bubbles->First_Bubbles.Get();
  ASSERT_NE(first, nullptr);
  int under = 0, above = 0;
  // Under the flood's surface, and well clear of its volume (0.6 above it)
  // with the float's radius (0.3) and the trigger's margin to spare.
  const float surface = engine->Find("Flood")->Position().y;
  for (int frame = 0; frame < 30 * 12; ++frame) {
    engine->Step_Frame(1.0f / 30);
    const float y = float_object->Position().y;
    if (y < surface - 0.1f) {
      EXPECT_TRUE(first->Emission_Enabled) << y;
      EXPECT_TRUE(bubbles->Second_Bubbles->Emission_Enabled) << y;
      ++under;
    } else if (y > surface + 1.1f) {
      EXPECT_FALSE(first->Emission_Enabled) << y;
      ++above;
    }
  }
  EXPECT_GT(under, 10);
  EXPECT_GT(above, 10);
}

TEST_F(Scene_Environment, TheSnowLandsHaveTheirSnowfallAndItsLoop) {
  Start_At_Main_Menu();
  ASSERT_TRUE(Load("04_Snowland_1_Offline"));
  const Scene_Object* snow = engine->Find("Snowfall");
  ASSERT_NE(snow, nullptr);
  const auto* effect = snow->Get_Component<Particle_System>();
  ASSERT_NE(effect, nullptr);
  engine->Step_Seconds(2);
  EXPECT_GT(effect->Particle_Count(), 100);
  EXPECT_NE(snow->Get_Component<Random_Weather>()->Loop, nullptr);
}

}  // namespace
}  // namespace wh
