// The cat model as a figure of shapes: every shape takes its colour from the
// material's four layers (the fur and its marking from the skin, the eyes,
// the costume over the body and the footwear over the paws where they are
// not bare), so a dressing shows at once and there is no second copy of a
// colour; cats come at their catalogue scale, and a model path from another
// player's game only ever gives a cat.
#include "player/Cat_Model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "player/Cat_Dresser.h"
#include "tests/player/Look_Fixture.h"

namespace wh {
namespace {

using testing_support::Look_World;

Color Catalogue_Colour(Engine& engine, Look_Category c, int index) {
  return engine.Get_Resources().Load<Look_Texture>(Look_Resource_Path(c, index))->Colour;
}

// The colours the cat's shapes on one object are drawn in now.
std::vector<Color> Drawn_On(Scene_Object& cat, std::string_view path) {
  std::vector<Color> out;
  Scene_Object* o = path.empty() ? &cat : cat.Find_Child(path);
  if (!o) return out;
  for (const Shape_Renderer* r : o->Get_Components<Shape_Renderer>())
    if (r->Drawn_Colour().a > 0) out.push_back(r->Drawn_Colour());
  return out;
}

bool Shows(const std::vector<Color>& drawn, Color c) {
  for (const Color& d : drawn)
    if (std::abs(d.r - c.r) + std::abs(d.g - c.g) + std::abs(d.b - c.b) < 1e-4f) return true;
  return false;
}

constexpr std::string_view Body = "cu_cat_spine_joint/cu_cat_spine1_joint/Cat_Body";
constexpr std::string_view Head = "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/cu_cat_spine3_joint/"
                                  "cu_cat_neck_joint/cu_cat_neck2_joint/cu_cat_head_joint";
constexpr std::string_view Front_Leg = "cu_cat_spine_joint/cu_cat_spine1_joint/cu_cat_spine2_joint/"
                                       "cu_cat_spine3_joint/cu_cat_leg_front_left_joint";

TEST(Cat_Model, EveryPartIsDrawnInTheColourOfItsLayersAsTheyAreNow) {
  Look_World w;
  Scene_Object& cat = w.Make_Cat();
  const Color fur = Catalogue_Colour(w.engine, Look_Category::Skin, 2);
  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Skin, 2, "a cat"));
  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Eyes, 12, "a cat"));
  EXPECT_TRUE(Shows(Drawn_On(cat, Body), fur));
  EXPECT_TRUE(Shows(Drawn_On(cat, Head), fur));
  EXPECT_TRUE(Shows(Drawn_On(cat, Head), Catalogue_Colour(w.engine, Look_Category::Eyes, 12)));
  EXPECT_TRUE(Shows(Drawn_On(cat, Front_Leg), fur)) << "bare paws are fur";

  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Costume, 3, "a cat"));
  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Footwear, 2, "a cat"));
  const Color costume = Catalogue_Colour(w.engine, Look_Category::Costume, 3);
  const Color footwear = Catalogue_Colour(w.engine, Look_Category::Footwear, 2);
  EXPECT_TRUE(Shows(Drawn_On(cat, Body), costume));
  EXPECT_FALSE(Shows(Drawn_On(cat, Body), fur)) << "the costume covers the body";
  EXPECT_TRUE(Shows(Drawn_On(cat, Front_Leg), footwear));
  EXPECT_TRUE(Shows(Drawn_On(cat, Head), fur)) << "the head stays fur";

  // Taking them off again (the bare index 0) shows the fur beneath.
  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Costume, 0, "a cat"));
  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Footwear, 0, "a cat"));
  EXPECT_TRUE(Shows(Drawn_On(cat, Body), fur));
  EXPECT_FALSE(Shows(Drawn_On(cat, Front_Leg), footwear));
}

TEST(Cat_Model, AFursMarkingIsDrawnOnlyOnTheCatsWhoseSkinHasIt) {
  Look_World w;
  Scene_Object& cat = w.Make_Cat();
  struct Case {
    int Skin;
    Fur_Marking Marking;
    int Extra_Shapes;  // over a plain fur
  } cases[] = {{2, Fur_Marking::None, 0}, {3, Fur_Marking::Stripes, 7}, {1, Fur_Marking::Patches, 3},
               {4, Fur_Marking::Points, 0}};
  ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Skin, 2, "a cat"));
  const int plain = Drawn_Shape_Count(cat);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Skin);
    ASSERT_TRUE(Apply_Look_Texture(cat, Look_Category::Skin, c.Skin, "a cat"));
    const Look_Texture* skin = w.engine.Get_Resources().Load<Look_Texture>(Look_Resource_Path(Look_Category::Skin, c.Skin));
    EXPECT_EQ(skin->Marking, static_cast<int>(c.Marking));
    EXPECT_EQ(Drawn_Shape_Count(cat), plain + c.Extra_Shapes);
    // Points darken the ears and the muzzle.
    EXPECT_EQ(Shows(Drawn_On(cat, Head), skin->Marking_Colour), c.Marking != Fur_Marking::None);
  }
}

TEST(Cat_Model, CatsComeAtTheirCatalogueScaleAndOnlyACatComesFromACatPath) {
  Look_World w;
  struct Case {
    const char* Path;
    float Scale;
  } cases[] = {{"Prefabs/Cat/Player_Male_Offline", 1},       {"Prefabs/Cat/Player_Female_Offline", 0.9f},
               {"Prefabs/Cat/Kitten/Kitten_Grown_0", 0.45f}, {"Cat/Player_Kitten_5_Online", 0.85f},
               {"Prefabs/Cat/Partner/Partner_Female", 0.9f}, {"Prefabs/Cat/Player_Dummy", 1}};
  for (const Case& c : cases) {
    Scene_Object& cat = Instantiate_Cat_Model(w.engine, c.Path, "Cat");
    EXPECT_FLOAT_EQ(cat.Local_Scale().x, c.Scale) << c.Path;
    EXPECT_EQ(cat.Name(), "Cat");
  }
  for (const char* path : {"Prefabs/Headwear/Headwear_3", "Cat/No_Such_Cat"}) {
    Log_Capture log;
    Scene_Object& cat = Instantiate_Cat_Model(w.engine, path, "Cat");
    EXPECT_NE(cat.Get_Component_In_Children<Cat_Mesh_Renderer>(true), nullptr) << path;
    EXPECT_TRUE(log.Contains("a plain cat stands in")) << path;
  }
}

}  // namespace
}  // namespace wh
