/*
 * Turns touches into presses and releases of named buttons. Fingers_ runs parallel to Buttons and
 * remembers between calls of Step which finger holds each one.
 */
#include "engine/On_Screen_Buttons.h"

#include "engine/Input.h"

namespace wh {

void On_Screen_Buttons::Step(const std::vector<Touch>& touches, Input& input) {
  Fingers_.resize(Buttons.size(), -1);
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    const Round& b = Buttons[i];
    int& finger = Fingers_[i];
    if (finger >= 0) {
      // Held until its finger lifts (or the buttons are switched off).
      bool lifted = !Enabled;
      bool found = false;
      for (const Touch& t : touches)
        if (t.Finger_Id == finger) {
          found = true;
          lifted = lifted || t.Phase == Touch_Phase::Ended;
        }
      // A finger missing from the list counts as lifted, or its button would stay down.
      if (lifted || !found) {
        input.Release(b.Button);
        finger = -1;
      }
      // A button released here can be taken again only in a later Step.
      continue;
    }
    if (!Enabled) continue;
    for (const Touch& t : touches)
      if (t.Phase == Touch_Phase::Began && (t.Position - b.Centre).Length() <= b.Radius) {
        finger = t.Finger_Id;
        input.Press(b.Button);
        break;
      }
  }
}

}  // namespace wh
