/*
 * Checks only a link's shape, first the scheme up to the first colon, then the whole text for
 * spaces and control characters; nothing is opened or looked up here.
 */
#include "platform/Url_Opener.h"

#include <cctype>

namespace wh {

// Maximum length of a link handed on. [Units: bytes]
constexpr std::size_t Max_Url_Bytes = 4096;

bool Is_Openable_Url(std::string_view url) {
  if (url.empty() || url.size() > Max_Url_Bytes) return false;
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  // A scheme starts with a letter: `market:x` passes, `1a:x` does not.
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

}  // namespace wh
