// Turns its object steadily about one of its own axes, after the frame's
// other movement (spinning pickups, fans, wheels).
#pragma once

#include <string>

#include "engine/Component.h"

namespace wh {

class Object_Rotate : public Component {
 public:
  Object_Rotate() = default;
  Object_Rotate(std::string axis, float speed) : Axis(std::move(axis)), Speed(speed) {}
  // "X", "Y" or "Z", exactly; any other text turns nothing.
  std::string Axis;
  float Speed = 0;  // [Units: degrees per second]
  void Late_Update() override;
};

}  // namespace wh
