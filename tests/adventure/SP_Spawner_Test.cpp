// The adventure spawner on the farm: where the family arrives by area tier,
// which model each kitten gets, who follows whom when a kitten is steered,
// and what a steered member that does not exist or a worn item past the
// catalogue does.
#include "adventure/SP_Spawner.h"

#include <gtest/gtest.h>

#include "adventure/Minimap.h"
#include "adventure/SP_Adventure_GUI.h"
#include "ai/Zev_Companion.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Inventory_SP.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Frames the whole family needs: the own cat's steps and dressing, the
// partner's, and each kitten's.
constexpr int Family_Frames = 40;

struct Spawner : ::testing::Test, Game_Fixture {
  void SetUp() override { Start_At_Main_Menu(); }
  Manager_Cats_Family& Family() { return *Hub()->Manager_Cats_Family.Get(); }
  void Arrive(int tier, int frames = Family_Frames) {
    Hub()->Manager_Character->Gender = 0;
    Hub()->Manager_Character->Level = 10;
    Scenes()->Area_Tier = tier;
    ASSERT_TRUE(Load("04_Farm_1_Offline"));
    engine->Step_Frames(frames);
  }
  SP_Spawner& Spawn() { return *engine->Find_Component<SP_Spawner>(); }
  Scene_Object* Kitten(int slot) { return Spawn().Kitten_Objects[static_cast<std::size_t>(slot)].Get(); }
  Scene_Object* Leader_Of(Scene_Object* cat) {
    auto* c = cat ? cat->Get_Component<Zev_Companion>() : nullptr;
    return c ? c->Follow_Target.Get() : nullptr;
  }
};

void Expect_At(const Scene_Object* o, Vec3 want, const char* what) {
  ASSERT_NE(o, nullptr) << what;
  EXPECT_NEAR(o->Position().x, want.x, 1e-4f) << what;
  EXPECT_NEAR(o->Position().y, want.y, 1e-4f) << what;
  EXPECT_NEAR(o->Position().z, want.z, 1e-4f) << what;
}

// Each cat is checked in the frame it comes: the followers walk off after.
TEST_F(Spawner, The_Farms_Second_Place_Puts_Everyone_Where_It_Belongs) {
  Family().Partner_Level = 3;
  Family().Kitten_Level = {0, 4, 0};
  Arrive(2, 0);
  bool partner_seen = false, kitten_seen = false;
  for (int i = 0; i < Family_Frames; ++i) {
    engine->Step_Frames(1);
    if (!partner_seen && Spawn().Partner_Object) {
      partner_seen = true;
      Expect_At(Spawn().Partner_Object.Get(), {198.5f, 6.5f, 157}, "partner");
    }
    if (!kitten_seen && Spawn().Kitten_Objects.size() == 3 && Kitten(1)) {
      kitten_seen = true;
      Expect_At(Kitten(1), {199.5f, 6.5f, 156}, "kitten 1");
    }
  }
  EXPECT_TRUE(partner_seen && kitten_seen);
  Scene_Object* cat = Spawn().Main_Cat_Object.Get();
  Expect_At(cat, {198.5f, 6.5f, 158}, "own cat");
  const Vec3 facing = cat->Rotation() * Vec3::Forward();
  EXPECT_NEAR(facing.x, 0, 1e-4f);
  EXPECT_NEAR(facing.z, 1, 1e-4f);
  Expect_At(Spawn().Entry_Point_Object.Get(), {198.5f, 6, 158}, "arrival marker");
  Expect_At(Spawn().Entry_Back_Object.Get(), {198.5f, 7.25f, 152}, "way back");
  EXPECT_TRUE(cat->Compare_Tag("Player_Local"));
  EXPECT_EQ(Leader_Of(Spawn().Partner_Object.Get()), cat);
  EXPECT_EQ(Leader_Of(Kitten(1)), cat);
}

TEST_F(Spawner, Without_A_Tier_The_Cat_Arrives_Where_The_Map_Put_The_Spawner) {
  Arrive(0);
  // The farm's authored arrival is its first place, facing +x.
  Expect_At(Spawn().Main_Cat_Object.Get(), {173, 7, 261}, "own cat");
  const Vec3 facing = Spawn().Main_Cat_Object->Rotation() * Vec3::Forward();
  EXPECT_NEAR(facing.x, 1, 1e-4f);
  EXPECT_NEAR(facing.z, 0, 1e-4f);
}

TEST(Spawner_Models, A_Kittens_Model_Follows_Its_Level) {
  const struct {
    int Level;
    const char* Model;
  } cases[] = {{1, "Kitten_Grown_0"}, {2, "Kitten_Grown_0"}, {3, "Kitten_Grown_1"}, {14, "Kitten_Grown_4"},
               {15, "Kitten_Grown_5"}, {50, "Kitten_Grown_5"}};
  for (const auto& c : cases)
    EXPECT_EQ(SP_Spawner::Kitten_Model(c.Level), std::string("Prefabs/Cat/Kitten/") + c.Model) << c.Level;
  EXPECT_EQ(SP_Spawner::Partner_Model(0), "Prefabs/Cat/Partner/Partner_Female");
  EXPECT_EQ(SP_Spawner::Partner_Model(1), "Prefabs/Cat/Partner/Partner_Male");
}

TEST_F(Spawner, Only_The_Third_Slot_Gives_One_Kitten_In_Its_Own_Place) {
  Family().Kitten_Level = {0, 0, 7};
  Arrive(2, 0);
  for (int i = 0; i < Family_Frames && !(Spawn().Kitten_Objects.size() == 3 && Kitten(2)); ++i) engine->Step_Frames(1);
  Expect_At(Kitten(2), {200.5f, 6.5f, 156}, "kitten 2");
  engine->Step_Frames(Family_Frames);
  EXPECT_EQ(Kitten(0), nullptr);
  EXPECT_EQ(Kitten(1), nullptr);
  EXPECT_EQ(engine->Find_All_With_Tag("Player_Local").size(), 1u);
}

// Steering kitten 1: it is the player's cat, everyone else follows it, and
// the camera and the map turn to it a frame after it takes over.
TEST_F(Spawner, Steering_The_Second_Kitten_Makes_It_The_Player_And_The_Leader) {
  Family().Partner_Level = 2;
  Family().Kitten_Level = {3, 5, 9};
  Family().Controlled_Character = 3;
  Arrive(2, 0);
  auto* camera = engine->Find_Component<Free_Look_Camera_Controller>();
  auto* map = engine->Find_Component<Minimap>();
  ASSERT_TRUE(camera && map);
  int taken_over = -1, followed = -1;
  for (int i = 0; i < Family_Frames; ++i) {
    engine->Step_Frames(1);
    Scene_Object* k = Spawn().Kitten_Objects.size() == 3 ? Kitten(1) : nullptr;
    if (taken_over < 0 && k && k->Compare_Tag("Player_Local")) taken_over = i;
    if (followed < 0 && k && map->Tracked() == k && camera->Target.Get() == k) followed = i;
  }
  EXPECT_EQ(followed, taken_over + 1);
  Scene_Object* own = Spawn().Main_Cat_Object.Get();
  Scene_Object* k1 = Kitten(1);
  ASSERT_TRUE(own && k1);
  EXPECT_EQ(k1->Layer(), 10);
  EXPECT_TRUE(own->Compare_Tag("Untagged"));
  EXPECT_EQ(own->Layer(), 0);
  EXPECT_FALSE(own->Get_Component<Player_Controller_SP>()->Enabled());
  EXPECT_TRUE(k1->Get_Component<Player_Controller_SP>()->Enabled());
  EXPECT_FALSE(k1->Get_Component<Zev_Companion>()->Enabled());
  EXPECT_TRUE(own->Get_Component<Minimap_Marker>()->Shown);
  EXPECT_FALSE(k1->Get_Component<Minimap_Marker>()->Shown);
  for (Scene_Object* follower : {own, Spawn().Partner_Object.Get(), Kitten(0), Kitten(2)})
    EXPECT_EQ(Leader_Of(follower), k1) << follower->Name();
  EXPECT_EQ(engine->Find_All_With_Tag("Player_Local").size(), 1u);
}

// Fault mend: a member that is not there is not steered; the own cat is.
TEST_F(Spawner, A_Steered_Member_That_Is_Not_There_Gives_The_Own_Cat) {
  for (int controlled : {1, 2, 4, 5, -1}) {
    SCOPED_TRACE(controlled);
    Family().Partner_Level = 0;
    Family().Kitten_Level = {0, 6, 0};
    Family().Controlled_Character = controlled;
    Log_Capture log;
    Arrive(1);
    EXPECT_EQ(Family().Controlled_Character, 0);
    EXPECT_EQ(log.Count("is not in the family"), 1u);
    EXPECT_TRUE(Spawn().Main_Cat_Object->Compare_Tag("Player_Local"));
    ASSERT_TRUE(Load("03_Camp_Offline"));
  }
}

// Fault mend: an item index past the catalogue is logged and not worn.
TEST_F(Spawner, An_Item_Past_The_Catalogue_Is_Logged_And_Left_Off) {
  Hub()->Manager_Inventory->Equipped_Headwear = 9999;
  Hub()->Manager_Inventory->Equipped_Glasses = 1;
  Log_Capture log;
  Arrive(1);
  auto* wardrobe = Spawn().Main_Cat_Object->Get_Component<Player_Inventory_SP>();
  ASSERT_NE(wardrobe, nullptr);
  EXPECT_FALSE(wardrobe->Worn_Headwear);
  EXPECT_TRUE(wardrobe->Worn_Glasses);
  EXPECT_EQ(log.Count("headwear 9999 is not an item"), 1u);
}

}  // namespace
}  // namespace wh
