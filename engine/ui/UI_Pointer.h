// The player's pointer on the interface: a press on the laid-out widgets does
// what a finger or a mouse click does (presses a button, flips a toggle, sets
// a slider from where it was touched, puts the typing focus into a field),
// and typed text goes into the focused field. Only usable widgets respond.
#pragma once

#include <string_view>

#include "engine/Object_Ref.h"

namespace wh {

class UI_Layout;
class UI_Input_Field;

class UI_Pointer {
 public:
  // Acts on the widget under the point; false when none is there.
  bool Press(const UI_Layout& layout, float x, float y);
  // Text typed on the keyboard, into the focused field.
  void Type(std::string_view text);
  // Removes the last character of the focused field.
  void Erase_Last();
  // The field that takes typing, or null.
  UI_Input_Field* Focus() const;

 private:
  Component_Ref<UI_Input_Field> Focus_;
};

}  // namespace wh
