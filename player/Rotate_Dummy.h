// Turning a preview cat (in the shops and similar panels) by dragging: with
// the mouse the dummy eases towards the dragged yaw; with one finger it turns
// as the finger moves and snaps back when the finger lifts.
#pragma once

#include "engine/Component.h"

namespace wh {

class Rotate_Dummy_By_Mouse : public Component {
 public:
  static constexpr float Drag_Rate = -5;     // [Units: degrees per pixel of mouse movement]
  static constexpr float Ease_Rate = 2;      // [Units: share of the turn per second]
  static constexpr float Rest_Yaw = 165;     // [Units: degrees]

  float Target_Yaw = 0;  // [Units: degrees]

  void Awake() override;
  void Update() override;
  // Back to the rest yaw; the next drag continues from the old Target_Yaw.
  void Reset_Position();
};

class Rotate_Dummy_With_Touch : public Component {
 public:
  static constexpr float Drag_Rate = 0.2f;  // [Units: degrees per pixel of finger movement]
  static constexpr float Rest_Yaw = 175;    // [Units: degrees]

  void Awake() override;
  void Update() override;
  void Reset_Position();
};

}  // namespace wh
