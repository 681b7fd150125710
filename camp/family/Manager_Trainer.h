// The trainer: its level and the levels of the seven passive skills. Until
// the trainer is built every skill stays untrained.
#pragma once

#include <array>

#include "engine/Component.h"

namespace wh {

class Manager_Trainer : public Component {
 public:
  static constexpr int Skill_Count = 7;  // jump height, health, damage, critical, dodge, move, attack speed
  int Trainer_Level = 1;
  std::array<int, Skill_Count> Skill_Levels{};  // 0 untrained, 1 to 10 trained
};

}  // namespace wh
