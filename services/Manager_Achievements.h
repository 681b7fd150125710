// Achievements and their progress on the game services. Until platform
// services are built no player is signed in, so progress calls are only noted.
#pragma once

#include <array>
#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Achievements : public Component {
 public:
  static constexpr int Achievement_Count = 35;
  std::array<int, Achievement_Count> Targets{};
  std::array<int, Achievement_Count> Progress{};
  std::array<int, Achievement_Count> Unlocked{};  // 1: unlocked

  void Increase_Achievement_Progress(int achievement, int amount) {
    Calls.Add("Increase_Achievement_Progress " + std::to_string(achievement) + " " + std::to_string(amount));
  }
  void Unlock_Achievements_After_Loading_Data() { Calls.Add("Unlock_Achievements_After_Loading_Data"); }
  void Achievments_UI_Show() { Calls.Add("Achievments_UI_Show"); }
  Call_Record Calls;
};

}  // namespace wh
