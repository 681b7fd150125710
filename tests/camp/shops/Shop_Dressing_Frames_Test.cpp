// How long a dressing takes and what it leaves: the preview cat's textures a
// frame after the start and one more frame for each model worn, a bare
// costume layer set like any other, a model of a category not worn taken off
// at once; and the mannequins, dressed once over nine frames, a bare outfit
// keeping the model as it was made and the trail on the mannequin itself.
#include <gtest/gtest.h>

#include <functional>

#include "Wardrobe_Fixture.h"
#include "camp/shops/Shop_Inventory_Dummy.h"
#include "core/Cat_Look.h"

namespace wh {
namespace {

using testing_support::Wardrobe_World;

// The frames until the preview shows the whole look, counted one at a time.
int Frames_Until(Wardrobe_World& w, const std::function<bool()>& dressed) {
  for (int frame = 1; frame <= Wardrobe_World::Dress_Frames; ++frame) {
    w.Frames(1);
    if (dressed()) return frame;
  }
  return -1;
}

TEST(Preview_Dressing, TakesAFrameForTheTexturesAndOneMoreForEachModelWorn) {
  struct Case {
    const char* What;
    int Headwear, Glasses, Collar, Trail, Backpack;
    int Frames;
  };
  const Case cases[] = {
      {"nothing worn", 0, 0, 0, 0, 0, 1},
      {"one model", 0, 0, 4, 0, 0, 2},
      {"all five models", 3, 2, 4, 1, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Wardrobe_World w;
    w.Inventory.Equipped_Headwear = c.Headwear;
    w.Inventory.Equipped_Glasses = c.Glasses;
    w.Inventory.Equipped_Collar = c.Collar;
    w.Inventory.Equipped_Trail = c.Trail;
    w.Inventory.Equipped_Backpack = c.Backpack;
    w.Character.Skin = 6;
    w.Shop.Shop_Update_Appearance();
    Scene_Object& cat = *w.Shop.Preview_Cat.Get();
    const int models = (c.Headwear != 0) + (c.Glasses != 0) + (c.Collar != 0) + (c.Trail != 0) + (c.Backpack != 0);
    const int frames = Frames_Until(w, [&] {
      int shown = 0;
      for (std::string_view point : {Head_Point_Path, Eyes_Point_Path, Neck_Joint_Path, Back_Point_Path, std::string_view()})
        shown += static_cast<int>(w.Items_At(cat, point).size());
      return Wardrobe_World::Layer(cat, Skin_Property) == "Skins/Cat_Skin_6" && shown == models && !w.Shop.Dressing();
    });
    EXPECT_EQ(frames, c.Frames);
  }
}

TEST(Preview_Dressing, ABareCostumeIsSetAndAModelNotWornIsTakenOff) {
  Wardrobe_World w;
  w.Shop.Shop_Choose_Costume(6);
  w.Shop.Shop_Choose_Headwear(2);  // left on the preview, as a choice would
  w.Shop.Shop_Close();             // nothing chosen any more
  w.Frames(1);
  Scene_Object& cat = *w.Shop.Preview_Cat.Get();
  EXPECT_EQ(Wardrobe_World::Layer(cat, Costume_Property), "Costumes/Costume_0");
  EXPECT_TRUE(w.Items_At(cat, Head_Point_Path).empty()) << "no frame is spent on a category not worn";
}

// ------------------------------------------------------------ mannequins

struct Mannequin : ::testing::Test {
  Wardrobe_World w;
  Scene_Object& Model = w.Make_Cat("Prefabs/Cat/Shop_Mannequin");
  Shop_Inventory_Dummy& Dummy() { return *Model.Get_Component<Shop_Inventory_Dummy>(); }
};

TEST_F(Mannequin, IsDressedOverNineFramesWithItsTrailOnItsOwnRoot) {
  const std::string authored_skin = Wardrobe_World::Layer(Model, Skin_Property);
  auto& dummy = Model.Add_Component<Shop_Inventory_Dummy>();
  dummy.Outfit = {3, 0, 5, 2, 0, 4, 0, 0, 7};
  w.Frames(8);
  EXPECT_TRUE(w.Items_At(Model, Back_Point_Path).empty()) << "the backpack comes last, in the ninth frame";
  w.Frames(2);
  EXPECT_EQ(w.Items_At(Model, Head_Point_Path), std::vector<std::string>{"Headwear_3"});
  EXPECT_TRUE(w.Items_At(Model, Eyes_Point_Path).empty());
  EXPECT_EQ(w.Items_At(Model, Neck_Point_Path), std::vector<std::string>{"Collar_5"}) << "below the neck joint";
  EXPECT_EQ(w.Items_At(Model, ""), std::vector<std::string>{"shop_Trail_2"});
  EXPECT_EQ(w.Items_At(Model, Back_Point_Path), std::vector<std::string>{"Backpack_7"});
  EXPECT_EQ(Wardrobe_World::Layer(Model, Eyes_Property), "Eyes/Cat_Eyes_4");
  EXPECT_EQ(Wardrobe_World::Layer(Model, Skin_Property), authored_skin) << "skin 0 keeps the authored one";
  w.Frames(20);
  EXPECT_EQ(w.Items_At(Model, Head_Point_Path).size(), 1u) << "dressed once";
}

TEST_F(Mannequin, ABareOutfitKeepsTheModelAsItWasMade) {
  const std::string skin = Wardrobe_World::Layer(Model, Skin_Property);
  const std::string costume = Wardrobe_World::Layer(Model, Costume_Property);
  Model.Add_Component<Shop_Inventory_Dummy>();
  w.Frames(12);
  for (std::string_view point : {Head_Point_Path, Eyes_Point_Path, Neck_Point_Path, Back_Point_Path, std::string_view()})
    EXPECT_TRUE(w.Items_At(Model, point).empty()) << point;
  EXPECT_EQ(Wardrobe_World::Layer(Model, Skin_Property), skin);
  EXPECT_EQ(Wardrobe_World::Layer(Model, Costume_Property), costume);
}

TEST_F(Mannequin, AnOutfitIndexPastItsCategoryDressesNothingThere) {
  auto& dummy = Model.Add_Component<Shop_Inventory_Dummy>();
  dummy.Outfit = {999, -4, 0, 64, 0, 0, 0, 0, 2};
  w.Frames(12);
  EXPECT_TRUE(w.Items_At(Model, Head_Point_Path).empty());
  EXPECT_TRUE(w.Items_At(Model, Eyes_Point_Path).empty());
  EXPECT_TRUE(w.Items_At(Model, "").empty());
  EXPECT_EQ(w.Items_At(Model, Back_Point_Path), std::vector<std::string>{"Backpack_2"});
}

}  // namespace
}  // namespace wh
