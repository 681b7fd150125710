/*
 * Builds JSON text by appending to one string, with a single flag deciding where commas go. Values
 * and closed objects set the flag, and the next key writes the comma and clears it. Begin, Key a,
 * Int 1, Key b, Int 2, End gives {"a":1, "b":2}.
 */
#include "core/save/Save_Text_Writer.h"

#include <charconv>

#include "engine/ui/Utf8.h"

namespace wh {

void Save_Text_Writer::Separate() {
  if (Need_Separator_) Text_ += ", ";
}

void Save_Text_Writer::Begin_Object() {
  Text_ += '{';
  Need_Separator_ = false;
}

void Save_Text_Writer::End_Object() {
  Text_ += '}';
  // A closed object is itself a value, so a key after it in the enclosing object needs a comma.
  Need_Separator_ = true;
}

void Save_Text_Writer::Key(std::string_view key) {
  Separate();
  Append_Json_String(Text_, key);
  Text_ += ':';
  Need_Separator_ = false;
}

// Nothing is escaped here, so a quote or backslash in the stem or suffix would break the text.
void Save_Text_Writer::Key(std::string_view stem, int index, std::string_view suffix) {
  Separate();
  Text_ += '"';
  Text_ += stem;  // stems and suffixes are our own plain ASCII names
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  Text_.append(digits, end);
  Text_ += suffix;
  Text_ += "\":";
  Need_Separator_ = false;
}

void Save_Text_Writer::Int(long long value) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Text_.append(digits, end);
  Need_Separator_ = true;
}

void Save_Text_Writer::Text(std::string_view text) {
  Append_Json_String(Text_, text);
  Need_Separator_ = true;
}

void Save_Text_Writer::Bool(bool value) {
  Text_ += value ? "true" : "false";
  Need_Separator_ = true;
}

// Appended unchecked: it must be one complete JSON value.
void Save_Text_Writer::Raw(std::string_view json) {
  Text_ += json;
  Need_Separator_ = true;
}

void Append_Json_String(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      Utf8_Char ch = Utf8_Decode_At(text, i);
      if (ch.Valid)
        out.append(text.substr(i, ch.Length));
      else
        out += "\xEF\xBF\xBD";  // U+FFFD
      // Moves on by at least one byte, so a decoded length of zero cannot stall the loop.
      i += ch.Length ? ch.Length : 1;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += Hex[c >> 4];
          out += Hex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

}  // namespace wh
