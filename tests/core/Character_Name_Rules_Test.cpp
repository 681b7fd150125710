// The checks of character creation, in their order, with the text each
// refusal shows: gender, skin, reserved or short names (and damaged ones),
// then spaces and bad words in English and Russian.
#include "core/Character_Name_Rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Bad_Word_Filter.h"

namespace wh {
namespace {

// One row of the creation table. A name may break several rules at once; Verdict is the refusal of
// the check that comes first, and Why is the label printed when the row fails.
struct Name_Case {
  const char* Why;
  int Gender, Skin;
  std::string Name;
  Name_Verdict Verdict;
};

// The order shows in rows that break more than one rule. Gender -1, skin -1 and an empty name give
// No_Gender; with the gender set, the same row gives No_Skin; with both set, the empty name itself
// is refused.
TEST(Character_Name_Rules, EachRefusalInItsOrder) {
  Bad_Word_Filter filter;
  // The cases run against the word lists of the source tree. Both languages are needed, since the
  // table holds English and Russian bad words.
  filter.Load_Lists(std::string(WH_SOURCE_DIR) + "/assets/words", {"en", "ru"});
  // Length is counted in characters, not bytes, with 3 to 16 accepted: the three Cyrillic letters
  // take six bytes and pass, while two take four bytes and are too short. Some literals are split,
  // as in "Tom\x01" "Cat", because a hex escape runs on through every following hex digit and
  // would swallow the C and the a. Bad words match whole words only, so Classy passes.
  const Name_Case cases[] = {
      {"a good name", 0, 0, "Whiskers", Name_Verdict::Accepted},
      {"cyrillic name of three letters", 1, 3, "\xD0\x9A\xD0\xBE\xD1\x82", Name_Verdict::Accepted},  // Кот
      {"one space", 1, 2, "Tom Cat", Name_Verdict::Accepted},
      {"sixteen characters", 0, 0, "Abcdefghijklmnop", Name_Verdict::Accepted},
      {"gender comes first", -1, -1, "", Name_Verdict::No_Gender},
      {"then the skin", 1, -1, "", Name_Verdict::No_Skin},
      {"empty", 0, 1, "", Name_Verdict::Reserved_Or_Short},
      {"two characters", 0, 1, "Jo", Name_Verdict::Reserved_Or_Short},
      {"two cyrillic letters are two", 0, 1, "\xD0\x9A\xD0\xBE", Name_Verdict::Reserved_Or_Short},
      {"the unsaved marker", 0, 1, "NONAME", Name_Verdict::Reserved_Or_Short},
      {"the marker in other case", 0, 1, "NoName", Name_Verdict::Reserved_Or_Short},
      {"another reserved name", 0, 1, "none", Name_Verdict::Reserved_Or_Short},
      {"the friend separator", 0, 1, "Tom;Cat", Name_Verdict::Reserved_Or_Short},
      {"markup bracket", 0, 1, "<b>Tom", Name_Verdict::Reserved_Or_Short},
      {"leading space", 0, 1, " Tom", Name_Verdict::Reserved_Or_Short},
      {"trailing space", 0, 1, "Tom ", Name_Verdict::Reserved_Or_Short},
      {"seventeen characters", 0, 1, "Abcdefghijklmnopq", Name_Verdict::Reserved_Or_Short},
      {"ten thousand characters", 0, 1, std::string(10000, 'a'), Name_Verdict::Reserved_Or_Short},
      {"a control character", 0, 1, "Tom\x01" "Cat", Name_Verdict::Reserved_Or_Short},
      {"a line break", 0, 1, "Tom\nCat", Name_Verdict::Reserved_Or_Short},
      {"bytes that are not text", 0, 1, "Tom\xFF", Name_Verdict::Reserved_Or_Short},
      {"two spaces", 0, 1, "Tom Cat Jr", Name_Verdict::Obscene_Or_Spaced},
      {"two spaces side by side", 0, 1, "Tom  Cat", Name_Verdict::Obscene_Or_Spaced},
      {"a no-break space counts", 0, 1, "Tom\xC2\xA0" "Big Cat", Name_Verdict::Obscene_Or_Spaced},
      {"english bad word", 0, 1, "Idiot", Name_Verdict::Obscene_Or_Spaced},
      {"bad word beside a good one", 0, 1, "Big idiot", Name_Verdict::Obscene_Or_Spaced},
      {"russian bad word", 0, 1, "\xD0\x94\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA", Name_Verdict::Obscene_Or_Spaced},  // Дурак
      {"russian word with a latin letter", 0, 1, "\xD0\xB4\xD1\x83\xD1\x80" "a" "\xD0\xBA", Name_Verdict::Obscene_Or_Spaced},
      {"a word that only holds a bad one", 0, 1, "Classy", Name_Verdict::Accepted},
  };
  for (const Name_Case& c : cases) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(Character_Name_Rules::Check(c.Gender, c.Skin, c.Name, &filter), c.Verdict);
  }
}

// With no words to test against, a filter can't tell a good name from a bad one, so even Whiskers
// is refused. The verdict is separate from the one for bad words, and the player sees text 34
// instead of 27.
TEST(Character_Name_Rules, AFilterWithoutItsWordListsRefusesEveryName) {
  Bad_Word_Filter empty;
  // A missing folder is reported by the count of 0 and not by an exception.
  EXPECT_EQ(empty.Load_Lists("/nonexistent/words", {"en"}), 0);
  for (const char* name : {"Whiskers", "Tom Cat", "Idiot"})
    EXPECT_EQ(Character_Name_Rules::Check(0, 1, name, &empty), Name_Verdict::Cannot_Check) << name;
  // Gender and skin are still asked for first.
  EXPECT_EQ(Character_Name_Rules::Check(-1, 1, "Whiskers", &empty), Name_Verdict::No_Gender);
  EXPECT_EQ(Character_Name_Rules::Refusal_Text(Name_Verdict::Cannot_Check), 34);  // "An error has occurred: "
}

TEST(Character_Name_Rules, EachRefusalShowsItsText) {
  EXPECT_EQ(Character_Name_Rules::Refusal_Text(Name_Verdict::No_Gender), 30);
  EXPECT_EQ(Character_Name_Rules::Refusal_Text(Name_Verdict::No_Skin), 29);
  EXPECT_EQ(Character_Name_Rules::Refusal_Text(Name_Verdict::Reserved_Or_Short), 28);
  EXPECT_EQ(Character_Name_Rules::Refusal_Text(Name_Verdict::Obscene_Or_Spaced), 27);
  // -1 means there is no text to show, so a caller must test for it before using the number as a
  // text index.
  EXPECT_EQ(Character_Name_Rules::Refusal_Text(Name_Verdict::Accepted), -1);
}

// A cat that exists is renamed with the reserved names, fragments and bad
// words tested first (text 27), then spaces and length (text 28): a
// two-letter bad word is obscene before it is short.
TEST(Character_Name_Rules, ARenameTestsReservedAndBadWordsBeforeTheLength) {
  Bad_Word_Filter filter;
  // English alone is enough here, as no rename case holds a Russian word.
  filter.Load_Lists(std::string(WH_SOURCE_DIR) + "/assets/words", {"en"});
  // The added word breaks two rules at once, being both bad and too short. Only then can its row
  // tell which test runs first, so the test stops if the word is not taken.
  ASSERT_TRUE(filter.Add_Word("xq"));
  struct Case {
    const char* Why;
    std::string Name;
    int Text;
  };
  // Several names get another text here than at creation. Two spaces side by side give 28 instead
  // of 27, while NONAME, the separator, the brackets and a leading blank give 27 instead of 28.
  // Keep the two tables apart when a rule changes.
  const Case cases[] = {
      {"a good name", "Whiskers", -1},
      {"two words, one space", "Tom Cat", -1},
      {"the same name again is no refusal", "Tom", -1},
      {"sixteen characters", "Abcdefghijklmnop", -1},
      {"three single letters", "a b c", 28},
      {"two letters", "ab", 28},
      {"two spaces side by side", "Tom  Cat", 28},
      {"seventeen characters", "Abcdefghijklmnopq", 28},
      {"a line break", "Tom\nCat", 28},
      {"bytes that are not text", "Tom\xFF", 28},
      {"a two-letter bad word", "xq", 27},
      {"a bad word beside a good one", "Big idiot", 27},
      {"the unsaved marker, which would stop every save", "NONAME", 27},
      {"the marker in other case", "noname", 27},
      {"the friend separator", "Tom;Cat", 27},
      {"markup brackets", "<b>Tom</b>", 27},
      {"a closing bracket", "Tom>", 27},
      {"a leading blank", " Tom", 27},
      {"a short reserved name is reserved first", "NONE", 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // A rename passes neither gender nor skin and gets the text number directly, with no verdict
    // between. The current name is not passed either, so the check can't refuse a name for being
    // unchanged.
    EXPECT_EQ(Character_Name_Rules::Rename_Refusal_Text(c.Name, &filter), c.Text);
  }
  // This filter never tried to load a list, unlike the one above whose loading failed; both end in
  // text 34.
  Bad_Word_Filter empty;
  EXPECT_EQ(Character_Name_Rules::Rename_Refusal_Text("Whiskers", &empty), 34) << "no word lists: refused";
}

}  // namespace
}  // namespace wh
