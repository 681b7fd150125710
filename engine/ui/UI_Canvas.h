// The root of one screen's interface. Everything under it is drawn in its sort
// order (higher on top) while the canvas is enabled; a disabled canvas, like an
// inactive object, hides its whole subtree from the player and the driver.
#pragma once

#include <string>

#include "engine/ui/Widgets.h"

namespace wh {

class UI_Canvas : public UI_Widget {
 public:
  explicit UI_Canvas(int sort_order = 0) : Sort_Order(sort_order) {}
  int Sort_Order = 0;  // higher draws over lower and takes clicks first
  std::string Describe() const override;
};

// The sort order of the nearest canvas at or above the object (0 without one).
int Canvas_Sort_Order(const Scene_Object& object);

}  // namespace wh
