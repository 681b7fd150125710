/*
 * Stamps each event with the step at which it falls due; Run_Due advances the step and runs what
 * is due.
 */
#include "platform/services/Platform_Events.h"

namespace wh {

void Platform_Event_Queue::Post(std::function<void()> event, int later_steps) {
  if (!event) return;
  Events_.push_back({Step_ + 1 + static_cast<std::uint64_t>(later_steps < 0 ? 0 : later_steps), std::move(event)});
}

int Platform_Event_Queue::Run_Due() {
  ++Step_;
  std::vector<std::function<void()>> due;
  std::vector<Entry> later;
  for (Entry& e : Events_) {
    if (e.Due <= Step_)
      due.push_back(std::move(e.Run));
    else
      later.push_back(std::move(e));
  }
  // Stored before any event runs, so that what a running event posts is kept for a later step.
  Events_ = std::move(later);
  for (auto& run : due) run();
  return static_cast<int>(due.size());
}

}  // namespace wh
