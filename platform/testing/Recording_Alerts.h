// Test double for alerts: records every alert without a log line, and lets
// the test press a button of the top one.
#pragma once

#include "platform/Alert_Queue.h"
#include "platform/Alerts.h"

namespace wh {

class Recording_Alerts : public Alerts {
 public:
  void Show(Alert alert) override { Queue.Add(std::move(alert)); }

  bool Press(std::size_t index) { return Queue.Press(index); }

  Alert_Queue Queue;
};

}  // namespace wh
