// Saved game texts of earlier releases: they were stored with every JSON
// escape undone, so a name holding a quote or a backslash left a text that
// does not decode as it is. The loader falls back on these steps only when a
// text does not decode as stored.
#pragma once

#include <string>
#include <string_view>

namespace wh::save {

// Every backslash escape becomes the character it stands for ("\n", "\"",
// "\u00e9" ...); a backslash that starts no escape stays as it is.
std::string Unescape(std::string_view text);
// The older loader's clean-up: the text unescaped, then every backslash and
// every "/" removed; control characters (a name's line break) become blanks.
std::string Legacy_Clean(std::string_view text);
// The one repair of a text that still does not decode: every pair of double
// quotes becomes one, then every `:",` becomes `:"",` (giving back the empty
// texts the first step took).
std::string Repair(std::string_view text);

}  // namespace wh::save
