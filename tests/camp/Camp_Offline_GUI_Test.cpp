// The camp's map chooser: each location code gives its strength tier, the
// game is saved, and the chosen map is loaded; other codes give tier 0.
#include <gtest/gtest.h>

#include "camp/Camp_Offline_GUI.h"
#include "core/Game_Fixture.h"
#include "core/Scene_Names.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

TEST(Area_Tier, EachLocationCodeGivesItsTier) {
  struct Case {
    int Code, Tier;
  };
  for (Case c : {Case{1, 1}, Case{4, 1}, Case{19, 1}, Case{2, 2}, Case{11, 2}, Case{20, 2}, Case{3, 3}, Case{12, 3},
                 Case{21, 3}, Case{0, 0}, Case{22, 0}, Case{70, 0}, Case{100, 0}, Case{-3, 0}})
    EXPECT_EQ(Camp_Offline_GUI::Area_Tier_For_Location(c.Code), c.Tier) << c.Code;
}

struct Map_Chooser : ::testing::Test, Game_Fixture {};

TEST_F(Map_Chooser, ALocationSetsTheTierAndLoadsItsMap) {
  Start_At_Main_Menu();
  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  Camp_Offline_GUI* camp = engine->Find_Component<Camp_Offline_GUI>();
  ASSERT_NE(camp, nullptr);
  camp->Button_Load_Level(14);  // the fifth map, Beach, its second location
  EXPECT_EQ(Scenes()->Area_Tier, 2);
  EXPECT_TRUE(Step_Until_Scene("04_Beach_1_Offline"));
  EXPECT_EQ(Scenes()->Area_Tier, 2) << "kept across the load";
}

TEST_F(Map_Chooser, AnUnknownLocationClearsTheTierAndStaysInTheCamp) {
  Start_At_Main_Menu();
  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  Scenes()->Area_Tier = 3;
  engine->Find_Component<Camp_Offline_GUI>()->Button_Load_Level(42);
  engine->Step_Frames(3);
  EXPECT_EQ(Scenes()->Area_Tier, 0);
  EXPECT_EQ(engine->Active_Scene(), Scene_Camp);
}

}  // namespace
}  // namespace wh
