// Destroys its object a while after it starts (effects, spent pickups).
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"

namespace wh {

class Object_Destroy : public Component {
 public:
  explicit Object_Destroy(float delay_s = 0) : Delay(delay_s) {}
  float Delay = 0;  // [Units: s] [Limit: >= 0]
  void Start() override { Get_Engine().Destroy_After(&Object(), Delay); }
};

}  // namespace wh
