// The image post-processing effect of a scene's camera (colour grading,
// bloom): a component that draws while it is enabled. A scene carries it on
// an object with its own tag so the game can find it after each load.
#pragma once

#include <string>

#include "engine/Component.h"

namespace wh {

class Post_Effect : public Component {
 public:
  // Enable and disable calls, for the headless client and tests.
  int Switches = 0;
  void On_Enable() override { ++Switches; }
  void On_Disable() override { ++Switches; }
};

}  // namespace wh
