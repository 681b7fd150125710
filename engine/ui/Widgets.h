// The interface toolkit's widgets: components on scene objects forming a
// retained tree (canvas > panels > texts, buttons, fields...). A widget is
// visible while its object is active in the hierarchy, the widget is enabled,
// no canvas above it is disabled and no canvas group above it has alpha 0; it
// is usable by the player only while visible and interactable, itself and
// through every canvas group above it. The windowed client draws this tree;
// the headless driver clicks and types into it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Message.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/ui/Rich_Text.h"

namespace wh {

// The text of a message argument as a script writes it ("3", "true", "Hat").
std::string UI_Arg_Text(const Message_Arg& argument);

class UI_Widget : public Component {
 public:
  bool Visible() const;
  bool Interactable = true;
  // Its own flag and every enabled canvas group above it allow input.
  bool Interactable_In_Hierarchy() const;
  bool Usable() const { return Visible() && Interactable_In_Hierarchy(); }
  // The product of the enabled canvas groups' alphas above it (1 without any).
  float Alpha_In_Hierarchy() const;
  // One line for `print widgets`: kind, then what the player sees.
  virtual std::string Describe() const = 0;
  // The object's path for a log line, also before the widget is on an object.
  std::string Log_Name() const;
};

// A text with the markup of the text tables (colour, bold, inline icons);
// with Rich_Text off the markup is shown as written.
class UI_Text : public UI_Widget {
 public:
  explicit UI_Text(std::string text = {}) : Text(std::move(text)) {}
  std::string Text;
  bool Rich_Text = true;
  Color Colour;  // of the text outside any <color> tag
  // Drawn around the letters so that a text with no panel behind it (a
  // rising number over the sky) reads on any ground; its alpha is multiplied
  // by the text's own, so it fades with the text.
  std::optional<Color> Outline;
  float Outline_Px = 1.5f;  // [Units: reference pixels] [Limit: 0..4] how far out it is drawn
  // A size of its own, over the one its layout line names (a rising number
  // that swells); 0: the layout's. [Units: reference pixels] [Limit: >= 0]
  float Size_Px = 0;
  // Its colour is the player's (a name colour) and may be of the tone of the
  // panel behind it: the layout then gives it a halo (UI_Layout_Item::Halo).
  bool Keep_Readable = false;
  std::vector<Rich_Run> Runs() const;
  std::string Plain_Text() const;
  std::string Describe() const override;
};

// Calls an operation by name on its target object (its own object when no
// target is set), with an optional argument.
class UI_Button : public UI_Widget {
 public:
  UI_Button() = default;
  UI_Button(std::string handler, Message_Arg argument = {}, Object_Ref target = {})
      : Handler(std::move(handler)), Argument(std::move(argument)), Target(target) {}
  std::string Handler;
  Message_Arg Argument;
  Object_Ref Target;
  // What a press does; false when the button cannot be used now.
  bool Click();
  std::string Describe() const override;
};

enum class Input_Content { Standard, Integer, Decimal, Alphanumeric, Name, Password };

// A field the player types into. A single-line field keeps no control
// characters; a multi-line one keeps line breaks. Bytes that are not UTF-8 are
// dropped with one log line.
class UI_Input_Field : public UI_Widget {
 public:
  std::string Text;
  int Character_Limit = 0;  // 0: no limit [Units: characters, UTF-8 aware]
  Input_Content Content = Input_Content::Standard;
  bool Multi_Line = false;
  std::string Change_Handler;  // operation called with the new text
  Object_Ref Target;
  // As if the player typed it: the limit and content type apply, then the
  // change handler runs. False when the field cannot be used now.
  bool Type_Text(std::string_view text);
  std::string Describe() const override;
};

class UI_Toggle : public UI_Widget {
 public:
  bool Is_On = false;
  std::string Change_Handler;  // called with the new state
  Object_Ref Target;
  bool Set_By_Player(bool on);
  std::string Describe() const override;
};

class UI_Slider : public UI_Widget {
 public:
  float Value = 0, Min_Value = 0, Max_Value = 1;
  bool Whole_Numbers = false;
  std::string Change_Handler;  // called with the new value
  Object_Ref Target;
  bool Set_By_Player(float value);
  // The value the slider would take for this one: within its range, whole
  // when it takes whole numbers.
  float Settled(float value) const;
  std::string Describe() const override;
};

}  // namespace wh
