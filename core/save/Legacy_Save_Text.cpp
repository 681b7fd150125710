#include "core/save/Legacy_Save_Text.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace wh::save {
namespace {

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits at `at`, or -1.
long Hex4(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  long v = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    int d = Hex_Digit(text[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void Replace_All(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (true) {
    std::size_t at = text.find(from, i);
    if (at == std::string::npos) break;
    out.append(text, i, at - i);
    out += to;
    i = at + from.size();
  }
  out.append(text, i, std::string::npos);
  text = std::move(out);
}

}  // namespace

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // What lies before the next backslash is copied as it is, in one go.
    const std::size_t escape = std::min(text.find('\\', i), text.size());
    out.append(text, i, escape - i);
    i = escape;
    if (i >= text.size()) break;
    char c = text[i];
    if (i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char e = text[i + 1];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        long code = Hex4(text, i + 2);
        if (code < 0) {
          out += c;
          continue;  // not an escape: the backslash stays, the rest follows as it is
        }
        std::size_t used = 6;
        // A surrogate pair stands for one character beyond the first plane.
        if (code >= 0xD800 && code <= 0xDBFF && i + 11 < text.size() && text[i + 6] == '\\' &&
            text[i + 7] == 'u') {
          long low = Hex4(text, i + 8);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            used = 12;
          }
        }
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // a lone half
        Utf8_Append(out, static_cast<char32_t>(code));
        i += used - 1;
        continue;
      }
      default:
        out += c;  // not an escape
        continue;
    }
    ++i;
  }
  return out;
}

std::string Legacy_Clean(std::string_view text) {
  std::string out = Unescape(text);
  std::size_t kept = 0;
  for (char c : out) {
    if (c == '\\' || c == '/') continue;
    // An escaped line break or tab in a name became the raw character, which
    // JSON does not allow inside a text: a blank keeps the rest of the save.
    out[kept++] = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  out.resize(kept);
  return out;
}

std::string Repair(std::string_view text) {
  std::string out(text);
  Replace_All(out, "\"\"", "\"");
  Replace_All(out, ":\",", ":\"\",");
  return out;
}

}  // namespace wh::save
