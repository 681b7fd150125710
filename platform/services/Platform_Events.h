// The outside services answer on the game's one thread, later than the call
// that asked them, as a phone's platform does: a service posts each of its
// events (an advert closed, a purchase finished, a synchronisation ended)
// to this queue, and the queue runs them in the order posted during the
// engine's update step. So no handler of the game ever runs inside the call
// that caused its event, and a test can put an outcome on a chosen frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Engine.h"

namespace wh {

class Platform_Event_Queue final : public Engine_System {
 public:
  // Runs `event` at the next update step, or that many steps later.
  void Post(std::function<void()> event, int later_steps = 0);
  void Update_Step(float) override { Run_Due(); }
  // Runs the events due at this step in the order they were posted; what
  // they post in turn waits for the next step. Returns how many ran.
  int Run_Due();
  std::size_t Pending() const { return Events_.size(); }
  // Drops what is pending (the game that was to hear it is gone).
  void Clear() { Events_.clear(); }

  // The queue of the engine's services; null when none was provided.
  static Platform_Event_Queue* Of(const Engine& engine) { return engine.Service<Platform_Event_Queue>(); }
  // Posts to the engine's queue; runs the event at once where there is none.
  static void Post_To(const Engine& engine, std::function<void()> event) {
    if (Platform_Event_Queue* queue = Of(engine))
      queue->Post(std::move(event));
    else if (event)
      event();
  }

 private:
  struct Entry {
    std::uint64_t Due;
    std::function<void()> Run;
  };
  std::vector<Entry> Events_;
  std::uint64_t Step_ = 0;
};

// One kind of event of a service. A manager subscribes while it is enabled
// and unsubscribes when it is disabled; each event reaches the listeners in
// the order they subscribed. A listener that subscribes or unsubscribes
// during an event takes effect from the next one.
template <class... Args>
class Platform_Signal {
 public:
  using Listener = std::function<void(Args...)>;

  int Subscribe(Listener listener) {
    const int id = ++Last_Id_;
    Listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void Unsubscribe(int id) {
    std::erase_if(Listeners_, [id](const auto& entry) { return entry.first == id; });
  }
  void Emit(Args... args) const {
    const auto listeners = Listeners_;
    for (const auto& entry : listeners) entry.second(args...);
  }
  std::size_t Listener_Count() const { return Listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> Listeners_;
  int Last_Id_ = 0;
};

// Holds a subscription and ends it when dropped or reset, so a manager's
// disable (or destruction) never leaves a listener pointing at it.
class Platform_Subscription {
 public:
  Platform_Subscription() = default;
  template <class... Args>
  Platform_Subscription(Platform_Signal<Args...>& signal, typename Platform_Signal<Args...>::Listener listener)
      : End_([&signal, id = signal.Subscribe(std::move(listener))] { signal.Unsubscribe(id); }) {}
  Platform_Subscription(Platform_Subscription&& other) noexcept : End_(std::exchange(other.End_, {})) {}
  Platform_Subscription& operator=(Platform_Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      End_ = std::exchange(other.End_, {});
    }
    return *this;
  }
  Platform_Subscription(const Platform_Subscription&) = delete;
  Platform_Subscription& operator=(const Platform_Subscription&) = delete;
  ~Platform_Subscription() { Reset(); }
  void Reset() {
    if (End_) std::exchange(End_, {})();
  }
  bool Active() const { return static_cast<bool>(End_); }

 private:
  std::function<void()> End_;
};

}  // namespace wh
