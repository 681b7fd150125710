// The device's language from the locale variables, in the C library's order.
#include "platform/Posix_System_Info.h"

#include <gtest/gtest.h>

#include <map>

namespace wh {
namespace {

// Tests the locale parser on single names, then the choice among environment variables through a
// Posix_System_Info given a lookup function, so the real environment plays no part.
TEST(System_Info, LanguageFromALocaleName) {
  // The language is the part before "_", ".", "@" or "-", in lower case. One letter ("x") or a
  // digit in it ("r1_RU") gives "en".
  const struct {
    const char* Locale;
    const char* Language;
  } cases[] = {{"ru_RU.UTF-8", "ru"}, {"uk_UA", "uk"},      {"de", "de"},          {"pt_BR.utf8", "pt"},
               {"sr@latin", "sr"},    {"EN_us", "en"},      {"be_BY.UTF-8@x", "be"}, {"fil_PH", "fil"},
               {"C", "en"},           {"C.UTF-8", "en"},    {"POSIX", "en"},       {"", "en"},
               {"x", "en"},           {"12_34", "en"},      {"r1_RU", "en"},       {"zh-Hans", "zh"}};
  for (const auto& c : cases) EXPECT_EQ(Language_From_Locale(c.Locale), c.Language) << c.Locale;
}

TEST(System_Info, TheFirstSetAndNonEmptyVariableWins) {
  using Env = std::map<std::string, std::string>;
  // An empty value is passed over like an unset one, but "POSIX" ends the search.
  const struct {
    Env Vars;
    const char* Language;
  } cases[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "fr"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}}, "de"},
      {{{"LC_MESSAGES", ""}, {"LANG", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANG", "C"}}, "en"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "ru_RU"}}, "en"},  // set, so it wins even as "C"
      {{{"LC_CTYPE", "ru_RU"}, {"LANGUAGE", "ru"}}, "en"},  // neither is read
      {{}, "en"},
  };
  for (const auto& c : cases) {
    const Env vars = c.Vars;
    // Returns null for an unset name, as getenv does. The pointers lead into vars, which outlives
    // info.
    Posix_System_Info info("1.4.2", 142, [&vars](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(info.Language_Code(), c.Language);
    EXPECT_EQ(info.App_Version(), "1.4.2");
    EXPECT_EQ(info.App_Version_Number(), 142);
  }
}

}  // namespace
}  // namespace wh
