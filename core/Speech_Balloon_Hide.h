// Hides a speech balloon a while after it is shown: each time its object is
// enabled it waits the delay, then deactivates the object again.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace wh {

class Speech_Balloon_Hide : public Component {
 public:
  explicit Speech_Balloon_Hide(float delay_s = 0) : Delay(delay_s) {}
  float Delay = 0;  // [Units: s] [Limit: >= 0]
  void On_Enable() override { Start_Routine(Hide_After_Delay()); }

 private:
  Routine Hide_After_Delay() {
    co_await Wait_Seconds(Delay);
    Object().Set_Active(false);
  }
};

}  // namespace wh
