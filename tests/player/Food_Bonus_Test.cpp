/*
 * Checks the food bonuses from purchase to expiry against the managers they change. A purchase
 * sets the campfire's flag and adds a bonus component to the hub; over the next frames the bonus
 * reads the campfire level, raises its stat and starts a countdown, at whose end it takes both
 * back. Buying again reuses the component and restarts the countdown. Time is stepped by hand, so
 * the tests look just before and just after each limit.
 */
#include "player/Food_Bonus.h"

#include <gtest/gtest.h>

#include "Player_Fixture.h"

namespace wh {
namespace {

using testing_support::Frame;
using testing_support::Player_Fixture;

// Adds the two ways of buying to the player fixture, each followed by enough frames for the
// purchase to be applied.
struct Food_Bonus_Test : Player_Fixture {
  // What the campfire does for a first purchase of a kind.
  template <class Bonus>
  Bonus& Buy_First(bool Manager_Campfire::*flag) {
    // The flag is set before the component exists, in the campfire's own order. It is passed as a
    // member pointer so that one helper serves every kind of food.
    campfire->*flag = true;
    Bonus& b = hub->Object().Add_Component<Bonus>();
    engine.Step_Frames(3);
    return b;
  }
  void Buy_Again(Food_Bonus& bonus) {
    // The call only asks for a new start; the bonus carries it out in the frames that follow, so a
    // check right after the call would still see the old state.
    bonus.Set_Reactivate_Bonus();
    engine.Step_Frames(3);
  }
};

// Compares for exact equality, so the levels must yield these very constants. A product such as
// 0.01f * level can differ in the last bit and would fail. Levels outside 1 to 10 give the neutral
// values, 0 to add and 1 to multiply by.
TEST_F(Food_Bonus_Test, EachLevelHasItsExactConstant) {
  const float factors[] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.09f, 0.1f};
  const float multipliers[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f};
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(Food_Bonus::Factor_Bonus_For_Level(level), factors[level - 1]) << level;
    EXPECT_EQ(Food_Bonus::Experience_Multiplier_For_Level(level), multipliers[level - 1]) << level;
  }
  for (int level : {0, 11, -3}) {
    EXPECT_EQ(Food_Bonus::Factor_Bonus_For_Level(level), 0.0f) << level;
    EXPECT_EQ(Food_Bonus::Experience_Multiplier_For_Level(level), 1.0f) << level;
  }
}

TEST_F(Food_Bonus_Test, DamageFoodRaisesTheFactorForSixHundredSeconds) {
  campfire->Campfire_Level = 3;
  // Start-up may already have recorded calls, so the record is emptied to count those of this
  // purchase alone.
  family->Calls.Clear();
  int max_before = character->Max_Damage;
  auto& bonus = Buy_First<Food_Bonus_Damage>(&Manager_Campfire::Damage_Bonus_Active);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1.03f);
  // Level 3 gives 1.03 * 10 * 1.2 = 12.36, which Round_Stat then turns into the whole damage
  // number.
  EXPECT_EQ(character->Max_Damage, Manager_Character::Round_Stat(1.03f * 10 * 1.2f));
  EXPECT_GE(character->Max_Damage, max_before);
  EXPECT_EQ(family->Calls.Count("Calculate_Damage_Kitten"), 1);
  EXPECT_EQ(family->Calls.Count("Calculate_Damage_Partner"), 1);
  EXPECT_TRUE(bonus.Running());
  EXPECT_EQ(Messages("Update_Food_Bonus_Indicators"), 1);

  // The bonus lasts 600 s. These 599 s stay just inside it even with the few frames already
  // stepped, and two more seconds pass the end.
  engine.Step_Seconds(599);
  EXPECT_TRUE(campfire->Damage_Bonus_Active);
  engine.Step_Seconds(2);
  EXPECT_FALSE(campfire->Damage_Bonus_Active);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1);
  EXPECT_EQ(character->Max_Damage, max_before);
  EXPECT_FALSE(bonus.Running());
  EXPECT_EQ(Messages("Update_Food_Bonus_Indicators"), 2);
}

// The first purchase alone would end 200 s after the second. Still running 590 s later shows that
// the countdown began anew, and 605 s later it is over. The factor becomes 1.07, not 1.10, because
// the new level replaces the old bonus instead of adding to it.
TEST_F(Food_Bonus_Test, BuyingAgainRestartsAFullCountdownAtTheCurrentLevel) {
  campfire->Campfire_Level = 3;
  auto& bonus = Buy_First<Food_Bonus_Damage>(&Manager_Campfire::Damage_Bonus_Active);
  engine.Step_Seconds(400);
  campfire->Campfire_Level = 7;
  Buy_Again(bonus);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1.07f);
  engine.Step_Seconds(590);
  EXPECT_TRUE(campfire->Damage_Bonus_Active);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1.07f);
  engine.Step_Seconds(15);
  EXPECT_FALSE(campfire->Damage_Bonus_Active);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1);
}

TEST_F(Food_Bonus_Test, BuyingAgainWhileTheLastPurchaseIsAppliedCountsOnce) {
  campfire->Campfire_Level = 5;
  campfire->Move_Speed_Bonus_Active = true;
  // Buy_First is not used here because its three frames would let the first application finish,
  // and the test needs to interrupt it.
  auto& bonus = hub->Object().Add_Component<Food_Bonus_Move_Speed>();
  engine.Step_Frame(Frame);
  bonus.Set_Reactivate_Bonus();  // one frame later, before the first application finished
  bonus.Set_Reactivate_Bonus();
  engine.Step_Frames(4);
  // Three requests at level 5 must add up to a single 0.05. The forced removal below then returns
  // to exactly 1, so nothing was applied twice unseen.
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1.05f);
  bonus.Set_Remove_Food_Bonus_Force();
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1);
}

TEST_F(Food_Bonus_Test, ExperienceFoodSetsTheMultiplierForHalfAnHour) {
  campfire->Campfire_Level = 10;
  Buy_First<Food_Bonus_XP>(&Manager_Campfire::XP_Bonus_Active);
  EXPECT_FLOAT_EQ(campfire->Experience_Multiplier, 2.0f);
  // Experience food runs for 1800 s, three times as long as damage food, and is checked on either
  // side of that limit.
  engine.Step_Seconds(1799);
  EXPECT_FLOAT_EQ(campfire->Experience_Multiplier, 2.0f);
  EXPECT_TRUE(campfire->XP_Bonus_Active);
  engine.Step_Seconds(2);
  EXPECT_FLOAT_EQ(campfire->Experience_Multiplier, 1);
  EXPECT_FALSE(campfire->XP_Bonus_Active);
}

TEST_F(Food_Bonus_Test, MoveSpeedFoodChangesOnlyTheOwnCatsSpeeds) {
  campfire->Campfire_Level = 2;
  family->Calls.Clear();
  Buy_First<Food_Bonus_Move_Speed>(&Manager_Campfire::Move_Speed_Bonus_Active);
  EXPECT_FLOAT_EQ(character->Move_Speed_Factor, 1.02f);
  EXPECT_FLOAT_EQ(character->Run_Speed, 1.02f * 3.6f);
  // Damage food makes the family recalculate its members; speed food must not call the family at
  // all.
  EXPECT_TRUE(family->Calls.Calls().empty());
}

TEST_F(Food_Bonus_Test, HealthFoodRefreshesTheHealthDisplay) {
  campfire->Campfire_Level = 10;
  auto& bonus = Buy_First<Food_Bonus_Health>(&Manager_Campfire::Health_Bonus_Active);
  // Level 10 adds a tenth, so the cap goes from 100 to 110. The display is told once when the
  // bonus starts and once more when it is removed.
  EXPECT_EQ(character->HP_Cap, 110);
  EXPECT_EQ(Messages("Update_Player_HP"), 1);
  EXPECT_TRUE(bonus.Running());
  bonus.Set_Remove_Food_Bonus_Force();
  engine.Step_Frame(Frame);
  EXPECT_EQ(character->HP_Cap, 100);
  EXPECT_EQ(Messages("Update_Player_HP"), 2);
  EXPECT_FALSE(campfire->Health_Bonus_Active);
}

// An invalid level grants the neutral values, but the countdown still runs and can still be ended
// by force.
TEST_F(Food_Bonus_Test, ACampfireLevelOutsideTheRangeGrantsNothingButStillRuns) {
  for (int level : {0, 11}) {
    campfire->Campfire_Level = level;
    auto& damage = Buy_First<Food_Bonus_Damage>(&Manager_Campfire::Damage_Bonus_Active);
    auto& xp = Buy_First<Food_Bonus_XP>(&Manager_Campfire::XP_Bonus_Active);
    EXPECT_FLOAT_EQ(character->Damage_Factor, 1) << level;
    EXPECT_FLOAT_EQ(campfire->Experience_Multiplier, 1) << level;
    EXPECT_TRUE(damage.Running());
    EXPECT_TRUE(xp.Running());
    damage.Set_Remove_Food_Bonus_Force();
    xp.Set_Remove_Food_Bonus_Force();
    // The components are destroyed, and a frame is stepped to complete it, so that the second
    // round again makes first purchases on a hub without them.
    engine.Destroy(&damage);
    engine.Destroy(&xp);
    engine.Step_Frame(Frame);
  }
}

// The bonus sits on the hub, which outlives the scene, so its countdown goes on through the load.
TEST_F(Food_Bonus_Test, ABonusKeepsRunningThroughASceneLoad) {
  engine.Register_Scene("Adventure", [](Engine& e) {
    Scene_Object& gui = e.Create_Object("GUI");
    gui.Set_Tag("GUI");
    gui.Add_Component<SP_Adventure_GUI>();
  });
  campfire->Campfire_Level = 1;
  Buy_First<Food_Bonus_Damage>(&Manager_Campfire::Damage_Bonus_Active);
  engine.Load_Scene("Adventure");
  engine.Step_Frames(3);
  auto* adventure_gui = engine.Find_With_Tag("GUI")->Get_Component<SP_Adventure_GUI>();
  // The old interface went away with its scene. The hub must be pointed at the new one, or the
  // message at the bonus's end would not reach it. The new interface counts one message because
  // the one at the start went to the old.
  hub->Scene_GUI = &adventure_gui->Object();
  engine.Step_Seconds(600);
  EXPECT_FALSE(campfire->Damage_Bonus_Active);
  EXPECT_FLOAT_EQ(character->Damage_Factor, 1);
  EXPECT_EQ(adventure_gui->Calls.Count("Update_Food_Bonus_Indicators"), 1);
}

}  // namespace
}  // namespace wh
