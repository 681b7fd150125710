// The trainer: its level and the levels of the seven passive skills it
// teaches, with what each step costs. A skill never rises above the trainer's
// level, so the trainer's level, bought with gems, caps what coins can buy.
//
// The price tables are constants of the game, there from the moment the
// manager is made, so a saved game read in the first frames keeps its levels;
// level 1 and untrained skills hold only until a saved game is read.
#pragma once

#include <array>

#include "core/Hub_Links.h"
#include "engine/Component.h"

namespace wh {

class Manager_Trainer : public Component, public Trainer_Skills {
 public:
  // Skills by number: jump height, health, damage, critical strike, dodge,
  // movement speed, attack speed.
  static constexpr int Skill_Count = 7;
  static constexpr int Jump_Height = 0, Move_Speed = 5, Attack_Speed = 6;
  static constexpr int Lowest_Level = 1, Highest_Level = 10;
  static constexpr int Highest_Skill_Level = 10;
  // Entry L: the gems the trainer's upgrade from level L to L + 1 costs (entry 0 unused).
  static constexpr std::array<int, Highest_Level> Trainer_Upgrade_Prices{0,    200,   400,   1000,  5000,
                                                                         8000, 12000, 22000, 30000, 50000};
  // Entry k of a skill's row: the coins the step from skill level k to k + 1 costs.
  static constexpr std::array<std::array<int, Highest_Skill_Level>, Skill_Count> Skill_Prices{{
      {70, 350, 700, 2000, 8000, 10000, 12000, 14000, 16000, 18000},
      {80, 400, 800, 2500, 10000, 12000, 14000, 16000, 18000, 20000},
      {100, 500, 1000, 3000, 12000, 14000, 16000, 18000, 20000, 22000},
      {110, 550, 1100, 3300, 13000, 15000, 17000, 19000, 21000, 23000},
      {90, 450, 900, 2500, 10000, 12000, 14000, 16000, 18000, 20000},
      {50, 250, 500, 1500, 6000, 8000, 10000, 12000, 14000, 16000},
      {60, 300, 600, 1800, 7000, 9000, 11000, 13000, 15000, 17000},
  }};

  int Trainer_Level = Lowest_Level;              // saved as "trainer_level"
  std::array<int, Skill_Count> Skill_Levels{};  // 0 untrained, 1 to 10 trained

  static constexpr bool Is_Skill(int skill) { return skill >= 0 && skill < Skill_Count; }

  int Skill_Level(int skill) const override { return Is_Skill(skill) ? Skill_Levels[Index(skill)] : 0; }
  // The coins of the skill's next step; 0 at the highest skill level or for no skill.
  int Next_Skill_Price(int skill) const {
    const int level = Skill_Level(skill);
    return Is_Skill(skill) && level >= 0 && level < Highest_Skill_Level ? Skill_Prices[Index(skill)][Index(level)] : 0;
  }
  // The gems of the trainer's next upgrade; 0 at the highest level.
  int Next_Upgrade_Price() const {
    return Trainer_Level >= Lowest_Level && Trainer_Level < Highest_Level ? Trainer_Upgrade_Prices[Index(Trainer_Level)]
                                                                          : 0;
  }
  // One level more for the skill while it is below the trainer's level.
  void Trainer_Skill_Level_Add(int skill) {
    if (Is_Skill(skill) && Skill_Levels[Index(skill)] < Trainer_Level) ++Skill_Levels[Index(skill)];
  }

 private:
  static constexpr std::size_t Index(int i) { return static_cast<std::size_t>(i); }
};

}  // namespace wh
