#include "engine/ui/UI_Pointer.h"

#include <string>

#include "engine/ui/UI_Layout.h"
#include "engine/ui/Widgets.h"

namespace wh {

bool UI_Pointer::Press(const UI_Layout& layout, float x, float y) {
  UI_Widget* w = layout.Widget_At(x, y);
  if (!w) {
    Focus_ = {};
    return false;
  }
  if (auto* field = dynamic_cast<UI_Input_Field*>(w)) {
    Focus_ = Component_Ref<UI_Input_Field>(field);
    return true;
  }
  Focus_ = {};
  if (auto* button = dynamic_cast<UI_Button*>(w)) return button->Click();
  if (auto* toggle = dynamic_cast<UI_Toggle*>(w)) return toggle->Set_By_Player(!toggle->Is_On);
  if (auto* slider = dynamic_cast<UI_Slider*>(w)) {
    const UI_Box* box = layout.Box_Of(*slider);
    if (!box || box->W <= 0) return false;
    const float t = (x - box->X) / box->W;
    return slider->Set_By_Player(slider->Min_Value + t * (slider->Max_Value - slider->Min_Value));
  }
  return false;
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
