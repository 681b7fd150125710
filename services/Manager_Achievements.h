// The player's progress towards 35 achievements: a kill of each kind of wild
// animal, coins and gems earned, the house, level 30 and the family. Progress
// counts only while the player is signed in to the game services; reaching a
// target reports the achievement as complete and saves. Whether the game
// services have taken each report is kept in the store apart from the
// progress, so a report that never arrived is sent again at the next load
// while signed in.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Call_Record.h"
#include "core/Hub_Links.h"
#include "engine/Component.h"
#include "platform/services/Platform_Events.h"

namespace wh {

class Manager_Achievements : public Component, public Achievement_Progress {
 public:
  static constexpr int Achievement_Count = 35;
  // The achievements' ids on the game services, by index.
  static constexpr std::array<std::string_view, Achievement_Count> Ids{
      "Rat_Hunter",      "Viper_Hunter",   "Lizard_Hunter",    "Dog_Hunter",        "Frog_Hunter",
      "Rooster_Hunter",  "Sheep_Hunter",   "Goat_Hunter",      "Squirrel_Hunter",   "Bat_Hunter",
      "Hedgehog_Hunter", "Raccoon_Hunter", "Seal_Hunter",      "Arctic_Fox_Hunter", "Walrus_Hunter",
      "Yeti_Hunter",     "Crab_Hunter",    "Duck_Hunter",      "Turtle_Hunter",     "Snapping_Turtle_Hunter",
      "Hare_Hunter",     "Fox_Hunter",     "Boar_Hunter",      "Deer_Hunter",       "Perch_Hunter",
      "Crane_Hunter",    "Monkey_Hunter",  "Tiger_Hunter",     "Builder",           "Need_More_Gold",
      "Need_More_Gems",  "The_Kitten_Has_Grown", "Family",     "Im_Not_Alone",      "There_Are_More_Of_Us"};
  // The hunting targets go 50, 40, 30, 20 by index; then the house, coins,
  // gems, level 30 and the three family steps.
  static constexpr std::array<int, Achievement_Count> Target_Table{
      50, 40, 30, 20, 50, 40, 30, 20, 50, 40, 30, 20, 50, 40, 30, 20, 50, 40,
      30, 20, 50, 40, 30, 20, 50, 40, 30, 20, 1,  10000, 3000, 1, 1, 1, 1};
  // What a report tells the game services: the achievement is complete. [Units: %]
  static constexpr double Complete_Percent = 100.0;
  static constexpr const char* Reported_Key = "Achievements_Reported";

  std::array<int, Achievement_Count> Targets = Target_Table;
  std::array<int, Achievement_Count> Progress{};
  std::array<int, Achievement_Count> Unlocked{};  // 1: reached in this run or found reached at load
  std::array<int, Achievement_Count> Reported{};  // 1: the game services took the report

  void Start() override;
  void On_Enable() override;
  void On_Disable() override;

  void Increase_Achievement_Progress(int achievement, int amount) override;
  void Manager_Unlock_Achievement(int achievement);
  void Unlock_Achievements_After_Loading_Data();
  void On_Achievement_Report_Complete(const std::string& id, bool success, const std::string& error);
  // A new game: no progress, nothing reached or reported.
  void Reset_Progress();

  Call_Record Calls;

 private:
  bool Signed_In() const;
  void Store_Reported();
  Platform_Subscription Reports_;
};

}  // namespace wh
