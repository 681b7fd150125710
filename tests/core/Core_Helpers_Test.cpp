// The small helpers every subsystem leans on: rounding with halves to even,
// the migration of stored keys from the older store format, and the object
// pool kept alive across scene loads.
#include <gtest/gtest.h>

#include <cmath>

#include "Game_Fixture.h"
#include "core/Manager_Migration.h"
#include "core/Manager_Pool.h"
#include "core/Math_Func.h"
#include "core/Scene_Names.h"
#include "engine/Log.h"
#include "platform/Object_Pool.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// The value is scaled by ten to the power of Digits, rounded and scaled back. For 0.125 and 2
// digits that is 12.5, a tie that goes to the even 12 and gives 0.12; 0.375 becomes 37.5 and goes
// to 38.
TEST(Rounding, RoundsToTheNearestStepAndExactHalvesToEven) {
  struct Case {
    float Value;
    int Digits;
    float Expected;
  };
  // Ties such as 0.125, 0.375 and 0.0625 are exact in binary, so they really test the tie rule.
  // The row for -0.5 may come back as negative zero, which compares equal to 0.
  const Case cases[] = {
      {0.125f, 2, 0.12f},  {0.375f, 2, 0.38f},    {7.0f, 0, 7.0f},     {2.4f, 0, 2.0f},
      {2.5f, 0, 2.0f},     {3.5f, 0, 4.0f},       {-2.5f, 0, -2.0f},   {-3.5f, 0, -4.0f},
      {0.5f, 0, 0.0f},     {1.5f, 0, 2.0f},       {-0.5f, 0, 0.0f},    {-2.4f, 0, -2.0f},
      {-2.6f, 0, -3.0f},   {2.6f, 0, 3.0f},       {1.25f, 1, 1.2f},    {1.35f, 1, 1.4f},
      {-1.25f, 1, -1.2f},  {-0.125f, 2, -0.12f},  {-0.375f, 2, -0.38f}, {0.0625f, 3, 0.062f},
      {0.0875f, 3, 0.088f}, {-0.0625f, 3, -0.062f}, {12345.678f, 0, 12346.0f}, {0.0f, 2, 0.0f},
      {99.996f, 2, 100.0f}, {0.33333f, 3, 0.333f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Math_Func::Rounding(c.Value, c.Digits), c.Expected) << c.Value << " to " << c.Digits;
}

// Every bar of the game, offline and online, fills by this one rule.
TEST(Bar_Fill, WholePercentsShownBetweenEmptyAndFull) {
  struct Case {
    int Value, Cap;
    float Fill;
  };
  // Percents are cut off, not rounded: 45 of 120 is 37.5 percent and shows 0.37, and 119 of 120
  // stays at 0.99, so a bar looks full only when it is. A cap of 0 gives an empty bar instead of a
  // division by zero. The last row would overflow a 32-bit int if the value were multiplied by 100
  // first.
  const Case cases[] = {{45, 120, 0.37f},  {37, 120, 0.3f},   {119, 120, 0.99f}, {120, 120, 1},
                        {1, 3, 0.33f},     {2, 3, 0.66f},     {1, 101, 0},       {0, 0, 0},
                        {5, 0, 0},         {-10, 100, 0},     {300, 100, 1},     {2000000000, 2100000000, 0.95f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Math_Func::Bar_Fill(c.Value, c.Cap), c.Fill) << c.Value << "/" << c.Cap;
}

TEST(Rounding, ValuesItCannotScaleComeBackUnchanged) {
  // Ten to the power of 60 is beyond the range of a float, so the value is returned as it came.
  EXPECT_FLOAT_EQ(Math_Func::Rounding(1.5f, 60), 1.5f);
  EXPECT_TRUE(std::isnan(Math_Func::Rounding(std::nanf(""), 2)));
}

// There is no SetUp here: each test must fill the older store or the disk before it calls Start,
// because the migration runs during the start.
class Migration : public ::testing::Test, public Game_Fixture {};

TEST_F(Migration, MissingKeysComeOverFromTheOlderStoreInOrder) {
  Older->Old_Values = {{"Privacy_Policy", "TRUE"}, {"User_Settings", R"({"Draw_Distance":40})"}};
  Start();
  engine->Step_Frames(2);
  // All four keys are asked for, though the older store holds only two, since the new store has
  // none of them yet.
  EXPECT_EQ(Older->Asked, (std::vector<std::string>{"Save_File_Local", "Privacy_Policy", "User_Settings",
                                                    "Is_Guide_Complete"}));
  EXPECT_EQ(Older->Wrong_Keys, 0);
  EXPECT_EQ(Store->Get_String("Privacy_Policy"), "TRUE");
  EXPECT_EQ(Disk->Saved.count("Privacy_Policy"), 1u) << "written through";
  // Brought over before the settings read it.
  EXPECT_EQ(Settings()->Draw_Distance, 40);
}

TEST_F(Migration, AKeyTheStoreHoldsIsNeverBroughtOverAgain) {
  Disk->Saved["Privacy_Policy"] = std::string("TRUE");
  Disk->Saved["Is_Guide_Complete"] = 1;
  // The older values differ from the stored ones on purpose, so an overwrite would show in the
  // checks below.
  Older->Old_Values = {{"Privacy_Policy", "FALSE"}, {"Is_Guide_Complete", "0"}};
  Start();
  engine->Step_Frames(2);
  EXPECT_EQ(Older->Asked, (std::vector<std::string>{"Save_File_Local", "User_Settings"}));
  EXPECT_EQ(Store->Get_String("Privacy_Policy"), "TRUE");
  EXPECT_EQ(Store->Get_Int("Is_Guide_Complete"), 1);
}

TEST_F(Migration, TheEncryptionKeyComesFromTheSettingAndIsNeverLogged) {
  const std::string key = "a1b2c3";
  // The recording store is replaced before Make, and the setting is provided between Make and
  // Start, so that the key is in place when the migration looks for it.
  Older = std::make_shared<Recording_Legacy_Store_Import>(key);
  Older->Old_Values = {{"Save_File_Local", "{}"}};
  Make();
  engine->Provide<Legacy_Store_Settings>(std::make_shared<Legacy_Store_Settings>(Legacy_Store_Settings{key}));
  Log_Capture log;
  Start();
  engine->Step_Frames(2);
  EXPECT_EQ(Older->Wrong_Keys, 0);
  EXPECT_EQ(Store->Get_String("Save_File_Local"), "{}");
  // This shows that the migration did write to the captured log; without it, the two checks for
  // absent keys would also pass on an empty log.
  EXPECT_TRUE(log.Contains("Save_File_Local"));
  EXPECT_FALSE(log.Contains(key));
  EXPECT_FALSE(log.Contains(Default_Legacy_Encryption_Key));
}

TEST_F(Migration, WithoutASettingTheOlderFormatsOwnKeyIsUsed) {
  Start();
  engine->Step_Frames(2);
  // Four requests were made, so the zero wrong keys below can't come from a store that was never
  // asked.
  EXPECT_EQ(Older->Asked.size(), 4u);
  EXPECT_EQ(Older->Wrong_Keys, 0);
}

class Pool : public ::testing::Test, public Game_Fixture {
 protected:
  void SetUp() override {
    Make();
    // The template must be registered before the pool is asked for its path; a path without one
    // gives null, as the last test shows.
    engine->Get_Resources().Register_Template("Effects/Puff",
                                              [](Engine& e) -> Scene_Object& { return e.Create_Object("Puff"); });
    Start_At_Main_Menu();
  }
  // The pool is looked up anew on each call, so a test can compare the pool after a scene load
  // with the pointer it held before.
  Object_Pool* The_Pool() {
    Manager_Pool* keeper = engine->Find_Component<Manager_Pool>();
    return keeper ? keeper->Pool.Get() : nullptr;
  }
};

TEST_F(Pool, ADespawnedObjectIsHandedOutAgain) {
  Object_Pool* pool = The_Pool();
  ASSERT_NE(pool, nullptr);
  Scene_Object* first = pool->Spawn("Effects/Puff", {1, 2, 3});
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(pool->Despawn(*first));
  EXPECT_FALSE(first->Active_Self());
  EXPECT_EQ(pool->Free_Count("Effects/Puff"), 1);
  Scene_Object* again = pool->Spawn("Effects/Puff", {4, 5, 6});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->Active_Self());
  EXPECT_EQ(again->Position(), (Vec3{4, 5, 6}));
  // Still one object built: the second Spawn reactivated and moved the first puff instead of
  // making another.
  EXPECT_EQ(pool->Built(), 1);
}

TEST_F(Pool, ThePoolOutlivesSceneLoadsWhileItsObjectsGoWithTheirScene) {
  Object_Pool* pool = The_Pool();
  Scene_Object* puff = pool->Spawn("Effects/Puff");
  ASSERT_NE(puff, nullptr);
  pool->Despawn(*puff);
  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  ASSERT_EQ(The_Pool(), pool);
  // The despawned puff was destroyed with its scene, so the pool must drop it from its free list,
  // or the next Spawn would hand out a dead object. The new puff raises Built from 1 to 2.
  EXPECT_EQ(pool->Free_Count("Effects/Puff"), 0);
  EXPECT_NE(pool->Spawn("Effects/Puff"), nullptr);
  EXPECT_EQ(pool->Built(), 2);
}

TEST_F(Pool, ObjectsItDidNotSpawnOrTwiceDespawnedAreRefused) {
  Object_Pool* pool = The_Pool();
  Scene_Object& stranger = engine->Create_Object("Stranger");
  Log_Capture log;
  EXPECT_FALSE(pool->Despawn(stranger));
  Scene_Object* puff = pool->Spawn("Effects/Puff");
  EXPECT_TRUE(pool->Despawn(*puff));
  // Accepting the same object twice would list it as free twice, and two later callers would share
  // one object. The free count therefore stays at 1.
  EXPECT_FALSE(pool->Despawn(*puff));
  EXPECT_EQ(pool->Free_Count("Effects/Puff"), 1);
  EXPECT_EQ(pool->Spawn("Effects/Nothing"), nullptr);
  EXPECT_EQ(log.Count("not spawned by this pool"), 1u);
  EXPECT_EQ(log.Count("already despawned"), 1u);
}

}  // namespace
}  // namespace wh
