// The round action buttons drawn at the lower right of a phone's screen: a
// finger that comes down on one holds its named button (attack, jump,
// action) until it lifts, as a key or a pad button would.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace wh {

struct Touch;
class Input;

class On_Screen_Buttons {
 public:
  struct Round {
    std::string Button;  // the input's named button it holds
    std::string Icon;    // the sprite drawn for it
    Vec2 Centre;         // [Units: pixels] from the top left of a 1280 by 720 screen
    float Radius = 50;   // [Units: pixels] [Limit: > 0]
  };
  // The thumb reaches the attack most easily; jump and action beside it.
  std::vector<Round> Buttons{{"attack", "UI/Attack", {1165, 605}, 64},
                             {"jump", "UI/Jump", {1030, 650}, 46},
                             {"action", "UI/Action", {1150, 465}, 46}};
  bool Enabled = true;  // switched off with the on-screen stick

  // Follows this frame's touches (the input does this at each frame's start).
  void Step(const std::vector<Touch>& touches, Input& input);
  // Whether a finger holds the button now.
  bool Held(std::size_t index) const { return index < Fingers_.size() && Fingers_[index] >= 0; }

 private:
  std::vector<int> Fingers_;  // per button: the finger holding it, -1 for none
};

}  // namespace wh
