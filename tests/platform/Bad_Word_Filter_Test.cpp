// The bad-word filter on the shipped English, Russian and Ukrainian lists:
// whole words only, any case, through letter stand-ins, stretched and spaced
// letters and mixed scripts; damaged UTF-8 and long texts never break it.
#include "platform/Bad_Word_Filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "tests/support/Scratch_Dir.h"

namespace wh {
namespace {

// Runs one filter, loaded once from the three lists, over tables of texts and over generated ones,
// then tests list loading on filters of its own. The fixture's tests share that filter through a
// static pointer, so they only query it; a word added by one test would stay for those run after
// it. The list tests each start a Log_Capture before they load or add anything, because the logged
// lines are part of what they check.
const std::string Words_Dir = std::string(WH_SOURCE_DIR) + "/assets/words";

class Bad_Words : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the suite's first test, not before each one, so the lists
  // are read from disk a single time.
  static void SetUpTestSuite() {
    Filter = new Bad_Word_Filter;
    Filter->Load_Lists(Words_Dir, {"en", "ru", "uk"});
  }
  static void TearDownTestSuite() {
    delete Filter;
    Filter = nullptr;
  }
  static Bad_Word_Filter* Filter;
};
// A static data member needs this definition outside its class. It stays null until SetUpTestSuite
// runs.
Bad_Word_Filter* Bad_Words::Filter = nullptr;

struct Word_Case {
  const char* Why;
  const char* Text;
  bool Bad;
};

// Non-ASCII text is given as byte escapes. A literal is split where the next character is itself a
// hex digit, as in "\xAF" "d", since the escape would otherwise swallow it. Note the pair "@$$"
// and "455": signs alone can make a bad word, digits alone must not.
const Word_Case Word_Cases[] = {
    // English, whole words and case
    {"listed word", "idiot", true},
    {"upper case", "IDIOT", true},
    {"mixed case in a sentence", "you are an IdIoT!", true},
    {"prefix entry covers longer words", "idiots", true},
    {"stretched letters", "idiooooot", true},
    {"digits for letters", "1d10t", true},
    {"signs for letters", "@$$", true},
    {"letters set apart by dots", "i.d.i.o.t", true},
    {"letters set apart by spaces", "i d i o t", true},
    {"invisible character inside", "id\xE2\x80\x8Biot", true},
    {"accents left off", "\xC3\xAF" "d\xC3\xAF\xC3\xB6t", true},  // ïdïöt
    {"a word inside a longer one", "class", false},
    {"another word inside", "assassin", false},
    {"ending of a longer word", "grass", false},
    {"beginning of a longer word", "scrap", false},
    {"not a prefix entry", "jerky", false},
    {"fewer letters than listed", "as", false},
    {"a number is not a word", "I have 455 coins", false},
    {"plain name", "Whiskers", false},
    {"empty", "", false},
    // Russian
    {"russian word", "\xD0\xB4\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA", true},                                // дурак
    {"russian upper case", "\xD0\x94\xD0\xA3\xD0\xA0\xD0\x90\xD0\x9A", true},                          // ДУРАК
    {"russian inflected by prefix entry", "\xD0\x94\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA\xD0\xB8", true},   // Дураки
    {"latin a inside a russian word", "\xD0\xB4\xD1\x83\xD1\x80" "a" "\xD0\xBA", true},                // дурaк
    {"digit inside a russian word", "\xD0\xB4\xD1\x83\xD1\x80" "4" "\xD0\xBA", true},                  // дур4к
    {"yo read as ye", "\xD0\xBA\xD0\xBE\xD0\xB7\xD1\x91\xD0\xBB", true},                              // козёл
    {"russian word in a sentence", "\xD1\x82\xD1\x8B \xD0\xB4\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA!", true},  // ты дурак!
    {"russian word inside a longer one", "\xD1\x81\xD0\xB4\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA", false},   // сдурак
    {"russian plain name", "\xD0\x91\xD0\xB0\xD1\x80\xD1\x81\xD0\xB8\xD0\xBA", false},                 // Барсик
    // Ukrainian
    {"ukrainian word", "\xD1\x96\xD0\xB4\xD1\x96\xD0\xBE\xD1\x82", true},  // ідіот
    {"ukrainian upper case", "\xD0\x86\xD0\x94\xD0\x86\xD0\x9E\xD0\xA2", true},  // ІДІОТ
    // damaged text
    {"invalid byte splits the word", "id\xFFiot", false},
    {"invalid bytes around a word", "\xFF" "idiot" "\xC0", true},
    {"truncated sequence at the end", "idiot \xD0", true},
};

TEST_F(Bad_Words, FindsListedWordsAndOnlyThem) {
  // With no words loaded every clean case would pass for nothing, so the test stops here first.
  ASSERT_GT(Filter->Word_Count(), 0u);
  for (const Word_Case& c : Word_Cases) {
    // Adds the case's label to a failure message; the trace ends with this pass of the loop.
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(Filter->Contains_Bad_Word(c.Text), c.Bad) << c.Text;
  }
}

struct Censor_Case {
  const char* Text;
  const char* Censored;
};

TEST_F(Bad_Words, CensorReplacesEachCharacterOfABadWordWithOneStar) {
  // Stars count characters, not bytes: "ïdïöt" takes 2+1+2+2+1 = 8 bytes and becomes five stars,
  // and the combining accent after "i" gets no star of its own. Bytes outside the word, even the
  // invalid \xFF, must come back unchanged.
  const Censor_Case cases[] = {
      {"you idiot!", "you *****!"},
      {"i.d.i.o.t ok", "*.*.*.*.* ok"},  // the dots between are not the word
      {"\xD1\x82\xD1\x8B \xD0\xB4\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA", "\xD1\x82\xD1\x8B *****"},
      {"\xC3\xAF" "d\xC3\xAF\xC3\xB6t", "*****"},
      {"i" "\xCC\x88" "diot", "*****"},  // a combining accent goes with its letter
      {"keep \xFF bytes, idiot", "keep \xFF bytes, *****"},
      {"nothing here", "nothing here"},
  };
  for (const Censor_Case& c : cases) EXPECT_EQ(Filter->Censor(c.Text), c.Censored) << c.Text;
}

TEST_F(Bad_Words, LongTextsAreReadWhole) {
  std::string long_clean(10000, 'a');
  EXPECT_FALSE(Filter->Contains_Bad_Word(long_clean));
  // The bad word starts after 10001 bytes, so a reader that stopped early or gave up on the long
  // run of one letter would miss it.
  std::string long_bad = long_clean + " idiot";
  EXPECT_TRUE(Filter->Contains_Bad_Word(long_bad));
  EXPECT_EQ(Filter->Censor(long_bad), long_clean + " *****");
  std::string control(5000, '\x01');
  EXPECT_FALSE(Filter->Contains_Bad_Word(control));
}

// Arbitrary bytes (pieces of listed words, Cyrillic, stand-ins, separators,
// marks and broken sequences mixed): never a crash, and a text is changed by
// censoring exactly when it holds a bad word.
TEST_F(Bad_Words, ArbitraryTextsAreReadSafely) {
  // Joined at random, the pieces can spell whole words ("id" + "io" + "t") or leave a character
  // cut short, such as a lone \xD0 or three bytes of a four-byte sequence.
  const std::string pieces[] = {"id", "io", "t", "a", "s", "$", "@", "1", "0", " ", ".", "-", "\xD0\xB4",
                                "\xD1\x83", "\xD1\x80", "\xD0\xB0", "\xD0\xBA", "\xCC\x88", "\xE2\x80\x8B",
                                "\xFF", "\xD0", "\xF0\x9F\x90", "\n", "ss", "cr", "p"};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Unsigned arithmetic wraps at 32 bits. The lowest bits of such a generator repeat after short
    // cycles, so they are shifted out before the remainder is taken.
    return seed >> 8;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // The length is drawn once, from 0 to 11 pieces, so empty texts occur too.
    for (std::uint32_t n = next() % 12; n > 0; --n) text += pieces[next() % std::size(pieces)];
    bool bad = Filter->Contains_Bad_Word(text);
    EXPECT_EQ(Filter->Censor(text) != text, bad) << text;
  }
}

TEST(Bad_Word_Lists, EveryShippedListLoadsCleanly) {
  Log_Capture log;
  Bad_Word_Filter filter;
  // Called without languages, Load_Lists is expected to load one list for each entry of
  // Languages().
  EXPECT_EQ(filter.Load_Lists(Words_Dir), static_cast<int>(Bad_Word_Filter::Languages().size()));
  EXPECT_GT(filter.Word_Count(), 0u);
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;
}

TEST(Bad_Word_Lists, BadListLinesAndMissingFilesAreLoggedAndSkipped) {
  testing_support::Scratch_Dir dir;
  {
    // The inner block closes the stream, so the text is on disk before Load_Lists reads it. Binary
    // mode keeps the \r\n endings as written on every platform.
    std::ofstream out(dir.File("xx.txt"), std::ios::binary);
    // A byte order mark, a comment, a blank line and a padded word are all accepted. "no way",
    // "b4d" and the lone star are the three lines reported below.
    out << "\xEF\xBB\xBF" "# comment\r\n\r\n  meanie  \r\nno way\r\nb4d\r\n*\r\n";
  }
  Log_Capture log;
  Bad_Word_Filter filter;
  EXPECT_EQ(filter.Load_Lists(dir.Path(), {"xx", "missing"}), 1);
  EXPECT_EQ(filter.Word_Count(), 1u);
  EXPECT_TRUE(filter.Contains_Bad_Word("MEANIE"));
  EXPECT_TRUE(log.Contains("3 line(s)"));
  EXPECT_TRUE(log.Contains("missing.txt"));
}

TEST(Bad_Word_Lists, AddedWordsAreLettersOnly) {
  Log_Capture log;
  Bad_Word_Filter filter;
  EXPECT_FALSE(filter.Add_Word(""));
  // Digits may stand for letters in a checked text, but not in a listed word.
  EXPECT_FALSE(filter.Add_Word("a1"));
  EXPECT_FALSE(filter.Add_Word("two words"));
  EXPECT_TRUE(filter.Add_Word("Meanie"));
  // A repeated word is accepted without a log line, yet the count stays at 1.
  EXPECT_TRUE(filter.Add_Word("meanie"));  // the same word once
  EXPECT_EQ(filter.Word_Count(), 1u);
  EXPECT_EQ(log.Count("left out"), 3u);
}

}  // namespace
}  // namespace wh
