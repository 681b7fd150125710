// The shipped catalogue resolves every path the looks load, its cat models
// carry every attachment point and the four layers, and a malformed entry is
// logged with its place and left out while the rest loads.
#include "player/Look_Catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Assets_Folder.h"
#include "core/Item_Stats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Player_Initialization_MP.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Look.h"
#include "player/Cat_Model.h"
#include "tests/support/Scratch_Dir.h"

namespace wh {
namespace {

// Built from the source folder the build passes in, so the tests read the shipped files from
// whatever directory they are started in.
const std::string Catalogue_Dir = std::string(WH_SOURCE_DIR) + "/assets/catalogue";

// Loads the shipped catalogue into a new engine for each test. Registering returns the number of
// entries, so zero or the -1 for an unreadable folder stops the test here. Problems are logged
// with the word "Catalogue", and a single such line fails the test and is printed.
class Shipped_Catalogue : public ::testing::Test {
 protected:
  Engine engine;
  void SetUp() override {
    Log_Capture log;
    ASSERT_GT(Register_Catalogue_Folder(engine.Get_Resources(), Catalogue_Dir), 0);
    EXPECT_EQ(log.Count("Catalogue"), 0u) << (log.Lines().empty() ? "" : log.Lines().front().Text);
  }
};

// Goes through the categories and their item counts as the game knows them, not through the
// catalogue's files, so raising an Item_Count without adding the entry fails here with the missing
// path. Textures only need to load, while objects are instantiated and must have a shape and a
// price.
TEST_F(Shipped_Catalogue, EveryLookIndexResolves) {
  const Resources& resources = engine.Get_Resources();
  for (Look_Category c : All_Look_Categories()) {
    const Look_Category_Info& info = Look_Info(c);
    int first = info.Kind == Look_Kind::Object ? 1 : 0;  // object index 0 is nothing worn
    for (int i = first; i < info.Item_Count; ++i) {
      std::string path = Look_Resource_Path(c, i);
      ASSERT_TRUE(resources.Has(path)) << path;
      if (info.Kind == Look_Kind::Texture) {
        EXPECT_NE(resources.Load<Look_Texture>(path), nullptr) << path;
      } else {
        Scene_Object* item = resources.Instantiate(engine, path);
        ASSERT_NE(item, nullptr) << path;
        EXPECT_NE(item->Get_Component_In_Children<Stand_In_Shape>(true), nullptr) << path;
        // Every worn item can be sold: its template holds its price record.
        auto* stats = item->Get_Component<Item_Stats>();
        ASSERT_NE(stats, nullptr) << path;
        EXPECT_GT(stats->Price, 0) << path;
        EXPECT_TRUE(stats->Currency_Type == 0 || stats->Currency_Type == 1) << path;
      }
    }
  }
  for (const char* path : {"Prefabs/Trails/shop_Trail_1", "Prefabs/Trails/shop_Trail_31", "UI/Currency_NONE",
                           "UI/Exclamation_Mark", "UI/Question_Mark"})
    EXPECT_TRUE(resources.Has(path)) << path;
}

// Every emote an online cat can be asked to show has a template to show.
TEST_F(Shipped_Catalogue, EveryEmoteResolves) {
  for (int i = 0; i < Player_Initialization_MP::Emote_Count; ++i) {
    const std::string path = std::string(Player_Initialization_MP::Emote_Path_Prefix) + std::to_string(i);
    Scene_Object* emote = engine.Get_Resources().Instantiate(engine, path);
    ASSERT_NE(emote, nullptr) << path;
    EXPECT_NE(emote->Get_Component_In_Children<Stand_In_Shape>(true), nullptr) << path;
  }
}

TEST_F(Shipped_Catalogue, CatModelsCarryEveryPointAndLayer) {
  const char* models[] = {
      "Prefabs/Cat/Player_Male_Offline",    "Prefabs/Cat/Player_Female_Offline",
      "Cat/Player_Male_Online",             "Cat/Player_Female_Online",
      "Cat/Player_Kitten_0_Online",         "Cat/Player_Kitten_5_Online",
      "Prefabs/Cat/Partner/Partner_Male",   "Prefabs/Cat/Partner/Partner_Female",
      "Prefabs/Cat/Partner/Partner_Male_Dummy", "Prefabs/Cat/Partner/Partner_Female_Dummy",
      "Prefabs/Cat/Kitten/Kitten_Grown_0",  "Prefabs/Cat/Kitten/Kitten_Grown_5",
      "Prefabs/Cat/Player_Dummy",
  };
  for (const char* path : models) {
    SCOPED_TRACE(path);
    Scene_Object* cat = engine.Get_Resources().Instantiate(engine, path);
    ASSERT_NE(cat, nullptr);
    // Worn items are attached to these children by path, so a model that lacks one could not wear
    // the items that belong there.
    for (std::string_view point : {Head_Point_Path, Eyes_Point_Path, Neck_Joint_Path, Neck_Point_Path, Back_Point_Path})
      EXPECT_NE(cat->Find_Child(point), nullptr) << point;
    auto* mesh = cat->Get_Component_In_Children<Cat_Mesh_Renderer>(true);
    ASSERT_NE(mesh, nullptr);
    // A new cat starts with index 0 in all four layers, before any look has been applied.
    EXPECT_EQ(mesh->Texture_Path("_MainTex"), "Skins/Cat_Skin_0");
    EXPECT_EQ(mesh->Texture_Path("_EyesTex"), "Eyes/Cat_Eyes_0");
    EXPECT_EQ(mesh->Texture_Path("_CostumeTex"), "Costumes/Costume_0");
    EXPECT_EQ(mesh->Texture_Path("_FootwearTex"), "Footwear/Footwear_0");
  }
}

// Two cats come from the same template, and only the first is given skin 7. If they shared a
// material, the second would change with it.
TEST_F(Shipped_Catalogue, EachCatHasItsOwnMaterial) {
  Scene_Object* a = engine.Get_Resources().Instantiate(engine, "Prefabs/Cat/Player_Male_Offline");
  Scene_Object* b = engine.Get_Resources().Instantiate(engine, "Prefabs/Cat/Player_Male_Offline");
  ASSERT_TRUE(Apply_Look_Texture(*a, Look_Category::Skin, 7, "a"));
  EXPECT_EQ(a->Get_Component_In_Children<Cat_Mesh_Renderer>(true)->Texture_Path("_MainTex"), "Skins/Cat_Skin_7");
  EXPECT_EQ(b->Get_Component_In_Children<Cat_Mesh_Renderer>(true)->Texture_Path("_MainTex"), "Skins/Cat_Skin_0");
}

// Each line breaks one rule of the catalogue's format, and the message has to name the very rule.
TEST(Look_Catalogue, MalformedEntriesAreLoggedWithTheirPlaceAndLeftOut) {
  struct Case {
    const char* Line;
    const char* Says;
  };
  // The size with nan needs its own case: nan compares false with everything, so a check that only
  // refuses values of zero or below would let it through.
  const Case cases[] = {
      {"texture Skins/X", "no colour"},
      {"texture Skins/X colour=#GG0000", "is not a colour"},
      {"texture Skins/X colour=#FF0000 shine=1", "unknown setting"},
      {"texture Skins/X colour=#FF0000 marking=spots marking_colour=#000000", "is not one of stripes"},
      {"texture Skins/X colour=#FF0000 marking=stripes", "needs both"},
      {"texture Skins/X colour=#FF0000 marking_colour=#000000", "needs both"},
      {"texture Skins/X colour=#FF0000 marking=points marking_colour=dark", "marking_colour \"dark\" is not"},
      {"item Prefabs/X shape=star size=1,1,1 colour=#FF0000", "is not one of"},
      {"item Prefabs/X shape=box size=1,1 colour=#FF0000", "is not 3 positive"},
      {"item Prefabs/X shape=box size=1,-1,1 colour=#FF0000", "is not 3 positive"},
      {"item Prefabs/X shape=box size=1,nan,1 colour=#FF0000", "is not 3 positive"},
      {"item Prefabs/X shape=box colour=#FF0000", "no size"},
      {"item Prefabs/X size=1,1,1 colour=#FF0000", "no shape"},
      {"cat Prefabs/X colour=#FF0000 scale=0", "positive"},
      {"cat Prefabs/X colour=#FF0000 colour=#00FF00", "given twice"},
      {"hat Prefabs/X colour=#FF0000", "unknown kind"},
      {"texture", "a kind and a path"},
      {"sprite UI/X size", "is not key=value"},
      {"item Prefabs/X shape=box size=1,1,1 colour=#FF0000 price=-5", "price \"-5\" is not a whole number"},
      {"item Prefabs/X shape=box size=1,1,1 colour=#FF0000 price=10 currency=9", "currency \"9\" is not"},
      {"item Prefabs/X shape=box size=1,1,1 colour=#FF0000 price=10 level=1.5", "level \"1.5\" is not"},
      {"item Prefabs/X currency=1 level=3", "or a price= when nothing is drawn"},
      {"item Prefabs/X price=10 at=0,1,0", "at= places a shape"},
      {"item Prefabs/X price=10 level=99", "level \"99\" is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // New resources for each case, so an entry that was wrongly accepted in one cannot show up in
    // the next.
    Resources resources;
    Log_Capture log;
    std::string text = std::string("# first line\n\ntexture Skins/Good colour=#FFFFFF\n") + c.Line + "\r\n";
    // The return value counts the entries that were registered: the good one above the broken line
    // still loads.
    EXPECT_EQ(Register_Catalogue_Text(resources, text, "test.txt"), 1);
    EXPECT_TRUE(log.Contains("Catalogue test.txt:4: "));
    EXPECT_TRUE(log.Contains(c.Says));
    EXPECT_TRUE(resources.Has("Skins/Good"));
    // A refused entry leaves nothing behind, not even under its path with the faulty setting
    // dropped.
    EXPECT_FALSE(resources.Has("Prefabs/X") || resources.Has("Skins/X") || resources.Has("UI/X"));
  }
}

TEST(Look_Catalogue, ItemsKeepTheirOffsetUnderTheirPoint) {
  Engine engine;
  Register_Catalogue_Text(engine.Get_Resources(),
                          "cat Prefabs/Cat/C colour=#808080\n"
                          "item Prefabs/Headwear/Headwear_1 shape=cone size=0.1,0.2,0.1 colour=#FF0000 at=0,0.05,0\n",
                          "t.txt");
  Scene_Object* cat = engine.Get_Resources().Instantiate(engine, "Prefabs/Cat/C");
  ASSERT_NE(cat, nullptr);
  // The cat is moved away from the origin so that local and world positions differ. At the origin,
  // mixing up the two might go unnoticed.
  cat->Set_Position({5, 0, 5});
  Cat_Points points = Find_Cat_Points(*cat, Neck_Place::Neck_Joint);
  Object_Ref worn;
  Scene_Object* hat = Put_On_Item(engine, points, Look_Category::Headwear, 1, worn, "the test cat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->Parent(), points.Head.Get());
  // The item itself sits exactly at the head point. The catalogue's offset of 0.05 is on the shape
  // beneath it, so putting the item on cannot overwrite it.
  EXPECT_EQ(hat->Local_Position(), Vec3::Zero());
  auto* shape = hat->Get_Component_In_Children<Stand_In_Shape>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Kind, Stand_In_Kind::Cone);
  EXPECT_EQ(shape->Object().Local_Position(), (Vec3{0, 0.05f, 0}));
  EXPECT_EQ(shape->Colour, (Color{1, 0, 0, 1}));
  EXPECT_EQ(hat->Get_Component<Item_Stats>(), nullptr);  // no price given, no price record

  // A second text is added to the same resources, and its settings come in a different order, with
  // the currency ahead of the price. The order must not matter.
  Register_Catalogue_Text(engine.Get_Resources(),
                          "item Prefabs/Glasses/Glasses_1 shape=box size=0.1,0.1,0.1 colour=#00FF00 currency=1 price=40 "
                          "level=7\n",
                          "t.txt");
  Scene_Object* glasses = engine.Get_Resources().Instantiate(engine, "Prefabs/Glasses/Glasses_1");
  auto* stats = glasses->Get_Component<Item_Stats>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->Currency_Type, 1);
  EXPECT_EQ(stats->Price, 40);
  EXPECT_EQ(stats->Required_Level, 7);

  // A costume is a texture of the cat: its item is the price record alone.
  Register_Catalogue_Text(engine.Get_Resources(), "item Prefabs/Costumes/Costume_2 currency=1 price=60 level=4\n",
                          "t.txt");
  Scene_Object* costume = engine.Get_Resources().Instantiate(engine, "Prefabs/Costumes/Costume_2");
  ASSERT_NE(costume, nullptr);
  // With no shape given, nothing is drawn: the object has no child and holds only its price
  // record.
  EXPECT_EQ(costume->Children().size(), 0u);
  ASSERT_NE(costume->Get_Component<Item_Stats>(), nullptr);
  EXPECT_EQ(costume->Get_Component<Item_Stats>()->Price, 60);
  EXPECT_EQ(costume->Get_Component<Item_Stats>()->Required_Level, 4);
}

TEST(Look_Catalogue, AnUnreadableFolderIsLogged) {
  Resources resources;
  Log_Capture log;
  // -1 sets a folder that cannot be read apart from one that was read but held no entries.
  EXPECT_EQ(Register_Catalogue_Folder(resources, "/nonexistent/catalogue"), -1);
  EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST(Look_Catalogue, TheAssetsFolderIsFoundFromTheSettingFirst) {
  testing_support::Scratch_Dir dir;
  std::string assets = dir.File("assets");
  // The catalogue subfolder is what makes a folder count as the assets folder. Without it the
  // setting is passed over, as the second half of the test shows.
  std::filesystem::create_directories(assets + "/catalogue");
  ::setenv("WH_ASSETS_DIR", assets.c_str(), 1);
  // A setting that points to a valid folder is returned just as it was given, before other places
  // are searched.
  EXPECT_EQ(Find_Assets_Folder(), assets);
  ::setenv("WH_ASSETS_DIR", dir.File("nothing").c_str(), 1);
  {
    Log_Capture log;
    // The tests run from the source tree, whose assets hold the catalogue.
    EXPECT_EQ(std::filesystem::path(Find_Assets_Folder()).filename(), "assets");
    // The unusable setting is reported as well as skipped. The variable belongs to the whole
    // process, so it is removed below to keep it from reaching the tests that run later.
    EXPECT_TRUE(log.Contains("holds no catalogue"));
  }
  ::unsetenv("WH_ASSETS_DIR");
}

}  // namespace
}  // namespace wh
