// A splash where a cat or an animal enters the water, and bubbles from what
// goes under: on a water object with a box-shaped trigger volume. The splash
// is taken from the object pool and placed on the water's surface where the
// body came in; an object tagged "Bubbles" has its bubble effects switched on
// while it is inside, bounded by the water's volume.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace wh {

class Water_Splash : public Component {
 public:
  // Just above the surface, facing up. [Units: m, degrees]
  static constexpr float Surface_Lift = 0.05f;
  static constexpr float Splash_Pitch = -90;
  static constexpr std::string_view Bubbles_Tag = "Bubbles";

  std::string Splash_Template = "Effects/Water_Splash";

  void On_Trigger_Enter(Scene_Object& other) override;
  void On_Trigger_Exit(Scene_Object& other) override;

  // The tags of what splashes: cats, their partner and kittens, animals.
  static bool Makes_Splash(std::string_view tag);
};

}  // namespace wh
