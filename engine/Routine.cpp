#include "engine/Routine.h"

#include <sanitizer/asan_interface.h>

#include <new>

#include "engine/Engine.h"
#include "engine/Debug_Assert.h"
#include "engine/Log.h"

namespace wh {
namespace {

// Routine frames by size class: a frame given back is kept for the next
// routine of its class instead of going back to the heap. Frames above the
// largest class (routines with large locals) come from the heap as before.
// A kept frame is poisoned for the address sanitizer, so a routine touched
// after its end is still caught.
//
// The lists live in plain thread-local storage, valid for the whole life of
// the thread; a separate thread-local object gives the kept frames back when
// the thread ends and closes the pool, so that routines destroyed later (an
// engine held in a static) go straight to the heap.
constexpr std::size_t Class_Bytes = 64;
constexpr std::size_t Classes = 16;  // up to 1 KiB
// Frames kept per class at most; the rest go back to the heap. [Units: frames]
constexpr std::size_t Max_Kept = 256;

struct Free_Frame {
  Free_Frame* Next;
};

struct Frame_Lists {
  Free_Frame* Head[Classes];
  std::size_t Kept[Classes];
  bool Opened;
  bool Closed;
};
constinit thread_local Frame_Lists Lists{};

std::size_t Block_Bytes(std::size_t c) { return (c + 1) * Class_Bytes; }

struct Pool_Closer {
  ~Pool_Closer() {
    Lists.Closed = true;
    for (std::size_t c = 0; c < Classes; ++c)
      while (Free_Frame* f = Lists.Head[c]) {
        ASAN_UNPOISON_MEMORY_REGION(f, Block_Bytes(c));
        Lists.Head[c] = f->Next;
        ::operator delete(f);
      }
  }
};

void* Take_Frame(std::size_t bytes) {
  const std::size_t c = bytes == 0 ? 0 : (bytes - 1) / Class_Bytes;
  if (c >= Classes || Lists.Closed) return ::operator new(bytes);
  if (!Lists.Opened) {
    thread_local Pool_Closer closer;
    Lists.Opened = true;
  }
  if (Free_Frame* f = Lists.Head[c]) {
    ASAN_UNPOISON_MEMORY_REGION(f, Block_Bytes(c));
    Lists.Head[c] = f->Next;
    --Lists.Kept[c];
    return f;
  }
  return ::operator new(Block_Bytes(c));
}

void Give_Frame_Back(void* frame, std::size_t bytes) noexcept {
  const std::size_t c = bytes == 0 ? 0 : (bytes - 1) / Class_Bytes;
  if (c >= Classes || Lists.Closed || !Lists.Opened || Lists.Kept[c] >= Max_Kept) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<Free_Frame*>(frame);
  f->Next = Lists.Head[c];
  Lists.Head[c] = f;
  ++Lists.Kept[c];
  ASAN_POISON_MEMORY_REGION(f, Block_Bytes(c));
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t bytes) { return Take_Frame(bytes); }
void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept { Give_Frame_Back(frame, bytes); }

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
  // Awaiting a routine that no component started is a fault of the code
  // that wrote the co_await, never of the data it runs on.
  WH_ASSERT(task && task->Owner_Engine, "a routine that waits was started by a component");
  if (!task || !task->Owner_Engine) {
    Log::Error("A routine waited without being started by a component; it will never resume");
    return;
  }
  task->Owner_Engine->Suspend_Routine(task, leaf, wait, seconds, std::move(condition));
}

}  // namespace routine_detail
}  // namespace wh
