#include "engine/ui/Widgets.h"

#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene_Object.h"

namespace wh {
namespace {

Scene_Object& Receiver(const Component& widget, const Object_Ref& target) {
  Scene_Object* t = target.Get();
  return t ? *t : widget.Object();
}

void Notify(const Component& widget, const Object_Ref& target, const std::string& handler,
            const Message_Arg& arg) {
  if (handler.empty()) return;
  Receiver(widget, target).Send_Message(handler, arg);
}

std::string Arg_Text(const Message_Arg& a) {
  if (auto i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto f = std::get_if<float>(&a)) {
    std::ostringstream s;
    s << *f;
    return s.str();
  }
  if (auto b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (auto s = std::get_if<std::string>(&a)) return *s;
  return {};
}

// Keeps at most `limit` UTF-8 characters.
std::string Limit_Characters(std::string_view text, int limit) {
  if (limit <= 0) return std::string(text);
  std::size_t i = 0;
  int count = 0;
  while (i < text.size() && count < limit) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) break;
    i += len;
    ++count;
  }
  return std::string(text.substr(0, i));
}

bool Fits_Content(char32_t c, Input_Content content) {
  switch (content) {
    case Input_Content::Integer: return (c >= '0' && c <= '9') || c == '-';
    case Input_Content::Decimal: return (c >= '0' && c <= '9') || c == '-' || c == '.';
    case Input_Content::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
    default: return true;
  }
}

}  // namespace

std::string UI_Text::Describe() const { return "text \"" + Text + "\""; }

bool UI_Button::Click() {
  if (!Usable()) return false;
  Notify(*this, Target, Handler, Argument);
  return true;
}

std::string UI_Button::Describe() const {
  std::string out = "button " + Handler;
  std::string arg = Arg_Text(Argument);
  if (!arg.empty()) out += " " + arg;
  if (!Interactable) out += " (not interactable)";
  return out;
}

bool UI_Input_Field::Type_Text(std::string_view text) {
  if (!Usable()) return false;
  std::string kept;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80 && !Fits_Content(c, Content)) continue;
    kept.push_back(ch);
  }
  Text = Limit_Characters(kept, Character_Limit);
  Notify(*this, Target, Change_Handler, Text);
  return true;
}

std::string UI_Input_Field::Describe() const {
  std::string shown = Content == Input_Content::Password ? std::string(Text.size(), '*') : Text;
  return "input \"" + shown + "\"" + (Interactable ? "" : " (not interactable)");
}

bool UI_Toggle::Set_By_Player(bool on) {
  if (!Usable()) return false;
  Is_On = on;
  Notify(*this, Target, Change_Handler, on);
  return true;
}

std::string UI_Toggle::Describe() const { return std::string("toggle ") + (Is_On ? "on" : "off"); }

bool UI_Slider::Set_By_Player(float value) {
  if (!Usable()) return false;
  if (!std::isfinite(value)) {
    Log::Warning("Slider \"" + Object().Path() + "\": value is not a number; ignored");
    return false;
  }
  if (value < Min_Value) value = Min_Value;
  if (value > Max_Value) value = Max_Value;
  if (Whole_Numbers) value = std::round(value);
  Value = value;
  Notify(*this, Target, Change_Handler, value);
  return true;
}

std::string UI_Slider::Describe() const {
  std::ostringstream s;
  s << "slider " << Value;
  return s.str();
}

}  // namespace wh
