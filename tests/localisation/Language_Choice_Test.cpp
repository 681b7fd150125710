/*
 * Checks how the game's text language is derived from the system locale, and that the numbers and
 * codes of the languages stay fixed. The first two tests work on plain values. The last one
 * changes the real environment of the process, so its fixture saves the variables before the test
 * and restores them afterwards. System_Messages_Locale supplies a locale name of the kind that
 * Text_Language_From_Locale turns into a Language_Id, and each half is tested on its own.
 */
#include "localisation/Language_Choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace wh {
namespace {

struct Locale_Case {
  const char* Locale;
  Language_Id Expected;
};

TEST(Language_Choice, LocaleNamesMapToTheGameLanguages) {
  // Only the language part decides; region, encoding and modifier are ignored, as are letter case
  // and the choice of "_" or "-". Belarusian maps to Russian. Unknown, empty or too short names
  // such as "r" fall back to English.
  const std::vector<Locale_Case> cases{
      {"en_US.UTF-8", Language_Id::English},  {"en_GB", Language_Id::English},
      {"ru_RU.UTF-8", Language_Id::Russian},  {"be_BY.UTF-8", Language_Id::Russian},
      {"uk_UA.UTF-8", Language_Id::Ukrainian}, {"pl_PL.UTF-8", Language_Id::Polish},
      {"pt_BR.UTF-8", Language_Id::Portuguese}, {"pt_PT", Language_Id::Portuguese},
      {"pt-BR", Language_Id::Portuguese},     {"es_ES.UTF-8", Language_Id::Spanish},
      {"es_MX", Language_Id::Spanish},        {"fr_FR.UTF-8", Language_Id::French},
      {"fr_CA", Language_Id::French},         {"de_DE.UTF-8", Language_Id::German},
      {"de_DE@euro", Language_Id::German},    {"de", Language_Id::German},
      {"RU_ru.utf8", Language_Id::Russian},   {"it_IT.UTF-8", Language_Id::English},
      {"ja_JP.UTF-8", Language_Id::English},  {"zh_CN.UTF-8", Language_Id::English},
      {"", Language_Id::English},             {"C", Language_Id::English},
      {"C.UTF-8", Language_Id::English},      {"POSIX", Language_Id::English},
      {"r", Language_Id::English},
  };
  for (const Locale_Case& c : cases)
    EXPECT_EQ(Text_Language_From_Locale(c.Locale), c.Expected) << "locale '" << c.Locale << "'";
}

TEST(Language_Choice, LanguageIndicesAndCodesAreFixed) {
  // The index is the room-language identifier of online matchmaking, so it
  // must never change.
  const std::vector<std::pair<Language_Id, const char*>> expected{
      {Language_Id::English, "en"}, {Language_Id::Russian, "ru"},    {Language_Id::Ukrainian, "uk"},
      {Language_Id::Polish, "pl"},  {Language_Id::Portuguese, "pt"}, {Language_Id::Spanish, "es"},
      {Language_Id::French, "fr"},  {Language_Id::German, "de"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Identifiers start at 1 because 0 is None: German, at position 7 of the list, must have the
    // value 8.
    EXPECT_EQ(static_cast<int>(expected[i].first), static_cast<int>(i) + 1);
    EXPECT_EQ(Language_Code(expected[i].first), expected[i].second);
    EXPECT_EQ(All_Languages[i], expected[i].first);
  }
  EXPECT_EQ(static_cast<int>(Language_Id::None), 0);
  EXPECT_EQ(Language_Code(Language_Id::None), "");
}

// Sets the three locale variables for one test and puts them back after.
class Locale_Environment : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : Names) {
      const char* v = std::getenv(name);
      // An unset variable is saved as nullopt and an empty one as "", so each comes back as it
      // was. The value is copied because a later setenv may invalidate the pointer from getenv.
      Saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < Names.size(); ++i) Put(Names[i], Saved[i] ? Saved[i]->c_str() : nullptr);
  }
  static void Put(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  const std::vector<const char*> Names{"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> Saved;
};

TEST_F(Locale_Environment, FirstNonEmptyOfLcAllLcMessagesLang) {
  // All three are cleared first so that the locale of the machine running the test has no
  // influence. The steps then set them from the weakest to the strongest, each overriding the ones
  // before.
  Put("LC_ALL", nullptr);
  Put("LC_MESSAGES", nullptr);
  Put("LANG", nullptr);
  EXPECT_EQ(System_Messages_Locale(), "");
  Put("LANG", "de_DE.UTF-8");
  EXPECT_EQ(System_Messages_Locale(), "de_DE.UTF-8");
  // A variable that is set but empty counts as absent, so LANG still decides.
  Put("LC_MESSAGES", "");
  EXPECT_EQ(System_Messages_Locale(), "de_DE.UTF-8");
  Put("LC_MESSAGES", "fr_FR.UTF-8");
  EXPECT_EQ(System_Messages_Locale(), "fr_FR.UTF-8");
  Put("LC_ALL", "uk_UA.UTF-8");
  EXPECT_EQ(System_Messages_Locale(), "uk_UA.UTF-8");
}

}  // namespace
}  // namespace wh
