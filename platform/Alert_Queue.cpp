/*
 * Keeps alerts in the order they were added and marks them as answered instead of removing them.
 * Press and Top both search from the back for the newest entry without an answer.
 */
#include "platform/Alert_Queue.h"

#include "engine/Log.h"

namespace wh {
namespace {

std::string One_Line(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

}  // namespace

void Alert_Queue::Add(Alert alert) {
  Entries_.push_back({std::move(alert), std::nullopt});
  Changed();
}

const Alert* Alert_Queue::Top() const {
  for (auto it = Entries_.rbegin(); it != Entries_.rend(); ++it)
    if (!it->Pressed) return &it->Shown;
  return nullptr;
}

std::size_t Alert_Queue::Open_Count() const {
  std::size_t open = 0;
  for (const Entry& e : Entries_) open += e.Pressed ? 0 : 1;
  return open;
}

bool Alert_Queue::Press(std::size_t index) {
  for (auto it = Entries_.rbegin(); it != Entries_.rend(); ++it) {
    if (it->Pressed) continue;
    // A wrong index leaves the top alert open and does not fall through to an older one.
    if (index >= it->Shown.Buttons.size()) {
      Log::Warning("alert: \"" + One_Line(it->Shown.Title) + "\" has no button " + std::to_string(index));
      return false;
    }
    // Marked before the action runs, so a press made from inside the action reaches the next open
    // alert and not this one again. The iterator may be invalid once the action has added an
    // alert.
    it->Pressed = index;
    // Copied first: the action may show another alert and grow the list.
    const std::function<void()> action = it->Shown.Buttons[index].On_Press;
    if (action) action();
    Changed();
    return true;
  }
  Log::Warning("alert: no alert is open to press button " + std::to_string(index));
  return false;
}

std::string Alert_Queue::Describe(const Alert& alert) {
  std::string line = "\"" + One_Line(alert.Title) + "\" \"" + One_Line(alert.Text) + "\"";
  for (const Alert_Button& b : alert.Buttons) line += " [" + One_Line(b.Label) + "]";
  return line;
}

}  // namespace wh
