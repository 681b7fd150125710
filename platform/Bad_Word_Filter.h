// Finds the words of the game's word lists in what players write (names,
// chat). Whole words only, whatever their case, and through the usual
// disguises: digits and signs for letters ("1d10t", "@$$"), stretched letters
// ("idiooot"), letters set apart ("i.d.i.o.t", "i d i o t"), accents left off,
// and Latin letters standing in for their Cyrillic look-alikes or back
// ("дурaк" with a Latin a). A stretch of digits alone is a number, never a
// word. The lists are data, one file per language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

class Bad_Word_Filter {
 public:
  // The languages whose lists the game ships (assets/words/<language>.txt).
  static const std::vector<std::string>& Languages();

  // Loads <folder>/<language>.txt for each language. A file that is missing or
  // unreadable logs one line and the others still load. Returns how many loaded.
  int Load_Lists(const std::string& folder, const std::vector<std::string>& languages = Languages());
  // One list: a word per line in UTF-8, '#' starts a comment line, blank lines
  // are skipped. A word ending in '*' also matches the longer words that begin
  // with it ("дурак*" matches "дураки"), for languages that inflect.
  bool Load_List(const std::string& path);
  // False (one log line) when the word is empty or holds a non-letter.
  bool Add_Word(std::string_view word);
  std::size_t Word_Count() const { return Words_.size(); }
  // Without any list nothing can be told bad, so what needs the filter is
  // refused rather than let through unchecked.
  bool Has_Lists() const { return !Words_.empty(); }

  bool Contains_Bad_Word(std::string_view text) const;
  // The text with every character of each bad word replaced by one '*';
  // everything else, invalid bytes included, is kept byte for byte.
  std::string Censor(std::string_view text) const;

  // A listed word: its letters as runs, each needing at least that many
  // repeats ("ass" is a x1, s x2), so stretched letters still match but "as" does not.
  struct Letter_Run {
    char32_t Letter;
    int Min_Count;
  };
  struct Word {
    std::vector<Letter_Run> Runs;
    bool Prefix = false;
  };

 private:
  // The character indices (in the text's decoded characters) to censor.
  std::vector<bool> Bad_Characters(std::string_view text, bool stop_at_first) const;
  std::vector<Word> Words_;
};

}  // namespace wh
