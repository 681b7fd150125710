// The alerts shown so far and which of them still wait for a press, for the
// alert services that have no window of their own (headless runs, tests).
// The newest open alert is on top and is the one a press answers.
#pragma once

#include "platform/Alerts.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wh {

class Alert_Queue {
 public:
  struct Entry {
    Alert Shown;
    std::optional<std::size_t> Pressed;  // set once answered
  };

  void Add(Alert alert);
  // Presses button `index` of the top open alert and runs its action. False,
  // with a log line, when no alert is open or it has no such button.
  bool Press(std::size_t index);

  // Called after an alert was added or answered (after the button's action),
  // so a dialog on the screen can follow the queue.
  void Set_On_Change(std::function<void()> on_change) { On_Change_ = std::move(on_change); }

  const std::vector<Entry>& All() const { return Entries_; }
  const Alert* Top() const;
  std::size_t Open_Count() const;

  // One line: "Title" "Text" [Button] [Button], line breaks written as \n.
  static std::string Describe(const Alert& alert);

 private:
  void Changed() const {
    if (On_Change_) On_Change_();
  }

  std::vector<Entry> Entries_;
  std::function<void()> On_Change_;
};

}  // namespace wh
