// Water splashes and bubbles, the water's tint, tiling and scroll, and the
// turning decoration.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Manager_Pool.h"
#include "engine/Engine.h"
#include "engine/effects/Particle_System.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/Water_Surface.h"
#include "environment/RotateMe.h"
#include "environment/WaterColor.h"
#include "environment/Water_Bubbles.h"
#include "environment/Water_Splash.h"
#include "platform/Object_Pool.h"

namespace wh {
namespace {

// The registered template captures this to count the splashes it builds, so a Pond must stay at
// the address where it was constructed for as long as its engine lives. The counter, not a search
// of the scene, tells a test whether a splash was built at all.
struct Pond {
  Engine engine;
  Scene_Object* Water = nullptr;
  Water_Splash* Splash = nullptr;
  Object_Pool* Pool = nullptr;
  int Splashes_Built = 0;

  explicit Pond(bool with_pool = true) {
    engine.Get_Resources().Register_Template("Effects/Water_Splash", [this](Engine& e) -> Scene_Object& {
      ++Splashes_Built;
      return e.Create_Object("Splash");
    });
    if (with_pool) {
      Scene_Object& keeper = engine.Create_Object("Object_Pool");
      Pool = &keeper.Add_Component<Object_Pool>();
      // The splash reaches the pool through Manager_Pool, so the test has to set this link itself.
      // With with_pool false neither component exists and Pool stays null.
      keeper.Add_Component<Manager_Pool>().Pool = Pool;
    }
    Water = &engine.Create_Object("Water");
    Water->Set_Position({0, 0.5f, 0});
    Water->Add_Component<Collider>(Collider_Geometry::Box({20, 2, 20})).Set_Is_Trigger(true);
    Splash = &Water->Add_Component<Water_Splash>();
    engine.Step_Frame(1.0f / 30);
  }
  Scene_Object& Body(const char* tag, Vec3 at) {
    Scene_Object& o = engine.Create_Object(tag);
    o.Set_Tag(tag);
    o.Set_Position(at);
    return o;
  }
};

TEST(Water_Splash, ACatEnteringSplashesOnceOnTheSurfaceWhereItCameIn) {
  Pond pond;
  Scene_Object& cat = pond.Body("Player", {3, 1, 7});
  // The tests call the trigger handlers directly, so they check the response to an entry without
  // relying on the physics step to detect the overlap.
  pond.Splash->On_Trigger_Enter(cat);
  ASSERT_EQ(pond.Splashes_Built, 1);
  const Scene_Object* splash = pond.engine.Find("Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_NEAR(splash->Position().x, 3, 1e-5f);
  // Only x and z come from the cat. The height comes from the water, 0.5 + 0.05 = 0.55, and not
  // from the cat's own y of 1.
  EXPECT_NEAR(splash->Position().y, 0.55f, 1e-5f);
  EXPECT_NEAR(splash->Position().z, 7, 1e-5f);
  // Facing up: its forward turned to the sky.
  EXPECT_NEAR(splash->Forward().y, 1, 1e-4f);
  // The count still stands at 1 from the entry, so a splash on the way out would raise it to 2.
  pond.Splash->On_Trigger_Exit(cat);
  EXPECT_EQ(pond.Splashes_Built, 1);
}

TEST(Water_Splash, OnlyCatsTheirFamilyAndAnimalsSplash) {
  // Tags are matched whole and with their case: "Player" splashes, while "player" and the empty
  // tag do not.
  for (const char* tag : {"Player", "Player_Local", "Enemy", "Partner", "Kitten"}) EXPECT_TRUE(Water_Splash::Makes_Splash(tag));
  for (const char* tag : {"Bubbles", "Untagged", "player", "Animal", ""}) EXPECT_FALSE(Water_Splash::Makes_Splash(tag));
  Pond pond;
  pond.Splash->On_Trigger_Enter(pond.Body("Bubbles", {0, 0, 0}));
  EXPECT_EQ(pond.Splashes_Built, 0);
  // Without a pool in the scene nothing is spawned.
  Pond bare(false);
  bare.Splash->On_Trigger_Enter(bare.Body("Player", {0, 0, 0}));
  EXPECT_EQ(bare.Splashes_Built, 0);
}

TEST(Water_Splash, BubblesRiseOnlyWhileTheirObjectIsUnderWater) {
  Pond pond;
  Scene_Object& diver = pond.Body("Bubbles", {1, 0, 1});
  Water_Bubbles& bubbles = diver.Add_Component<Water_Bubbles>();
  Particle_System& first = diver.Add_Component<Particle_System>();
  Particle_System& second = pond.engine.Create_Object("Second", &diver).Add_Component<Particle_System>();
  // Both emitters start switched off, so finding them on after the entry shows that the handler
  // did it.
  first.Emission_Enabled = second.Emission_Enabled = false;
  bubbles.First_Bubbles = &first;
  bubbles.Second_Bubbles = &second;
  pond.Splash->On_Trigger_Enter(diver);
  for (Particle_System* p : {&first, &second}) {
    EXPECT_TRUE(p->Emission_Enabled);
    ASSERT_EQ(p->Trigger_Volumes.size(), 1u);
    EXPECT_EQ(p->Trigger_Volumes[0].Get(), pond.Water);
  }
  // The water's volume bounds them: a bubble above the surface is gone.
  first.Emit(1);
  pond.engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(first.Particle_Count() > 0, true);
  // The first particle was emitted in the water at y 0. The next one is emitted with the diver at
  // y 5, outside the volume, and emission is off so that the step adds none of its own. Dropping
  // the high one leaves a count of 1.
  diver.Set_Position({1, 5, 1});
  first.Emission_Enabled = false;
  first.Emit(1);
  pond.engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(first.Particle_Count(), 1);  // only the one still under water
  // The first emitter was already switched off by hand above. The second has been left on since
  // the entry, so it is the one that shows what leaving does.
  pond.Splash->On_Trigger_Exit(diver);
  EXPECT_FALSE(first.Emission_Enabled);
  EXPECT_FALSE(second.Emission_Enabled);
}

TEST(WaterColor, EachSurfaceGetsItsOwnTintedMaterialAndTheTiledScale) {
  Engine engine;
  // All three surfaces start with the same material object. A tint written into it, instead of
  // into a copy for each surface, would also show on the third one, which belongs to no
  // WaterColor.
  auto shared = std::make_shared<Surface_Material>();
  Scene_Object& water = engine.Create_Object("Water");
  // With a tiling of 2 the x scale gives 10 * 2 = 20. The z scale gives 0.0001 * 2 = 0.0002, which
  // is below the lower limit and is raised to 0.001.
  water.Set_Local_Scale({10, 1, 0.0001f});
  Water_Surface& first = engine.Create_Object("First", &water).Add_Component<Water_Surface>(Vec2{1, 1}, shared);
  Water_Surface& second = engine.Create_Object("Second", &water).Add_Component<Water_Surface>(Vec2{1, 1}, shared);
  Water_Surface& other = engine.Create_Object("Other").Add_Component<Water_Surface>(Vec2{1, 1}, shared);
  WaterColor& tint = water.Add_Component<WaterColor>(&first, &second);
  tint.Tiling = 2;
  tint.Apply_Tiling();
  EXPECT_NE(first.Material, shared);
  EXPECT_NE(second.Material, first.Material);
  EXPECT_EQ(other.Material, shared);  // untouched by this water
  EXPECT_EQ(first.Material->Colour, (Color{0.55f, 0.55f, 0.55f, 0.44f}));
  EXPECT_EQ(second.Material->Colour, (Color{0.55f, 0.55f, 0.45f, 0.56f}));
  for (const Water_Surface* s : {&first, &second}) {
    EXPECT_EQ(s->Material->Main.Scale, (Vec2{20, 0.001f}));
    EXPECT_EQ(s->Material->Detail.Scale, (Vec2{20, 0.001f}));
  }
  // The upper limit: 1e6 * 1 is cut to 1000 on both axes.
  EXPECT_EQ(WaterColor::Tiling_Scale(1e6f, {1, 1, 1}), (Vec2{1000, 1000}));
  // An absent surface is passed over.
  Scene_Object& lone = engine.Create_Object("Lone");
  EXPECT_NO_FATAL_FAILURE(lone.Add_Component<WaterColor>(nullptr, nullptr).Update());
}

TEST(WaterColor, TheLayersScrollAndStayWithinOneRepeat) {
  // 100 s: main (1, 2) and detail (-2, -1.5), which are (0, 0) and (0, 0.5)
  // within one repeat.
  auto on_circle = [](float got, float want) {
    // Offsets wrap at 1, so 0.9995 lies only 0.0005 from 0: d is 0.9995 and 1 - d is 0.0005. A
    // plain difference would fail whenever rounding leaves an offset just short of a full repeat.
    const float d = std::abs(got - want);
    return std::min(d, 1 - d);
  };
  Vec2 main, detail;
  // 3000 steps of 1/30 s make up the 100 s. Each result is fed into the next call, so rounding
  // errors add up, which is why the tolerance is as wide as 1e-3.
  for (int i = 0; i < 3000; ++i) {
    main = WaterColor::Scroll(main, WaterColor::Main_Drift, 1.0f / 30);
    detail = WaterColor::Scroll(detail, WaterColor::Detail_Drift, 1.0f / 30);
  }
  EXPECT_LT(on_circle(main.x, 0), 1e-3f);
  EXPECT_LT(on_circle(main.y, 0), 1e-3f);
  EXPECT_LT(on_circle(detail.x, 0), 1e-3f);
  EXPECT_LT(on_circle(detail.y, 0.5f), 1e-3f);
  // A whole year of frames keeps every offset in [0, 1).
  Vec2 far{0.999999f, 0.5f};
  // One huge step carries x through about 315000 repeats. A float of that size has gaps of about
  // 0.03, so only the range can be checked here, not an exact offset.
  far = WaterColor::Scroll(far, {0.01f, 0.02f}, 3.15e7f);
  EXPECT_GE(far.x, 0.0f);
  EXPECT_LT(far.x, 1.0f);
  EXPECT_GE(far.y, 0.0f);
  EXPECT_LT(far.y, 1.0f);
}

TEST(RotateMe, ADecorationTurnsAboutTheMiddleOfItsShapes) {
  Engine engine;
  Scene_Object& deco = engine.Create_Object("Deco");
  deco.Set_Position({2, 0, 0});
  deco.Add_Component<Shape_Renderer>(Shape_Kind::Box, Vec3::One(), Color{}).Offset = {0, 0, 0};
  // The two shapes are equally large and stand at world x 2 and 2 + 2 = 4, so their middle is at x
  // 3.
  engine.Create_Object("Part", &deco).Set_Local_Position({2, 0, 0});
  engine.Find("Part")->Add_Component<Shape_Renderer>(Shape_Kind::Sphere, Vec3::One(), Color{});
  RotateMe& rotate = deco.Add_Component<RotateMe>();
  engine.Mutable_Time().Target_Frame_Rate = 30;
  // A frame of zero length lets the component find its pivot before any turn, so the rotation
  // saved below is the true starting point.
  engine.Step_Frame(0);
  EXPECT_EQ(rotate.Pivot, (Vec3{3, 0, 0}));
  const Quat before = deco.Rotation();
  engine.Step_Seconds(1);
  // The turn since the start: 10 degrees about up, then 15 about forward.
  const Quat expected = Quat::Angle_Axis(15, Vec3::Forward()) * Quat::Angle_Axis(10, Vec3::Up()) * before;
  const Quat got = deco.Rotation();
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared: 1 means equal, whichever sign came out.
  const float dot = std::abs(got.x * expected.x + got.y * expected.y + got.z * expected.z + got.w * expected.w);
  EXPECT_NEAR(dot, 1, 1e-4f);
  EXPECT_NEAR((rotate.Pivot - Vec3{3, 0, 0}).Length(), 0, 1e-5f);
  // The pivot stays put: the object's own place circles it at its distance.
  EXPECT_NEAR((deco.Position() - rotate.Pivot).Length(), 1, 1e-4f);

  // With no shape to measure, the pivot falls back to the object's own position, and turning about
  // it leaves the object in place.
  Scene_Object& bare = engine.Create_Object("Bare");
  bare.Set_Position({5, 1, 2});
  RotateMe& plain = bare.Add_Component<RotateMe>();
  engine.Step_Seconds(1);
  EXPECT_EQ(plain.Pivot, (Vec3{5, 1, 2}));
  EXPECT_NEAR((bare.Position() - Vec3{5, 1, 2}).Length(), 0, 1e-4f);
}

}  // namespace
}  // namespace wh
