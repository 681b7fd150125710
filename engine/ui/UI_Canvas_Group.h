// Fades and locks a part of the interface at once: every widget under an
// enabled group is drawn with the group's alpha, a group that is not
// interactable or does not block clicks lets no widget under it be used, and a
// group at alpha 0 hides its subtree as far as the player can tell.
#pragma once

#include "engine/Component.h"

namespace wh {

class UI_Canvas_Group : public Component {
 public:
  explicit UI_Canvas_Group(float alpha = 1) { Set_Alpha(alpha); }
  float Alpha() const { return Alpha_; }
  // Clamped to 0..1; a value that is not a number is refused with a log line.
  void Set_Alpha(float alpha);
  bool Interactable = true;
  bool Blocks_Raycasts = true;  // false: clicks pass through to what lies below

 private:
  float Alpha_ = 1;  // [Limit: 0..1]
};

}  // namespace wh
