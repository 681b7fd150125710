// Resumable routines: C++20 coroutines started by a component and stepped by
// the engine once a frame. A routine may wait for game seconds, real seconds,
// the next frame, the end of the frame, a condition, or another routine:
//
//   Routine Fade_In() {
//     for (float a = 0; a < 1; a += 0.1f) { Set_Alpha(a); co_await Next_Frame(); }
//     co_await Wait_Seconds(3);
//     co_await Load_Menu();   // a nested routine runs to its end first
//   }
//   Start_Routine(Fade_In());
//
// A routine dies with its owner, and when its owner's object is deactivated.
// Lambdas that are coroutines must not capture: their captures die with the
// lambda object, before the routine resumes. Use a member function or pass
// values as parameters.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace wh {

class Engine;
class Component;
struct Routine_Task;

class Routine {
 public:
  struct promise_type {
    Routine_Task* Task = nullptr;              // the running routine this frame belongs to
    std::coroutine_handle<> Continuation;      // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final_Awaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().Continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final_Awaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a pool kept per thread, so that the routines a game
    // starts every few seconds (an animal's idle timer, a hit's flash) cost
    // no allocation once the pool holds frames of their size.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : H_(h) {}
  Routine(Routine&& o) noexcept : H_(o.H_) { o.H_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(H_); }
  bool Done() const { return !H_ || H_.done(); }
  Handle Release() {
    Handle h = H_;
    H_ = {};
    return h;
  }

  // Awaiting a routine runs it as part of the awaiting one until it ends.
  struct Nested_Awaiter {
    Handle Child;
    bool await_ready() const noexcept { return !Child || Child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
      Child.promise().Task = parent.promise().Task;
      Child.promise().Continuation = parent;
      return Child;
    }
    void await_resume() const noexcept {}
  };
  Nested_Awaiter operator co_await() && noexcept { return {H_}; }

 private:
  Handle H_;
};

// What a suspended routine waits for.
enum class Routine_Wait { None, Next_Frame, Game_Seconds, Real_Seconds, End_Of_Frame, Until };

// The engine's record of one started routine (owned by the engine).
struct Routine_Task {
  Engine* Owner_Engine = nullptr;
  Component* Owner = nullptr;
  std::uint64_t Owner_Serial = 0;
  std::uint64_t Id = 0;
  Routine::Handle Root;
  std::coroutine_handle<> Leaf;  // innermost suspended coroutine
  Routine_Wait Wait = Routine_Wait::None;
  double Until_Time = 0;
  std::uint64_t Waited_Frame = 0;
  std::function<bool()> Condition;
  bool Stopped = false;
  bool Running = false;
};

// A started routine, for Stop_Routine. Empty when the start failed.
struct Routine_Id {
  std::uint64_t Value = 0;
  explicit operator bool() const { return Value != 0; }
};

namespace routine_detail {
void Suspend(Routine_Task* task, std::coroutine_handle<> leaf, Routine_Wait wait, double seconds,
             std::function<bool()> condition);
}

template <Routine_Wait Kind>
struct Wait_Awaiter {
  double Seconds = 0;
  std::function<bool()> Condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    routine_detail::Suspend(h.promise().Task, h, Kind, Seconds, std::move(Condition));
  }
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
inline Wait_Awaiter<Routine_Wait::Next_Frame> Next_Frame() { return {}; }
// Resumes once this many seconds of scaled game time have passed.
inline Wait_Awaiter<Routine_Wait::Game_Seconds> Wait_Seconds(double s) { return {s, {}}; }
// Resumes once this many real (unscaled) seconds have passed.
inline Wait_Awaiter<Routine_Wait::Real_Seconds> Wait_Realtime(double s) { return {s, {}}; }
// Resumes at the end of the current frame, after every late update.
inline Wait_Awaiter<Routine_Wait::End_Of_Frame> Wait_End_Of_Frame() { return {}; }
// Resumes in the first routine step (from the next frame on) where the
// condition holds. The condition is a named object, never a lambda written
// inside the co_await: GCC 12 destroys such a closure twice in optimised
// builds, freeing what it captured while the routine still waits on it.
//   auto answered = [result] { return result->Done; };
//   co_await Wait_Until(answered);
template <class Condition>
Wait_Awaiter<Routine_Wait::Until> Wait_Until(Condition&& condition) {
  static_assert(std::is_lvalue_reference_v<Condition>,
                "name the condition before co_await Wait_Until (see the comment above)");
  return {0, std::function<bool()>(condition)};
}

}  // namespace wh
