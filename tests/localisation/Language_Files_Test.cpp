// Every language file against the English one: the same rows, and in each row
// the same rich-text tags, line breaks, numbers and blanks at the ends, since
// screens join rows with nothing in between and show tags as markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "localisation/Language_Texts.h"
#include "localisation/Text_File_Parser.h"

namespace wh {
namespace {

// A missing file becomes a result with an error in it, so callers handle it in the same way as a
// file that does not parse.
Text_File_Result Parse_Language(Language_Id language) {
  const Embedded_Text_File* file = Find_Embedded_Text_File(Language_Code(language));
  if (!file) {
    Text_File_Result missing;
    missing.Errors.push_back("no embedded file for '" + std::string(Language_Code(language)) + "'");
    return missing;
  }
  return Parse_Text_File(file->Path, file->Text);
}

std::vector<std::string> Rich_Tags(const std::string& text) {
  // Only known tag names count, so other text in angle brackets stays part of the wording. A value
  // or attributes may follow the name, as in "<color=red>". The pattern is static because building
  // a regex is costly and this runs for every row.
  static const std::regex tag(
      R"(</?(b|i|u|s|color|size|sprite|mark|sup|sub|font|material|align|alpha|link|style|nobr|noparse)(=[^>]*)?( [^>]*)?>)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

std::string Without_Tags(const std::string& text) {
  std::string out = text;
  // The list holds one entry for each occurrence, in text order, so every find succeeds and
  // removes the first copy that is left.
  for (const std::string& tag : Rich_Tags(text)) out.replace(out.find(tag), tag.size(), "");
  return out;
}

// Digit runs outside tags, in sorted order (a translation may reorder them).
std::vector<std::string> Numbers(const std::string& text) {
  static const std::regex digits("[0-9]+");
  std::string plain = Without_Tags(text);
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(plain.begin(), plain.end(), digits); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  // The runs are sorted as strings, so "10" comes before "9". That does no harm, since both
  // languages are sorted the same way.
  std::sort(out.begin(), out.end());
  return out;
}

// Format placeholders; no row holds one, and a translation must not add one.
std::vector<std::string> Placeholders(const std::string& text) {
  // Matches forms such as "{0}", "{name}", "{}", "%s" and "%d".
  static const std::regex placeholder(R"(\{[0-9A-Za-z_]*\}|%[sdif])");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

long Line_Breaks(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// What a joined row needs at its ends: a blank or a line break.
std::string Ends(const std::string& text) {
  auto kind = [](char c) { return c == ' ' ? "blank" : c == '\n' ? "break" : "text"; };
  // The text must not be empty, since front and back need a character. A row " x\n" gives
  // "blank/break". A byte of a multi-byte letter counts as "text".
  return std::string(kind(text.front())) + "/" + kind(text.back());
}

// Rows whose line breaks a language gives differently on purpose.
struct Line_Break_Exception {
  Language_Id Language;
  Table Id;
  int Row;
};
// German keeps the change-quest button on one line.
const std::vector<Line_Break_Exception> Line_Break_Exceptions{{Language_Id::German, Table::Texts_Quests, 6}};

bool Line_Breaks_May_Differ(Language_Id language, Table table, int row) {
  for (const Line_Break_Exception& e : Line_Break_Exceptions)
    if (e.Language == language && e.Id == table && e.Row == row) return true;
  return false;
}

// Uses EXPECT throughout, so a single run reports every way in which a row departs from the
// English one.
void Expect_Same_Form(const std::string& where, const std::string& english, const std::string& text, bool breaks) {
  EXPECT_EQ(Rich_Tags(text), Rich_Tags(english)) << where << ": rich-text tags differ from English: " << text;
  EXPECT_EQ(Placeholders(text), Placeholders(english)) << where << ": " << text;
  EXPECT_EQ(Numbers(text), Numbers(english)) << where << ": numbers differ from English: " << text;
  EXPECT_EQ(Ends(text), Ends(english)) << where << ": blanks or line breaks at the ends differ from English: '"
                                       << text << "'";
  // The ends have already been compared, so an excused row may differ only in the breaks inside
  // it.
  if (breaks) {
    EXPECT_EQ(Line_Breaks(text), Line_Breaks(english)) << where << ": line breaks differ: " << text;
  }
}

class Language_File : public testing::TestWithParam<Language_Id> {};

TEST_P(Language_File, IsCompleteAndValid) {
  Text_File_Result r = Parse_Language(GetParam());
  for (const std::string& e : r.Errors) ADD_FAILURE() << e;
}

TEST_P(Language_File, RowsHaveTheFormOfTheEnglishRows) {
  Language_Id language = GetParam();
  Text_File_Result english = Parse_Language(Language_Id::English);
  Text_File_Result file = Parse_Language(language);
  // Comparing rows of a file that did not parse would bury the cause under follow-on failures;
  // IsCompleteAndValid lists the parse errors themselves.
  ASSERT_TRUE(english.Ok() && file.Ok());
  const std::string code(Language_Code(language));
  // Some rows have a separate Android text, so both views are built and compared, each with the
  // English view of the same platform.
  for (bool android : {false, true}) {
    Text_Tables en = english.File.For_Platform(android);
    Text_Tables tr = file.File.For_Platform(android);
    for (const Table_Layout& layout : Table_Layouts) {
      // A table may have more rows than texts. With 10 rows made and 8 filled, rows 8 and 9 must
      // be empty in both languages.
      for (int row = 0; row < layout.Rows_Made; ++row) {
        const std::string where = code + " " + std::string(layout.Name) + "." + std::to_string(row);
        const std::string* e = en.Find(layout.Id, row);
        const std::string* t = tr.Find(layout.Id, row);
        ASSERT_EQ(e == nullptr, row >= layout.Rows_Filled) << where;
        // From here on the translation is present whenever the English row is, so both pointers
        // can be dereferenced below.
        ASSERT_EQ(t == nullptr, e == nullptr) << where << ": fills a row English does not, or leaves one empty";
        if (e) Expect_Same_Form(where, *e, *t, !Line_Breaks_May_Differ(language, layout.Id, row));
      }
    }
    for (int skill = 0; skill < Skill_Count; ++skill) {
      for (int level = 0; level < Skill_Level_Count; ++level) {
        const std::string where = code + " Texts_Skill_Levels." + std::to_string(skill) + "." + std::to_string(level);
        const std::string* e = en.Find_Skill_Level(skill, level);
        const std::string* t = tr.Find_Skill_Level(skill, level);
        // Unlike table rows, skill levels have no empty places: each skill needs a text for each
        // level in both languages.
        ASSERT_TRUE(e && t) << where;
        Expect_Same_Form(where, *e, *t, true);
        // The current value stands in parentheses exactly where English has it.
        EXPECT_EQ(std::count(t->begin(), t->end(), '('), std::count(e->begin(), e->end(), '(')) << where;
      }
    }
  }
}

TEST_P(Language_File, LeaderboardSignInNamesThePlatformsService) {
  Text_File_Result r = Parse_Language(GetParam());
  ASSERT_TRUE(r.Ok());
  const Text_Tables on_android = r.File.For_Platform(true);
  const Text_Tables elsewhere = r.File.For_Platform(false);
  // The same row is read from both views, so a language that lacks a separate Android text for it
  // fails one of the two checks below.
  const std::string* android = on_android.Find(Table::Texts_Interface, 70);
  const std::string* other = elsewhere.Find(Table::Texts_Interface, 70);
  ASSERT_TRUE(android && other);
  EXPECT_NE(android->find("Google Play"), std::string::npos) << *android;
  EXPECT_NE(other->find("Game Center"), std::string::npos) << *other;
}

// Supplies the parameters of the suite, so a language without an embedded file gets no tests
// instead of failing ones.
std::vector<Language_Id> Embedded_Languages() {
  std::vector<Language_Id> out;
  for (Language_Id language : All_Languages)
    if (Find_Embedded_Text_File(Language_Code(language))) out.push_back(language);
  return out;
}

INSTANTIATE_TEST_SUITE_P(All, Language_File, testing::ValuesIn(Embedded_Languages()),
                         [](const testing::TestParamInfo<Language_Id>& info) {
                           // The code becomes the suffix of the test name, as in
                           // "IsCompleteAndValid/de". GoogleTest needs these suffixes to be unique
                           // and made of letters, digits or underscores.
                           return std::string(Language_Code(info.param));
                         });

}  // namespace
}  // namespace wh
