// The farm's, campfire's and trainer's managers in the running game: their
// tables, the saved levels and beds read back with their corrections, and a
// saved game read in the very first frames keeping what it says.
#include <gtest/gtest.h>

#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "camp/services/Camp_Services_Driver.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Account_Status.h"
#include "core/save/Saved_Game.h"
#include "engine/Log.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

TEST(Camp_Service_Tables, Prices_And_Bonuses_Follow_The_Level) {
  // The managers are used here without an engine: their prices and bonuses depend on nothing but
  // their own levels.
  Manager_Campfire fire;
  EXPECT_EQ(Manager_Campfire::Food_Price(Manager_Campfire::Damage_Food), 20);
  EXPECT_EQ(Manager_Campfire::Food_Price(Manager_Campfire::XP_Food), 50);
  // An unknown food has price 0, so a caller cannot take a price of 0 as proof that the food
  // exists.
  EXPECT_EQ(Manager_Campfire::Food_Price(4), 0);
  struct Case {
    int Level, Upgrade_Price, Damage_Shown, XP_Shown;
  };
  // The price is for the step to the next level, so 0 at level 10 means there is none. Damage
  // shows 1 per level and experience 10 per level.
  for (Case c : {Case{1, 200, 1, 10}, Case{2, 500, 2, 20}, Case{3, 1500, 3, 30}, Case{9, 10000, 9, 90},
                 Case{10, 0, 10, 100}}) {
    fire.Campfire_Level = c.Level;
    EXPECT_EQ(fire.Next_Upgrade_Price(), c.Upgrade_Price) << c.Level;
    EXPECT_EQ(fire.Shown_Bonus(Manager_Campfire::Damage_Food), c.Damage_Shown) << c.Level;
    EXPECT_EQ(fire.Shown_Bonus(Manager_Campfire::XP_Food), c.XP_Shown) << c.Level;
  }

  Manager_Trainer trainer;
  // A new trainer is at level 1, and 200 is what the step to level 2 costs.
  EXPECT_EQ(trainer.Next_Upgrade_Price(), 200);
  trainer.Trainer_Level = 9;
  EXPECT_EQ(trainer.Next_Upgrade_Price(), 50000);
  trainer.Trainer_Level = 10;
  EXPECT_EQ(trainer.Next_Upgrade_Price(), 0);
  // A skill rises one step at a time up to the trainer's level, never past it.
  trainer.Trainer_Level = 2;
  EXPECT_EQ(trainer.Next_Skill_Price(Manager_Trainer::Jump_Height), 70);
  // Three calls, but the trainer is at level 2, so the third changes nothing and the skill ends at
  // 2.
  for (int i = 0; i < 3; ++i) trainer.Trainer_Skill_Level_Add(Manager_Trainer::Jump_Height);
  EXPECT_EQ(trainer.Skill_Levels[0], 2);
  EXPECT_EQ(trainer.Next_Skill_Price(Manager_Trainer::Jump_Height), 700);
  // There are seven skills, numbered 0 to 6. An index on either side is ignored and leaves the
  // levels as they were.
  trainer.Trainer_Skill_Level_Add(7);
  trainer.Trainer_Skill_Level_Add(-1);
  EXPECT_EQ(trainer.Skill_Levels, (std::array<int, 7>{2, 0, 0, 0, 0, 0, 0}));
  trainer.Skill_Levels[6] = 10;
  // A skill at level 10 has no next step, which is again shown as price 0.
  EXPECT_EQ(trainer.Next_Skill_Price(Manager_Trainer::Attack_Speed), 0);

  Manager_Farm farm;
  farm.Seeds = 7;
  // The farm holds at most 8 seeds. The result tells whether a seed was added: 7 becomes 8, and
  // the next call is refused and changes nothing.
  EXPECT_TRUE(farm.Add_Seeds());
  EXPECT_FALSE(farm.Add_Seeds());
  EXPECT_EQ(farm.Seeds, 8);
}

// Loads a game through its written text, so the managers are filled by the same reading that a
// stored save goes through.
struct Camp_Service_Saves : ::testing::Test, Game_Fixture {
  // A cat with a name, so the text is a whole saved game.
  static save::Saved_Game Game() {
    save::Saved_Game g;
    g.Character.Name = "Tom";
    return g;
  }
  void Load(const save::Saved_Game& g) {
    Hub()->Load_Data_From_Cloud_Continue(save::Write_Saved_Game(g));
    // The load is carried out over several frames, and the managers are checked after them.
    engine->Step_Frames(30);
  }
};

TEST_F(Camp_Service_Saves, Levels_Seeds_And_Beds_Out_Of_Range_Are_Read_As_The_Nearest_Known) {
  Start_At_Main_Menu();
  struct Case {
    // The first five numbers go into the saved game and the next five are what must come out.
    // Seeds are held to 0 to 8, the two levels to 1 to 10 and a skill to 0 to 10. A bed state that
    // is neither 0 nor 1 becomes empty, so 2 is read as 0 and not as 1.
    const char* What;
    int Seeds, Bed_State, Campfire, Trainer, Skill;
    int Want_Seeds, Want_Bed, Want_Campfire, Want_Trainer, Want_Skill;
    const char* Logged;  // "" when nothing is out of range
  };
  const Case cases[] = {
      {"all in range", 8, 1, 10, 10, 10, 8, 1, 10, 10, 10, ""},
      {"too many seeds", 9, 0, 1, 1, 0, 8, 0, 1, 1, 0, "seeds are read as 8"},
      {"negative seeds", -2, 0, 1, 1, 0, 0, 0, 1, 1, 0, "seeds are read as 0"},
      {"unknown bed state", 3, 2, 1, 1, 0, 3, 0, 1, 1, 0, "read as empty: 0 (2)"},
      {"negative bed state", 3, -1, 1, 1, 0, 3, 0, 1, 1, 0, "read as empty: 0 (-1)"},
      {"campfire level 0", 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, "campfire level 0 is read as 1"},
      {"campfire level 11", 0, 0, 11, 1, 0, 0, 0, 10, 1, 0, "campfire level 11 is read as 10"},
      {"trainer level 12", 0, 0, 1, 12, 0, 0, 0, 1, 10, 0, "trainer level 12"},
      {"skill 11", 0, 0, 1, 10, 11, 0, 0, 1, 10, 10, "skill 3 11"},
      {"skill -1", 0, 0, 1, 10, -1, 0, 0, 1, 10, 0, "skill 3 -1"},
  };
  for (const Case& c : cases) {
    save::Saved_Game g = Game();
    g.Farm.Seeds = c.Seeds;
    g.Farm.Bed_States[0] = c.Bed_State;
    // Set in every case, to show when the day survives. It stays with a known bed state, even an
    // empty bed, and is cleared together with an unknown one.
    g.Farm.Planting_Days[0] = 900;
    g.Campfire.Campfire_Level = c.Campfire;
    g.Trainer.Trainer_Level = c.Trainer;
    g.Trainer.Skill_Levels[3] = c.Skill;
    Log_Capture log;
    Load(g);
    EXPECT_EQ(Hub()->Manager_Farm->Seeds, c.Want_Seeds) << c.What;
    EXPECT_EQ(Hub()->Manager_Farm->Bed_States[0], c.Want_Bed) << c.What;
    const bool known_state = c.Bed_State == 0 || c.Bed_State == 1;
    EXPECT_EQ(Hub()->Manager_Account_Status->Planting_Days[0], known_state ? 900 : 0) << c.What;
    EXPECT_EQ(Hub()->Manager_Campfire->Campfire_Level, c.Want_Campfire) << c.What;
    EXPECT_EQ(Hub()->Manager_Trainer->Trainer_Level, c.Want_Trainer) << c.What;
    EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels[3], c.Want_Skill) << c.What;
    if (*c.Logged) {
      EXPECT_TRUE(log.Contains(c.Logged)) << c.What;
      // Exactly one correction line, so a value put right must not draw a second complaint from
      // another check.
      EXPECT_EQ(log.Count("Saved game: "), 1u) << c.What;
    } else {
      EXPECT_FALSE(log.Contains("Saved game: ")) << c.What;
    }
  }
}

TEST_F(Camp_Service_Saves, A_Game_Read_In_The_First_Frames_Keeps_Its_Levels) {
  // Read before the main menu has even shown: nothing filled in later may
  // overwrite it.
  Start();
  // A single frame, so the load is asked for while the game is still starting up.
  engine->Step_Frames(1);
  save::Saved_Game g = Game();
  g.Campfire.Campfire_Level = 7;
  g.Trainer.Trainer_Level = 5;
  // None of the skills is above the trainer's level 5, so this is a state the load has no reason
  // to change.
  g.Trainer.Skill_Levels = {1, 2, 3, 4, 5, 0, 1};
  g.Farm.Seeds = 3;
  Load(g);
  ASSERT_TRUE(Step_Until_Scene("01_Main_Menu"));
  // Gives anything that fills in starting values after the menu appears time to do so before the
  // check.
  engine->Step_Frames(30);
  // The dash stands for no active food bonus, and the eight zeros for empty beds.
  EXPECT_EQ(Describe_Camp(*Hub()), "camp: campfire=7 bonuses=- trainer=5 skills=1,2,3,4,5,0,1 seeds=3 beds=0,0,0,0,0,0,0,0");
}

TEST_F(Camp_Service_Saves, A_Game_Without_The_Trainer_Starts_It_Afresh) {
  Start_At_Main_Menu();
  // Values other than the starting ones are put in first, so the check passes just when the load
  // itself sets them back.
  Hub()->Manager_Trainer->Trainer_Level = 4;
  Hub()->Manager_Trainer->Skill_Levels.fill(3);
  std::string text = save::Write_Saved_Game(Game());
  const std::string table = std::string("\"") + std::string(save::Trainer_Table) + "\":";
  const std::size_t at = text.find(table);
  ASSERT_NE(at, std::string::npos);
  // The first closing brace after the table's name ends its body. This holds as long as the
  // trainer's table has no object nested inside it.
  const std::size_t end = text.find('}', at);
  // Replaces everything from behind the colon up to and including that brace with an empty table,
  // leaving the rest of the text valid.
  text.replace(at + table.size(), end + 1 - (at + table.size()), "{}");
  Hub()->Load_Data_From_Cloud_Continue(text);
  engine->Step_Frames(30);
  EXPECT_EQ(Hub()->Manager_Trainer->Trainer_Level, 1);
  EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels, (std::array<int, 7>{}));
}

}  // namespace
}  // namespace wh
