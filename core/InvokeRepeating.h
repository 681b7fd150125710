// A component some templates carry that asks, as it starts, for one of its
// own operations to be called every half second; it has no such operation, so
// nothing runs (the engine notes the missing operation once and stops asking).
// Not to be confused with the engine's own Invoke_Repeating, which it uses.
#pragma once

#include "engine/Component.h"

namespace wh {

class InvokeRepeating : public Component {
 public:
  // What it asks for, and how often. [Units: s]
  static constexpr const char* Operation = "Repeat";
  static constexpr double First_After = 0.5;
  static constexpr double Every = 0.5;
  void Start() override { Invoke_Repeating(Operation, First_After, Every); }
};

}  // namespace wh
