// A rectangle that groups widgets of one screen (a settings panel, a message
// box) and may fill its area with a colour.
#pragma once

#include <string>

#include "engine/Resources.h"
#include "engine/ui/Widgets.h"

namespace wh {

class UI_Panel : public UI_Widget {
 public:
  Color Background{1, 1, 1, 0};  // transparent unless set
  std::string Describe() const override { return "panel"; }
};

}  // namespace wh
