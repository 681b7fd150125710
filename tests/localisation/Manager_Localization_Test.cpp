#include "localisation/Manager_Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "localisation/Language_Texts.h"

namespace wh {
namespace {

class Manager_Localization_Test : public testing::Test {
 protected:
  void TearDown() override { Manager_Localization::Choose_Language_For("en_US.UTF-8", false); }
};

TEST_F(Manager_Localization_Test, FillsTheTablesAndSetsLanguageForTheLocale) {
  struct Case {
    const char* Locale;
    Language_Id Expected;
  };
  for (Case c : {Case{"en_US.UTF-8", Language_Id::English}, Case{"be_BY.UTF-8", Language_Id::Russian},
                 Case{"uk_UA.UTF-8", Language_Id::Ukrainian}, Case{"de_DE.UTF-8", Language_Id::German},
                 Case{"it_IT.UTF-8", Language_Id::English}, Case{"", Language_Id::English}}) {
    Manager_Localization::Choose_Language_For(c.Locale, false);
    EXPECT_EQ(Manager_Localization::Language, static_cast<int>(c.Expected)) << c.Locale;
    Text_Tables expected;
    Load_Language_Texts(c.Expected, false, expected);
    // Texts_Language row 2 is each language's own name, so it tells them apart.
    EXPECT_EQ(Text(Table::Texts_Language, 2), *expected.Find(Table::Texts_Language, 2)) << c.Locale;
    EXPECT_EQ(Text(Table::Texts_Main_Menu, 0), *expected.Find(Table::Texts_Main_Menu, 0)) << c.Locale;
    EXPECT_EQ(Skill_Level_Text(6, 10), *expected.Find_Skill_Level(6, 10)) << c.Locale;
  }
}

TEST_F(Manager_Localization_Test, LeaderboardRowFollowsThePlatform) {
  Manager_Localization::Choose_Language_For("en_US.UTF-8", true);
  EXPECT_EQ(Text(Table::Texts_Interface, 70), "Sign in to Google Play to view the leaderboard");
  Manager_Localization::Choose_Language_For("en_US.UTF-8", false);
  EXPECT_EQ(Text(Table::Texts_Interface, 70), "Sign in to Game Center to view the leaderboard");
}

TEST_F(Manager_Localization_Test, RowsNoLanguageFillsShowAMarkerNotABlank) {
  Manager_Localization::Choose_Language_For("en_US.UTF-8", false);
  for (auto [table, row] : {std::pair{Table::Texts_Builder, 4}, std::pair{Table::Texts_Guide, 7},
                            std::pair{Table::Texts_Maps, 7}, std::pair{Table::Texts_Maps, 11},
                            std::pair{Table::Texts_Online_Modes, 3}, std::pair{Table::Texts_Tutorial_Goals, 5},
                            std::pair{Table::Texts_Camp_Labels, 31}}) {
    EXPECT_EQ(Text_Tables::Current().Find(table, row), nullptr);
  }
  Log_Capture log;
  EXPECT_EQ(Text(Table::Texts_Maps, 9), "[Texts_Maps.9]");
  EXPECT_EQ(Text(Table::Texts_Maps, 9), "[Texts_Maps.9]");
  EXPECT_EQ(Text(Table::Texts_Main_Menu, 58), "[Texts_Main_Menu.58]");
  EXPECT_EQ(Text(Table::Texts_Main_Menu, -1), "[Texts_Main_Menu.-1]");
  EXPECT_EQ(Skill_Level_Text(7, 0), "[Texts_Skill_Levels.7.0]");
  EXPECT_EQ(log.Count("Texts_Maps.9"), 1u) << "one log line per missing row, not one per read";
}

TEST_F(Manager_Localization_Test, ComponentKeepsItsObjectAndFillsBeforeOtherComponentsStart) {
  const char* saved = std::getenv("LC_ALL");
  std::optional<std::string> saved_value = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("LC_ALL", "be_BY.UTF-8", 1);
  {
    Engine engine;
    Scene_Object& object = engine.Create_Object("Localization");
    object.Add_Component<Manager_Localization>();
    EXPECT_TRUE(object.Persistent());
    EXPECT_EQ(Manager_Localization::Language, static_cast<int>(Language_Id::Russian));
    Text_Tables russian;
    Load_Language_Texts(Language_Id::Russian, false, russian);
    EXPECT_EQ(Text(Table::Texts_Main_Menu, 8), *russian.Find(Table::Texts_Main_Menu, 8));
  }
  if (saved_value) setenv("LC_ALL", saved_value->c_str(), 1);
  else unsetenv("LC_ALL");
}

}  // namespace
}  // namespace wh
