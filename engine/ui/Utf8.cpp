/*
 * Turns UTF-8 bytes into code points and back, and lower-cases single code points by range
 * arithmetic. Utf8_Decode_At does all the checking; Utf8_Decode and Utf8_Length both step through
 * a text by the Length it returns, so they agree on the number of characters. That Length is at
 * least 1 even for a bad byte, which is what makes both loops end.
 */
#include "engine/ui/Utf8.h"

namespace wh {
namespace {

bool Is_Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code carries the raw byte value, and Length 1 makes decoding resume at the very next byte, so a
// good character right after a broken lead byte is still found.
Utf8_Char Invalid_Byte(std::string_view text, std::size_t offset) {
  return {static_cast<unsigned char>(text[offset]), offset, 1, false};
}

}  // namespace

Utf8_Char Utf8_Decode_At(std::string_view text, std::size_t offset) {
  unsigned char lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {lead, offset, 1, true};
  std::size_t length;
  char32_t code;
  char32_t smallest;  // below it the sequence is an over-long form
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return Invalid_Byte(text, offset);
  }
  // Tested before the loop reads ahead: a sequence cut off by the end of the text gives up only
  // its lead byte.
  if (offset + length > text.size()) return Invalid_Byte(text, offset);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[offset + i]);
    if (!Is_Continuation(c)) return Invalid_Byte(text, offset);
    // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and (3 << 6) | 0x29 is
    // 0xE9.
    code = (code << 6) | (c & 0x3F);
  }
  // C0 80 would decode to 0, below its smallest 0x80, so it is refused; so are the UTF-16
  // surrogates and codes past the end of Unicode.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return Invalid_Byte(text, offset);
  return {code, offset, length, true};
}

std::vector<Utf8_Char> Utf8_Decode(std::string_view text) {
  std::vector<Utf8_Char> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Utf8_Char c = Utf8_Decode_At(text, i);
    out.push_back(c);
    i += c.Length;
  }
  return out;
}

std::size_t Utf8_Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += Utf8_Decode_At(text, i).Length;
  return count;
}

void Utf8_Append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

char32_t Utf8_To_Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  // Latin-1: À..Þ except the multiplication sign.
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  // Must come before the pair rule below, which would turn the even 0x130 into 0x131.
  if (c == 0x130) return 'i';  // İ
  // Latin Extended-A pairs upper/lower: even/odd in 0100..0137 and 014A..0177,
  // odd/even in 0139..0148 and 0179..017E; Ÿ sits apart.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c : c + 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  // Cyrillic: Ѐ..Џ (Ё, Є, І, Ї among them) and А..Я; Ґ pairs with ґ.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c == 0x490) return 0x491;
  return c;
}

}  // namespace wh
