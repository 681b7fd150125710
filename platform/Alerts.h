// Native alert dialogs: a title, a message and buttons, each button with its
// own action. The dialog closes when a button is pressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wh {

struct Alert_Button {
  std::string Label;
  std::function<void()> On_Press;  // may be empty: the button only closes
};

struct Alert {
  std::string Title;
  std::string Text;
  std::vector<Alert_Button> Buttons;
};

class Alerts {
 public:
  virtual ~Alerts() = default;
  virtual void Show(Alert alert) = 0;
};

}  // namespace wh
