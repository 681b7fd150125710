#include "engine/effects/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"

namespace wh {
namespace {

class Camera_Fixture : public ::testing::Test {
 protected:
  Camera_Fixture() {
    Scene_Object& o = engine.Create_Object("Main Camera");
    o.Set_Tag(std::string(Camera::Main_Camera_Tag));
    o.Set_Position({0, 2, -10});
    camera = &o.Add_Component<Camera>();
  }
  Engine engine;
  Camera* camera;
};

TEST_F(Camera_Fixture, ProjectsWorldPointsToPixelsAndBack) {
  struct Case {
    const char* name;
    Vec3 world;
    Vec3 screen;
  };
  // 60 degrees high at 16:9: at 10 m ahead the screen spans 11.547 m by 20.53 m.
  const float half_h = 10 * std::tan(30 * Deg_To_Rad);
  const Case cases[] = {
      {"straight ahead", {0, 2, 0}, {640, 360, 10}},
      {"top edge", {0, 2 + half_h, 0}, {640, 0, 10}},
      {"right edge", {half_h * 16 / 9, 2, 0}, {1280, 360, 10}},
      {"half way down and left", {-half_h * 16 / 9 / 2, 2 - half_h / 2, 0}, {320, 540, 10}},
  };
  for (const Case& c : cases) {
    Vec3 s = camera->World_To_Screen_Point(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.name;
    EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.name;
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.name;
    Vec3 back = camera->Screen_To_World_Point(s);
    EXPECT_NEAR(Distance(back, c.world), 0, 1e-3f) << c.name;
  }
  // Turned to look along +x, a point ahead on x lands in the middle.
  camera->Object().Set_Rotation(Quat::Euler(0, 90, 0));
  Vec3 s = camera->World_To_Screen_Point({20, 2, -10});
  EXPECT_NEAR(s.x, 640, 0.05f);
  EXPECT_NEAR(s.z, 20, 1e-3f);
  EXPECT_LT(camera->World_To_Screen_Point({-20, 2, -10}).z, 0);  // behind
}

TEST_F(Camera_Fixture, VisibilityRespectsTheViewAndTheFarClip) {
  camera->Far_Clip = 50;
  EXPECT_TRUE(camera->Is_Visible({0, 2, 0}));
  EXPECT_FALSE(camera->Is_Visible({0, 2, 45}));    // 55 m away: past the far clip
  EXPECT_FALSE(camera->Is_Visible({0, 2, -20}));   // behind
  EXPECT_FALSE(camera->Is_Visible({30, 2, 0}));    // off to the side
  EXPECT_FALSE(camera->Is_Visible({0, 2, -9.9f}));  // nearer than the near clip
}

TEST_F(Camera_Fixture, FogThickensWithDistanceByItsMode) {
  EXPECT_EQ(camera->Fog_Amount(100), 0);  // no fog unless switched on
  camera->Fog = true;
  camera->Fog_Start = 10;
  camera->Fog_End = 30;
  EXPECT_FLOAT_EQ(camera->Fog_Amount(5), 0);
  EXPECT_FLOAT_EQ(camera->Fog_Amount(20), 0.5f);
  EXPECT_FLOAT_EQ(camera->Fog_Amount(40), 1);
  camera->Fog_Kind = Fog_Mode::Exponential;
  camera->Fog_Density = 0.1f;
  EXPECT_NEAR(camera->Fog_Amount(10), 1 - std::exp(-1.0f), 1e-5f);
  camera->Fog_Kind = Fog_Mode::Exponential_Squared;
  EXPECT_NEAR(camera->Fog_Amount(10), 1 - std::exp(-1.0f), 1e-5f);
  EXPECT_LT(camera->Fog_Amount(5), 1 - std::exp(-0.5f));
}

TEST_F(Camera_Fixture, TheRenderersViewAgreesWithTheCamera) {
  camera->Object().Set_Rotation(Quat::Euler(10, 30, 0));
  camera->Field_Of_View = 50;
  camera->Far_Clip = 80;
  camera->Fog = true;
  camera->Fog_Start = 20;
  camera->Fog_End = 60;
  Camera_View v = camera->View();
  EXPECT_EQ(v.Position, camera->Object().Position());
  EXPECT_FLOAT_EQ(v.Far_Clip, 80);
  EXPECT_FLOAT_EQ(v.Fog_End, 60);
  // Both put a world point on the same pixel.
  Vec3 world = camera->Screen_To_World_Point({300, 200, 15});
  Vec2 pixel;
  ASSERT_TRUE(World_To_Screen(v, camera->Pixel_Width, camera->Pixel_Height, world, &pixel));
  EXPECT_NEAR(pixel.x, 300, 0.1f);
  EXPECT_NEAR(pixel.y, 200, 0.1f);
  // Exponential fog comes out as a linear fog that is thick where it is nearly opaque.
  camera->Fog_Kind = Fog_Mode::Exponential;
  camera->Fog_Density = 0.05f;
  EXPECT_GT(camera->Fog_Amount(camera->View().Fog_End), 0.94f);
}

TEST_F(Camera_Fixture, MainCameraIsTheFirstActiveTaggedOne) {
  Scene_Object& other = engine.Create_Object("Minimap Camera");
  other.Add_Component<Camera>();
  EXPECT_EQ(Camera::Main(engine), camera);
  camera->Object().Set_Active(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

}  // namespace
}  // namespace wh
