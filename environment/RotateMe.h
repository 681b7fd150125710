// Turns a decoration slowly about the middle of what it shows: the pivot is
// the mean of the centres of the renderers on the object and its active
// children when it starts, and stays there; each second the object turns 10
// degrees about the world's up axis and 15 about its forward axis through
// it. An object that shows nothing turns about its own position.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wh {

class RotateMe : public Component {
 public:
  // [Units: degrees per second]
  static constexpr float Up_Rate = 10, Forward_Rate = 15;

  Vec3 Pivot;  // world space, from the start

  void Start() override;
  void Update() override;
  // Turns the object by `degrees` about the world axis through the pivot.
  void Rotate_Around(Vec3 axis, float degrees);
};

}  // namespace wh
