#include "engine/Routine.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

void Routine::promise_type::unhandled_exception() {
  // Failures are not thrown across components; a routine that throws ends here.
  Log::Error("A routine ended with an exception; it is stopped");
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (H_) H_.destroy();
    H_ = o.H_;
    o.H_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (H_) H_.destroy();
}

namespace routine_detail {

void Suspend(Routine_Task* task, std::coroutine_handle<> leaf, Routine_Wait wait, double seconds,
             std::function<bool()> condition) {
  if (!task || !task->Owner_Engine) {
    Log::Error("A routine waited without being started by a component; it will never resume");
    return;
  }
  task->Owner_Engine->Suspend_Routine(task, leaf, wait, seconds, std::move(condition));
}

}  // namespace routine_detail
}  // namespace wh
