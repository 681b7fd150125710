/*
 * Reduces the first non-empty locale variable to a lower-case language code of two or three
 * letters, with "en" for whatever does not fit.
 */
#include "platform/Posix_System_Info.h"

#include <cctype>
#include <cstdlib>

namespace wh {
namespace {

constexpr const char* Fallback_Language = "en";
// In the order the C library consults them for messages.
constexpr const char* Locale_Variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

// "pt_BR.UTF-8" is cut at '_' and gives "pt"; "C.UTF-8" leaves the single letter "C" and gives
// "en".
std::string Language_From_Locale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::size_t end = locale.find_first_of("_.@-");
  const std::string_view language = locale.substr(0, end);
  if (language.size() < 2 || language.size() > 3) return Fallback_Language;
  std::string code;
  for (char c : language) {
    // The cast matters because isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) return Fallback_Language;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code;
}

Posix_System_Info::Posix_System_Info(std::string version, int version_number, Env_Lookup lookup)
    : Version_(std::move(version)),
      Version_Number_(version_number),
      Lookup_(lookup ? std::move(lookup) : Env_Lookup([](const char* name) { return std::getenv(name); })) {}

std::string Posix_System_Info::Language_Code() const {
  for (const char* name : Locale_Variables) {
    const char* value = Lookup_(name);
    // The first non-empty variable decides even when it falls back: LC_ALL=C with LANG=de_DE gives
    // "en".
    if (value && *value) return Language_From_Locale(value);
  }
  return Fallback_Language;
}

}  // namespace wh
