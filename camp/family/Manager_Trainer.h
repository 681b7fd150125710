// The trainer: its level and the levels of the seven passive skills. Until
// the trainer is built every skill stays untrained.
#pragma once

#include <array>

#include "core/Hub_Links.h"
#include "engine/Component.h"

namespace wh {

class Manager_Trainer : public Component, public Trainer_Skills {
 public:
  static constexpr int Skill_Count = 7;  // jump height, health, damage, critical, dodge, move, attack speed
  int Trainer_Level = 1;
  std::array<int, Skill_Count> Skill_Levels{};  // 0 untrained, 1 to 10 trained

  int Skill_Level(int skill) const override {
    return skill >= 0 && skill < Skill_Count ? Skill_Levels[static_cast<std::size_t>(skill)] : 0;
  }
};

}  // namespace wh
