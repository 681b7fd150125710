#include "platform/Bad_Word_Filter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/Log.h"
#include "engine/ui/Utf8.h"

namespace wh {
namespace {

// [Limit: >= 1] [Units: characters] How many separator characters may stand
// between the letters of a word set apart ("i . d . i . o . t").
constexpr std::size_t Max_Gap = 3;

enum class Char_Class {
  Letter,     // part of a word: letters of any script, digits, '@', '$'
  Joiner,     // punctuation that can hold a word's letters apart: "i.d.i.o.t"
  Space,      // spaces between words, or between letters set apart
  Ignorable,  // invisible, skipped inside a word: zero-width marks, soft hyphen
  Mark,       // a combining accent, part of the letter before it
  Other,      // ends a word and joins nothing (line breaks, brackets, quotes...)
};

Char_Class Classify(const Utf8_Char& ch) {
  if (!ch.Valid) return Char_Class::Other;
  char32_t c = ch.Code;
  if (c < 0x80) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' || c == '$')
      return Char_Class::Letter;
    if (c == ' ') return Char_Class::Space;
    switch (c) {
      case '.': case '-': case '_': case '*': case '~': case '+': case '|': case ',':
      case ':': case ';': case '/': case '\\': case '^': case '=':
        return Char_Class::Joiner;
      default: return Char_Class::Other;
    }
  }
  if (c == 0xA0 || c == 0x2007 || c == 0x202F) return Char_Class::Space;
  if (c == 0xAD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F))
    return Char_Class::Ignorable;
  if (c >= 0x300 && c <= 0x36F) return Char_Class::Mark;
  if (c == 0xB7 || c == 0x2022 || c == 0x2010 || c == 0x2011 || c == 0x2013 || c == 0x2014)
    return Char_Class::Joiner;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Char_Class::Other;
  if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F) ||
      c >= 0x1F000)
    return Char_Class::Other;
  return Char_Class::Letter;
}

// The base letter of a lower-case Latin letter with an accent ('.' keeps it).
constexpr std::string_view Latin_1_Base = "aaaaaa.ceeeeiiii.nooooo.ouuuuy.y";  // U+00E0..U+00FF
constexpr std::string_view Latin_Extended_A_Base =                                // U+0100..U+017F
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii..jjkkkllllllllllnnnnnnn..oooooo..rrrrrrssssssss"
    "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(Latin_1_Base.size() == 0x100 - 0xE0);
static_assert(Latin_Extended_A_Base.size() == 0x180 - 0x100);

// Lower case with accents left off, and Russian ё read as е (as it is most
// often written).
char32_t Fold(char32_t c) {
  c = Utf8_To_Lower(c);
  if (c >= 0xE0 && c <= 0xFF && Latin_1_Base[c - 0xE0] != '.') return static_cast<char32_t>(Latin_1_Base[c - 0xE0]);
  if (c >= 0x100 && c <= 0x17F && Latin_Extended_A_Base[c - 0x100] != '.')
    return static_cast<char32_t>(Latin_Extended_A_Base[c - 0x100]);
  if (c == 0x451) return 0x435;  // ё -> е
  return c;
}

// Characters that stand for a letter in disguise: digits and signs, and
// letters that look alike across Latin and Cyrillic (both ways).
struct Stand_In {
  char32_t Written, Letter;
};
constexpr std::array<Stand_In, 42> Stand_Ins{{
    {'0', 'o'}, {'0', 0x43E}, {'1', 'i'}, {'1', 'l'}, {'1', 0x456}, {'3', 'e'}, {'3', 0x435}, {'3', 0x437},
    {'4', 'a'}, {'4', 0x430}, {'5', 's'}, {'7', 't'}, {'7', 0x442}, {'@', 'a'}, {'@', 0x430}, {'$', 's'},
    {'a', 0x430}, {0x430, 'a'}, {'e', 0x435}, {0x435, 'e'}, {'o', 0x43E}, {0x43E, 'o'}, {'p', 0x440},
    {0x440, 'p'}, {'c', 0x441}, {0x441, 'c'}, {'x', 0x445}, {0x445, 'x'}, {'y', 0x443}, {0x443, 'y'},
    {'k', 0x43A}, {0x43A, 'k'}, {'m', 0x43C}, {0x43C, 'm'}, {'t', 0x442}, {0x442, 't'}, {'b', 0x432},
    {0x432, 'b'}, {'h', 0x43D}, {0x43D, 'h'}, {'i', 0x456}, {0x456, 'i'},
}};

bool Reads_As(char32_t written, char32_t letter) {
  if (written == letter) return true;
  for (const Stand_In& s : Stand_Ins)
    if (s.Written == written && s.Letter == letter) return true;
  return false;
}

// The folded letters of a word, ß written out as "ss".
void Append_Folded(std::vector<char32_t>& out, char32_t c) {
  char32_t f = Fold(c);
  if (f == 0xDF) {
    out.push_back('s');
    out.push_back('s');
  } else {
    out.push_back(f);
  }
}

// Whether the letters read as the listed word: each run of the word met by
// at least its count of matching letters, nothing left over unless the word is
// a prefix. States are (run, letters seen in it, capped at the run's count).
bool Reads_As_Word(const std::vector<char32_t>& letters, const Bad_Word_Filter::Word& word) {
  const auto& runs = word.Runs;
  if (letters.empty() || runs.empty()) return false;
  std::size_t need = 0;
  for (const auto& r : runs) need += static_cast<std::size_t>(r.Min_Count);
  if (letters.size() < need) return false;
  constexpr int Max_Count = 4;  // a listed word repeats a letter at most this often
  using States = std::vector<std::array<bool, Max_Count + 1>>;
  States now(runs.size());
  if (!Reads_As(letters[0], runs[0].Letter)) return false;
  now[0][1] = true;
  auto accepting = [&](const States& s) {
    const auto& last = runs.back();
    for (int k = last.Min_Count; k <= Max_Count; ++k)
      if (s.back()[k]) return true;
    return false;
  };
  for (std::size_t i = 1; i < letters.size(); ++i) {
    if (word.Prefix && accepting(now)) return true;
    States next(runs.size());
    bool any = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      for (int k = 1; k <= Max_Count; ++k) {
        if (!now[r][k]) continue;
        if (Reads_As(letters[i], runs[r].Letter)) {
          next[r][std::min(k + 1, runs[r].Min_Count)] = any = true;
        }
        if (k >= runs[r].Min_Count && r + 1 < runs.size() && Reads_As(letters[i], runs[r + 1].Letter))
          next[r + 1][1] = any = true;
      }
    }
    if (!any) return false;
    now = std::move(next);
  }
  return accepting(now);
}

// A stretch of text that may be one word: its folded letters and the
// characters that make it up (censored together).
struct Candidate {
  std::vector<char32_t> Letters;
  std::vector<std::size_t> Chars;
};

struct Token {
  std::size_t Begin, End;  // [Begin, End) in decoded characters
  std::size_t Letters = 0;
};

std::vector<Token> Tokens(const std::vector<Char_Class>& classes) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < classes.size()) {
    if (classes[i] != Char_Class::Letter) {
      ++i;
      continue;
    }
    Token t{i, i, 0};
    while (i < classes.size() && (classes[i] == Char_Class::Letter || classes[i] == Char_Class::Ignorable ||
                                  classes[i] == Char_Class::Mark)) {
      if (classes[i] == Char_Class::Letter) ++t.Letters;
      ++i;
    }
    t.End = i;
    out.push_back(t);
  }
  return out;
}

// Whether the characters between two tokens may hold one word's letters
// apart: a short gap of joiners (and spaces, when `spaces` is true).
bool Joins(const std::vector<Char_Class>& classes, const Token& a, const Token& b, bool spaces) {
  std::size_t gap = 0;
  for (std::size_t i = a.End; i < b.Begin; ++i) {
    Char_Class c = classes[i];
    if (c == Char_Class::Ignorable) continue;
    if (c != Char_Class::Joiner && !(spaces && c == Char_Class::Space)) return false;
    ++gap;
  }
  return gap >= 1 && gap <= Max_Gap;
}

void Add_Token(Candidate& c, const std::vector<Utf8_Char>& chars, const std::vector<Char_Class>& classes,
               const Token& t) {
  for (std::size_t i = t.Begin; i < t.End; ++i) {
    if (classes[i] == Char_Class::Ignorable) continue;
    c.Chars.push_back(i);
    if (classes[i] == Char_Class::Letter) Append_Folded(c.Letters, chars[i].Code);
  }
}

// Every stretch that may be one word: each token; tokens held apart by
// joiners only ("sh.it"); and single letters held apart by joiners or spaces
// ("i d i o t").
std::vector<Candidate> Candidates(const std::vector<Utf8_Char>& chars, const std::vector<Char_Class>& classes) {
  std::vector<Token> tokens = Tokens(classes);
  std::vector<Candidate> out;
  for (const Token& t : tokens) {
    Candidate c;
    Add_Token(c, chars, classes, t);
    out.push_back(std::move(c));
  }
  auto groups = [&](bool single_letters) {
    std::size_t i = 0;
    while (i < tokens.size()) {
      if (single_letters && tokens[i].Letters != 1) {
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      while (j < tokens.size() && (!single_letters || tokens[j].Letters == 1) &&
             Joins(classes, tokens[j - 1], tokens[j], single_letters))
        ++j;
      if (j - i >= 2) {
        Candidate c;
        for (std::size_t k = i; k < j; ++k) Add_Token(c, chars, classes, tokens[k]);
        out.push_back(std::move(c));
      }
      i = j;
    }
  };
  groups(false);
  groups(true);
  return out;
}

// A stretch of digits only is a number ("I have 455 coins"), never a word in
// disguise; a disguised word keeps at least one real letter or sign.
bool Is_Number(const Candidate& c) {
  return std::all_of(c.Letters.begin(), c.Letters.end(), [](char32_t l) { return l >= '0' && l <= '9'; });
}

}  // namespace

const std::vector<std::string>& Bad_Word_Filter::Languages() {
  static const std::vector<std::string> languages{"en", "ru", "uk", "pl", "pt", "es", "fr", "de"};
  return languages;
}

int Bad_Word_Filter::Load_Lists(const std::string& folder, const std::vector<std::string>& languages) {
  int loaded = 0;
  for (const std::string& language : languages)
    if (Load_List(folder + "/" + language + ".txt")) ++loaded;
  return loaded;
}

bool Bad_Word_Filter::Load_List(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Bad-word filter: cannot read the word list \"" + path + "\"; it is left out");
    return false;
  }
  std::string line;
  bool first = true;
  int refused = 0;
  while (std::getline(in, line)) {
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    first = false;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (!Add_Word(std::string_view(line).substr(start))) ++refused;
  }
  if (refused > 0)
    Log::Warning("Bad-word filter: " + std::to_string(refused) + " line(s) of \"" + path + "\" are not words");
  return true;
}

bool Bad_Word_Filter::Add_Word(std::string_view text) {
  Word word;
  if (!text.empty() && text.back() == '*') {
    word.Prefix = true;
    text.remove_suffix(1);
  }
  std::vector<char32_t> letters;
  for (const Utf8_Char& c : Utf8_Decode(text)) {
    if (Classify(c) != Char_Class::Letter || (c.Code >= '0' && c.Code <= '9') || c.Code == '@' || c.Code == '$') {
      Log::Warning("Bad-word filter: \"" + std::string(text) + "\" is not a word of letters; left out");
      return false;
    }
    Append_Folded(letters, c.Code);
  }
  if (letters.empty()) {
    Log::Warning("Bad-word filter: an empty word is left out");
    return false;
  }
  for (char32_t l : letters) {
    if (!word.Runs.empty() && word.Runs.back().Letter == l && word.Runs.back().Min_Count < 4)
      ++word.Runs.back().Min_Count;
    else
      word.Runs.push_back({l, 1});
  }
  auto same = [&](const Word& w) {
    if (w.Prefix != word.Prefix || w.Runs.size() != word.Runs.size()) return false;
    for (std::size_t i = 0; i < w.Runs.size(); ++i)
      if (w.Runs[i].Letter != word.Runs[i].Letter || w.Runs[i].Min_Count != word.Runs[i].Min_Count) return false;
    return true;
  };
  if (std::none_of(Words_.begin(), Words_.end(), same)) Words_.push_back(std::move(word));
  return true;
}

std::vector<bool> Bad_Word_Filter::Bad_Characters(std::string_view text, bool stop_at_first) const {
  std::vector<Utf8_Char> chars = Utf8_Decode(text);
  std::vector<Char_Class> classes;
  classes.reserve(chars.size());
  for (const Utf8_Char& c : chars) classes.push_back(Classify(c));
  std::vector<bool> bad(chars.size(), false);
  for (const Candidate& c : Candidates(chars, classes)) {
    if (Is_Number(c)) continue;
    bool found = std::any_of(Words_.begin(), Words_.end(), [&](const Word& w) { return Reads_As_Word(c.Letters, w); });
    if (!found) continue;
    for (std::size_t i : c.Chars) bad[i] = true;
    if (stop_at_first) break;
  }
  return bad;
}

bool Bad_Word_Filter::Contains_Bad_Word(std::string_view text) const {
  std::vector<bool> bad = Bad_Characters(text, true);
  return std::find(bad.begin(), bad.end(), true) != bad.end();
}

std::string Bad_Word_Filter::Censor(std::string_view text) const {
  std::vector<bool> bad = Bad_Characters(text, false);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  for (std::size_t at = 0; at < text.size(); ++i) {
    Utf8_Char c = Utf8_Decode_At(text, at);
    if (!bad[i]) out.append(text.substr(at, c.Length));
    else if (!(c.Code >= 0x300 && c.Code <= 0x36F)) out.push_back('*');  // an accent goes with its letter
    at += c.Length;
  }
  return out;
}

}  // namespace wh
