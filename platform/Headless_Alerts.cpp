/*
 * Logs each alert before the move hands it to the queue.
 */
#include "platform/Headless_Alerts.h"

#include "engine/Log.h"

namespace wh {

void Headless_Alerts::Show(Alert alert) {
  Log::Info("alert: " + Alert_Queue::Describe(alert));
  Queue_.Add(std::move(alert));
}

}  // namespace wh
