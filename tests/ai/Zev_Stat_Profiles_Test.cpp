/*
 * Pins the stat tables and the drop rule directly, with no engine or scene. Two full records and a
 * few single cells are compared with literal numbers, and loops over the kinds and tiers then
 * check the relations that hold between cells, so a wrong cell shows up even where no literal
 * covers it. Record unwraps each lookup and reports a missing one, while the tests for absent
 * tiers and kinds call the lookup itself.
 */
#include "ai/Zev_Stat_Profiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wh {
namespace {

// Looks a record up and unwraps it. A missing one is reported as a failure with its kind and tier,
// then replaced by a default record, so the calling test goes on without reading an empty
// optional.
Zev_Stat_Record Record(Zev_Kind kind, int tier) {
  auto r = Zev_Stat_Record_For(kind, tier);
  EXPECT_TRUE(r) << static_cast<int>(kind) << " tier " << tier;
  return r.value_or(Zev_Stat_Record{});
}

TEST(Zev_Stat_Profiles, WholeRecordsOfSampleKindsAndTiers) {
  Zev_Stat_Record yeti3;
  yeti3.Level = 1;
  yeti3.HP_Cap = 1310;
  yeti3.Damage_Min = 18;
  yeti3.Damage_Max = 22;
  yeti3.EXP_Reward = 272;
  yeti3.Coins_Reward = 109;
  yeti3.Gems_Reward = 22;
  yeti3.Animal_ID = 15;
  yeti3.Wander_Radius = 10;
  yeti3.Drop_A_Chances = {20, 30, 40};
  yeti3.Drop_B_Chances = yeti3.Drop_C_Chances = {10, 15, 20};
  yeti3.Speed_Slow = yeti3.Speed_Walk = yeti3.Speed_Run = 1.7f;
  // Fields not assigned above, such as Is_Neutral and Is_Timid, are expected at the record's
  // defaults.
  EXPECT_EQ(Record(Zev_Kind::Yeti, 3), yeti3);

  Zev_Stat_Record boar2;
  boar2.Level = 2;
  boar2.HP_Cap = 740;
  boar2.Damage_Min = 14;
  boar2.Damage_Max = 19;
  boar2.EXP_Reward = 240;
  boar2.Coins_Reward = 96;
  boar2.Gems_Reward = 19;
  boar2.Animal_ID = 22;
  boar2.Wander_Radius = 12;
  boar2.Drop_A_Chances = {10, 15, 20};
  boar2.Drop_B_Chances = boar2.Drop_C_Chances = {5, 7, 8};
  boar2.Speed_Slow = boar2.Speed_Walk = 0.72f;
  boar2.Speed_Run = 3.0f;
  EXPECT_EQ(Record(Zev_Kind::Boar, 2), boar2);

  // Neutral and timid are separate flags: the deer has the first without the second.
  const Zev_Stat_Record deer1 = Record(Zev_Kind::Deer, 1);
  EXPECT_TRUE(deer1.Is_Neutral);
  EXPECT_FALSE(deer1.Is_Timid);
  EXPECT_FLOAT_EQ(deer1.Speed_Walk, 0.6f);
  EXPECT_TRUE(Record(Zev_Kind::Rat, 1).Is_Timid);
  // Pins the one gem value that the proportion test at the end skips.
  EXPECT_EQ(Record(Zev_Kind::Crane_Bird, 3).Gems_Reward, 19);  // not the proportion's 17
}

TEST(Zev_Stat_Profiles, OnlyTiersOneToThreeHaveRecords) {
  for (int tier : {-1, 0, 4, 100}) EXPECT_FALSE(Zev_Stat_Record_For(Zev_Kind::Rooster, tier)) << tier;
  // Tier 1 is valid, so only the kind can be the reason for the empty result.
  EXPECT_FALSE(Zev_Stat_Record_For(static_cast<Zev_Kind>(28), 1));
  EXPECT_FALSE(Zev_Stat_Record_For(static_cast<Zev_Kind>(-1), 1));
}

TEST(Zev_Stat_Profiles, TheWeakRoosterNeverDropsAndGivesNoExperience) {
  const Zev_Stat_Record& weak = Zev_Weak_Rooster_Record();
  EXPECT_EQ(weak.Level, 1);
  EXPECT_EQ(weak.Animal_ID, 5);
  EXPECT_EQ(weak.HP_Cap, 50);
  EXPECT_EQ(weak.Damage_Min, 1);
  EXPECT_EQ(weak.Damage_Max, 2);
  EXPECT_EQ(weak.EXP_Reward, 0);
  EXPECT_EQ(weak.Coins_Reward, 5);
  EXPECT_EQ(weak.Gems_Reward, 1);
  EXPECT_EQ(weak.Wander_Radius, 5);
  // Rolls start at 1, so a threshold of 0 can never be met and an all-zero table never drops.
  for (const auto& table : {weak.Drop_A_Chances, weak.Drop_B_Chances, weak.Drop_C_Chances})
    for (int roll = 1; roll <= 100; ++roll) EXPECT_EQ(Zev_Drop_Count(table, roll), 0);
  EXPECT_FLOAT_EQ(weak.Speed_Walk, 0.38f);
}

TEST(Zev_Stat_Profiles, DropRollsAgainstTheThresholds) {
  struct Case {
    Zev_Drop_Chances Chances;
    int Roll, Items;
  };
  // Thresholds are inclusive and cumulative: the first one the roll does not exceed decides, for
  // 3, 2 or 1 items. With {5, 10, 15}, rolls 1 to 5 give three, 6 to 10 two, 11 to 15 one, and 16
  // and up nothing.
  const Case cases[] = {
      {{5, 10, 15}, 1, 3}, {{5, 10, 15}, 5, 3}, {{5, 10, 15}, 6, 2}, {{5, 10, 15}, 10, 2},
      {{5, 10, 15}, 15, 1}, {{5, 10, 15}, 16, 0}, {{5, 10, 15}, 100, 0},
      {{1, 2, 3}, 1, 3}, {{1, 2, 3}, 2, 2}, {{1, 2, 3}, 3, 1}, {{1, 2, 3}, 4, 0},
      {{0, 0, 0}, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Zev_Drop_Count(c.Chances, c.Roll), c.Items)
        << c.Chances[0] << "," << c.Chances[1] << "," << c.Chances[2] << " roll " << c.Roll;
}

// Catches a mistyped cell: every kind grows tougher or stays equal from tier
// to tier, its thresholds never fall, and only the tier values change.
TEST(Zev_Stat_Profiles, EveryKindRisesWithTheTier) {
  for (int id = 0; id < Zev_Kind_Count; ++id) {
    const auto kind = static_cast<Zev_Kind>(id);
    for (int tier = 1; tier <= 3; ++tier) {
      const Zev_Stat_Record r = Record(kind, tier);
      SCOPED_TRACE("kind " + std::to_string(id) + " tier " + std::to_string(tier));
      // The table is indexed by the same number that the record carries as its Animal_ID.
      EXPECT_EQ(r.Animal_ID, id);
      EXPECT_EQ(r.Level, kind == Zev_Kind::Yeti ? 1 : tier);
      EXPECT_LE(r.Damage_Min, r.Damage_Max);
      EXPECT_GT(r.HP_Cap, 0);
      EXPECT_EQ(r.Drop_B_Chances, r.Drop_C_Chances);
      // C was just found equal to B, so checking A and B covers all three. The order matters to
      // the drop rule: a second threshold below the first would leave no roll that gives two
      // items.
      for (const auto& t : {r.Drop_A_Chances, r.Drop_B_Chances}) {
        EXPECT_LE(t[0], t[1]);
        EXPECT_LE(t[1], t[2]);
      }
      EXPECT_LE(r.Speed_Slow, r.Speed_Walk);
      EXPECT_LE(r.Speed_Walk, r.Speed_Run);
      // Tier 1 has nothing below it, and asking Record for tier 0 would itself count as a failure.
      if (tier == 1) continue;
      const Zev_Stat_Record before = Record(kind, tier - 1);
      EXPECT_GE(r.HP_Cap, before.HP_Cap);
      EXPECT_GE(r.Damage_Min, before.Damage_Min);
      EXPECT_GE(r.Damage_Max, before.Damage_Max);
      EXPECT_GE(r.EXP_Reward, before.EXP_Reward);
      EXPECT_GE(r.Coins_Reward, before.Coins_Reward);
      EXPECT_GE(r.Gems_Reward, before.Gems_Reward);
      for (int i = 0; i < 3; ++i) EXPECT_GE(r.Drop_B_Chances[i], before.Drop_B_Chances[i]);
      // From here on the fields must be identical between tiers, not merely no smaller.
      EXPECT_EQ(r.Wander_Radius, before.Wander_Radius);
      EXPECT_EQ(r.Drop_A_Chances, before.Drop_A_Chances);
      EXPECT_EQ(r.Speed_Run, before.Speed_Run);
      EXPECT_EQ(r.Is_Neutral, before.Is_Neutral);
      EXPECT_EQ(r.Is_Timid, before.Is_Timid);
    }
  }
}

// For these eleven kinds coins are two fifths of the experience and gems a
// fifth of the coins, to the nearest whole number, in every row but one.
TEST(Zev_Stat_Profiles, RewardProportionOfTheElevenTieredKinds) {
  const Zev_Kind kinds[] = {Zev_Kind::Viper, Zev_Kind::Frog,       Zev_Kind::Goat, Zev_Kind::Squirrel,
                            Zev_Kind::Crab,  Zev_Kind::Duck,       Zev_Kind::Box_Turtle, Zev_Kind::Fox,
                            Zev_Kind::Deer,  Zev_Kind::Crane_Bird, Zev_Kind::Tiger};
  for (Zev_Kind kind : kinds)
    for (int tier = 1; tier <= 3; ++tier) {
      const Zev_Stat_Record r = Record(kind, tier);
      SCOPED_TRACE("kind " + std::to_string(r.Animal_ID) + " tier " + std::to_string(tier));
      // Gems are taken from the coins after rounding. An experience of 212, say, asks for 85 coins
      // (84.8 rounded) and then 17 gems.
      EXPECT_EQ(r.Coins_Reward, std::lround(r.EXP_Reward * 0.4));
      // Skipped after the coin check, so this row's coins still have to fit the proportion.
      if (kind == Zev_Kind::Crane_Bird && tier == 3) continue;
      EXPECT_EQ(r.Gems_Reward, std::lround(r.Coins_Reward * 0.2));
    }
}

}  // namespace
}  // namespace wh
