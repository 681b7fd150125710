// The markup of the game's text tables, read into runs a text widget draws:
// "<color=#RRGGBB>" or "<color=name>" ... "</color>", "<b>" ... "</b>", and
// the inline icons "<sprite=N>" and "<sprite name=X>". A tag that is unknown,
// malformed, closes nothing or is never closed is shown as the literal text it
// is; markup is never guessed at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace wh {

struct Rich_Run {
  enum class Kind { Text, Sprite };
  Kind Type = Kind::Text;
  std::string Text;             // the characters of a text run (line breaks kept)
  std::optional<Color> Colour;  // the innermost open colour; none: the widget's own
  bool Bold = false;
  int Sprite_Index = -1;        // <sprite=N>
  std::string Sprite_Name;      // <sprite name=X>
  bool operator==(const Rich_Run&) const = default;
};

// Runs in reading order; neighbouring text of the same style is one run.
std::vector<Rich_Run> Parse_Rich_Text(std::string_view text);

// What a reader sees, for `print widgets`: the text without its markup, an
// icon written as "[sprite=N]" or "[sprite name=X]".
std::string Rich_Plain_Text(const std::vector<Rich_Run>& runs);
std::string Rich_Plain_Text(std::string_view text);

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime",
// "yellow"...), case-insensitive; none when it is neither.
std::optional<Color> Parse_Color_Value(std::string_view value);

}  // namespace wh
