/*
 * Exercises the passive skills through the levels stored in the trainer: levels are written, the
 * skill components apply them over a few frames, and the tests read the resulting factors and
 * chances from the character and hub. Levels are set either before Add_All_Skills or through Buy,
 * which asks one existing skill to apply itself again. The indices used for Skill_Levels follow
 * the spawn order, so 0 is jump height and 5 is move speed.
 */
#include "player/Passive_Skill.h"

#include <gtest/gtest.h>

#include "Player_Fixture.h"
#include "camp/Camp_Offline_GUI.h"

namespace wh {
namespace {

using testing_support::Player_Fixture;

struct Passive_Skill_Test : Player_Fixture {
  // Adds all seven the way the spawners do, one per frame, and lets them apply.
  void Add_All_Skills() {
    while (Add_Next_Missing_Passive_Skill(hub->Object())) engine.Step_Frame(testing_support::Frame);
    engine.Step_Frames(3);
  }
  // Dereferences the lookup unchecked, so Add_All_Skills must have run first.
  template <class Skill>
  Skill& Get() {
    return *hub->Object().Get_Component<Skill>();
  }
  // The level is the new total, not an increment, and the index must belong to the skill passed
  // in. The bonus is not read until three frames after the reactivation request.
  void Buy(int index, int level, Passive_Skill& skill) {
    trainer->Skill_Levels[static_cast<std::size_t>(index)] = level;
    skill.Set_Reactivate_Skill();
    engine.Step_Frames(3);
  }
};

TEST_F(Passive_Skill_Test, TheSpawnerAddsTheSevenInOrderOnePerCall) {
  Scene_Object& holder = engine.Create_Object("Holder");
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Add_Next_Missing_Passive_Skill(holder)) << i;
  // This false result is what ends the loop in Add_All_Skills.
  EXPECT_FALSE(Add_Next_Missing_Passive_Skill(holder));
  const char* order[] = {"Jump_Height", "Health", "Damage", "Critical_Strike", "Dodge", "Move_Speed", "Attack_Speed"};
  std::vector<Passive_Skill*> skills = holder.Get_Components<Passive_Skill>();
  ASSERT_EQ(skills.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_STREQ(skills[i]->Rule().Name, order[i]);
}

TEST_F(Passive_Skill_Test, UntrainedSkillsAddNothingButTheFactorSkillsStillRecalculate) {
  // Drops the calls recorded during set-up, so the counts of 1 below come from the skills alone.
  family->Calls.Clear();
  Add_All_Skills();
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1);
  EXPECT_FLOAT_EQ(character->Health_Factor, 1);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1);
  EXPECT_FLOAT_EQ(character->Attack_Speed_Factor, 1);
  EXPECT_FLOAT_EQ(character->Jump_Bonus, 0);
  EXPECT_EQ(Critical_Chance(*hub), 0);
  EXPECT_EQ(Dodge_Chance(*hub), 0);
  EXPECT_EQ(family->Calls.Count("Calculate_Partner_HP_Cap"), 1);
  EXPECT_EQ(family->Calls.Count("Calculate_Damage_Kitten"), 1);
}

TEST_F(Passive_Skill_Test, TrainedLevelsGiveTheirBonusesAtStart) {
  // Level 10 shows the step per level: 0.02 for health, damage and move speed (1 + 10 × 0.02 =
  // 1.2), 0.1 for jump and attack speed, and 3 points for both chances.
  trainer->Skill_Levels = {10, 10, 10, 10, 10, 10, 10};
  Add_All_Skills();
  EXPECT_FLOAT_EQ(character->Jump_Bonus, 1);
  EXPECT_FLOAT_EQ(character->Jump_Height, 6);
  EXPECT_FLOAT_EQ(character->Health_Factor, 1.2f);
  EXPECT_EQ(character->HP_Cap, 120);  // round(1.2 × 100)
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1.2f);
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1.2f);
  EXPECT_FLOAT_EQ(character->Run_Speed, 1.2f * 3.6f);
  EXPECT_FLOAT_EQ(character->Attack_Speed_Factor, 2);
  EXPECT_FLOAT_EQ(character->Attack_Speed, 2);
  EXPECT_EQ(Critical_Chance(*hub), 30);
  EXPECT_EQ(Dodge_Chance(*hub), 30);
}

TEST_F(Passive_Skill_Test, AnUpgradeReplacesTheOldBonusExactly) {
  trainer->Skill_Levels[5] = 3;
  Add_All_Skills();
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1.06f);
  // Adding the new bonus without taking the old one back would give 1.14.
  Buy(5, 4, Get<Passive_Skill_Move_Speed>());
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1.08f);  // 0.06 taken back, 0.08 added
  EXPECT_FLOAT_EQ(Get<Passive_Skill_Move_Speed>().Skill_Bonus, 0.08f);
}

TEST_F(Passive_Skill_Test, AJumpUpgradeSetsTheBonusAndNeverAccumulates) {
  trainer->Skill_Levels[0] = 9;
  Add_All_Skills();
  EXPECT_FLOAT_EQ(character->Jump_Bonus, 0.9f);
  // Buying level 10 three times must still read 1; summing the purchases onto 0.9 would give 3.9.
  for (int i = 0; i < 3; ++i) Buy(0, 10, Get<Passive_Skill_Jump_Height>());
  EXPECT_FLOAT_EQ(character->Jump_Bonus, 1);
  EXPECT_FLOAT_EQ(character->Jump_Height, 6);
}

TEST_F(Passive_Skill_Test, ACriticalPurchaseToLevelFiveGivesFifteen) {
  trainer->Skill_Levels[3] = 2;
  Add_All_Skills();
  EXPECT_EQ(Critical_Chance(*hub), 6);
  Buy(3, 5, Get<Passive_Skill_Critical_Strike>());
  EXPECT_EQ(character->Critical_Chance, 15);
  EXPECT_EQ(Critical_Chance(*hub), 15);
  Buy(3, 5, Get<Passive_Skill_Critical_Strike>());
  EXPECT_EQ(Critical_Chance(*hub), 15);
}

TEST_F(Passive_Skill_Test, SkillsAndAFoodBonusShareAFactorWithoutUndoingEachOther) {
  trainer->Skill_Levels[2] = 5;
  Add_All_Skills();
  character->Damage_Factor += 0.03f;  // what a food bonus adds
  // Only the skill's own share changes: 1.13 - 0.10 + 0.12 = 1.15. Rebuilding the factor from the
  // skill alone would lose the food's 0.03.
  Buy(2, 6, Get<Passive_Skill_Damage>());
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1 + 0.12f + 0.03f);
}

TEST_F(Passive_Skill_Test, AHealthUpgradeInTheCampRefreshesTheNameAndLevel) {
  Add_All_Skills();
  // Both scenes build the same interface, so the scene's name is the only difference that can
  // decide the refresh.
  for (const char* scene : {"03_Camp_Offline", "Elsewhere"}) {
    engine.Register_Scene(scene, [](Engine& e) {
      Scene_Object& gui = e.Create_Object("GUI");
      gui.Set_Tag("GUI");
      gui.Add_Component<Camp_Offline_GUI>();
    });
    engine.Load_Scene(scene);
    engine.Step_Frames(3);
    auto* camp = engine.Find_With_Tag("GUI")->Get_Component<Camp_Offline_GUI>();
    camp->Calls.Clear();  // the camp's start-up fills the panel once itself
    Buy(1, 2, Get<Passive_Skill_Health>());
    engine.Step_Frames(4);
    EXPECT_EQ(camp->Calls.Count("Set_Character_Name_And_Level"), std::string(scene) == "Elsewhere" ? 0 : 1) << scene;
  }
  // Level 2 was applied in both scenes yet counts once: 1 + 2 × 0.02.
  EXPECT_FLOAT_EQ(character->Health_Factor, 1.04f);
}

}  // namespace
}  // namespace wh
