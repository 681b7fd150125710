// Mapping of system locales to the game's eight text languages.
#include "localisation/Language_Choice.h"

#include <cctype>
#include <cstdlib>

namespace wh {
namespace {

// Turns a system locale name into one of the game's text languages, and a language into the code
// that names its text file. The locale is cut at its first separator, lower-cased and compared
// with the table below. English has no entry there, because it is the answer for whatever the
// table lacks: "en", "C" and an empty name alike.
struct Locale_Language {
  std::string_view Code;  // language part of the locale name
  Language_Id Language;
};

// First match wins; Belarusian speakers read the Russian texts.
constexpr std::array<Locale_Language, 8> Locale_Languages{{
    {"ru", Language_Id::Russian},
    {"be", Language_Id::Russian},
    {"uk", Language_Id::Ukrainian},
    {"pl", Language_Id::Polish},
    {"pt", Language_Id::Portuguese},
    {"es", Language_Id::Spanish},
    {"fr", Language_Id::French},
    {"de", Language_Id::German},
}};

}  // namespace

std::string_view Language_Code(Language_Id language) {
  switch (language) {
    case Language_Id::English: return "en";
    case Language_Id::Russian: return "ru";
    case Language_Id::Ukrainian: return "uk";
    case Language_Id::Polish: return "pl";
    case Language_Id::Portuguese: return "pt";
    case Language_Id::Spanish: return "es";
    case Language_Id::French: return "fr";
    case Language_Id::German: return "de";
    case Language_Id::None: break;
  }
  // Reached for None and for an integer cast to a value outside the enum.
  return {};
}

Language_Id Text_Language_From_Code(std::string_view code) {
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, and plain char may be signed,
  // hence the cast.
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Locale_Language& entry : Locale_Languages)
    if (entry.Code == lower) return entry.Language;
  return Language_Id::English;
}

Language_Id Text_Language_From_Locale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write "pt-BR".
  return Text_Language_From_Code(locale.substr(0, locale.find_first_of("_-.@")));
}

std::string System_Messages_Locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset and the search goes on to the next name.
    if (value && *value) return value;
  }
  return {};
}

bool Platform_Is_Android() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

}  // namespace wh
