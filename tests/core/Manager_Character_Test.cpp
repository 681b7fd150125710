// The cat's stat formulas, level-ups and the sharing of kill experience with
// the partner and the kittens.
#include "core/Manager_Character.h"

#include <gtest/gtest.h>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Game_Fixture.h"
#include "services/Manager_Achievements.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Counts the level-up effects shown on the steered cat.
class Level_Up_Counter : public Component {
 public:
  void Awake() override { Register_Message_Void("Show_Level_UP_VFX", [this] { ++Shown; }); }
  int Shown = 0;
};

// Runs the whole game with a level 1 cat and a stand-alone player object that carries the tag of
// the steered cat, so that level-up effects have a receiver and can be counted.
struct Character : ::testing::Test, Game_Fixture {
  Manager_Character* Cat = nullptr;
  Manager_Cats_Family* Family = nullptr;
  Level_Up_Counter* Effects = nullptr;
  void SetUp() override {
    Start_At_Main_Menu();
    Cat = Hub()->Manager_Character.Get();
    Family = Hub()->Manager_Cats_Family.Get();
    Scene_Object& player = engine->Create_Object("Player");
    player.Set_Tag("Player_Local");
    Effects = &player.Add_Component<Level_Up_Counter>();
    Cat->Character_Name = "Tom";
    Cat->Level = 1;
    Cat->Calculate_All_Variables();
    // The stats are worked out over several frames; without these steps a test would begin while
    // the calculation for level 1 is still running.
    engine->Step_Frames(4);
  }
};

TEST(Character_Formulas, Experience_Thresholds_Damage_And_Health) {
  struct Case {
    int Level;
    float Damage_Factor, Health_Factor;
    int Exp, Min_Damage, Max_Damage, HP_Cap;
  };
  // The thresholds follow 30 * L * L + 50 * L: level 2 gives 120 + 100 = 220 and level 11 gives
  // 3630 + 550 = 4180. Damage starts at 8 to 12 and grows by 0.8 and 1.2 a level, health starts at
  // 100 and grows by 10, and the factors multiply the result before rounding. At level 49 that is
  // 46.4 and 69.6, so 46 and 70.
  const Case cases[] = {
      {1, 1, 1, 80, 8, 12, 100},
      {2, 1, 1, 220, 9, 13, 110},    // 8.8 -> 9, 13.2 -> 13
      {49, 1, 1, 74480, 46, 70, 580},
      {50, 1, 1, 77500, 47, 71, 590},  // 47.2, 70.8
      {1, 1.25f, 1.5f, 80, 10, 15, 150},  // exactly 10.0 and 15.0
      {11, 1, 1.25f, 4180, 16, 24, 250},   // 16.0, 24.0 and 250
  };
  for (const Case& c : cases) {
    // Each row gets an engine with nothing but this manager, so the three formulas must work at
    // the call, without a hub, a family or a stepped frame.
    Engine engine;
    Scene_Object& o = engine.Create_Object("Managers");
    auto& cat = o.Add_Component<Manager_Character>();
    cat.Level = c.Level;
    cat.Damage_Factor = c.Damage_Factor;
    cat.Health_Factor = c.Health_Factor;
    cat.Calculate_Exp_To_New_Level();
    cat.Calculate_Character_Damage();
    cat.Calculate_Character_HP_Cap();
    EXPECT_EQ(cat.EXP_To_Next_Level, c.Exp) << c.Level;
    EXPECT_EQ(cat.Min_Damage, c.Min_Damage) << c.Level;
    EXPECT_EQ(cat.Max_Damage, c.Max_Damage) << c.Level;
    EXPECT_EQ(cat.HP_Cap, c.HP_Cap) << c.Level;
  }
  // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4. Values beyond the int
  // range stop at its limits, since converting such a float directly is undefined behaviour in
  // C++.
  EXPECT_EQ(Manager_Character::Round_Stat(2.5f), 2);
  EXPECT_EQ(Manager_Character::Round_Stat(3.5f), 4);
  EXPECT_EQ(Manager_Character::Round_Stat(-2.5f), -2);
  EXPECT_EQ(Manager_Character::Round_Stat(1e20f), 2147483647);
  EXPECT_EQ(Manager_Character::Round_Stat(-1e20f), -2147483647 - 1);
}

TEST(Character_Names, Control_Characters_And_Broken_Text_Are_Refused) {
  struct Case {
    std::string Name;
    bool Taken;
  };
  // The refused bytes include U+0085 (c2 85) and U+2028 (e2 80 a8), which are line breaks outside
  // ASCII, and ff, which cannot occur in UTF-8. The name with a zero byte is built with its length
  // of 5, as a plain literal would end at that byte and look like the good name "nul".
  const Case cases[] = {
      {"Tom", true},          {"Tom \"the\\Cat\"", true}, {"Мурка", true},  {"a/b", true},
      {"", false},            {"Tom\nCat", false},         {"tab\t", false}, {std::string("nul\0x", 5), false},
      {"del\x7f", false},     {"\xc2\x85next", false},     {"bad\xff", false}, {"sep\xe2\x80\xa8", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Manager_Character::Is_Acceptable_Name(c.Name), c.Taken) << c.Name;
}

TEST(Character_Formulas, Health_Follows_The_Cap) {
  struct Case {
    int HP_Before;
    int HP_After;
  };
  // Old cap 100 (level 1), new cap 110 (level 2).
  const Case cases[] = {{100, 110}, {50, 50}, {0, 110}, {130, 110}};
  for (const Case& c : cases) {
    Engine engine;
    auto& cat = engine.Create_Object("Managers").Add_Component<Manager_Character>();
    cat.Level = 1;
    cat.Calculate_Character_HP_Cap();
    // Health is set between the two calculations, so the second one compares it with the old cap
    // of 100. Full health moves up to 110, 50 stays, 0 is filled up, and 130 comes down to the new
    // cap.
    cat.HP = c.HP_Before;
    cat.Level = 2;
    cat.Calculate_Character_HP_Cap();
    EXPECT_EQ(cat.HP, c.HP_After) << c.HP_Before;
  }
}

TEST(Character_Formulas, A_Level_Outside_The_Range_Keeps_Its_Threshold_And_Stays_Finite) {
  Engine engine;
  auto& cat = engine.Create_Object("Managers").Add_Component<Manager_Character>();
  cat.EXP_To_Next_Level = 5;
  // The list holds the values just outside 1 to 50 and both int limits, where squaring the level
  // in int would overflow. The 5 set above is a marker that shows the threshold was not written.
  for (int level : {0, -3, 51, -2147483647 - 1, 2147483647}) {
    cat.Level = level;
    cat.Calculate_Exp_To_New_Level();
    cat.Calculate_Character_Damage();
    cat.Calculate_Character_HP_Cap();
    EXPECT_EQ(cat.EXP_To_Next_Level, 5) << level;
  }
}

TEST_F(Character, Stats_Spread_Over_Four_Frames) {
  Cat->Move_Speed_Factor = 2;
  Cat->Jump_Bonus = 1;
  Cat->Attack_Speed_Factor = 1.5f;
  Cat->Level = 2;
  Cat->Calculate_All_Variables();
  // The threshold is ready at once, but run speed keeps its old 3.6 until the first frame doubles
  // it to 7.2. Attack speed follows in the second frame (1.0 * 1.5) and jump height in the third
  // (5 + 1), so a reader in between sees a mix of old and new stats.
  EXPECT_EQ(Cat->EXP_To_Next_Level, 220);  // at the call
  EXPECT_FLOAT_EQ(Cat->Run_Speed, 3.6f);
  engine->Step_Frames(1);
  EXPECT_FLOAT_EQ(Cat->Run_Speed, 7.2f);
  EXPECT_FLOAT_EQ(Cat->Walk_Speed, 1.6f);
  EXPECT_FLOAT_EQ(Cat->Attack_Speed, 1.0f);
  engine->Step_Frames(1);
  EXPECT_FLOAT_EQ(Cat->Attack_Speed, 1.5f);
  EXPECT_FLOAT_EQ(Cat->Jump_Height, 5.0f);
  engine->Step_Frames(1);
  EXPECT_FLOAT_EQ(Cat->Jump_Height, 6.0f);
}

TEST_F(Character, A_Kill_Is_Shared_With_The_Family_That_Can_Grow) {
  Family->Partner_Level = 3;
  // The third kitten has level 0 and takes no share. That leaves the cat, the partner and two
  // kittens: 100 / 4 = 25 each, with the kittens served by one call.
  Family->Kitten_Level = {2, 2, 0};
  Cat->EXP_Add(100);
  engine->Step_Frames(2);
  EXPECT_EQ(Cat->EXP, 25);
  EXPECT_EQ(Family->Calls.Count("Partner_Add_Exp 25"), 1);
  EXPECT_EQ(Family->Calls.Count("Kitten_Add_Exp 25"), 1);
  // Locked and capped members do not count.
  Family->Partner_XP_Locked = 1;
  // The partner is locked and the first kitten is at level 50, so the cat shares with one kitten
  // only: 25 + 100 / 2 = 75, still below the 80 that would raise the level.
  Family->Kitten_Level = {50, 2, 0};
  Cat->EXP_Add(100);
  engine->Step_Frames(2);
  EXPECT_EQ(Cat->EXP, 75);
}

TEST_F(Character, At_The_Cap_With_No_One_To_Share_A_Kill_Reaches_Nobody) {
  Cat->Level = 50;
  Cat->EXP = 0;
  // With nobody able to grow there is no count to divide by, and the partner is offered the
  // undivided 10.
  Cat->EXP_Add(10);
  engine->Step_Frames(2);
  EXPECT_EQ(Cat->EXP, 0);
  EXPECT_EQ(Family->Calls.Count("Partner_Add_Exp 10"), 1);  // offered, and refused there
}

TEST_F(Character, Levels_Rise_Once_Per_Threshold_And_Save_Once) {
  // 79 is one short of the level 1 threshold; the next point reaches 80 exactly, which is enough
  // to rise and leaves 0 over.
  Cat->EXP_Add(79);
  engine->Step_Frames(2);
  EXPECT_EQ(Cat->Level, 1);
  EXPECT_EQ(Cat->EXP, 79);
  Cat->EXP_Add(1);
  engine->Step_Frames(2);
  EXPECT_EQ(Cat->Level, 2);
  EXPECT_EQ(Cat->EXP, 0);
  EXPECT_EQ(Cat->HP, Cat->HP_Cap);  // full health stays full at the new cap
  EXPECT_EQ(Effects->Shown, 1);
  // The count is taken after the first level-up, so the difference below belongs to the double one
  // alone: two levels and two more effects, but one save request.
  const int saves = Hub()->Save_Requests();
  Cat->EXP_Add(220 + 420 + 5);  // levels 2 and 3 at once
  engine->Step_Frames(6);
  EXPECT_EQ(Cat->Level, 4);
  EXPECT_EQ(Cat->EXP, 5);
  EXPECT_EQ(Effects->Shown, 3);
  EXPECT_EQ(Hub()->Save_Requests(), saves + 1);
}

TEST_F(Character, Reaching_Level_30_Counts_Its_Achievement_Once) {
  auto& achievements = *Hub()->Manager_Achievements.Get();
  Cat->Level = 29;
  // Setting the level alone would leave the threshold of level 1 in place; this brings it in line
  // with level 29 before experience is added.
  Cat->Calculate_All_Variables();
  Cat->EXP_Add(Manager_Character::Exp_For_Level(29) + 10);
  engine->Step_Frames(6);
  EXPECT_EQ(Cat->Level, 30);
  Cat->EXP_Add(10);
  engine->Step_Frames(4);
  EXPECT_EQ(achievements.Calls.Count("Increase_Achievement_Progress 31 1"), 1);
}

TEST_F(Character, Shop_Experience_Keeps_Health_Below_The_Cap_And_Goes_To_The_Family_At_The_Cap) {
  // Kept below the cap of 100 to show that a level gained from the shop does not heal the cat. No
  // frames are stepped, as shop experience is applied during the call.
  Cat->HP = 40;
  Cat->EXP_Add_Shop(80);
  EXPECT_EQ(Cat->Level, 2);
  EXPECT_EQ(Cat->HP, 40);
  Cat->Level = 50;
  Family->Partner_Level = 10;
  Family->Kitten_Level = {4, 0, 0};
  // At level 50 the cat takes no share itself, so the partner and the one growing kitten get 90 /
  // 2 = 45 each.
  Cat->EXP_Add_Shop(90);
  EXPECT_EQ(Family->Calls.Count("Partner_Add_Exp 45"), 1);
  EXPECT_EQ(Family->Calls.Count("Kitten_Add_Exp 45"), 1);
}

TEST_F(Character, Battleground_Experience_Climbs_Alone_And_Stops_Where_It_Cannot) {
  // 80 pays for level 1 and 220 for level 2, which leaves 1 point at level 3. The climb is
  // finished when the call returns and shows no effect on the player.
  Cat->EXP_Add_BG(80 + 220 + 1);
  EXPECT_EQ(Cat->Level, 3);
  EXPECT_EQ(Cat->EXP, 1);
  EXPECT_EQ(Effects->Shown, 0);
  // A level read from a damaged save has no threshold: nothing to climb, no endless loop.
  Cat->Level = -2000000000;
  Cat->EXP_To_Next_Level = 0;
  Cat->EXP_Add_BG(5);
  EXPECT_EQ(Cat->Level, -2000000000);
}

}  // namespace
}  // namespace wh
