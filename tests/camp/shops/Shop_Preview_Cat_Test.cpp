// The preview cat: dressed as the steered member looks (its own skin, eyes,
// costume, footwear and models, never the own cat's), one model per category
// however the dressings overlap, stored indices past the catalogue dressing
// nothing, and every item a stall offers carrying its price.
#include <gtest/gtest.h>

#include <cmath>

#include "Wardrobe_Fixture.h"
#include "camp/shops/Shop_Preview_Cat.h"
#include "engine/Log.h"
#include "engine/effects/Camera.h"
#include "player/Cat_Look.h"

namespace wh {
namespace {

using testing_support::Wardrobe_World;

struct Shown_Look {
  std::string Skin, Eyes, Costume, Footwear;
  std::vector<std::string> Head, Eyes_Point, Neck, Root, Back;
  bool operator==(const Shown_Look&) const = default;
};

// The trails on the cat itself (a chosen costume's price record stands there too).
std::vector<std::string> Trails_On(Scene_Object& cat) {
  std::vector<std::string> trails;
  for (const std::string& name : Wardrobe_World::Items_At(cat, ""))
    if (name.rfind("shop_Trail_", 0) == 0) trails.push_back(name);
  return trails;
}

Shown_Look Preview_Shows(Wardrobe_World& w) {
  Scene_Object& cat = *w.Shop.Preview_Cat.Get();
  return {w.Layer(cat, Skin_Property),           w.Layer(cat, Eyes_Property),        w.Layer(cat, Costume_Property),
          w.Layer(cat, Footwear_Property),       w.Items_At(cat, Head_Point_Path),   w.Items_At(cat, Eyes_Point_Path),
          w.Items_At(cat, Neck_Joint_Path),      Trails_On(cat),                     w.Items_At(cat, Back_Point_Path)};
}

void PrintTo(const Shown_Look& s, std::ostream* os) {
  auto list = [](const std::vector<std::string>& v) {
    std::string out;
    for (const auto& n : v) out += n + " ";
    return "[" + out + "]";
  };
  *os << s.Skin << " " << s.Eyes << " " << s.Costume << " " << s.Footwear << " head" << list(s.Head) << " eyes"
      << list(s.Eyes_Point) << " neck" << list(s.Neck) << " root" << list(s.Root) << " back" << list(s.Back);
}

// Each member's look, and what the preview shows for it.
TEST(Preview_Cat, Is_Dressed_As_The_Steered_Member_Looks) {
  struct Case {
    const char* What;
    int Member;
    Shown_Look Expected;
  };
  const Case cases[] = {
      {"own cat", 0,
       {"Skins/Cat_Skin_2", "Eyes/Cat_Eyes_1", "Costumes/Costume_6", "Footwear/Footwear_0", {"Headwear_4"}, {},
        {}, {}, {"Backpack_2"}}},
      {"partner", 1,
       {"Skins/Cat_Skin_3", "Eyes/Cat_Eyes_2", "Costumes/Costume_4", "Footwear/Footwear_5", {"Headwear_2"}, {},
        {"Collar_3"}, {"shop_Trail_1"}, {}}},
      {"kitten of slot 1", 3,
       {"Skins/Cat_Skin_7", "Eyes/Cat_Eyes_0", "Costumes/Costume_0", "Footwear/Footwear_0", {}, {"Glasses_9"}, {},
        {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Wardrobe_World w;
    w.Character.Skin = 2;
    w.Character.Eyes = 1;
    w.Inventory.Equipped_Costume = 6;
    w.Inventory.Equipped_Headwear = 4;
    w.Inventory.Equipped_Backpack = 2;
    w.Family.Partner_Skin = 3;
    w.Family.Partner_Eyes = 2;
    w.Family.Partner_Costume = 4;
    w.Family.Partner_Footwear = 5;
    w.Family.Partner_Headwear = 2;
    w.Family.Partner_Collar = 3;
    w.Family.Partner_Trail = 1;
    w.Family.Kitten_Skins[1] = 7;
    w.Family.Kitten_Glasses[1] = 9;
    // What an earlier dressing left goes: another member's look first.
    w.Family.Kitten_Headwear[2] = 11;
    w.Family.Kitten_Costumes[2] = 9;
    w.Family.Kitten_Trails[2] = 2;
    w.Steer(4);
    w.Shop.Shop_Update_Appearance();
    w.Frames(Wardrobe_World::Dress_Frames);
    w.Steer(c.Member);
    w.Shop.Shop_Update_Appearance();
    EXPECT_TRUE(w.Shop.Preview_Cat->Active_Self());
    w.Frames(Wardrobe_World::Dress_Frames);
    EXPECT_EQ(Preview_Shows(w), c.Expected);
  }
}

// An item chosen while the window is open stays through a dressing: the
// action button works on the chosen item and the price record it shows.
TEST(Preview_Cat, A_Chosen_Item_Stays_Through_A_Dressing_And_The_Rest_Is_The_Wearers) {
  Wardrobe_World w;
  w.Inventory.Equipped_Headwear = 4;
  w.Inventory.Equipped_Glasses = 2;
  w.Inventory.Equipped_Costume = 6;
  w.Shop.Open_Stall(Wardrobe_Slot::Headwear);
  w.Shop.Shop_Choose_Headwear(11);  // before the dressing reached the headwear
  w.Shop.Shop_Choose_Costume(9);
  w.Frames(Wardrobe_World::Dress_Frames);
  w.Shop.Shop_Update_Appearance();  // a second stall walked into
  w.Frames(Wardrobe_World::Dress_Frames);
  Shown_Look shown = Preview_Shows(w);
  EXPECT_EQ(shown.Head, std::vector<std::string>{"Headwear_11"});
  EXPECT_EQ(shown.Costume, "Costumes/Costume_9");
  EXPECT_EQ(shown.Eyes_Point, std::vector<std::string>{"Glasses_2"});
  EXPECT_EQ(w.Stats(Wardrobe_Slot::Headwear).Price, 1650) << "the chosen item's own price record";
}

// However late a second dressing starts, what stays is one dressing's look.
TEST(Preview_Cat, A_Second_Dressing_Stops_The_First_So_No_Model_Is_Left_Twice) {
  for (int apart = 0; apart <= 7; ++apart) {
    SCOPED_TRACE(apart);
    Wardrobe_World w;
    w.Inventory.Equipped_Headwear = 1;
    w.Inventory.Equipped_Glasses = 2;
    w.Inventory.Equipped_Collar = 3;
    w.Inventory.Equipped_Trail = 4;
    w.Inventory.Equipped_Backpack = 5;
    w.Shop.Shop_Update_Appearance();
    w.Frames(apart);
    w.Shop.Shop_Update_Appearance();
    w.Frames(Wardrobe_World::Dress_Frames);
    EXPECT_FALSE(w.Shop.Dressing());
    Shown_Look shown = Preview_Shows(w);
    EXPECT_EQ(shown.Head, std::vector<std::string>{"Headwear_1"});
    EXPECT_EQ(shown.Eyes_Point, std::vector<std::string>{"Glasses_2"});
    EXPECT_EQ(shown.Neck, std::vector<std::string>{"Collar_3"});
    EXPECT_EQ(shown.Root, std::vector<std::string>{"shop_Trail_4"});
    EXPECT_EQ(shown.Back, std::vector<std::string>{"Backpack_5"});
  }
}

TEST(Preview_Cat, A_Stored_Index_Past_The_Catalogue_Dresses_Nothing_And_Keeps_The_Owned_Flags) {
  Wardrobe_World w;
  w.Inventory.Equipped_Headwear = 40;
  w.Inventory.Equipped_Costume = 99;
  w.Inventory.Owned_Headwear[5] = 1;
  Log_Capture log;
  w.Shop.Open_Stall(Wardrobe_Slot::Headwear);
  w.Frames(Wardrobe_World::Dress_Frames);
  Shown_Look shown = Preview_Shows(w);
  EXPECT_TRUE(shown.Head.empty());
  EXPECT_EQ(shown.Costume, "Costumes/Costume_0");
  EXPECT_GE(log.Count("headwear 40 is not an item"), 1u);
  EXPECT_GE(log.Count("costume 99 is not an item"), 1u);
  for (int i = 1; i < Manager_Inventory::Headwear_Count; ++i)
    EXPECT_EQ(w.Label(Wardrobe_Slot::Headwear, i), "") << i;
  EXPECT_EQ(w.Inventory.Owned_Headwear[5], 1);
  EXPECT_EQ(w.Inventory.Equipped_Headwear, 40) << "the stored value is the save's to mend, not the shop's";
}

TEST(Preview_Cat, A_Costume_Or_Footwear_Not_Owned_Shows_Its_Texture_Until_The_Window_Closes) {
  Wardrobe_World w;
  w.Inventory.Equipped_Costume = 2;
  w.Shop.Open_Stall(Wardrobe_Slot::Costume);
  w.Frames(Wardrobe_World::Dress_Frames);
  w.Shop.Shop_Choose_Costume(7);
  w.Shop.Shop_Choose_Footwear(3);
  EXPECT_EQ(w.Layer(*w.Shop.Preview_Cat.Get(), Costume_Property), "Costumes/Costume_7");
  EXPECT_EQ(w.Layer(*w.Shop.Preview_Cat.Get(), Footwear_Property), "Footwear/Footwear_3");
  w.Shop.Shop_Close();
  w.Frames(Wardrobe_World::Dress_Frames);
  EXPECT_EQ(w.Layer(*w.Shop.Preview_Cat.Get(), Costume_Property), "Costumes/Costume_2");
  EXPECT_EQ(w.Layer(*w.Shop.Preview_Cat.Get(), Footwear_Property), "Footwear/Footwear_0");
  EXPECT_TRUE(w.Preview_Items("").empty()) << "the items' price records are gone";
}

TEST(Preview_Cat, Its_Points_Are_Found_And_Without_One_An_Item_Stands_On_The_Cat) {
  Wardrobe_World w;
  Scene_Object& cat = *w.Shop.Preview_Cat.Get();
  EXPECT_EQ(w.Shop.Head_Point.Get(), cat.Find_Child(Head_Point_Path));
  EXPECT_EQ(w.Shop.Eyes_Point.Get(), cat.Find_Child(Eyes_Point_Path));
  EXPECT_EQ(w.Shop.Neck_Point.Get(), cat.Find_Child(Neck_Joint_Path));
  EXPECT_EQ(w.Shop.Backpack_Point.Get(), cat.Find_Child(Back_Point_Path));
  w.Shop.Head_Point.Reset();
  Log_Capture log;
  w.Shop.Shop_Choose_Headwear(2);
  EXPECT_EQ(log.Count("has no point for its headwear"), 1u);
  EXPECT_EQ(w.Shop.Preview_Headwear->Parent(), &cat);
}

// The cat stands before the camera, upright, in the window's preview area.
TEST(Preview_Cat, Stands_Before_The_Camera_In_The_Windows_Preview_Area) {
  Wardrobe_World w;
  Scene_Object& eye = w.engine.Create_Object("Camera");
  eye.Set_Tag(std::string(Camera::Main_Camera_Tag));
  Camera& camera = eye.Add_Component<Camera>();
  eye.Set_Position({3, 5, -20});
  eye.Set_Rotation(Quat::Euler(12, 30, 0));
  w.Shop.Shop_Update_Appearance();
  w.Frames(2);
  Scene_Object& cat = *w.Shop.Preview_Cat.Get();
  Vec3 screen = camera.World_To_Screen_Point(cat.Position());
  EXPECT_NEAR(screen.x, 640 + Preview_Feet_Offset.x, 1);
  EXPECT_NEAR(screen.y, 360 + Preview_Feet_Offset.y, 1);
  EXPECT_NEAR(screen.z, Preview_Distance, 0.01f);
  EXPECT_NEAR(cat.Up().y, 1, 1e-4f);
  // Turned towards the camera, a little to one side.
  Vec3 to_camera = eye.Position() - cat.Position();
  to_camera.y = 0;
  const float facing = std::acos(Dot(cat.Forward(), to_camera.Normalized())) * Rad_To_Deg;
  EXPECT_NEAR(facing, Preview_Turn, 8) << cat.Forward().x << " " << cat.Forward().z;
}

// Every item a stall offers can be shown and sold: a preview object with a
// price in coins or gems and a level a cat can reach.
TEST(Preview_Cat, Every_Item_A_Stall_Offers_Has_Its_Preview_And_Price) {
  Wardrobe_World w;
  for (const Wardrobe_Category& c : Wardrobe_Categories())
    for (int index = 1; index < Wardrobe_Item_Count(c.Slot); ++index) {
      SCOPED_TRACE(Wardrobe_Preview_Path(c.Slot, index));
      ASSERT_TRUE(w.engine.Get_Resources().Has(Wardrobe_Preview_Path(c.Slot, index)));
      w.Shop.Shop_Choose(c.Slot, index);
      ASSERT_TRUE(w.Shop.Preview_Object(c.Slot));
      const Item_Stats& stats = w.Stats(c.Slot);
      EXPECT_GT(stats.Price, 0);
      EXPECT_TRUE(stats.Currency_Type == 0 || stats.Currency_Type == 1);
      EXPECT_GE(stats.Required_Level, 1);
      EXPECT_LE(stats.Required_Level, 50);
      EXPECT_TRUE(w.Shop.Widgets.Item_Labels[static_cast<std::size_t>(c.Slot)][static_cast<std::size_t>(index)]);
    }
}

}  // namespace
}  // namespace wh
