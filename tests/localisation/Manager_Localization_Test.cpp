/*
 * Checks how a game gets its language and what reads of its texts then return. A test either
 * passes a locale and an Android flag to Choose_Language_For, or adds a Manager_Localization
 * component, which takes the language from the engine's System_Info service or from the locale
 * variables. Both ways fill the Game_Texts of one engine, which Text and Skill_Level_Text read.
 * Expected texts mostly come from a separate Text_Tables loaded straight from the language's file.
 * The locale variables belong to the whole process, so a test that sets them first creates a
 * Locale_Variables to put them back.
 */
#include "localisation/Manager_Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "localisation/Language_Texts.h"
#include "platform/testing/Fixed_System_Info.h"
#include "tests/localisation/Locale_Variables.h"

namespace wh {
namespace {

// Each test's texts are its own engine's: nothing to put back afterwards.
class Manager_Localization_Test : public testing::Test {
 protected:
  Engine engine;
};

// All cases run on the one fixture engine, so each later choice must also replace the texts of the
// one before: the German rows have to be gone once it_IT has selected English.
TEST_F(Manager_Localization_Test, FillsTheTablesAndSetsLanguageForTheLocale) {
  struct Case {
    const char* Locale;
    Language_Id Expected;
  };
  for (Case c : {Case{"en_US.UTF-8", Language_Id::English}, Case{"be_BY.UTF-8", Language_Id::Russian},
                 Case{"uk_UA.UTF-8", Language_Id::Ukrainian}, Case{"de_DE.UTF-8", Language_Id::German},
                 Case{"it_IT.UTF-8", Language_Id::English}, Case{"", Language_Id::English}}) {
    Manager_Localization::Choose_Language_For(engine, c.Locale, false);
    EXPECT_EQ(Game_Texts::Of(engine).Language, static_cast<int>(c.Expected)) << c.Locale;
    Text_Tables expected;
    // Loaded without going through the engine, with the same Android flag as the choice above;
    // with differing flags the platform's own rows could differ.
    Load_Language_Texts(c.Expected, false, expected);
    // Texts_Language row 2 is each language's own name, so it tells them apart.
    EXPECT_EQ(Text(engine, Table::Texts_Language, 2), *expected.Find(Table::Texts_Language, 2)) << c.Locale;
    EXPECT_EQ(Text(engine, Table::Texts_Main_Menu, 0), *expected.Find(Table::Texts_Main_Menu, 0)) << c.Locale;
    // Skill texts are read by another function and by two indexes, so they get a check besides the
    // plain rows.
    EXPECT_EQ(Skill_Level_Text(engine, 6, 10), *expected.Find_Skill_Level(6, 10)) << c.Locale;
  }
}

TEST_F(Manager_Localization_Test, LeaderboardRowFollowsThePlatform) {
  // The locale stays the same and only the flag changes, so a difference in row 70 can come from
  // the platform alone. The second call also shows that the row is filled again and not kept from
  // the first.
  Manager_Localization::Choose_Language_For(engine, "en_US.UTF-8", true);
  EXPECT_EQ(Text(engine, Table::Texts_Interface, 70), "Sign in to Google Play to view the leaderboard");
  Manager_Localization::Choose_Language_For(engine, "en_US.UTF-8", false);
  EXPECT_EQ(Text(engine, Table::Texts_Interface, 70), "Sign in to Game Center to view the leaderboard");
}

TEST_F(Manager_Localization_Test, RowsNoLanguageFillsShowAMarkerNotABlank) {
  Manager_Localization::Choose_Language_For(engine, "en_US.UTF-8", false);
  for (auto [table, row] : {std::pair{Table::Texts_Builder, 4}, std::pair{Table::Texts_Guide, 7},
                            std::pair{Table::Texts_Maps, 7}, std::pair{Table::Texts_Maps, 11},
                            std::pair{Table::Texts_Online_Modes, 3}, std::pair{Table::Texts_Tutorial_Goals, 5},
                            std::pair{Table::Texts_Camp_Labels, 31}}) {
    // Asks the tables directly, since Text would return a marker in place of null.
    EXPECT_EQ(Game_Texts::Of(engine).Tables.Find(table, row), nullptr);
  }
  // Texts_Maps.9 is left out of the list above, so its first read happens under this capture. An
  // earlier read through Text would use up its single log line, and the count below would be 0.
  Log_Capture log;
  EXPECT_EQ(Text(engine, Table::Texts_Maps, 9), "[Texts_Maps.9]");
  EXPECT_EQ(Text(engine, Table::Texts_Maps, 9), "[Texts_Maps.9]");
  EXPECT_EQ(Text(engine, Table::Texts_Main_Menu, 58), "[Texts_Main_Menu.58]");
  // A row outside the table, even a negative one, gives a marker with the number as it was asked
  // for.
  EXPECT_EQ(Text(engine, Table::Texts_Main_Menu, -1), "[Texts_Main_Menu.-1]");
  EXPECT_EQ(Skill_Level_Text(engine, 7, 0), "[Texts_Skill_Levels.7.0]");
  EXPECT_EQ(log.Count("Texts_Maps.9"), 1u) << "one log line per missing row, not one per read";
}

using testing_support::Locale_Variables;

// Gives the play button's text from the language's own file, or an empty string when the row is
// missing, so that a failed load shows up as a failed comparison and not as a null dereference.
std::string Main_Menu_Play_Text(Language_Id language) {
  Text_Tables tables;
  Load_Language_Texts(language, false, tables);
  const std::string* play = tables.Find(Table::Texts_Main_Menu, 8);
  return play ? *play : std::string();
}

TEST_F(Manager_Localization_Test, LangOfTheSystemChoosesTheTextsAsTheGameStarts) {
  struct Case {
    const char* Lang;  // null: unset
    Language_Id Expected;
  };
  const std::vector<Case> cases{
      {"en_US.UTF-8", Language_Id::English}, {"ru_RU.UTF-8", Language_Id::Russian},
      {"uk_UA.UTF-8", Language_Id::Ukrainian}, {"pl_PL.UTF-8", Language_Id::Polish},
      {"pt_BR.UTF-8", Language_Id::Portuguese}, {"es_ES.UTF-8", Language_Id::Spanish},
      {"fr_FR.UTF-8", Language_Id::French}, {"de_DE.UTF-8", Language_Id::German},
      {"be_BY.UTF-8", Language_Id::Russian}, {"it_IT.UTF-8", Language_Id::English},
      {"ja_JP.UTF-8", Language_Id::English}, {nullptr, Language_Id::English},
  };
  for (const Case& c : cases) {
    const std::string name = c.Lang ? c.Lang : "unset";
    // Must come before the Put calls, as its constructor records the values to restore. It is
    // destroyed at the end of each pass, so every case starts from the same environment.
    Locale_Variables vars;
    // By the usual POSIX order LC_ALL and LC_MESSAGES take precedence over LANG, so a value left
    // over from the machine running the test could hide the case.
    Locale_Variables::Put("LC_ALL", nullptr);
    Locale_Variables::Put("LC_MESSAGES", nullptr);
    Locale_Variables::Put("LANG", c.Lang);
    Engine game;
    // The variables are set by now because adding the component is what chooses the language; no
    // frame is stepped before the checks.
    game.Create_Object("Localization").Add_Component<Manager_Localization>();
    EXPECT_EQ(Game_Texts::Of(game).Language, static_cast<int>(c.Expected)) << name;
    EXPECT_EQ(Text(game, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(c.Expected)) << name;
  }
  // The languages' play buttons differ, so the rows above tell them apart.
  EXPECT_NE(Main_Menu_Play_Text(Language_Id::Russian), Main_Menu_Play_Text(Language_Id::English));
}

// The two sources disagree on purpose: the environment says German and the service says Ukrainian,
// so the Ukrainian result shows which one wins. It also shows that a bare "uk" without a region is
// understood.
TEST_F(Manager_Localization_Test, PlatformServiceSpeaksForTheDeviceWhenTheGameHasOne) {
  Locale_Variables vars;
  Locale_Variables::Put("LC_ALL", "de_DE.UTF-8");
  Engine game;
  auto info = std::make_shared<Fixed_System_Info>();
  info->Language = "uk";
  // Provided before the component is added, since the language is chosen at that point.
  game.Provide<System_Info>(info);
  game.Create_Object("Localization").Add_Component<Manager_Localization>();
  EXPECT_EQ(Game_Texts::Of(game).Language, static_cast<int>(Language_Id::Ukrainian));
}

TEST_F(Manager_Localization_Test, ComponentKeepsItsObjectAndFillsBeforeOtherComponentsStart) {
  Locale_Variables vars;
  Locale_Variables::Put("LC_ALL", "be_BY.UTF-8");
  Engine game;
  Scene_Object& object = game.Create_Object("Localization");
  object.Add_Component<Manager_Localization>();
  // A persistent object is expected here, although the test itself never asks for one: adding the
  // component sets it.
  EXPECT_TRUE(object.Persistent());
  EXPECT_EQ(Game_Texts::Of(game).Language, static_cast<int>(Language_Id::Russian));
  EXPECT_EQ(Text(game, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(Language_Id::Russian));
}


// Two games in one process (two players on one machine, the remote-call fuzz
// target): each speaks the language its own start chose, a third that never
// chose reads English, and a missing row is logged by each game that reads it.
TEST_F(Manager_Localization_Test, TwoGamesInOneProcessKeepTheirOwnLanguage) {
  // All three engines are alive together, so a language kept in a global would show up as the
  // wrong text in one of them.
  Engine german, russian, unstarted;
  Manager_Localization::Choose_Language_For(german, "de_DE.UTF-8", false);
  Manager_Localization::Choose_Language_For(russian, "ru_RU.UTF-8", false);
  EXPECT_EQ(Game_Texts::Of(german).Language, static_cast<int>(Language_Id::German));
  EXPECT_EQ(Game_Texts::Of(russian).Language, static_cast<int>(Language_Id::Russian));
  EXPECT_EQ(Text(german, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(Language_Id::German));
  EXPECT_EQ(Text(russian, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(Language_Id::Russian));
  // Choosing again for one game leaves the other as it was.
  Manager_Localization::Choose_Language_For(russian, "uk_UA.UTF-8", false);
  EXPECT_EQ(Text(german, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(Language_Id::German));
  EXPECT_EQ(Text(russian, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(Language_Id::Ukrainian));
  {
    Log_Capture log;
    // The first read of an engine that never chose fills its tables with English. Language still
    // stays None afterwards, so None does not mean that the tables are empty.
    EXPECT_EQ(Text(unstarted, Table::Texts_Main_Menu, 8), Main_Menu_Play_Text(Language_Id::English));
    EXPECT_TRUE(log.Contains("filling them with English"));
    EXPECT_EQ(Game_Texts::Of(unstarted).Language, static_cast<int>(Language_Id::None));
  }
  Log_Capture log;
  for (Engine* game : {&german, &russian}) EXPECT_EQ(Text(*game, Table::Texts_Maps, 9), "[Texts_Maps.9]");
  // One line for each engine gives 2. A record of logged rows shared by the process would give 1.
  EXPECT_EQ(log.Count("Texts_Maps.9"), 2u);
}

}  // namespace
}  // namespace wh
