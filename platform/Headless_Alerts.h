// Alerts for a run without a window: each alert is one log line and stays
// listed, so a play script can print it and press its buttons.
#pragma once

#include "platform/Alert_Queue.h"
#include "platform/Alerts.h"

namespace wh {

class Headless_Alerts : public Alerts {
 public:
  void Show(Alert alert) override;

  Alert_Queue& Queue() { return Queue_; }
  const Alert_Queue& Queue() const { return Queue_; }

 private:
  Alert_Queue Queue_;
};

}  // namespace wh
