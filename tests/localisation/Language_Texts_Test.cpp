// A damaged language file never leaves a label blank: its good rows are kept,
// each fault is logged with the file and line, and every row it cannot give
// is shown in English.
#include "localisation/Language_Texts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace wh {
namespace {

// Aborts nothing when the file is absent: EXPECT_TRUE records the failure and carries on, so the
// tests here rely on the build embedding the "en" file.
const Embedded_Text_File& English() {
  const Embedded_Text_File* english = Find_Embedded_Text_File("en");
  EXPECT_TRUE(english);
  return *english;
}

// Stops at each layout's Rows_Filled, so rows past that count are not expected to hold text. The
// skill table is walked on its own because it is read by skill and level, not by one row.
void Expect_Every_Filled_Row_Holds_Text(const Text_Tables& tables) {
  for (const Table_Layout& layout : Table_Layouts)
    for (int row = 0; row < layout.Rows_Filled; ++row)
      EXPECT_TRUE(tables.Find(layout.Id, row)) << layout.Name << "." << row << " is blank";
  for (int skill = 0; skill < Skill_Count; ++skill)
    for (int level = 0; level < Skill_Level_Count; ++level)
      EXPECT_TRUE(tables.Find_Skill_Level(skill, level)) << "Texts_Skill_Levels." << skill << "." << level;
}

TEST(Language_Texts, DamagedFileKeepsItsGoodRowsAndShowsEnglishForTheRest) {
  const std::string text =
      "Texts_Main_Menu.8 = \"JOUER\"\n"
      "Texts_Main_Menu.0 = \"Chargement\xC3\"\n"       // broken UTF-8: the row is lost
      "Texts_Maps.9 = \"Lune\"\n"                       // a row no language fills
      "Texts_Interface.70 = \"Game Center ici\"\n";     // its Android text is missing
  const Embedded_Text_File damaged{"xx", "assets/text/xx.txt", text};
  for (bool android : {false, true}) {
    // Created anew in each pass and before the load, so the checks see the faults of this
    // platform's load alone.
    Log_Capture log;
    Text_Tables tables;
    // False reports that the file had faults; the tables are filled all the same, as the next
    // checks show.
    EXPECT_FALSE(Load_Texts_From(&damaged, &English(), android, tables));
    Expect_Every_Filled_Row_Holds_Text(tables);
    EXPECT_EQ(*tables.Find(Table::Texts_Main_Menu, 8), "JOUER");
    EXPECT_EQ(*tables.Find(Table::Texts_Main_Menu, 0), "Loading level...");
    EXPECT_EQ(tables.Find(Table::Texts_Maps, 9), nullptr);
    // One row gives both outcomes: without Android the file's own text stands, with Android the
    // missing variant falls back to English.
    EXPECT_EQ(*tables.Find(Table::Texts_Interface, 70), android ? "Sign in to Google Play to view the leaderboard"
                                                                : "Game Center ici");
    EXPECT_TRUE(log.Contains("assets/text/xx.txt:2: invalid UTF-8")) << "the fault names file and line";
    EXPECT_TRUE(log.Contains("assets/text/xx.txt:3: Texts_Maps.9: extra row"));
    EXPECT_TRUE(log.Contains("more faults")) << "a file missing most rows is summed up, not logged line by line";
  }
}

TEST(Language_Texts, MissingLanguageFileShowsEnglish) {
  Log_Capture log;
  Text_Tables tables;
  EXPECT_FALSE(Load_Texts_From(nullptr, &English(), false, tables));
  Expect_Every_Filled_Row_Holds_Text(tables);
  EXPECT_EQ(*tables.Find(Table::Texts_Main_Menu, 8), "PLAY");
}

TEST(Language_Texts, EveryLanguageOfTheBuildLoadsCleanly) {
  for (Language_Id language : All_Languages) {
    // A language with no embedded file is passed over, not failed.
    if (!Find_Embedded_Text_File(Language_Code(language))) continue;
    Log_Capture log;
    Text_Tables tables;
    EXPECT_TRUE(Load_Language_Texts(language, false, tables)) << Language_Code(language);
    EXPECT_FALSE(log.Contains("Text tables:")) << Language_Code(language) << " logged a fault";
    Expect_Every_Filled_Row_Holds_Text(tables);
  }
}

}  // namespace
}  // namespace wh
