// Takes its object away after a delay: back to the object pool when the
// object came from one, else destroyed. A pooled object handed out again
// waits its delay again, so every reuse goes back to the pool in turn.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Pool_Member;

class Object_Despawn : public Component {
 public:
  explicit Object_Despawn(float delay_s = 0) : Delay(delay_s) {}
  float Delay = 0;  // [Units: s] [Limit: >= 0]
  // The pool's record on the object; taken from the object at start when unset.
  Component_Ref<Pool_Member> Pool;

  void Start() override;
  void On_Enable() override;
  void On_Disable() override;

 private:
  Routine Despawn_After_Delay();
  Routine_Id Running_;
  bool Started_ = false;
};

}  // namespace wh
