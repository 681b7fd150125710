#include "engine/ui/UI_Pointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"

namespace wh {

bool UI_Pointer::Press(const UI_Layout& layout, float x, float y) {
  End_Press();
  const bool took = Down(layout, x, y);
  const bool waits = Pressed_.Get() != nullptr;  // a button or a toggle acts when let go
  const bool acted = Up(layout, x, y);
  return took && (!waits || acted);
}

bool UI_Pointer::Down(const UI_Layout& layout, float x, float y, int id) {
  // Another finger may come down while one steers; it takes the interface
  // only while the first one holds nothing of it.
  if (Held_ && id != Held_Id_ && (Pressed_ || Slider_ || Scroller_)) return false;
  End_Press();
  Held_ = true;
  Held_Id_ = id;
  Down_X_ = x;
  Down_Y_ = y;
  const UI_Layout_Item* item = layout.Item_At(x, y);
  UI_Scroll_View* view = layout.Scroll_View_At(x, y);
  Scroll_Focus_ = Component_Ref<UI_Scroll_View>(view);
  if (view)
    if (const UI_Scroll_Area* area = layout.Scroll_Area_Of(*view)) {
      Scroller_ = Component_Ref<UI_Scroll_View>(view);
      Scroll_Start_ = view->Scroll_Position() * area->Overflow();
    }
  if (!item) {
    Focus_ = {};
    return false;
  }
  UI_Widget* w = item->Widget;
  if (auto* field = dynamic_cast<UI_Input_Field*>(w)) {
    Focus_ = Component_Ref<UI_Input_Field>(field);
    return true;
  }
  Focus_ = {};
  if (auto* slider = dynamic_cast<UI_Slider*>(w)) {
    // A slider follows the pointer along its track, never scrolls its view.
    Scroller_ = {};
    Slider_ = Component_Ref<UI_Slider>(slider);
    const float thumb = UI_Layout::Slider_Thumb_X(*slider, item->Box);
    if (std::abs(x - thumb) <= UI_Layout::Slider_Thumb_Radius) {
      Slider_Grab_ = x - thumb;  // taken by its thumb: it keeps its value until moved
    } else {
      Slider_Grab_ = 0;  // on the track: the thumb jumps there
      Drag_Slider(layout, x);
    }
    return true;
  }
  if (!dynamic_cast<UI_Scroll_View*>(w)) Pressed_ = Component_Ref<UI_Widget>(w);
  return true;
}

void UI_Pointer::Move(const UI_Layout& layout, float x, float y, int id) {
  if (!Held_ || id != Held_Id_) return;
  if (Slider_) {
    Drag_Slider(layout, x);
    return;
  }
  UI_Scroll_View* view = Scroller_.Get();
  if (!view) return;
  if (!Scrolling_) {
    if (std::hypot(x - Down_X_, y - Down_Y_) < Drag_Threshold) return;
    Scrolling_ = true;
    Pressed_ = {};  // a swipe presses nothing
  }
  const UI_Scroll_Area* area = layout.Scroll_Area_Of(*view);
  if (!area || area->Overflow() <= 0) return;
  // The content follows the pointer: moving it up shows what lies below.
  view->Scroll_By_Player((Scroll_Start_ - (y - Down_Y_)) / area->Overflow());
}

bool UI_Pointer::Up(const UI_Layout& layout, float x, float y, int id) {
  if (!Held_ || id != Held_Id_) return false;
  Move(layout, x, y, id);
  UI_Widget* pressed = Pressed_.Get();
  End_Press();
  // It acts only when let go over the widget it went down on.
  if (!pressed || layout.Widget_At(x, y) != pressed) return false;
  if (auto* button = dynamic_cast<UI_Button*>(pressed)) return button->Click();
  if (auto* toggle = dynamic_cast<UI_Toggle*>(pressed)) return toggle->Set_By_Player(!toggle->Is_On);
  return false;
}

bool UI_Pointer::Wheel(const UI_Layout& layout, float x, float y, float notches) {
  UI_Scroll_View* view = layout.Scroll_View_At(x, y);
  if (!view || !std::isfinite(notches)) return false;
  Scroll_Focus_ = Component_Ref<UI_Scroll_View>(view);
  return Scroll_By(layout, *view, -notches * Wheel_Step);
}

bool UI_Pointer::Page(const UI_Layout& layout, int pages) {
  UI_Scroll_View* view = Scroll_Focus();
  const UI_Scroll_Area* area = view ? layout.Scroll_Area_Of(*view) : nullptr;
  if (!area) return false;
  // A page is the view's height less a line, so the line at its edge stays in sight.
  const float page = std::max(area->Box.H - UI_Layout::Line_Height, UI_Layout::Line_Height);
  return Scroll_By(layout, *view, float(pages) * page);
}

void UI_Pointer::Handle(const UI_Layout& layout, const UI_Pointer_Event& e) {
  switch (e.Type) {
    case UI_Pointer_Event::Kind::Down: Down(layout, e.X, e.Y, e.Id); break;
    case UI_Pointer_Event::Kind::Move: Move(layout, e.X, e.Y, e.Id); break;
    case UI_Pointer_Event::Kind::Up: Up(layout, e.X, e.Y, e.Id); break;
    case UI_Pointer_Event::Kind::Wheel: Wheel(layout, e.X, e.Y, e.Notches); break;
    case UI_Pointer_Event::Kind::Page_Up: Page(layout, -1); break;
    case UI_Pointer_Event::Kind::Page_Down: Page(layout, 1); break;
  }
}

bool UI_Pointer::Scroll_By(const UI_Layout& layout, UI_Scroll_View& view, float pixels) {
  const UI_Scroll_Area* area = layout.Scroll_Area_Of(view);
  if (!area || !view.Usable() || !std::isfinite(pixels)) return false;
  const float overflow = area->Overflow();
  if (overflow <= 0) return true;  // all of it is in sight already
  return view.Scroll_By_Player((view.Scroll_Position() * overflow + pixels) / overflow);
}

void UI_Pointer::Drag_Slider(const UI_Layout& layout, float x) {
  UI_Slider* slider = Slider_.Get();
  const UI_Box* box = slider ? layout.Box_Of(*slider) : nullptr;
  if (!box || box->W <= 0 || !slider->Usable()) {
    End_Press();  // it went away or cannot be used now
    return;
  }
  const float t = (x - Slider_Grab_ - box->X) / box->W;
  Set_Slider(*slider, slider->Min_Value + t * (slider->Max_Value - slider->Min_Value));
}

bool UI_Pointer::Set_Slider(UI_Slider& slider, float value) {
  // Its change call comes only when the value changes.
  if (!std::isfinite(value) || slider.Settled(value) == slider.Value) return false;
  return slider.Set_By_Player(value);
}

void UI_Pointer::End_Press() {
  Held_ = false;
  Pressed_ = {};
  Slider_ = {};
  Scroller_ = {};
  Scrolling_ = false;
}

bool UI_Pointer::Holding() const { return Held_ && (Pressed_ || Slider_ || Scroller_); }

bool UI_Pointer::Dragging() const { return Slider_.Get() != nullptr || Scrolling_; }

UI_Scroll_View* UI_Pointer::Scroll_Focus() const {
  UI_Scroll_View* view = Scroll_Focus_.Get();
  return view && view->Usable() ? view : nullptr;
}

UI_Input_Field* UI_Pointer::Focus() const {
  UI_Input_Field* field = Focus_.Get();
  return field && field->Usable() ? field : nullptr;
}

void UI_Pointer::Type(std::string_view text) {
  if (UI_Input_Field* field = Focus()) field->Type_Text(field->Text + std::string(text));
}

void UI_Pointer::Erase_Last() {
  UI_Input_Field* field = Focus();
  if (!field || field->Text.empty()) return;
  std::string text = field->Text;
  // Back over UTF-8 continuation bytes to the start of the last character.
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
  field->Type_Text(text);
}

}  // namespace wh
