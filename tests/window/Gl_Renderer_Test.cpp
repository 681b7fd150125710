// Draws small scenes in a real window (the test runs under Xvfb with Mesa's
// software renderer) and reads the pixels back.
#include "engine/render/gl/Gl_Renderer.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/render/gl/Game_Window.h"
#include "window/Open_Window.h"
#include "window/Picture.h"

namespace wh {
namespace {

using testing_support::Picture;
using testing_support::Pixel;

constexpr int W = 320, H = 240;

class Gl_Renderer_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::Open_Window(Window, {.Width = W, .Height = H});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Renderer.Init());
    View.Position = {0, 0, 0};
    View.Rotation = Quat{};  // looking along +z
    View.Fog = false;
  }

  Shape_Renderer& Add(Shape_Kind shape, Vec3 position, Color colour, Vec3 size = Vec3::One()) {
    Scene_Object& o = Scene.Create_Object("shape");
    o.Set_Position(position);
    return o.Add_Component<Shape_Renderer>(shape, size, colour);
  }

  Picture Draw() {
    Scene.Step_Frame(1.0f / 30);
    Renderer.Draw(Render_List::Of(Scene), View, Window.Width(), Window.Height());
    return Picture::Read(Renderer, Window.Width(), Window.Height());
  }

  Pixel At(const Picture& picture, Vec3 world) const { return picture.At(View, world); }

  Game_Window Window;
  Gl_Renderer Renderer;
  Engine Scene;
  Camera_View View;
};

TEST_F(Gl_Renderer_Test, ShapesAppearWhereTheProjectionPutsThem) {
  Add(Shape_Kind::Box, {-1.5f, 0, 6}, {1, 0, 0, 1});
  Add(Shape_Kind::Sphere, {1.5f, 0, 6}, {0, 0, 1, 1});
  const auto pixels = Draw();
  const Pixel left = At(pixels, {-1.5f, 0, 6});
  const Pixel right = At(pixels, {1.5f, 0, 6});
  EXPECT_GT(left.r, 100);
  EXPECT_LT(left.g, 40);
  EXPECT_LT(left.b, 40);
  EXPECT_GT(right.b, 100);
  EXPECT_LT(right.r, 40);
  EXPECT_EQ(Renderer.Last_Stats().Draw_Calls, 2);
  EXPECT_EQ(Renderer.Last_Stats().Instances, 2);
}

// Every kind fills the box of its size: seen face on, its middle is drawn and
// a point just inside its width is too (the rounded and pointed kinds reach
// their full width at their middle height), and a point just outside is sky.
TEST_F(Gl_Renderer_Test, EveryKindFillsTheBoxOfItsSize) {
  struct Case {
    Shape_Kind Kind;
    float Pitch;  // turns the flat kinds to face the camera [Units: degrees]
    float Inside_Y;  // a height at which the shape is as wide as its size
  } cases[] = {{Shape_Kind::Box, 0, 0},      {Shape_Kind::Sphere, 0, 0},  {Shape_Kind::Capsule, 0, 0},
               {Shape_Kind::Cylinder, 0, 0}, {Shape_Kind::Plane, -90, 0}, {Shape_Kind::Cone, 0, -0.9f},
               {Shape_Kind::Ribbon, -90, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    Shape_Renderer& shape = Add(c.Kind, {0, 0, 8}, {1, 0, 0, 1}, {2, 2, 2});
    shape.Object().Set_Rotation(Quat::Euler(c.Pitch, 0, 0));
    const auto pixels = Draw();
    const auto red = [&](Vec3 at) {
      const Pixel p = At(pixels, at);
      return p.r > 100 && p.b < 60;
    };
    EXPECT_TRUE(red({0, 0, 8}));
    EXPECT_TRUE(red({0.9f, c.Inside_Y, 8}));
    EXPECT_FALSE(red({1.3f, c.Inside_Y, 8}));
    Scene.Destroy(&shape.Object());
  }
}

// A shape coloured by a material's layers is drawn in what the layers hold
// when the frame is drawn: a layer set after one frame shows in the next, a
// worn layer covers the one below where it is not bare, and a shape whose
// bottom layer is see-through (a marking the texture lacks) is not drawn.
TEST_F(Gl_Renderer_Test, ShapesTakeTheirColourFromTheMaterialLayersOfTheFrame) {
  constexpr std::int32_t Fur = 1, Coat = 2;
  Scene_Object& body = Scene.Create_Object("body");
  auto& material = body.Add_Component<Shape_Material>(std::vector<std::int32_t>{Fur, Coat});
  material.Set_Layer(Fur, {"fur", {0.9f, 0.1f, 0.1f, 1}, 1, {0.1f, 0.1f, 0.9f, 1}});
  material.Set_Layer(Coat, {"bare", {0, 0, 0, 0}});
  Shape_Renderer& left = Add(Shape_Kind::Box, {-1.5f, 0, 6}, {1, 1, 1, 1});
  left.Show_Layers(material, {{Fur, 0}, {Coat, 0}});
  Shape_Renderer& right = Add(Shape_Kind::Box, {1.5f, 0, 6}, {1, 1, 1, 1});
  right.Show_Layers(material, {{Fur, 2}});  // a marking the fur does not have

  auto pixels = Draw();
  Pixel l = At(pixels, {-1.5f, 0, 6}), r = At(pixels, {1.5f, 0, 6});
  EXPECT_GT(l.r, 100);
  EXPECT_LT(l.g, 40);
  EXPECT_GT(r.b, r.r) << "the sky, not a white box";
  EXPECT_EQ(Renderer.Last_Stats().Instances, 1);

  material.Set_Layer(Coat, {"coat", {0.1f, 0.8f, 0.1f, 1}});
  right.Show_Layers(material, {{Fur, 1}});
  pixels = Draw();
  l = At(pixels, {-1.5f, 0, 6});
  r = At(pixels, {1.5f, 0, 6});
  EXPECT_GT(l.g, 100);
  EXPECT_LT(l.r, 40);
  EXPECT_GT(r.b, 100);
  EXPECT_LT(r.r, 40);
}

TEST_F(Gl_Renderer_Test, HiddenDisabledAndFarShapesAreNotDrawn) {
  Add(Shape_Kind::Box, {0, 0, 6}, {1, 0, 0, 1}).Object().Set_Active(false);
  Add(Shape_Kind::Box, {0, 1.5f, 6}, {1, 0, 0, 1}).Set_Enabled(false);
  View.Far_Clip = 20;
  Add(Shape_Kind::Box, {0, -1.5f, 30}, {1, 0, 0, 1}, {3, 3, 3});
  const auto pixels = Draw();
  for (Vec3 p : {Vec3{0, 0, 6}, Vec3{0, 1.5f, 6}, Vec3{0, -1.5f, 30}}) {
    const Pixel px = At(pixels, p);
    EXPECT_LT(px.r, 200) << "sky expected at " << p.y;
    EXPECT_GT(px.b, px.r) << "sky expected at " << p.y;
  }
  EXPECT_EQ(Renderer.Last_Stats().Instances, 1);  // the far one is sent, the clip drops it
}

TEST_F(Gl_Renderer_Test, FogFadesShapesTowardsItsColour) {
  View.Fog = true;
  View.Fog_Start = 5;
  View.Fog_End = 10;
  View.Fog_Colour = {0, 1, 0, 1};
  Add(Shape_Kind::Box, {-2, 0, 4}, {1, 0, 0, 1});
  Add(Shape_Kind::Box, {2, 0, 14}, {1, 0, 0, 1}, {2, 2, 2});
  const auto pixels = Draw();
  const Pixel near = At(pixels, {-2, 0, 3.5f});
  const Pixel far = At(pixels, {2, 0, 13});
  EXPECT_GT(near.r, 100);
  EXPECT_LT(near.g, 40);
  EXPECT_LT(far.r, 40);
  EXPECT_GT(far.g, 200);
}

TEST_F(Gl_Renderer_Test, TheSunCastsShadowsOnlyWhenTheyAreOn) {
  Add(Shape_Kind::Plane, {0, 0, 5}, {0.8f, 0.8f, 0.8f, 1}, {40, 1, 40});
  Add(Shape_Kind::Box, {0, 1.2f, 5}, {0.8f, 0.2f, 0.2f, 1});
  View.Position = {0, 7, -1};
  View.Rotation = Quat::Look_Rotation(Vec3{0, -7, 6}.Normalized(), Vec3::Up());
  const Vec3 in_shadow{-0.7f, 0, 5.8f};  // below the box, away from the sun
  const Vec3 in_sun{4, 0, 5};
  const auto brightness = [&](const Picture& picture, Vec3 at) { return At(picture, at).Brightness(); };
  const auto plain = Draw();
  EXPECT_NEAR(brightness(plain, in_shadow), brightness(plain, in_sun), 6);
  Renderer.Set_Shadows(true);
  const auto shaded = Draw();
  EXPECT_LT(brightness(shaded, in_shadow), brightness(shaded, in_sun) - 60);
  EXPECT_NEAR(brightness(shaded, in_sun), brightness(plain, in_sun), 6);
}

// A see-through shape in front hides nothing behind it, whichever comes first
// in the scene.
TEST_F(Gl_Renderer_Test, SeeThroughShapesShowWhatIsBehindThem) {
  Add(Shape_Kind::Box, {0, 0, 4}, {0, 1, 0, 0.3f}, {2, 2, 0.2f});
  Add(Shape_Kind::Sphere, {0, 0, 7}, {1, 0, 0, 1});  // listed after the glass, behind it
  Add(Shape_Kind::Box, {1.6f, 0, 4}, {0, 1, 0, 0.3f}, {0.5f, 0.5f, 0.2f});
  const auto pixels = Draw();
  const Pixel through = At(pixels, {0, 0, 7});
  EXPECT_GT(through.r, 80) << "the sphere behind the glass is hidden";
  EXPECT_GT(through.g, 30) << "the glass is not drawn over it";
  EXPECT_EQ(Renderer.Last_Stats().Instances, 3);
}

}  // namespace
}  // namespace wh
