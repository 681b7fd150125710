// The rows whose wording in a language is fixed or matters to a screen: the
// language's own name, the cat names chosen for each language, the rows kept
// in English, the German articles, the Spanish decimal comma and the pieces a
// screen compares or joins; and the habits of each language's typography and
// address that a reader notices at once (the report button named as the rules
// name it, closed Spanish questions, French narrow spaces, German "Sie"). A
// language file that is not in the build is skipped; every file that is must
// hold these rows as the game expects them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localisation/Language_Texts.h"
#include "localisation/Text_File_Parser.h"

namespace wh {
namespace {

using L = Language_Id;

// Gives nullopt both for a language that is not built in and for a file with errors. The tables
// are the non-Android view, so tests that use them do not see the Android variants; All_Rows
// includes those.
std::optional<Text_Tables> Tables_Of(Language_Id language) {
  const Embedded_Text_File* file = Find_Embedded_Text_File(Language_Code(language));
  if (!file) return std::nullopt;
  Text_File_Result r = Parse_Text_File(file->Path, file->Text);
  if (!r.Ok()) return std::nullopt;
  return r.File.For_Platform(false);
}

// Every language in the build with its tables; a file that fails to parse is
// reported by Language_Files_Test and skipped here.
std::vector<std::pair<Language_Id, Text_Tables>> Built_Languages() {
  std::vector<std::pair<Language_Id, Text_Tables>> out;
  for (Language_Id language : All_Languages)
    if (std::optional<Text_Tables> t = Tables_Of(language)) out.emplace_back(language, std::move(*t));
  return out;
}

// A missing row becomes an empty string, so a comparison fails with a readable message instead of
// dereferencing null.
std::string Row(const Text_Tables& t, Table table, int row) {
  const std::string* text = t.Find(table, row);
  return text ? *text : std::string();
}

// Builds the label used in failure messages, for example "de Texts_Quests.6".
std::string Where(Language_Id language, Table table, int row) {
  return std::string(Language_Code(language)) + " " + std::string(Layout_Of(table).Name) + "." +
         std::to_string(row);
}

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool Starts_With(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool Ends_With(const std::string& s, const std::string& suffix) {
  // The size test must come first: with a suffix longer than the string, the unsigned subtraction
  // would wrap round to a huge position.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The text is compared byte for byte, so blanks and line breaks at the ends count: "Lv " without
// its blank fails. Each entry applies to one language only.
struct Fixed_Row {
  Language_Id Language;
  Table Id;
  int Row;
  const char* Text;
};

// Texts given word for word for a language.
const std::vector<Fixed_Row> Fixed_Rows{
    {L::English, Table::Texts_Language, 2, "English"},
    {L::Russian, Table::Texts_Language, 2, "Русский"},
    {L::Ukrainian, Table::Texts_Language, 2, "Українська"},
    {L::Polish, Table::Texts_Language, 2, "Polski"},
    {L::Portuguese, Table::Texts_Language, 2, "Portugues"},
    {L::Spanish, Table::Texts_Language, 2, "Español"},
    {L::French, Table::Texts_Language, 2, "Français"},
    {L::German, Table::Texts_Language, 2, "Deutsch"},
    {L::Russian, Table::Texts_Main_Menu, 3, "БОЛЬШЕ ИГР ОТ\nQuorvel"},
    {L::German, Table::Texts_Main_Menu, 3, "MEHR SPIELE VON\nQuorvel"},
    {L::Russian, Table::Texts_Main_Menu, 6, "Войти в <b>Google Play</b>"},
    {L::German, Table::Texts_Main_Menu, 7, "die Version - "},
    {L::German, Table::Texts_Main_Menu, 13, "DATEN\nLÖSCHEN"},
    {L::Portuguese, Table::Texts_Main_Menu, 57, "Gráficos\nMelhorados"},
    {L::German, Table::Texts_Interface, 0, "Lv "},
    {L::Russian, Table::Texts_Interface, 0, "Ур "},
    {L::Ukrainian, Table::Texts_Interface, 0, "Рв "},
    {L::Polish, Table::Texts_Interface, 0, "Poz "},
    {L::Portuguese, Table::Texts_Interface, 0, "Nv "},
    {L::Spanish, Table::Texts_Interface, 0, "Nv "},
    {L::French, Table::Texts_Interface, 0, "Nv "},
    {L::Polish, Table::Texts_Interface, 114, "FRAGS: "},
    {L::Portuguese, Table::Texts_Interface, 114, "FRAGS: "},
    {L::French, Table::Texts_Interface, 114, "FRAGS: "},
    {L::German, Table::Texts_Interface, 114, "FRAGS: "},
    {L::Russian, Table::Texts_Interface, 114, "ФРАГОВ: "},
    {L::Ukrainian, Table::Texts_Interface, 114, "ФРАГІВ: "},
    {L::Spanish, Table::Texts_Interface, 114, "FRAGOS: "},
    {L::Polish, Table::Texts_Interface, 134, "EXP"},
    {L::Portuguese, Table::Texts_Interface, 134, "EXP"},
    {L::Spanish, Table::Texts_Interface, 134, "EXP"},
    {L::French, Table::Texts_Interface, 134, "EXP"},
    {L::German, Table::Texts_Interface, 134, "EXP"},
    {L::Russian, Table::Texts_Interface, 134, "ОПЫТ"},
    {L::Ukrainian, Table::Texts_Interface, 134, "досвід"},
    {L::German, Table::Texts_Interface, 145, "MUTE"},
    {L::German, Table::Texts_Interface, 146, "UNMUTE"},
    {L::Russian, Table::Texts_Interface, 145, "не показ. в чате"},
    {L::Russian, Table::Texts_Interface, 146, "показ. в чате"},
    {L::Ukrainian, Table::Texts_Interface, 145, "не показ. в чаті"},
    {L::Ukrainian, Table::Texts_Interface, 146, "показ. в чаті"},
    {L::Polish, Table::Texts_Interface, 145, "nie pokazuj na czacie"},
    {L::Polish, Table::Texts_Interface, 146, "pokaż na czacie"},
    {L::Polish, Table::Texts_Friends, 1, "ONLINE"},
    {L::Polish, Table::Texts_Friends, 2, "OFFLINE"},
    {L::Portuguese, Table::Texts_Friends, 1, "ONLINE"},
    {L::Portuguese, Table::Texts_Friends, 2, "OFFLINE"},
    {L::French, Table::Texts_Friends, 1, "ONLINE"},
    {L::French, Table::Texts_Friends, 2, "OFFLINE"},
    {L::German, Table::Texts_Friends, 1, "ONLINE"},
    {L::German, Table::Texts_Friends, 2, "OFFLINE"},
    {L::Spanish, Table::Texts_Friends, 1, "ON-LINE"},
    {L::Spanish, Table::Texts_Friends, 2, "OFF-LINE"},
    {L::German, Table::Texts_Friends, 7, "Spieler\n"},
    {L::German, Table::Texts_Friends, 8, "\nzur Freundeliste hinzufügen"},
    {L::Portuguese, Table::Texts_Camp_Labels, 18, "Lootbox\nShop"},
    {L::French, Table::Texts_Camp_Labels, 18, "Lootbox\nShop"},
    {L::German, Table::Texts_Camp_Labels, 18, "Lootbox\nShop"},
    {L::Polish, Table::Texts_Camp_Labels, 10, "Online"},
    {L::Portuguese, Table::Texts_Camp_Labels, 10, "Online"},
    {L::German, Table::Texts_Camp_Labels, 10, "Online"},
    {L::German, Table::Texts_Camp_Labels, 22, "<color=red>Namens</color><color=blue>färbung</color>"},
    {L::German, Table::Texts_Quests, 6, "Ändern Sie eine Aufgabe"},
    {L::Spanish, Table::Texts_Quests, 6, "Cambiar\nde misión"},
    {L::Spanish, Table::Texts_Quest_Hunt_Titles, 9, "Batir bats"},
    {L::German, Table::Texts_Skills, 3, "Kritische Treffer"},
};

TEST(Language_Rows, FixedTextsStandAsGiven) {
  // The outer loop visits only languages that are built in, so entries for any other language are
  // passed over without a failure.
  for (const auto& [language, tables] : Built_Languages())
    for (const Fixed_Row& f : Fixed_Rows)
      if (f.Language == language) {
        EXPECT_EQ(Row(tables, f.Id, f.Row), f.Text) << Where(language, f.Id, f.Row);
      }
}

// Position matters: name i of a list must stand in row i of the table for that sex. The arrays
// hold eight names because the test reads rows 0 to 7.
struct Cat_Names {
  Language_Id Language;
  std::array<const char*, 8> Male;
  std::array<const char*, 8> Female;
};

// Each language offers names of its own, not translations of the English ones.
const std::vector<Cat_Names> Cat_Name_Lists{
    {L::English,
     {"Billy", "Bobby", "Chris", "Danny", "Eddy", "Jerry", "Max", "Ronnie"},
     {"Emma", "Olivia", "Ava", "Sophia", "Isabella", "Mia", "Emily", "Charlotte"}},
    {L::Russian,
     {"Саша", "Макс", "Ваня", "Артём", "Никита", "Дима", "Вова", "Марк"},
     {"София", "Настя", "Даша", "Маша", "Аня", "Вика", "Кристина", "Лиза"}},
    {L::Ukrainian,
     {"Сашко", "Макс", "Ваня", "Артем", "Коля", "Діма", "Вова", "Марко"},
     {"Софія", "Настя", "Даша", "Марія", "Аня", "Віка", "Христина", "Ліза"}},
    {L::Polish,
     {"Jan", "Filip", "Franciszek", "Aleksander", "Mikołaj", "Kacper", "Wojciech", "Leon"},
     {"Zofia", "Amelia", "Alicja", "Aleksandra", "Natalia", "Laura", "Liliana", "Kaja"}},
    {L::Portuguese,
     {"Rafael", "Pedro", "Thiago", "Carlos", "Leonardo", "Daniel", "Rodrigo", "Paulo"},
     {"Emilly", "Gabriela", "Leticia", "Mariana", "Fernanda", "Maria", "Bianca", "Camila"}},
    {L::Spanish,
     {"José", "Luis", "Carlos", "Juan", "Jorge", "Pedro", "Jesús", "Manuel"},
     {"Sofía", "Valentina", "Isabella", "Camila", "Valeria", "Mariana", "Gabriela", "Sara"}},
    {L::French,
     {"Jean", "Michel", "Philippe", "Alain", "Pierre", "Christophe", "Bernard", "François"},
     {"Marie", "Nathalie", "Catherine", "Christine", "Monique", "Valérie", "Nicole", "Sophie"}},
    {L::German,
     {"Klaus", "Michael", "Stephan", "Dieter", "Hans", "Paul", "Jonas", "Felix"},
     {"Maria", "Anna", "Lena", "Sophie", "Emma", "Gabriele", "Helga", "Birgit"}},
};

TEST(Language_Rows, CatNamesAreTheLanguagesOwn) {
  for (const auto& [language, tables] : Built_Languages()) {
    for (const Cat_Names& names : Cat_Name_Lists) {
      if (names.Language != language) continue;
      for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Row(tables, Table::Texts_Names_Male, i), names.Male[static_cast<std::size_t>(i)])
            << Where(language, Table::Texts_Names_Male, i);
        EXPECT_EQ(Row(tables, Table::Texts_Names_Female, i), names.Female[static_cast<std::size_t>(i)])
            << Where(language, Table::Texts_Names_Female, i);
      }
    }
  }
}

TEST(Language_Rows, RatePanelStaysEnglishInPolishFrenchAndGerman) {
  std::optional<Text_Tables> english = Tables_Of(L::English);
  // The English rows are the reference here, so the test cannot go on without them, whereas other
  // languages may be absent.
  ASSERT_TRUE(english);
  for (const auto& [language, tables] : Built_Languages()) {
    bool keeps_english = language == L::Polish || language == L::French || language == L::German;
    // The flag is part of the loop condition, so for other languages the loop ends before its
    // first row. Row 0 below is checked for every language.
    for (int row = 1; keeps_english && row <= 8; ++row)
      EXPECT_EQ(Row(tables, Table::Texts_Rate_Game, row), Row(*english, Table::Texts_Rate_Game, row))
          << Where(language, Table::Texts_Rate_Game, row);
    // Row 0 names the game and asks, then breaks the line (French sets a
    // blank before the question mark).
    const std::string question = Row(tables, Table::Texts_Rate_Game, 0);
    // Accepts no space, an ordinary one, a no-break space (U+00A0) or a narrow no-break space
    // (U+202F) before the question mark. The line break must follow at once in each form.
    EXPECT_TRUE(question.find("Whiskerholt?\n") != std::string::npos ||
                question.find("Whiskerholt ?\n") != std::string::npos ||
                question.find("Whiskerholt\u00a0?\n") != std::string::npos ||
                question.find("Whiskerholt\u202f?\n") != std::string::npos)
        << Where(language, Table::Texts_Rate_Game, 0) << ": " << question;
  }
}

TEST(Language_Rows, MainMenuRowsKeepWhatTheMenuShowsAroundThem) {
  for (const auto& [language, tables] : Built_Languages()) {
    auto row = [&](int r) { return Row(tables, Table::Texts_Main_Menu, r); };
    auto where = [&](int r) { return Where(language, Table::Texts_Main_Menu, r); };
    // The name has to stand alone on the last line, so the break in front of it is part of the
    // check.
    EXPECT_TRUE(Ends_With(row(3), "\nQuorvel")) << where(3) << ": " << row(3);
    EXPECT_NE(row(6).find("<b>Google Play</b>"), std::string::npos) << where(6) << ": " << row(6);
    EXPECT_TRUE(Ends_With(row(7), " - ")) << where(7) << ": the version follows a dash: '" << row(7) << "'";
    // These two languages write the service's name in Cyrillic letters; the others use the Latin
    // spelling.
    bool cyrillic_service = language == L::Russian || language == L::Ukrainian;
    EXPECT_NE(row(15).find(cyrillic_service ? "ВКонтакте" : "VKontakte"), std::string::npos)
        << where(15) << ": " << row(15);
    EXPECT_NE(row(21).find("'Whiskerholt'"), std::string::npos) << where(21);
    // Row 21 quotes the label in row 39, so the two must be changed together: a new wording in row
    // 39 alone fails here.
    EXPECT_NE(row(21).find(row(39)), std::string::npos) << where(21) << ": quotes the label of row 39, " << row(39);
    for (int r : {13, 57}) {
      const std::string label = row(r);
      // Exactly one break gives two lines. With none the label would be a single line, and with
      // two it would take a third.
      EXPECT_EQ(std::count(label.begin(), label.end(), '\n'), 1) << where(r) << ": a two-line label";
    }
  }
}

TEST(Language_Rows, DayLabelsAreAWordAndTheDayNumber) {
  const std::vector<std::pair<Language_Id, std::string>> day_words{
      {L::English, "Day"},   {L::Russian, "День"}, {L::Ukrainian, "День"}, {L::Polish, "Dzień"},
      {L::Portuguese, "Dia"}, {L::Spanish, "Día"},  {L::French, "Jour"},    {L::German, "Tag"}};
  // Rows 2 to 8 hold days 1 to 7, hence row - 1: in German row 2 is "Tag 1" and row 8 is "Tag 7".
  for (const auto& [language, tables] : Built_Languages())
    for (const auto& [word_language, word] : day_words)
      for (int row = 2; word_language == language && row <= 8; ++row)
        EXPECT_EQ(Row(tables, Table::Texts_Daily_Reward, row), word + " " + std::to_string(row - 1))
            << Where(language, Table::Texts_Daily_Reward, row);
}

// Latin Extended-A pairs capitals and small letters, with the small letter
// on odd code points except in two runs where it is on even ones (Ł ł, Ż ż).
bool Is_Lower_Extended_A(char32_t cp) {
  if (cp < 0x100 || cp > 0x17F) return false;
  // These small letters have no capital beside them in the block. 0x138 needs the special case: it
  // is even and lies outside the even runs, so parity alone would take it for a capital.
  if (cp == 0x138 || cp == 0x149 || cp == 0x17F) return true;
  // 0x178 is a capital without a small letter next to it, which is why the second run starts at
  // 0x179. Examples: "ą" is 0x105, odd and outside the runs; "ł" is 0x142, even and inside the
  // first one.
  bool even_runs = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
  return even_runs ? cp % 2 == 0 : cp % 2 == 1;
}

// Lower-case letters of the scripts the game's languages use.
bool Has_Lower_Case_Letter(const std::string& text) {
  // Reads the bytes as unsigned. Where char is signed, bytes above 0x7F would be negative and the
  // length test below would take them for ASCII.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = s[i];
    // The first byte of a UTF-8 sequence tells its length. This relies on valid UTF-8 with i
    // standing on a first byte, which holds as long as the loop advances by whole sequences.
    std::size_t len = cp < 0x80 ? 1 : cp < 0xE0 ? 2 : cp < 0xF0 ? 3 : 4;
    if (len > 1) {
      // Strips the length bits from the first byte, then adds six bits from each following one.
      // "ł" is C5 82: C5 & 1F = 5, shifted by six it is 0x140, and with 02 it becomes 0x142.
      cp &= (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      // The second condition stops the read at the end of the text if the last sequence is cut
      // short.
      for (std::size_t k = 1; k < len && i + k < text.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The range 0xDF to 0xFF holds the accented small letters from "ß" to "ÿ". 0xF7 in its midst
    // is the division sign, not a letter.
    bool latin = (cp >= 'a' && cp <= 'z') || (cp >= 0xDF && cp <= 0xFF && cp != 0xF7) || Is_Lower_Extended_A(cp);
    // The range covers the Russian small letters and the Ukrainian "є", "і" and "ї". The Ukrainian
    // "ґ", 0x491, lies outside it and is named separately.
    bool cyrillic = (cp >= 0x430 && cp <= 0x45F) || cp == 0x491;
    if (latin || cyrillic) return true;
    i += len;
  }
  return false;
}

TEST(Language_Rows, CurrencyTagsAreCapitalsInAngleBrackets) {
  for (const auto& [language, tables] : Built_Languages()) {
    for (int row = 0; row < 3; ++row) {
      const std::string tag = Row(tables, Table::Texts_Currencies, row);
      // The length test rejects "<>", which has both brackets but no name between them.
      EXPECT_TRUE(Starts_With(tag, "<") && Ends_With(tag, ">") && tag.size() > 2)
          << Where(language, Table::Texts_Currencies, row) << ": " << tag;
      // Decoded letters are tested because a bytewise islower could not judge Cyrillic or accented
      // ones.
      EXPECT_FALSE(Has_Lower_Case_Letter(tag)) << Where(language, Table::Texts_Currencies, row) << ": " << tag;
    }
  }
}

TEST(Language_Rows, GermanNamesCarryTheirDefiniteArticle) {
  std::optional<Text_Tables> german = Tables_Of(L::German);
  if (!german) GTEST_SKIP() << "no German texts in this build";
  auto has_article = [](const std::string& s, bool capital) {
    // The blank after each article is needed: without it a word such as "dieser" would pass as
    // "die".
    for (const char* article : {"der ", "die ", "das "}) {
      std::string a = article;
      // Turns "der " into "Der " by ASCII arithmetic, which is enough since all three articles
      // begin with "d". Skill names start with a capital; animals and maps are written with a
      // small article.
      if (capital) a[0] = static_cast<char>(a[0] - 'a' + 'A');
      if (Starts_With(s, a)) return true;
    }
    return false;
  };
  for (int row = 0; row < 28; ++row)
    EXPECT_TRUE(has_article(Row(*german, Table::Texts_Animals, row), false))
        << Where(L::German, Table::Texts_Animals, row) << ": " << Row(*german, Table::Texts_Animals, row);
  for (int row = 0; row < 7; ++row)
    EXPECT_TRUE(has_article(Row(*german, Table::Texts_Maps, row), false))
        << Where(L::German, Table::Texts_Maps, row) << ": " << Row(*german, Table::Texts_Maps, row);
  for (int row = 0; row < 7; ++row) {
    if (row == 3) continue;  // "Kritische Treffer" goes without
    EXPECT_TRUE(has_article(Row(*german, Table::Texts_Skills, row), true))
        << Where(L::German, Table::Texts_Skills, row) << ": " << Row(*german, Table::Texts_Skills, row);
  }
}

TEST(Language_Rows, JumpHeightsUseTheLanguagesDecimalMark) {
  for (const auto& [language, tables] : Built_Languages()) {
    // The mark a language does not use is kept as well, so that a height written with the wrong
    // one is reported even if the right form also appears in the row.
    const char mark = language == L::Spanish ? ',' : '.';
    const char other = language == L::Spanish ? '.' : ',';
    for (int level = 0; level < Skill_Level_Count; ++level) {
      const std::string* text = tables.Find_Skill_Level(0, level);
      ASSERT_TRUE(text);
      const std::string where = std::string(Language_Code(language)) + " Texts_Skill_Levels.0." + std::to_string(level);
      // Starts at 1 and stops before the last byte, so both neighbours exist. Only a mark between
      // two digits is judged, which leaves ordinary commas and full stops in the sentence alone.
      for (std::size_t i = 1; i + 1 < text->size(); ++i) {
        bool between_digits = std::isdigit(static_cast<unsigned char>((*text)[i - 1])) &&
                              std::isdigit(static_cast<unsigned char>((*text)[i + 1]));
        if (between_digits) {
          EXPECT_NE((*text)[i], other) << where << ": " << *text;
        }
      }
      // Builds the expected height for each level: level 0 gives 5.1, level 8 gives 5.9, and
      // levels 9 and 10 both give 6.0. In Spanish the first of these is "5,1".
      std::string height = level == 10 ? "6" : level == 9 ? "6" : "5";
      height += mark;
      height += level >= 9 ? "0" : std::to_string(level + 1);
      EXPECT_NE(text->find(height), std::string::npos) << where << ": expected " << height << " in " << *text;
    }
  }
}

TEST(Language_Rows, ComposedPiecesEndAsTheScreensJoinThem) {
  for (const auto& [language, tables] : Built_Languages()) {
    // A number follows these after a colon and a blank.
    for (auto [table, row] : {std::pair{Table::Texts_Interface, 119}, std::pair{Table::Texts_Interface, 150},
                              std::pair{Table::Texts_Builder, 1}})
      EXPECT_TRUE(Ends_With(Row(tables, table, row), ": ")) << Where(language, table, row) << ": '"
                                                           << Row(tables, table, row) << "'";
    // The change-quest button breaks after its first word (German keeps one line).
    const std::string change = Row(tables, Table::Texts_Quests, 6);
    if (language != L::German) {
      std::size_t br = change.find('\n');
      // The position is needed by substr below, so a row without a break ends the test here.
      ASSERT_NE(br, std::string::npos) << Where(language, Table::Texts_Quests, 6);
      // The part before the break must hold no blank, so it is one word: "Cambiar\nde misión" has
      // "Cambiar" on its first line.
      EXPECT_EQ(change.substr(0, br).find(' '), std::string::npos) << Where(language, Table::Texts_Quests, 6)
                                                                   << ": " << change;
    }
    // Pack titles keep their Roman numerals.
    const std::array<const char*, 6> numerals{" I", " II", " III", " IV", " V", " VI"};
    // The twelve titles form two series of six, so rows 0 and 6 both end in " I" and rows 5 and 11
    // in " VI". The blank belongs to the numeral: without it "III" would pass as "I".
    for (int row = 0; row < 12; ++row)
      EXPECT_TRUE(Ends_With(Row(tables, Table::Texts_Shop_Packs, row), numerals[static_cast<std::size_t>(row % 6)]))
          << Where(language, Table::Texts_Shop_Packs, row) << ": " << Row(tables, Table::Texts_Shop_Packs, row);
  }
}

// Every row of a language as a player may see it, on either platform.
std::vector<std::pair<std::string, std::string>> All_Rows(Language_Id language) {
  // Gives pairs of label and text for the typography tests. A language without a file gives an
  // empty list, so loops over it do nothing.
  std::vector<std::pair<std::string, std::string>> out;
  const Embedded_Text_File* file = Find_Embedded_Text_File(Language_Code(language));
  if (!file) return out;
  Text_File_Result r = Parse_Text_File(file->Path, file->Text);
  const std::string code(Language_Code(language));
  for (const Table_Layout& layout : Table_Layouts)
    for (int row = 0; row < layout.Rows_Filled; ++row)
      if (const std::string* text = r.File.Tables.Find(layout.Id, row))
        out.emplace_back(Where(language, layout.Id, row), *text);
  // The Android texts are added beside the common rows instead of replacing them, so both variants
  // are examined. The suffix in the label tells which one failed.
  for (const Platform_Text& p : r.File.Android_Rows)
    out.emplace_back(Where(language, p.Id, p.Row) + "@Android", p.Android_Text);
  // Skill texts are kept apart from the tables and have their own lookup, so they need a loop of
  // their own.
  for (int skill = 0; skill < Skill_Count; ++skill)
    for (int level = 0; level < Skill_Level_Count; ++level)
      if (const std::string* text = r.File.Tables.Find_Skill_Level(skill, level))
        out.emplace_back(code + " Texts_Skill_Levels." + std::to_string(skill) + "." + std::to_string(level), *text);
  return out;
}

// The rules tell the player to press the report button by its name, so the
// alert titled with that button's word must carry the very word the rules
// quote, in the language's own quotation marks.
TEST(Language_Rows, RulesQuoteTheReportButtonsWord) {
  struct Quotes {
    Language_Id Language;
    const char* Open;
    const char* Close;
  };
  // The French quotation marks include the narrow no-break space on their inner side, so the rules
  // must have it on both sides of the word. German opens with the low mark and closes with the
  // high one.
  const std::vector<Quotes> quotes{
      {L::English, "'", "'"},    {L::Russian, "'", "'"},
      {L::Ukrainian, "'", "'"},  {L::Polish, "'", "'"},
      {L::Portuguese, "'", "'"}, {L::Spanish, "'", "'"},
      {L::French, "\u00ab\u202f", "\u202f\u00bb"}, {L::German, "\u201e", "\u201c"}};
  for (const auto& [language, tables] : Built_Languages())
    for (const Quotes& q : quotes) {
      if (q.Language != language) continue;
      // The word is read from the language's own table, not listed here, so renaming the button
      // requires the same change in the rules of row 8.
      const std::string button = Row(tables, Table::Texts_Chat, 10);
      EXPECT_NE(Row(tables, Table::Texts_Chat, 8).find(q.Open + button + q.Close), std::string::npos)
          << Where(language, Table::Texts_Chat, 8) << " does not quote " << Where(language, Table::Texts_Chat, 10)
          << ", " << button;
    }
}

// An opening "¿" or "¡" is closed later in the same row: a screen may join
// text before a row but never completes a question another row opened.
TEST(Language_Rows, InvertedMarksAreClosedInTheirRow) {
  // Runs over all languages, not just Spanish. The search for the closing mark starts at the
  // opening one, so an earlier "?" does not count. Each opening mark is checked, but one closing
  // mark may serve several of them.
  for (Language_Id language : All_Languages)
    for (const auto& [where, text] : All_Rows(language))
      for (auto [open, close] : {std::pair{"\u00bf", '?'}, std::pair{"\u00a1", '!'}})
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1))
          EXPECT_NE(text.find(close, at), std::string::npos) << where << ": " << open << " is not closed: " << text;
}

// French sets a narrow no-break space before ! ? : ; and %, so a mark never
// wraps onto a line of its own; an ordinary or a wide no-break space there,
// or a number run into its percent sign, is a slip.
TEST(Language_Rows, FrenchMarksKeepTheirNarrowSpace) {
  // The index starts at 1 because every check looks at what stands before the mark.
  for (const auto& [where, text] : All_Rows(L::French))
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (std::string_view("!?:;%").find(text[i]) == std::string_view::npos) continue;
      // An ordinary blank is one byte, but U+00A0 takes two in UTF-8, so the two bytes before the
      // mark are compared, and only when there are that many.
      const bool wide_space = text[i - 1] == ' ' || (i >= 2 && text.compare(i - 2, 2, "\u00a0") == 0);
      // The digit rule is for the percent sign alone: "50%" is reported, while a time such as
      // "10:30" is not. The cast is needed because isdigit is undefined for negative char values.
      const bool number_run_in = text[i] == '%' && std::isdigit(static_cast<unsigned char>(text[i - 1]));
      EXPECT_FALSE(wide_space || number_run_in) << where << ": no narrow space before '" << text[i] << "': " << text;
    }
}

// The German texts address the player as "Sie" throughout.
TEST(Language_Rows, GermanAddressesThePlayerFormally) {
  // Whole words are compared, so "du" inside a longer word does not count. Every inflected form
  // has to be listed for the same reason.
  const std::vector<std::string> informal{"du", "dich", "dir", "dein", "deine", "deinen", "deinem", "deiner", "deines"};
  for (const auto& [where, text] : All_Rows(L::German)) {
    std::string word;
    // Tests the word collected so far and clears it for the next one. An empty word, as between
    // two separators, matches nothing in the list.
    auto check = [&] {
      if (std::find(informal.begin(), informal.end(), word) != informal.end())
        ADD_FAILURE() << where << ": informal '" << word << "': " << text;
      word.clear();
    };
    for (char c : text) {
      const auto u = static_cast<unsigned char>(c);
      // Bytes from 0x80 up belong to letters such as "ü" in UTF-8. Treating them as separators
      // would cut a word at its umlaut and test the pieces as words.
      if (std::isalpha(u) || u >= 0x80) {
        // Lower-casing lets "Du" at the start of a sentence match as well.
        word += static_cast<char>(std::tolower(u));
      } else {
        check();
      }
    }
    // A text that ends in a letter has no separator after its last word, so that word is tested
    // here.
    check();
  }
}

}  // namespace
}  // namespace wh
