// The main menu's preview dummy: dressed one step per frame in the own cat's
// look (0.9 for a female cat, never a trail), dressing again replaces what it
// wears, and stripping clears the worn items of the whole family, sets the
// bare layers and hides it, also when it was never dressed or is hidden.
#include "player/Player_Inventory_Dummy.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/player/Look_Fixture.h"

namespace wh {
namespace {

using testing_support::Look_World;

// Look_World is built first, then the cat, then the preview component on that cat. Items_At reads
// what hangs under a point of the cat, so the tests compare what is really worn, not what the
// component has noted.
struct Dummy : ::testing::Test, Look_World {
  Scene_Object& Cat = Make_Cat("Prefabs/Cat/Player_Dummy");
  Player_Inventory_Dummy& Preview = Cat.Add_Component<Player_Inventory_Dummy>();
  std::vector<std::string> At(std::string_view point) { return Items_At(Cat, point); }
  void Dress() {
    Preview.Equip_Items(false);
    // Dressing takes one step per frame, so twelve frames leave room for the whole look before a
    // test reads it.
    Frames(12);
  }
};

TEST_F(Dummy, WearsTheOwnCatsLookButNoTrail) {
  Character.Skin = 4;
  Character.Eyes = 2;
  Inventory.Equipped_Headwear = 3;
  Inventory.Equipped_Glasses = 0;
  Inventory.Equipped_Collar = 5;
  Inventory.Equipped_Backpack = 1;
  // A trail is stored, so the empty root below means it was left out rather than absent.
  Inventory.Equipped_Trail = 7;
  Inventory.Equipped_Costume = 0;
  Inventory.Equipped_Footwear = 3;
  Dress();
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_3"});
  EXPECT_TRUE(At(Eyes_Point_Path).empty());
  // The dummy's collar hangs under Neck_Point_Path, while the wardrobes of live cats use
  // Neck_Joint_Path.
  EXPECT_EQ(At(Neck_Point_Path), std::vector<std::string>{"Collar_5"});
  EXPECT_EQ(At(Back_Point_Path), std::vector<std::string>{"Backpack_1"});
  EXPECT_TRUE(At("").empty());  // no trail on the dummy's root
  EXPECT_EQ(Layer(Cat, "_MainTex"), "Skins/Cat_Skin_4");
  EXPECT_EQ(Layer(Cat, "_EyesTex"), "Eyes/Cat_Eyes_2");
  EXPECT_EQ(Layer(Cat, "_CostumeTex"), "Costumes/Costume_0");
  EXPECT_EQ(Layer(Cat, "_FootwearTex"), "Footwear/Footwear_3");
}

TEST_F(Dummy, ScaledByTheOwnCatsGender) {
  struct Case {
    int Gender;
    float Scale;
  };
  // Only gender 1 shrinks the cat; 0 and 5 alike give full size. One dummy goes through all three
  // cases, so the return from 0.9 to 1.0 also shows that the scale is set afresh, not multiplied
  // onto the last one.
  for (Case c : {Case{1, 0.9f}, Case{0, 1.0f}, Case{5, 1.0f}}) {
    Character.Gender = c.Gender;
    Dress();
    EXPECT_FLOAT_EQ(Cat.Local_Scale().x, c.Scale) << c.Gender;
    EXPECT_FLOAT_EQ(Cat.Local_Scale().z, c.Scale) << c.Gender;
  }
}

TEST_F(Dummy, DressingAgainReplacesWhatItWears) {
  Inventory.Equipped_Headwear = 3;
  // The second call comes before any frame has passed, while the first dressing is still under
  // way. If both ran to the end, the head could carry two hats; the one-element list below catches
  // that, and also an old Headwear_3 left beside the 4.
  Preview.Equip_Items(false);
  Preview.Equip_Items(false);  // two loads in one visit
  Frames(12);
  Inventory.Equipped_Headwear = 4;
  Dress();
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_4"});
}

TEST_F(Dummy, StrippingClearsTheFamilysItemsAndHidesIt) {
  Character.Skin = 4;
  Inventory.Equipped_Headwear = 3;
  Inventory.Equipped_Glasses = 2;
  Inventory.Equipped_Collar = 5;
  Inventory.Equipped_Backpack = 1;
  Inventory.Equipped_Trail = 7;
  Inventory.Equipped_Costume = 6;
  Inventory.Equipped_Footwear = 3;
  Dress();
  Preview.Equip_Items(true);
  Frames(12);
  EXPECT_TRUE(At(Head_Point_Path).empty());
  EXPECT_TRUE(At(Eyes_Point_Path).empty());
  EXPECT_TRUE(At(Neck_Point_Path).empty());
  EXPECT_TRUE(At(Back_Point_Path).empty());
  // The shown layers go back to index 0 although Character.Skin is still 4, so the cat and the
  // store differ until a caller resets the store.
  EXPECT_EQ(Layer(Cat, "_MainTex"), "Skins/Cat_Skin_0");
  EXPECT_EQ(Layer(Cat, "_CostumeTex"), "Costumes/Costume_0");
  EXPECT_EQ(Layer(Cat, "_FootwearTex"), "Footwear/Footwear_0");
  EXPECT_FALSE(Cat.Active_Self());
  EXPECT_EQ(Inventory.Equipped_Headwear, 0);
  EXPECT_EQ(Inventory.Equipped_Glasses, 0);
  EXPECT_EQ(Inventory.Equipped_Collar, 0);
  EXPECT_EQ(Inventory.Equipped_Backpack, 0);
  EXPECT_EQ(Inventory.Equipped_Trail, 0);
  // The stored layers stay: the callers reset them themselves.
  EXPECT_EQ(Character.Skin, 4);
  EXPECT_EQ(Inventory.Equipped_Costume, 6);
  EXPECT_EQ(Inventory.Equipped_Footwear, 3);
}

TEST_F(Dummy, StrippingClearsThePartnersAndKittensItems) {
  Family.Partner_Headwear = 2;
  Family.Partner_Trail = 3;
  Family.Partner_Costume = 4;
  for (std::size_t k = 0; k < 3; ++k) {
    // Values 1 to 3 make each slot non-zero, so an item slot that was skipped, or a skin that was
    // cleared, shows up below.
    int v = static_cast<int>(k) + 1;
    Family.Kitten_Headwear[k] = v;
    Family.Kitten_Glasses[k] = v;
    Family.Kitten_Collars[k] = v;
    Family.Kitten_Backpacks[k] = v;
    Family.Kitten_Trails[k] = v;
    Family.Kitten_Skins[k] = v;
  }
  Preview.Equip_Items(true);
  Frames(12);
  EXPECT_EQ(Family.Partner_Headwear, 0);
  EXPECT_EQ(Family.Partner_Trail, 0);
  EXPECT_EQ(Family.Partner_Costume, 4);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Family.Kitten_Headwear[k], 0);
    EXPECT_EQ(Family.Kitten_Glasses[k], 0);
    EXPECT_EQ(Family.Kitten_Collars[k], 0);
    EXPECT_EQ(Family.Kitten_Backpacks[k], 0);
    EXPECT_EQ(Family.Kitten_Trails[k], 0);
    EXPECT_EQ(Family.Kitten_Skins[k], static_cast<int>(k) + 1);
  }
}

TEST_F(Dummy, AHiddenOrUndressedDummyIsStrippedAtOnce) {
  Inventory.Equipped_Headwear = 3;
  Cat.Set_Active(false);
  // No frame runs between this call and the checks: on a hidden dummy the whole strip must be done
  // when the call returns, not step by step.
  Preview.Equip_Items(true);
  EXPECT_EQ(Inventory.Equipped_Headwear, 0);
  EXPECT_EQ(Layer(Cat, "_MainTex"), "Skins/Cat_Skin_0");
  EXPECT_FALSE(Cat.Active_Self());

  Log_Capture log;
  Preview.Equip_Items(false);  // a hidden dummy is not dressed
  EXPECT_TRUE(log.Contains("Preview dummy is hidden"));
}

}  // namespace
}  // namespace wh
