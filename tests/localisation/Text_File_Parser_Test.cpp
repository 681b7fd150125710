/*
 * Feeds text held in memory to the parser of the language files and checks both the rows it fills
 * and the wording of its errors. The embedded English file serves as the complete sample: it must
 * parse without an error, and other tests then add one bad line to it or take lines out, so that
 * each expected error has a single known cause. Small handwritten fixtures cover escapes, line
 * ends and the Android variant, where the many absent rows are expected. The UTF-8 check is also
 * tested alone, on raw byte sequences.
 */
#include "localisation/Text_File_Parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "localisation/Language_Texts.h"

namespace wh {
namespace {

// Goes to the parser along with the text and comes back at the head of each message, so the
// expected strings below start with it.
constexpr const char* Fixture_Name = "fixture.txt";

// Returns a copy that a test may alter. When no English text is embedded the result is empty, so
// tests that need a full file assert on that first.
std::string English_File() {
  const Embedded_Text_File* file = Find_Embedded_Text_File("en");
  return file ? std::string(file->Text) : std::string();
}

// Counts the newlines and adds one, so "a\nb" has 2 lines and a text that ends in a newline counts
// the empty line after it.
int Line_Count(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

// The newline put before the searched words ties the match to the start of a line, which also
// means that the very first line is never found. The erased part runs from that newline up to the
// next one: taking "b" out of "a\nb\nc" leaves "a\nc". On the last line the end is npos, and erase
// then cuts to the end of the text. Without a match the text comes back unchanged.
std::string Remove_Line_Starting(std::string text, const std::string& start) {
  std::size_t at = text.find("\n" + start);
  if (at == std::string::npos) return text;
  std::size_t end = text.find('\n', at + 1);
  text.erase(at, end - at);
  return text;
}

std::string All_Errors(const Text_File_Result& r) {
  std::string all;
  for (const std::string& e : r.Errors) all += e + "\n";
  return all;
}

TEST(Text_File_Parser, EnglishFileIsComplete) {
  std::string english = English_File();
  ASSERT_FALSE(english.empty()) << "the English texts are not embedded";
  Text_File_Result r = Parse_Text_File("assets/text/en.txt", english);
  EXPECT_TRUE(r.Ok()) << All_Errors(r);
}

TEST(Text_File_Parser, ReadsEscapesBlanksCommentsAndWindowsLineEnds) {
  const std::string fixture =
      "# a comment\r\n"
      "\r\n"
      "   # an indented comment\n"
      "Texts_Main_Menu.7 = \"Version - \"\r\n"
      "Texts_Interface.104=\" bonus!\"\n"
      "Texts_Main_Menu.13 = \"DELETE\\nDATA\"\n"
      "Texts_Chat.8 = \"press the \\\"REPORT\\\" button \\\\ here = there\"\n"
      "Texts_Skill_Levels.6.10 = \"max\"\n"
      "Texts_Interface.70 = \"Game Center\"\n"
      "Texts_Interface.70@Android = \"Google Play\"\n";
  Text_File_Result r = Parse_Text_File(Fixture_Name, fixture);
  // The fixture gives only a handful of rows, so errors about missing rows are expected; an error
  // of another kind fails the test.
  for (const std::string& e : r.Errors) EXPECT_NE(e.find("missing row"), std::string::npos) << e;
  const Text_Tables& t = r.File.Tables;
  ASSERT_TRUE(t.Find(Table::Texts_Main_Menu, 7));
  EXPECT_EQ(*t.Find(Table::Texts_Main_Menu, 7), "Version - ");
  EXPECT_EQ(*t.Find(Table::Texts_Interface, 104), " bonus!");
  EXPECT_EQ(*t.Find(Table::Texts_Main_Menu, 13), "DELETE\nDATA");
  // The equals sign inside the quotes belongs to the text; only the one before the opening quote
  // separates row and text.
  EXPECT_EQ(*t.Find(Table::Texts_Chat, 8), "press the \"REPORT\" button \\ here = there");
  EXPECT_EQ(*t.Find_Skill_Level(6, 10), "max");
  // The same row gives two texts: the plain one without the platform flag, the @Android one with
  // it.
  EXPECT_EQ(*r.File.For_Platform(false).Find(Table::Texts_Interface, 70), "Game Center");
  EXPECT_EQ(*r.File.For_Platform(true).Find(Table::Texts_Interface, 70), "Google Play");
}

// Each bad line is added to a complete English file, so the only faults are
// the ones the case brings.
struct Bad_Line_Case {
  // Also serves as the name of the generated test, so it has to be unique and made of letters,
  // digits and underscores.
  const char* What;
  std::string Line;
  std::string Expected;  // fragment of the one error, after "fixture.txt:<line>: "
};

class Text_File_Parser_Bad_Line : public testing::TestWithParam<Bad_Line_Case> {};

TEST_P(Text_File_Parser_Bad_Line, IsRejectedWithFileLineAndRow) {
  std::string english = English_File();
  ASSERT_FALSE(english.empty());
  std::string fixture = english + "\n" + GetParam().Line;
  // The bad line is the last one and holds no newline itself, so the line count of the whole
  // fixture is also its line number.
  int line = Line_Count(fixture);
  Text_File_Result r = Parse_Text_File(Fixture_Name, fixture);
  // Exactly one error is allowed: a bad line must not bring a second message, such as a missing or
  // duplicate row.
  ASSERT_EQ(r.Errors.size(), 1u) << All_Errors(r);
  std::string prefix = std::string(Fixture_Name) + ":" + std::to_string(line) + ": ";
  // Searching backwards from position 0 can match only at the start, so this tests that the
  // message begins with the prefix.
  EXPECT_EQ(r.Errors[0].rfind(prefix, 0), 0u) << r.Errors[0];
  EXPECT_NE(r.Errors[0].find(GetParam().Expected), std::string::npos) << r.Errors[0];
}

// Many cases reuse Texts_Maps.1, which the English file already fills, and still expect the fault
// of the line itself rather than a duplicate row. Columns count bytes from 1: in the broken_utf8
// line the opening quote is byte 16, "Fa" takes 17 and 18, and the stray \xC3 is byte 19. In
// unknown_escape the file holds a backslash and a t, in raw_tab a real tab.
INSTANTIATE_TEST_SUITE_P(
    Cases, Text_File_Parser_Bad_Line,
    testing::Values(
        Bad_Line_Case{"duplicate", "Texts_Main_Menu.8 = \"PLAY AGAIN\"", "Texts_Main_Menu.8: duplicate row (first given on line"},
        Bad_Line_Case{"row_no_language_fills", "Texts_Maps.7 = \"Moon\"", "Texts_Maps.7: extra row (Texts_Maps fills rows 0..6)"},
        Bad_Line_Case{"row_past_the_table", "Texts_Event.2 = \"x\"", "Texts_Event.2: extra row"},
        Bad_Line_Case{"skill_past_the_table", "Texts_Skill_Levels.7.0 = \"x\"", "Texts_Skill_Levels.7.0: extra row"},
        Bad_Line_Case{"level_past_the_table", "Texts_Skill_Levels.0.11 = \"x\"", "extra row"},
        Bad_Line_Case{"unknown_table", "Texts_Weather.0 = \"Rain\"", "unknown table 'Texts_Weather'"},
        Bad_Line_Case{"no_row_number", "Texts_Maps = \"x\"", "expected a row number"},
        Bad_Line_Case{"negative_row", "Texts_Maps.-1 = \"x\"", "expected a row number"},
        Bad_Line_Case{"no_equals", "Texts_Maps.1 \"Farm\"", "expected 'Table.row = \"text\"'"},
        Bad_Line_Case{"unquoted", "Texts_Maps.1 = Farm", "Texts_Maps.1: the text must stand in double quotes"},
        Bad_Line_Case{"unterminated", "Texts_Maps.1 = \"Farm", "Texts_Maps.1: the text has no closing quote"},
        Bad_Line_Case{"trailing_garbage", "Texts_Maps.1 = \"Farm\" x", "unexpected characters after the closing quote"},
        Bad_Line_Case{"unknown_escape", "Texts_Maps.1 = \"Fa\\trm\"", "unknown escape '\\t'"},
        Bad_Line_Case{"raw_tab", "Texts_Maps.1 = \"Fa\trm\"", "control character"},
        Bad_Line_Case{"empty_text", "Texts_Maps.1 = \"\"", "Texts_Maps.1: empty text"},
        Bad_Line_Case{"android_variant_elsewhere", "Texts_Maps.1@Android = \"Farm\"", "has no Android variant"},
        Bad_Line_Case{"broken_utf8", "Texts_Maps.1 = \"Fa\xC3rm\"", "invalid UTF-8 at column 19"},
        Bad_Line_Case{"overlong_utf8", "Texts_Maps.1 = \"\xC0\xAF\"", "invalid UTF-8"}),
    [](const testing::TestParamInfo<Bad_Line_Case>& info) { return std::string(info.param.What); });

TEST(Text_File_Parser, MissingRowsAreNamedByTableAndRow) {
  // The space at the end of each searched key closes it, so a longer key with the same beginning,
  // such as row 60 for row 6, would not be taken out instead.
  std::string fixture = Remove_Line_Starting(English_File(), "Texts_Interface.70@Android ");
  fixture = Remove_Line_Starting(fixture, "Texts_Skill_Levels.3.4 ");
  fixture = Remove_Line_Starting(fixture, "Texts_Maps.6 ");
  Text_File_Result r = Parse_Text_File(Fixture_Name, fixture);
  std::vector<std::string> expected{"fixture.txt: Texts_Interface.70@Android: missing row",
                                    "fixture.txt: Texts_Maps.6: missing row",
                                    "fixture.txt: Texts_Skill_Levels.3.4: missing row"};
  std::vector<std::string> got = r.Errors;
  // Sorting makes the comparison independent of the order in which the parser reports missing
  // rows; the expected list is already in sorted order.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
}

// A byte \xFF cannot occur in UTF-8, so row 2 is refused and stays unset while row 1 before it is
// kept.
TEST(Text_File_Parser, KeepsTheGoodRowsOfABrokenFile) {
  Text_File_Result r = Parse_Text_File(Fixture_Name, "Texts_Maps.1 = \"Farm\"\nTexts_Maps.2 = \"\xFF\"\n");
  EXPECT_FALSE(r.Ok());
  ASSERT_TRUE(r.File.Tables.Find(Table::Texts_Maps, 1));
  EXPECT_EQ(*r.File.Tables.Find(Table::Texts_Maps, 1), "Farm");
  EXPECT_EQ(r.File.Tables.Find(Table::Texts_Maps, 2), nullptr);
}

struct Utf8_Case {
  const char* What;
  std::string Bytes;
  // Offset from 0, unlike the column in the parser's messages; npos means that the bytes are
  // valid.
  std::size_t Bad_At;
};

// The reported offset is where the broken sequence starts, not the byte that breaks it: in
// "a\xC5z" the z is wrong, yet the answer is 1, the place of \xC5. The refused sequences include
// overlong forms, a surrogate (U+D800) and the first value past Unicode (U+110000).
TEST(Find_Invalid_Utf8, AcceptsUtf8AndPointsAtTheFirstBadByte) {
  constexpr std::size_t ok = std::string::npos;
  const std::vector<Utf8_Case> cases{
      {"ascii", "Loading level...", ok},
      {"two_byte", "Dzie\xC5\x84 7", ok},
      {"cyrillic", "\xD0\x94\xD0\xB5\xD0\xBD\xD1\x8C", ok},
      {"three_byte", "player\xE2\x80\x99s", ok},
      {"four_byte", "\xF0\x9F\x90\xB1", ok},
      {"lone_continuation", "ab\x80", 2},
      {"truncated_at_end", "ab\xE2\x80", 2},
      {"lead_then_ascii", "a\xC5z", 1},
      {"overlong_two_byte", "\xC1\xBF", 0},
      {"overlong_three_byte", "x\xE0\x80\x80", 1},
      {"surrogate", "\xED\xA0\x80", 0},
      {"past_unicode", "\xF4\x90\x80\x80", 0},
      {"never_used_lead", "\xF8\x88\x80\x80\x80", 0},
  };
  for (const Utf8_Case& c : cases) EXPECT_EQ(Find_Invalid_Utf8(c.Bytes), c.Bad_At) << c.What;
}

}  // namespace
}  // namespace wh
