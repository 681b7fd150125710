// The player's pointer on the interface, a mouse or a finger. A press on the
// laid-out widgets does what a finger or a mouse click does: a button or a
// toggle acts when it is let go over it, a field takes the typing focus, a
// slider follows the pointer along its track until it is let go. Inside a
// scroll view a press that moves past a small distance drags the content
// instead, so a tap still presses a button there while a swipe scrolls; the
// wheel scrolls the view under the pointer and Page Up/Down the view last
// pressed. Typed text goes into the focused field. Only usable widgets respond.
#pragma once

#include <string_view>

#include "engine/Object_Ref.h"

namespace wh {

class UI_Layout;
class UI_Input_Field;
class UI_Scroll_View;
class UI_Slider;
class UI_Widget;

// One thing the player did with the pointer, in the order it happened.
struct UI_Pointer_Event {
  enum class Kind { Down, Move, Up, Wheel, Page_Up, Page_Down };
  Kind Type = Kind::Move;
  float X = 0, Y = 0;  // [Units: pixels] origin top left
  float Notches = 0;   // of the wheel, positive away from the player (towards the top)
  int Id = 0;          // which pointer: the mouse, or a finger
};

class UI_Pointer {
 public:
  // The mouse's pointer id; fingers bring their own.
  static constexpr int Mouse = -1;
  // Travel after which a press inside a scroll view drags it. [Units: pixels]
  static constexpr float Drag_Threshold = 10;
  // How far one notch of the wheel scrolls. [Units: pixels]
  static constexpr float Wheel_Step = 40;

  // A tap: down and up at one point. False when nothing there took it.
  bool Press(const UI_Layout& layout, float x, float y);
  // The pointer goes down, moves, comes up. A second finger is ignored while
  // the first one holds a widget or a view. Down is true when something took
  // the press, Up when letting go pressed a widget.
  bool Down(const UI_Layout& layout, float x, float y, int id = Mouse);
  void Move(const UI_Layout& layout, float x, float y, int id = Mouse);
  bool Up(const UI_Layout& layout, float x, float y, int id = Mouse);
  // The wheel over a point scrolls the view there; false when none scrolled.
  bool Wheel(const UI_Layout& layout, float x, float y, float notches);
  // Page Up (-1) or Page Down (+1) scrolls the view last pressed by a page.
  bool Page(const UI_Layout& layout, int pages);
  void Handle(const UI_Layout& layout, const UI_Pointer_Event& event);
  // Moves a view's content up by this much (down when negative), clamped to
  // the content; false when the view is not on the screen or cannot be used.
  bool Scroll_By(const UI_Layout& layout, UI_Scroll_View& view, float pixels);

  // Text typed on the keyboard, into the focused field.
  void Type(std::string_view text);
  // Removes the last character of the focused field.
  void Erase_Last();
  // The field that takes typing, or null.
  UI_Input_Field* Focus() const;
  // The scroll view Page Up/Down scroll, or null.
  UI_Scroll_View* Scroll_Focus() const;
  // A slider is being dragged, or a view's content.
  bool Dragging() const;
  // The press under way belongs to the interface (a button, a toggle, a
  // slider or a view took it): the game beneath should not act on it.
  bool Holding() const;

 private:
  void End_Press();
  void Drag_Slider(const UI_Layout& layout, float x);
  bool Set_Slider(UI_Slider& slider, float value);

  Component_Ref<UI_Input_Field> Focus_;
  Component_Ref<UI_Scroll_View> Scroll_Focus_;
  // The press under way.
  bool Held_ = false;
  int Held_Id_ = Mouse;
  float Down_X_ = 0, Down_Y_ = 0;
  Component_Ref<UI_Widget> Pressed_;     // acts when let go over it
  Component_Ref<UI_Slider> Slider_;      // follows the pointer
  float Slider_Grab_ = 0;                // where on the thumb it was taken [Units: pixels]
  Component_Ref<UI_Scroll_View> Scroller_;  // the view the press may drag
  bool Scrolling_ = false;               // past the threshold: the content follows
  float Scroll_Start_ = 0;               // the view's offset at the press [Units: pixels]
};

}  // namespace wh
