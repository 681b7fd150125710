/*
 * Carries out the widgets' visibility and input rules, the player's actions on them and their
 * one-line descriptions. Visibility, interactability and alpha are worked out afresh on each call
 * by walking from the widget's own object up through its parents, so no cached state can go stale.
 * A player action checks Usable first, stores its new value if it has one, and only then sends the
 * handler's message, so a handler that reads the widget finds the new state. Describe works on
 * unusable widgets too and merely adds a note.
 */
#include "engine/ui/Widgets.h"

#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Canvas_Group.h"
#include "engine/ui/Utf8.h"

namespace wh {
namespace {

Scene_Object& Receiver(const Component& widget, const Object_Ref& target) {
  Scene_Object* t = target.Get();
  return t ? *t : widget.Object();
}

// An empty handler name means nobody is told; the caller's change to the widget stands all the
// same.
void Notify(const Component& widget, const Object_Ref& target, const std::string& handler,
            const Message_Arg& arg) {
  if (handler.empty()) return;
  Receiver(widget, target).Send_Message(handler, arg);
}

// One line of `print widgets` per widget: line breaks and tabs are written as
// escapes, other control characters are left out.
std::string One_Line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) out.push_back(ch);
    }
  }
  return out;
}

// Looks at interactability alone, so a hidden widget gets no note for being hidden.
std::string Not_Interactable_Note(const UI_Widget& w) {
  return w.Interactable_In_Hierarchy() ? "" : " (not interactable)";
}

// Judges one character at a time, without its position or neighbours. Alphanumeric lets through
// every code from 0x80 up, so é passes while an underscore does not. Standard, Name and Password
// take everything here.
bool Fits_Content(char32_t c, Input_Content content) {
  switch (content) {
    case Input_Content::Integer: return (c >= '0' && c <= '9') || c == '-';
    case Input_Content::Decimal: return (c >= '0' && c <= '9') || c == '-' || c == '.';
    case Input_Content::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
    default: return true;
  }
}

// The last range is the C1 controls, which UTF-8 writes as two bytes, so the test needs decoded
// codes and not bytes.
bool Is_Control(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

}  // namespace

// A float goes through a stream so that 0.5 reads "0.5" and not "0.500000" as std::to_string would
// give. An argument of none of these types gives an empty text, which UI_Button::Describe uses to
// leave the argument out.
std::string UI_Arg_Text(const Message_Arg& a) {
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

// --- widget ------------------------------------------------------------------

bool UI_Widget::Visible() const {
  if (!Is_Active_And_Enabled()) return false;
  // The walk starts at the widget's own object, so a canvas or group sitting beside the widget
  // counts as well as those above. Alpha is tested group by group, not as a product.
  for (const Scene_Object* o = &Object(); o; o = o->Parent()) {
    if (o->Destroy_Pending()) return false;
    for (const auto& c : o->Components()) {
      if (auto canvas = dynamic_cast<const UI_Canvas*>(c.get()); canvas && !canvas->Enabled()) return false;
      if (auto group = dynamic_cast<const UI_Canvas_Group*>(c.get());
          group && group->Enabled() && group->Alpha() <= 0)
        return false;
    }
  }
  return true;
}

bool UI_Widget::Interactable_In_Hierarchy() const {
  if (!Interactable) return false;
  // One enabled group that is not interactable or does not block raycasts is enough to refuse
  // input; disabled groups have no say.
  for (const Scene_Object* o = &Object(); o; o = o->Parent())
    for (const UI_Canvas_Group* g : o->Get_Components<UI_Canvas_Group>())
      if (g->Enabled() && (!g->Interactable || !g->Blocks_Raycasts)) return false;
  return true;
}

float UI_Widget::Alpha_In_Hierarchy() const {
  float alpha = 1;
  for (const Scene_Object* o = &Object(); o; o = o->Parent())
    for (const UI_Canvas_Group* g : o->Get_Components<UI_Canvas_Group>())
      if (g->Enabled()) alpha *= g->Alpha();
  return alpha;
}

std::string UI_Widget::Log_Name() const {
  // Object() is called only when the serial is not 0, so a widget on no object can still be named
  // in a log line.
  return Serial() != 0 ? Object().Path() : std::string("(a widget on no object)");
}

// --- text --------------------------------------------------------------------

std::vector<Rich_Run> UI_Text::Runs() const {
  if (Rich_Text) return Parse_Rich_Text(Text);
  if (Text.empty()) return {};
  Rich_Run run;
  run.Text = Text;
  return {run};
}

std::string UI_Text::Plain_Text() const { return Rich_Text ? Rich_Plain_Text(Text) : Text; }

std::string UI_Text::Describe() const { return "text \"" + One_Line(Plain_Text()) + "\""; }

// --- button ------------------------------------------------------------------

bool UI_Button::Click() {
  if (!Usable()) return false;
  Notify(*this, Target, Handler, Argument);
  return true;
}

std::string UI_Button::Describe() const {
  std::string out = "button " + Handler;
  std::string arg = UI_Arg_Text(Argument);
  if (!arg.empty()) out += " " + One_Line(arg);
  return out + Not_Interactable_Note(*this);
}

// --- input field -------------------------------------------------------------

bool UI_Input_Field::Type_Text(std::string_view text) {
  if (!Usable()) return false;
  std::string kept;
  std::size_t count = 0;
  bool dropped_invalid = false;
  for (const Utf8_Char& c : Utf8_Decode(text)) {
    if (!c.Valid) {
      dropped_invalid = true;
      continue;
    }
    // A line break is itself a control character, so it needs this exemption. A carriage return
    // has none: "a\r\nb" in a multi-line Standard field is kept as "a\nb". The content type still
    // applies, so an Integer field drops the break too.
    bool line_break = c.Code == '\n' && Multi_Line;
    if ((Is_Control(c.Code) && !line_break) || !Fits_Content(c.Code, Content)) continue;
    // Comes after the filters, so dropped characters use up none of the limit: with a limit of 3,
    // "a\tbcd" gives "abc". Bytes after the stop are not looked at, so invalid ones there cause no
    // warning.
    if (Character_Limit > 0 && count >= static_cast<std::size_t>(Character_Limit)) break;
    kept.append(text.substr(c.Offset, c.Length));
    ++count;
  }
  if (dropped_invalid)
    Log::Warning("Input field \"" + Log_Name() + "\": bytes that are not UTF-8 were left out");
  // The typed text replaces the old one; it is not appended. The handler is called even when the
  // result is the same as before.
  Text = std::move(kept);
  Notify(*this, Target, Change_Handler, Text);
  return true;
}

std::string UI_Input_Field::Describe() const {
  // One star per character, not per byte, so a two-byte é shows as a single star.
  std::string shown = Content == Input_Content::Password ? std::string(Utf8_Length(Text), '*') : One_Line(Text);
  return "input \"" + shown + "\"" + Not_Interactable_Note(*this);
}

// --- toggle ------------------------------------------------------------------

bool UI_Toggle::Set_By_Player(bool on) {
  if (!Usable()) return false;
  Is_On = on;
  Notify(*this, Target, Change_Handler, on);
  return true;
}

std::string UI_Toggle::Describe() const {
  return std::string("toggle ") + (Is_On ? "on" : "off") + Not_Interactable_Note(*this);
}

// --- slider ------------------------------------------------------------------

bool UI_Slider::Set_By_Player(float value) {
  if (!Usable()) return false;
  // NaN fails both comparisons in Settled and would be stored as the value, so it is stopped here.
  // Infinities are refused as well, not clamped.
  if (!std::isfinite(value)) {
    Log::Warning("Slider \"" + Log_Name() + "\": value is not a number; ignored");
    return false;
  }
  Value = Settled(value);
  // Sends the settled value, which may differ from the one passed in.
  Notify(*this, Target, Change_Handler, Value);
  return true;
}

// With bounds 0 and 10 and whole numbers on, 12.3 is cut to 10 and 2.5 becomes 3, since std::round
// takes halves away from zero.
float UI_Slider::Settled(float value) const {
  if (value < Min_Value) value = Min_Value;
  if (value > Max_Value) value = Max_Value;
  return Whole_Numbers ? std::round(value) : value;
}

std::string UI_Slider::Describe() const {
  std::ostringstream s;
  s << "slider " << Value;
  return s.str() + Not_Interactable_Note(*this);
}

}  // namespace wh
