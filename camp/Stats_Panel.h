// The small stats panel of the cat the player steers, as the camp and the
// adventure show it: the name with its level, health and experience, each
// value with its maximum, and the two bars. One routine works the five out
// of the stored stats, so both screens write the same texts and fills.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wh {

class Manager_DB;

struct Stats_Panel_Values {
  std::string Name;        // "Tom, Lv 12"
  std::string Health;      // "57/120"
  std::string Experience;  // "40/80", or the text of the highest level
  float Health_Fill = 0;
  float Experience_Fill = 0;
  // The numbers behind the texts, for the screens that sell experience.
  int Level = 0, EXP = 0, EXP_Need = 0;
  bool At_Level_Cap = false;
};

inline constexpr std::string_view Stats_Value_Separator = "/";
inline constexpr std::string_view Stats_Name_Separator = ", ";

// The panel of the controlled family member; none for a controlled
// character outside 0 to 4 (the panel is left as it was).
std::optional<Stats_Panel_Values> Stats_Panel_Of(const Manager_DB& hub);

}  // namespace wh
