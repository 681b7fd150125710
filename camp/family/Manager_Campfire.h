// The campfire's level and the four food bonuses. Until the campfire is built
// no bonus is ever active.
#pragma once

#include "engine/Component.h"

namespace wh {

class Manager_Campfire : public Component {
 public:
  int Campfire_Level = 1;  // saved as "campfire_level"
  float Experience_Multiplier = 1;
  bool Damage_Bonus_Active = false;
  bool Health_Bonus_Active = false;
  bool Move_Speed_Bonus_Active = false;
  bool XP_Bonus_Active = false;
};

}  // namespace wh
