// A guard of a battleground base: the local cat walking into the other
// team's base leaves the room for the camp, with an alert. Other players'
// cats pass; a team's own game turns its base's guards off.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace wh {

class Online_Battleground_Base_Helper : public Component {
 public:
  static constexpr std::string_view Alert_Title = "Something went wrong";
  static constexpr std::string_view Alert_Text = "Error code: 16-0-0";
  static constexpr std::string_view Alert_Button = "OK";
  void On_Trigger_Enter(Scene_Object& other) override;
};

}  // namespace wh
