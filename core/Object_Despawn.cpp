#include "core/Object_Despawn.h"

#include "engine/Engine.h"
#include "platform/Object_Pool.h"

namespace wh {

void Object_Despawn::Start() {
  if (!Pool) Pool = Get_Component<Pool_Member>();
  Started_ = true;
  Running_ = Start_Routine(Despawn_After_Delay());
}

// Handed out again by the pool: the first start does not run twice, so the
// wait begins here.
void Object_Despawn::On_Enable() {
  if (Started_ && !Running_) Running_ = Start_Routine(Despawn_After_Delay());
}

void Object_Despawn::On_Disable() {
  if (Running_) Stop_Routine(Running_);
  Running_ = {};
}

Routine Object_Despawn::Despawn_After_Delay() {
  co_await Wait_Seconds(Delay);
  Running_ = {};
  if (Pool_Member* pool = Pool.Get()) {
    pool->Despawn();
    co_return;
  }
  Get_Engine().Destroy(&Object());
}

}  // namespace wh
