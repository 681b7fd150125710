/*
 * Keeps a group's alpha in range; NaN fails both comparisons, so it is refused before clamping.
 */
#include "engine/ui/UI_Canvas_Group.h"

#include <cmath>

#include "engine/Log.h"

namespace wh {

void UI_Canvas_Group::Set_Alpha(float alpha) {
  if (std::isnan(alpha)) {
    Log::Warning("Canvas group: alpha is not a number; ignored");
    return;
  }
  Alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
}

}  // namespace wh
