// UTF-8 text as the interface and the word filter see it: a string of
// characters (code points), each with the bytes it came from. A byte that
// starts no valid sequence is one character of its own, flagged invalid, so a
// damaged text is never read past its end and never loses its other bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

struct Utf8_Char {
  char32_t Code = 0;
  std::size_t Offset = 0;  // [Units: bytes] where it starts in the text
  std::size_t Length = 0;  // [Units: bytes] 1..4
  bool Valid = true;
};

// Decodes one character at `offset` (offset < text.size()).
Utf8_Char Utf8_Decode_At(std::string_view text, std::size_t offset);
std::vector<Utf8_Char> Utf8_Decode(std::string_view text);
// The number of characters (an invalid byte counts as one).
std::size_t Utf8_Length(std::string_view text);
void Utf8_Append(std::string& out, char32_t code);
// Lower case for ASCII, Latin-1, Latin Extended-A and Cyrillic (Russian and
// Ukrainian letters included); other characters are returned unchanged.
char32_t Utf8_To_Lower(char32_t code);

}  // namespace wh
