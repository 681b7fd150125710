// The index rules of the looks: index to resource path for every category,
// indices outside a category read as 0 with one log line, and which values
// name a family member.
#include "player/Cat_Look.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/Log.h"

namespace wh {
namespace {

// Folder and file stem are spelled out for each category because neither follows from the other:
// Collar 31 is in "Collars" as "Collar_31", while Eyes 0 is in "Eyes" as "Cat_Eyes_0".
TEST(Cat_Look, IndexBecomesThePathOfItsCategory) {
  struct Case {
    Look_Category Category;
    int Index;
    const char* Path;
  };
  const Case cases[] = {
      {Look_Category::Skin, 3, "Skins/Cat_Skin_3"},
      {Look_Category::Eyes, 0, "Eyes/Cat_Eyes_0"},
      {Look_Category::Costume, 0, "Costumes/Costume_0"},
      {Look_Category::Footwear, 21, "Footwear/Footwear_21"},
      {Look_Category::Headwear, 12, "Prefabs/Headwear/Headwear_12"},
      {Look_Category::Glasses, 1, "Prefabs/Glasses/Glasses_1"},
      {Look_Category::Collar, 31, "Prefabs/Collars/Collar_31"},
      {Look_Category::Trail, 5, "Prefabs/Trails/Trail_5"},
      {Look_Category::Backpack, 10, "Prefabs/Backpacks/Backpack_10"},
  };
  for (const Case& c : cases) EXPECT_EQ(Look_Resource_Path(c.Category, c.Index), c.Path);
}

TEST(Cat_Look, TexturesAreLayersAndItemsHangOnTheirPoints) {
  EXPECT_EQ(Look_Info(Look_Category::Skin).Texture_Property, "_MainTex");
  EXPECT_EQ(Look_Info(Look_Category::Eyes).Texture_Property, "_EyesTex");
  EXPECT_EQ(Look_Info(Look_Category::Costume).Texture_Property, "_CostumeTex");
  EXPECT_EQ(Look_Info(Look_Category::Footwear).Texture_Property, "_FootwearTex");
  EXPECT_EQ(Look_Info(Look_Category::Headwear).Point, Attach_Point::Head);
  EXPECT_EQ(Look_Info(Look_Category::Glasses).Point, Attach_Point::Eyes);
  EXPECT_EQ(Look_Info(Look_Category::Collar).Point, Attach_Point::Neck);
  EXPECT_EQ(Look_Info(Look_Category::Trail).Point, Attach_Point::Root);
  EXPECT_EQ(Look_Info(Look_Category::Backpack).Point, Attach_Point::Back);
  // Looking a category up by its own name must lead back to it, so two categories sharing a name
  // would fail here for one of them.
  for (Look_Category c : All_Look_Categories()) {
    EXPECT_EQ(Look_Info(c).Category, c);
    EXPECT_EQ(Look_Category_Named(Look_Info(c).Name), c);
  }
}

// The cases sit on both sides of a bound: Skin 20 is kept while 21 becomes 0, and Headwear 32 is
// kept while 33 becomes 0. A stored 0 is also worn as 0 but is valid, so it must not log.
TEST(Cat_Look, IndicesOutsideACategoryReadAsZeroWithOneLogLine) {
  struct Case {
    Look_Category Category;
    int Stored;
    int Worn;
    bool Logged;
  };
  const Case cases[] = {
      {Look_Category::Skin, 20, 20, false},     {Look_Category::Skin, 21, 0, true},
      {Look_Category::Eyes, -1, 0, true},       {Look_Category::Headwear, 32, 32, false},
      {Look_Category::Headwear, 33, 0, true},   {Look_Category::Costume, INT_MAX, 0, true},
      {Look_Category::Backpack, INT_MIN, 0, true}, {Look_Category::Footwear, 0, 0, false},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the lines of earlier cases out of the count.
    Log_Capture log;
    EXPECT_EQ(Checked_Look_Index(c.Category, c.Stored, "the own cat"), c.Worn) << c.Stored;
    EXPECT_EQ(log.Count("Look of the own cat"), c.Logged ? 1u : 0u) << c.Stored;
  }
}

// The cast ties the stored numbers to the enumerator values, so reordering Wearer would change
// whom a stored value names. Other values give an empty optional, not a fallback member.
TEST(Cat_Look, OnlyZeroToFourNameAFamilyMember) {
  for (int v = 0; v <= 4; ++v) EXPECT_EQ(Wearer_From_Controlled(v), static_cast<Wearer>(v));
  for (int v : {-1, 5, 7, INT_MAX}) EXPECT_FALSE(Wearer_From_Controlled(v).has_value()) << v;
}

TEST(Cat_Look, EveryCategoryOfALookIsItsOwnValue) {
  Cat_Look look;
  int n = 1;
  // Values are written through the index operator and read back through the fields. Two categories
  // sharing a field would leave the later number in it, and a changed order in All_Look_Categories
  // would shift the numbers, so this also fixes the order from Skin to Backpack.
  for (Look_Category c : All_Look_Categories()) look[c] = n++;
  EXPECT_EQ(look.Skin, 1);
  EXPECT_EQ(look.Eyes, 2);
  EXPECT_EQ(look.Costume, 3);
  EXPECT_EQ(look.Footwear, 4);
  EXPECT_EQ(look.Headwear, 5);
  EXPECT_EQ(look.Glasses, 6);
  EXPECT_EQ(look.Collar, 7);
  EXPECT_EQ(look.Trail, 8);
  EXPECT_EQ(look.Backpack, 9);
}

}  // namespace
}  // namespace wh
