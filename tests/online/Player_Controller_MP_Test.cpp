// The online hit roll: the dodge test against the target's chance, the
// critical multiplier and the byte the damage travels in; the target
// panel's bar and which mode a scene is.
#include <gtest/gtest.h>

#include "online/Player_Controller_MP.h"

namespace wh {
namespace {

// The rolls come in as arguments, so every outcome is fixed. The dodge is tested first and is
// strict (29 under a chance of 30 dodges, 30 does not). The critical test includes its limit, so a
// roll of 10 at a chance of 10 counts.
TEST(Online_Hit_Roll, DodgeCriticalAndTheByteLimit) {
  struct Case {
    int Damage, Critical_Roll, Dodge_Roll, Critical_Chance, Target_Dodge;
    int Expected_Damage, Expected_Kind;
    const char* Why;
  };
  // Kind 3 marks a critical and 0 everything else, a dodge included; a dodge is told apart only by
  // its damage of 0.
  const Case cases[] = {
      {20, 100, 50, 10, 0, 20, 0, "no dodge chance, no critical"},
      {20, 100, 1, 10, 1, 20, 0, "a chance of 1 dodges nothing"},
      {20, 100, 30, 10, 30, 20, 0, "a roll equal to the chance is no dodge"},
      {20, 100, 29, 10, 30, 0, 0, "a roll below the chance dodges"},
      {20, 5, 29, 10, 30, 0, 0, "a dodged critical sends 0 as a normal hit"},
      {20, 10, 50, 10, 0, 35, 3, "critical: 20 x 1.751 = 35.02"},
      {200, 1, 50, 10, 0, 255, 3, "350 does not fit the byte: 255"},
      {20, 100, 99, 10, 250, 0, 0, "a chance above 100 reads as 100"},
      {20, 100, 1, 10, -5, 20, 0, "a chance below 0 reads as 0"},
  };
  for (const Case& c : cases) {
    const auto hit = Player_Controller_MP::Roll_Hit(c.Damage, c.Critical_Roll, c.Dodge_Roll, c.Critical_Chance,
                                                    c.Target_Dodge);
    EXPECT_EQ(hit.Damage, c.Expected_Damage) << c.Why;
    EXPECT_EQ(hit.Kind, c.Expected_Kind) << c.Why;
  }
}

// There is no dodge argument here, so with damage above 0 a boss hit never comes out as 0.
TEST(Online_Hit_Roll, TheBossNeverDodgesAndTakesTheSameCritical) {
  struct Case {
    int Damage, Critical_Roll, Critical_Chance, Expected_Damage, Expected_Kind;
  };
  // The row with damage 2 pins the rounding: 2 x 1.751 = 3.502 gives 4, while 35.02 gives 35, so
  // the product goes to the nearest whole number. The last row shows that a critical chance of 0
  // is not met even by a roll of 1.
  const Case cases[] = {{20, 11, 10, 20, 0}, {20, 10, 10, 35, 3}, {2, 1, 100, 4, 3}, {200, 1, 5, 255, 3}, {9, 1, 0, 9, 0}};
  for (const Case& c : cases) {
    const auto hit = Player_Controller_MP::Roll_Boss_Hit(c.Damage, c.Critical_Roll, c.Critical_Chance);
    EXPECT_EQ(hit.Damage, c.Expected_Damage) << c.Damage << " " << c.Critical_Roll;
    EXPECT_EQ(hit.Kind, c.Expected_Kind) << c.Damage << " " << c.Critical_Roll;
  }
}

TEST(Online_Scene_Kinds, ByTheScenesName) {
  EXPECT_EQ(Online_Scene_Kind_Of("05_Forest_Online_Battle"), Online_Scene_Kind::Battle_Server);
  // "Battle" is also the start of "Battleground", so a plain search for the shorter word would
  // take this scene for a battle server.
  EXPECT_EQ(Online_Scene_Kind_Of("05_Suburb_Online_Battleground"), Online_Scene_Kind::Battleground);
  EXPECT_EQ(Online_Scene_Kind_Of("05_Suburb_Online_Peaceful"), Online_Scene_Kind::Other);
  EXPECT_EQ(Online_Scene_Kind_Of("03_Camp_Offline"), Online_Scene_Kind::Other);
  // The trailing space matters: the name has to end right after the mode word.
  EXPECT_EQ(Online_Scene_Kind_Of("05_Forest_Online_Battle "), Online_Scene_Kind::Other);
}

TEST(Online_Hit_Roll, AttackingIsAllowedFromTheStart) {
  Player_Controller_MP controller;
  EXPECT_TRUE(controller.Is_Attack_Allowed);
}

}  // namespace
}  // namespace wh
