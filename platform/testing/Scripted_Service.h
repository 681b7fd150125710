// What every scripted stand-in of an outside service shares in tests: each
// call noted in order, and outcomes delivered through the platform's queue
// a chosen number of steps (frames) later.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Platform_Events.h"

namespace wh {

class Scripted_Service {
 public:
  explicit Scripted_Service(Platform_Event_Queue* queue) : Queue_(queue) {}

  std::vector<std::string> Calls;
  // Calls of the operation, with any arguments ("Show_Rewarded", "Buy coins_pack_i").
  int Count(std::string_view operation) const {
    return static_cast<int>(std::count_if(Calls.begin(), Calls.end(), [&](const std::string& c) {
      return c.compare(0, operation.size(), operation) == 0 &&
             (c.size() == operation.size() || c[operation.size()] == ' ');
    }));
  }
  // Frames after the call at which its outcome arrives (0: the next step).
  int Outcome_Steps = 0;

 protected:
  void Note(std::string call) { Calls.push_back(std::move(call)); }
  void Deliver(std::function<void()> outcome) {
    if (Queue_)
      Queue_->Post(std::move(outcome), Outcome_Steps);
    else
      outcome();
  }

 private:
  Platform_Event_Queue* Queue_;
};

}  // namespace wh
