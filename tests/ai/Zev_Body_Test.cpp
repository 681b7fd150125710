// Every animal kind of the stat profiles has a figure of its own: no two
// kinds share both their size and shape and their main colour, so a player
// tells a rooster from a boar at a glance; the figure comes with the kind's
// profile and follows the animal's animator.
#include "ai/Zev_Body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/animation/Figure_Pose.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {
namespace {

struct Signature {
  Vec3 Size;    // of the figure's box [Units: m]
  Color Main;   // the colour of its largest shape
  int Shapes = 0;
};

Signature Sign(Zev_Kind kind) {
  Engine engine;
  Scene_Object& animal = engine.Create_Object("Animal");
  Add_Zev_Body(animal, kind);
  Signature s;
  Vec3 low, high;
  if (Shape_Bounds(animal, &low, &high)) s.Size = high - low;
  float largest = 0;
  for (const Shape_Renderer* r : animal.Get_Components_In_Children<Shape_Renderer>(true)) {
    ++s.Shapes;
    const float volume = r->Size.x * r->Size.y * r->Size.z;
    if (volume > largest) {
      largest = volume;
      s.Main = r->Colour;
    }
  }
  return s;
}

float Colour_Gap(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// How differently two figures are proportioned: the larger of the ratios of
// their heights, lengths and widths.
float Shape_Gap(Vec3 a, Vec3 b) {
  auto ratio = [](float x, float y) { return std::max(x, y) / std::max(std::min(x, y), 1e-3f); };
  return std::max({ratio(a.x, b.x), ratio(a.y, b.y), ratio(a.z, b.z)});
}

TEST(Zev_Body, NoTwoKindsShareTheirShapeAndTheirColour) {
  Signature signs[Zev_Kind_Count];
  for (int k = 0; k < Zev_Kind_Count; ++k) {
    signs[k] = Sign(static_cast<Zev_Kind>(k));
    EXPECT_GE(signs[k].Shapes, 5) << Zev_Kind_Object_Name(static_cast<Zev_Kind>(k));
  }
  for (int a = 0; a < Zev_Kind_Count; ++a)
    for (int b = a + 1; b < Zev_Kind_Count; ++b) {
      const bool other_colour = Colour_Gap(signs[a].Main, signs[b].Main) > 0.2f;
      const bool other_shape = Shape_Gap(signs[a].Size, signs[b].Size) > 1.25f;
      EXPECT_TRUE(other_colour || other_shape)
          << Zev_Kind_Object_Name(static_cast<Zev_Kind>(a)) << " and " << Zev_Kind_Object_Name(static_cast<Zev_Kind>(b));
    }
}

TEST(Zev_Body, TheFigureIsBuiltOnceAndPosedByTheAnimator) {
  Engine engine;
  Scene_Object& rooster = engine.Create_Object("Rooster");
  Add_Zev_Body(rooster, Zev_Kind::Rooster);
  const auto shapes = rooster.Get_Components_In_Children<Shape_Renderer>(true).size();
  Add_Zev_Body(rooster, Zev_Kind::Boar);  // it has one already
  EXPECT_EQ(rooster.Get_Components_In_Children<Shape_Renderer>(true).size(), shapes);
  const Figure_Pose* pose = rooster.Get_Component<Figure_Pose>();
  ASSERT_NE(pose, nullptr);
  EXPECT_EQ(pose->Legs.size(), 2u);
  EXPECT_EQ(pose->Motions.Attack_State, "Attack");
  EXPECT_EQ(pose->Motions.Down_State, "Death");
}

}  // namespace
}  // namespace wh
