// The wardrobes of live cats: each operation re-dresses the cat it is called
// on from the controlled character's stored look at the end of the frame, an
// item replaces what its category held (never two at once), index 0 of an
// item category takes it off while index 0 of a layer is the bare texture,
// an invalid controlled character changes nothing, and bad stored values or
// missing resources are logged and skipped. Online, the cat dresses itself
// once at start without backpack, skin and eyes.
#include "player/Player_Inventory_SP.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "online/Player_Inventory_MP.h"
#include "tests/player/Look_Fixture.h"

namespace wh {
namespace {

using testing_support::Look_World;

// Equip and Apply calls take effect when the frame ends, so the tests call first, run Frames(1)
// and then read the cat. Cat and Wardrobe are built before the constructor body, which is why its
// frame can already start the wardrobe.
struct Offline_Cat : ::testing::Test, Look_World {
  Scene_Object& Cat = Make_Cat();
  Player_Inventory_SP& Wardrobe = Cat.Add_Component<Player_Inventory_SP>();
  Offline_Cat() { Frames(1); }  // the wardrobe finds its hub and points as it starts
  std::vector<std::string> At(std::string_view point) { return Items_At(Cat, point); }
};

TEST_F(Offline_Cat, StartFindsHubPointsAndLayerIds) {
  EXPECT_EQ(Wardrobe.Hub.Get(), &Hub);
  EXPECT_EQ(Wardrobe.Head_Point.Get(), Cat.Find_Child(Head_Point_Path));
  EXPECT_EQ(Wardrobe.Eyes_Point.Get(), Cat.Find_Child(Eyes_Point_Path));
  EXPECT_EQ(Wardrobe.Neck_Point.Get(), Cat.Find_Child(Neck_Joint_Path));
  EXPECT_EQ(Wardrobe.Back_Point.Get(), Cat.Find_Child(Back_Point_Path));
  EXPECT_EQ(Wardrobe.Skin_Texture_ID, Texture_Property_Id("_MainTex"));
  // A shared id would let one layer's texture replace the other's.
  EXPECT_NE(Wardrobe.Skin_Texture_ID, Wardrobe.Eyes_Texture_ID);
}

TEST_F(Offline_Cat, EachItemGoesOnItsPointAtTheEndOfTheFrame) {
  Inventory.Equipped_Headwear = 5;
  Inventory.Equipped_Glasses = 2;
  Inventory.Equipped_Collar = 3;
  Inventory.Equipped_Trail = 4;
  Inventory.Equipped_Backpack = 6;
  // Five calls in one frame don't displace each other, because each category replaces only its own
  // worn item.
  Wardrobe.Equip_Headwear();
  Wardrobe.Equip_Glasses();
  Wardrobe.Equip_Collar();
  Wardrobe.Equip_Trail();
  Wardrobe.Equip_Backpack();
  EXPECT_TRUE(At(Head_Point_Path).empty());  // not before the frame ends
  Frames(1);
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_5"});
  EXPECT_EQ(At(Eyes_Point_Path), std::vector<std::string>{"Glasses_2"});
  EXPECT_EQ(At(Neck_Joint_Path), std::vector<std::string>{"Collar_3"});
  EXPECT_EQ(At(""), std::vector<std::string>{"Trail_4"});  // the trail follows the root, not a bone
  EXPECT_EQ(At(Back_Point_Path), std::vector<std::string>{"Backpack_6"});
  EXPECT_EQ(Wardrobe.Worn_Headwear->Name(), "Headwear_5");
  EXPECT_EQ(Wardrobe.Worn_Trail->Name(), "Trail_4");
}

TEST_F(Offline_Cat, ZeroTakesAnItemOffButIsTheBareLayer) {
  Inventory.Equipped_Headwear = 5;
  Inventory.Equipped_Costume = 7;
  Wardrobe.Equip_Headwear();
  Wardrobe.Equip_Costume();
  Frames(1);
  EXPECT_EQ(Layer(Cat, "_CostumeTex"), "Costumes/Costume_7");
  Inventory.Equipped_Headwear = 0;
  Inventory.Equipped_Costume = 0;
  Wardrobe.Equip_Headwear();
  Wardrobe.Equip_Costume();
  Frames(1);
  EXPECT_TRUE(At(Head_Point_Path).empty());
  // Taking the hat off empties the worn reference as well as the point on the head.
  EXPECT_FALSE(Wardrobe.Worn_Headwear);
  EXPECT_EQ(Layer(Cat, "_CostumeTex"), "Costumes/Costume_0");
}

TEST_F(Offline_Cat, TheIndexStoredWhenTheFrameEndsCounts) {
  Inventory.Equipped_Glasses = 1;
  Character.Skin = 2;
  Wardrobe.Equip_Glasses();
  Wardrobe.Apply_Skin();
  // Changed after the calls but before the frame ends: the calls carry no index, so glasses 9 and
  // skin 4 are worn rather than 1 and 2. Code that stores a new index may do so before or after
  // the call, as long as it is in the same frame.
  Inventory.Equipped_Glasses = 9;
  Character.Skin = 4;
  Frames(1);
  EXPECT_EQ(At(Eyes_Point_Path), std::vector<std::string>{"Glasses_9"});
  EXPECT_EQ(Layer(Cat, "_MainTex"), "Skins/Cat_Skin_4");
}

TEST_F(Offline_Cat, ACatNeverWearsTwoItemsOfACategory) {
  Inventory.Equipped_Headwear = 1;
  Wardrobe.Equip_Headwear();
  Wardrobe.Equip_Headwear();
  // This call hands over index 3 directly, but the two Equip calls still finish at the end of the
  // frame with the stored 1, and that is the one hat left.
  Wardrobe.Dress_Category(Look_Category::Headwear, 3, "the spawner's dressing");
  Frames(1);
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_1"});
  Inventory.Equipped_Headwear = 2;
  Wardrobe.Equip_Headwear();
  Frames(1);
  // Equipping the same index again, with further frames to settle, must not leave a second copy
  // beside the first.
  Wardrobe.Equip_Headwear();
  Frames(3);
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_2"});
}

TEST_F(Offline_Cat, AControlledCharacterOutsideTheFamilyChangesNothing) {
  Inventory.Equipped_Headwear = 5;
  Inventory.Equipped_Costume = 4;
  Wardrobe.Equip_Headwear();
  Wardrobe.Equip_Costume();
  Frames(1);
  // Numbers 1 to 4 stand for the partner and the kittens; 7 stands for nobody. New indices are
  // stored as well, so a call that went through would show as Headwear_8 or Costume_9. Each of the
  // three refused calls logs one line.
  Family.Controlled_Character = 7;
  Inventory.Equipped_Headwear = 8;
  Inventory.Equipped_Costume = 9;
  Log_Capture log;
  Wardrobe.Equip_Headwear();
  Wardrobe.Equip_Costume();
  Wardrobe.Apply_Eyes();
  Frames(2);
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_5"});  // the worn hat stays
  EXPECT_EQ(Layer(Cat, "_CostumeTex"), "Costumes/Costume_4");
  EXPECT_EQ(log.Count("controlled character 7"), 3u);
}

TEST_F(Offline_Cat, BadStoredValuesAndMissingResourcesAreLoggedAndSkipped) {
  // 999 and -3 lie on either side of the valid range. The refused hat leaves the head empty, and
  // the refused eyes keep the texture the cat already had.
  Inventory.Equipped_Headwear = 999;
  Character.Eyes = -3;
  Log_Capture log;
  Wardrobe.Equip_Headwear();
  Wardrobe.Apply_Eyes();
  Frames(1);
  EXPECT_TRUE(At(Head_Point_Path).empty());
  EXPECT_EQ(Layer(Cat, "_EyesTex"), "Eyes/Cat_Eyes_0");
  EXPECT_TRUE(log.Contains("headwear 999 is not an item"));
  EXPECT_TRUE(log.Contains("eyes -3 is not an item"));

  // A catalogue without the item: the cat keeps going with nothing on.
  Engine bare;
  // This catalogue holds one cat and nothing else, so index 3, fine in the full one, fails at the
  // resource lookup and not as a bad index. A missing item comes back as null, a missing texture
  // as false.
  Register_Catalogue_Text(bare.Get_Resources(), "cat Prefabs/Cat/C colour=#808080\n", "bare.txt");
  Scene_Object* cat = bare.Get_Resources().Instantiate(bare, "Prefabs/Cat/C");
  Cat_Points points = Find_Cat_Points(*cat, Neck_Place::Neck_Joint);
  Object_Ref worn;
  EXPECT_EQ(Put_On_Item(bare, points, Look_Category::Headwear, 3, worn, "a cat"), nullptr);
  EXPECT_FALSE(Apply_Look_Texture(*cat, Look_Category::Skin, 3, "a cat"));
  EXPECT_TRUE(log.Contains("Resource not found: \"Prefabs/Headwear/Headwear_3\""));
  EXPECT_TRUE(log.Contains("No texture \"Skins/Cat_Skin_3\""));
}

TEST_F(Offline_Cat, TheSpawnersDressingTakesOneCategoryPerFrame) {
  Character.Skin = 3;
  Character.Eyes = 2;
  Inventory.Equipped_Costume = 5;
  Inventory.Equipped_Footwear = 1;
  Inventory.Equipped_Headwear = 4;
  Inventory.Equipped_Backpack = 2;
  // Start_Routine runs the routine up to its first pause, so the skin is on before any frame; the
  // eyes follow one frame later and the other categories within the next eight.
  Wardrobe.Start_Routine(Wardrobe.Dress_Stored_Look(Wearer::Own_Cat));
  EXPECT_EQ(Layer(Cat, "_MainTex"), "Skins/Cat_Skin_3");  // the first step runs at once
  EXPECT_EQ(Layer(Cat, "_EyesTex"), "Eyes/Cat_Eyes_0");
  Frames(1);
  EXPECT_EQ(Layer(Cat, "_EyesTex"), "Eyes/Cat_Eyes_2");
  Frames(8);
  EXPECT_EQ(Layer(Cat, "_CostumeTex"), "Costumes/Costume_5");
  EXPECT_EQ(Layer(Cat, "_FootwearTex"), "Footwear/Footwear_1");
  EXPECT_EQ(At(Head_Point_Path), std::vector<std::string>{"Headwear_4"});
  EXPECT_EQ(At(Back_Point_Path), std::vector<std::string>{"Backpack_2"});
  EXPECT_TRUE(At(Eyes_Point_Path).empty());

  // A kitten just born in the camp gets its skin alone.
  Scene_Object& kitten = Make_Cat("Prefabs/Cat/Kitten/Kitten_Grown_0");
  auto& kitten_wardrobe = kitten.Add_Component<Player_Inventory_SP>();
  Frames(1);
  // With the second argument true only the skin is applied: costume 5 and headwear 4 are still
  // stored, yet the kitten keeps Costume_0 and a bare head. The frame before this lets the new
  // wardrobe find its hub and points.
  kitten_wardrobe.Start_Routine(kitten_wardrobe.Dress_Stored_Look(Wearer::Own_Cat, true));
  Frames(10);
  EXPECT_EQ(Layer(kitten, "_MainTex"), "Skins/Cat_Skin_3");
  EXPECT_EQ(Layer(kitten, "_CostumeTex"), "Costumes/Costume_0");
  EXPECT_TRUE(Items_At(kitten, Head_Point_Path).empty());
}

TEST_F(Offline_Cat, TheControlledFamilyMembersLookIsWorn) {
  // Three different glasses are stored, so the pair worn tells whose look was read: 6 for the
  // second kitten, 3 for the partner, 1 for the own cat.
  Family.Kitten_Glasses[1] = 6;
  Family.Partner_Glasses = 3;
  Inventory.Equipped_Glasses = 1;
  Family.Controlled_Character = 3;  // kitten 2: element 1 of the arrays
  Wardrobe.Equip_Glasses();
  Frames(1);
  EXPECT_EQ(At(Eyes_Point_Path), std::vector<std::string>{"Glasses_6"});
  Family.Controlled_Character = 1;
  Wardrobe.Equip_Glasses();
  Family.Partner_Skin = 9;
  Wardrobe.Apply_Skin();
  Frames(1);
  EXPECT_EQ(At(Eyes_Point_Path), std::vector<std::string>{"Glasses_3"});
  EXPECT_EQ(Layer(Cat, "_MainTex"), "Skins/Cat_Skin_9");
  // The spawners dress each member from its own look, whoever is steered.
  Family.Kitten_Headwear[2] = 4;
  Scene_Object& kitten = Make_Cat("Prefabs/Cat/Kitten/Kitten_Grown_2");
  auto& kitten_wardrobe = kitten.Add_Component<Player_Inventory_SP>();
  Frames(1);
  // Controlled_Character is still 1, the partner, so Headwear_4 can only have come from element 2,
  // the slot of Wearer::Kitten_3.
  kitten_wardrobe.Start_Routine(kitten_wardrobe.Dress_Stored_Look(Wearer::Kitten_3));
  Frames(10);
  EXPECT_EQ(Items_At(kitten, Head_Point_Path), std::vector<std::string>{"Headwear_4"});
}

TEST_F(Offline_Cat, WithoutAHubNothingIsWorn) {
  Engine alone;
  // The full catalogue is registered, so the bare head comes from the missing hub and not from a
  // missing prefab.
  Register_Catalogue_Folder(alone.Get_Resources(), std::string(WH_SOURCE_DIR) + "/assets/catalogue");
  Scene_Object* cat = alone.Get_Resources().Instantiate(alone, "Prefabs/Cat/Player_Male_Offline");
  Log_Capture log;
  auto& wardrobe = cat->Add_Component<Player_Inventory_SP>();
  alone.Step_Frames(1);
  wardrobe.Equip_Headwear();
  wardrobe.Apply_Skin();
  alone.Step_Frames(2);
  EXPECT_TRUE(log.Contains("no hub found"));
  EXPECT_TRUE(Items_At(*cat, Head_Point_Path).empty());
}

// Unlike the offline fixture, this one holds no cat: the online wardrobe dresses itself as it
// starts, so a test must fill the stored look before it adds the component.
struct Online_Cat : ::testing::Test, Look_World {};

TEST_F(Online_Cat, DressesItselfOnceWithoutBackpackSkinAndEyes) {
  Character.Skin = 5;
  Character.Eyes = 3;
  Inventory.Equipped_Headwear = 2;
  Inventory.Equipped_Glasses = 0;
  Inventory.Equipped_Collar = 4;
  Inventory.Equipped_Trail = 1;
  Inventory.Equipped_Costume = 6;
  Inventory.Equipped_Footwear = 2;
  Inventory.Equipped_Backpack = 3;
  Family.Controlled_Character = 1;  // offline only: online the own cat is always worn
  Scene_Object& cat = Make_Cat("Cat/Player_Male_Online");
  auto& wardrobe = cat.Add_Component<Player_Inventory_MP>();
  Frames(10);
  EXPECT_EQ(Items_At(cat, Head_Point_Path), std::vector<std::string>{"Headwear_2"});
  EXPECT_TRUE(Items_At(cat, Eyes_Point_Path).empty());
  EXPECT_EQ(Items_At(cat, Neck_Joint_Path), std::vector<std::string>{"Collar_4"});
  EXPECT_EQ(Items_At(cat, ""), std::vector<std::string>{"Trail_1"});
  EXPECT_EQ(Layer(cat, "_CostumeTex"), "Costumes/Costume_6");
  EXPECT_EQ(Layer(cat, "_FootwearTex"), "Footwear/Footwear_2");
  EXPECT_TRUE(Items_At(cat, Back_Point_Path).empty());
  EXPECT_EQ(Layer(cat, "_MainTex"), "Skins/Cat_Skin_0");
  EXPECT_EQ(Layer(cat, "_EyesTex"), "Eyes/Cat_Eyes_0");

  // The same stored values go on now, which shows that the dressing at start left these three out
  // and that the wardrobe can wear them when asked.
  wardrobe.Equip_Backpack();
  wardrobe.Apply_Skin();
  wardrobe.Apply_Eyes();
  Frames(1);
  EXPECT_EQ(Items_At(cat, Back_Point_Path), std::vector<std::string>{"Backpack_3"});
  EXPECT_EQ(Layer(cat, "_MainTex"), "Skins/Cat_Skin_5");
  EXPECT_EQ(Layer(cat, "_EyesTex"), "Eyes/Cat_Eyes_3");
}

}  // namespace
}  // namespace wh
