// Every text row the game's code reads by a fixed table and row must be a row
// that every language fills. Scans the sources for the lookup calls of
// localisation/Text_Tables.h, and for reads by a table's name
// (Texts_Main_Menu[8]). A row is a number, a named integer constant of the
// file (or one defined once in all the code), or a choice "a ? b : c" of
// those; any other row (an item's own index) is counted but cannot be checked
// here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/Language_Texts.h"
#include "localisation/Text_File_Parser.h"
#include "tests/support/Scratch_Dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Limits the scan: code in a folder not listed here is not checked, so a new source folder has to
// be added. Names are relative to the source root.
const char* const Code_Folders[] = {"core",     "player",       "ai",          "adventure", "camp", "online",
                                    "services", "localisation", "environment", "app"};

// One row that a call may read. A call whose row is a choice gives several of these, with the same
// Where and Call.
struct Text_Call {
  std::string Where;  // file:line
  std::string Call;
  bool Skill_Table;
  // Empty for reads of the skill table, which Skill_Table marks instead.
  std::string Table_Name;
  // The row for a plain table, the skill for the skill table.
  int First;
  // The level for the skill table, 0 for a plain table.
  int Second;
};

struct Scan_Result {
  std::vector<Text_Call> Calls;      // reads whose rows are known
  std::vector<std::string> Unknown;  // "file:line: call" of reads by a computed row
};

struct Source_File {
  std::string Name;  // relative to the root
  std::string Text;
};

// Gives an empty string when the file cannot be opened, so such a file adds no reads.
std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Line_Of(const std::string& text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Named integer constants: file -> name -> value, and every value each name
// has anywhere.
struct Constants {
  std::map<std::string, std::map<std::string, int>> By_File;
  // A set, so the same name defined with the same value in several files still counts as one
  // value.
  std::map<std::string, std::set<int>> Anywhere;

  // The file's own definition wins. Otherwise the name resolves only if all files agree: a name
  // defined as 3 in two files gives 3, one defined as 3 and as 5 gives nothing, and the read is
  // then listed as computed.
  std::optional<int> Find(const std::string& file, const std::string& name) const {
    auto f = By_File.find(file);
    if (f != By_File.end()) {
      auto c = f->second.find(name);
      if (c != f->second.end()) return c->second;
    }
    auto a = Anywhere.find(name);
    if (a != Anywhere.end() && a->second.size() == 1) return *a->second.begin();
    return std::nullopt;
  }
};

Constants Collect_Constants(const std::vector<Source_File>& files) {
  // Takes only a plain decimal number directly before the semicolon. A constant defined by an
  // expression, such as 8 + 1, is not collected, so reads through it count as computed.
  static const std::regex constant(
      R"(\bconstexpr\s+(?:int|unsigned|std::size_t|size_t|std::int32_t|int32_t)\s+(\w+)\s*=\s*(\d+)\s*;)");
  Constants out;
  for (const Source_File& f : files) {
    if (f.Text.find("constexpr") == std::string::npos) continue;
    for (auto it = std::sregex_iterator(f.Text.begin(), f.Text.end(), constant); it != std::sregex_iterator(); ++it) {
      int value = std::stoi((*it)[2]);
      out.By_File[f.Name][(*it)[1]] = value;
      out.Anywhere[(*it)[1]].insert(value);
    }
  }
  return out;
}

// The rows an argument may stand for, or nothing when it is computed.
std::optional<std::vector<int>> Resolve_Row(const std::string& expression, const std::string& file,
                                            const Constants& constants) {
  std::string e = Trim(expression);
  // Needed before the digit test below: all_of is true for an empty string, and std::stoi would
  // then throw.
  if (e.empty()) return std::nullopt;
  std::size_t question = e.find('?');
  if (question != std::string::npos) {
    // Looks for the colon of the choice and steps over each "::" on the way. In "locked ? Rows::A
    // : 5" the first hit is the scope after Rows; the search resumes two characters on and stops
    // at the lone colon.
    std::size_t colon = e.find(':', question);
    while (colon != std::string::npos && colon + 1 < e.size() && e[colon + 1] == ':') colon = e.find(':', colon + 2);
    if (colon == std::string::npos) return std::nullopt;
    // The condition is ignored and both branches count, as either row may be read. The right
    // branch may be a choice itself: "a ? 1 : b ? 2 : 3" gives 1, 2 and 3.
    auto a = Resolve_Row(e.substr(question + 1, colon - question - 1), file, constants);
    auto b = Resolve_Row(e.substr(colon + 1), file, constants);
    // One computed branch makes the whole row computed, so the known branch is not checked either.
    if (!a || !b) return std::nullopt;
    a->insert(a->end(), b->begin(), b->end());
    return a;
  }
  if (std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::vector<int>{std::stoi(e)};
  // Constants are stored without their scope, so "Rows::Play_Row" is looked up as "Play_Row".
  std::size_t last = e.rfind("::");
  std::string name = last == std::string::npos ? e : e.substr(last + 2);
  // Anything that is not a single name, such as "i + 1" or "Refusal_Text(verdict)", fails here and
  // counts as computed. The cast is needed because std::isalnum is undefined for negative char
  // values.
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
    return std::nullopt;
  if (std::optional<int> value = constants.Find(file, name)) return std::vector<int>{*value};
  return std::nullopt;
}

// The arguments of the call whose '(' is at `open`, split at top-level commas.
std::vector<std::string> Call_Arguments(const std::string& text, std::size_t open, std::size_t& close) {
  // Begins with one empty argument that the characters are added to, so a call with empty brackets
  // gives one empty argument, not none. Commas inside nested brackets do not split: "(a, f(b, c),
  // 2)" gives three arguments.
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(' || c == '[' || c == '{') {
      // The depth is tested before it is raised, so the call's own opening bracket is left out
      // while nested ones are copied.
      if (depth++ > 0) args.back() += c;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) {
        close = i;
        return args;
      }
      args.back() += c;
    } else if (c == ',' && depth == 1) {
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  // The brackets never closed. The empty list makes the caller skip the match, as it wants exactly
  // two arguments.
  close = text.size();
  return {};
}

void Scan_Lookup_Calls(const Source_File& f, const Constants& constants, Scan_Result& out) {
  // An underscore is a word character, so the word boundary keeps names that merely end in Text,
  // such as Refusal_Text, from matching.
  static const std::regex call(R"(\b(Skill_Level_Text|Text)\s*\()");
  for (auto it = std::sregex_iterator(f.Text.begin(), f.Text.end(), call); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // The match ends with the opening bracket, so that bracket is at start plus the match length
    // minus one: for "Text(" at 10 it is at 14.
    std::size_t start = static_cast<std::size_t>(m.position(0));
    std::size_t close = 0;
    std::vector<std::string> args =
        Call_Arguments(f.Text, start + static_cast<std::size_t>(m.length(0)) - 1, close);
    // The first argument names the game whose texts are read.
    if (args.size() == 3) args.erase(args.begin());
    // Two arguments are left after the engine is dropped, and a call written with just two is
    // accepted as it stands.
    if (args.size() != 2) continue;
    // The declaration of the lookup itself is no read.
    if (Trim(args[0]).rfind("int ", 0) == 0 || Trim(args[0]).rfind("Table ", 0) == 0) continue;
    // Gives the line where the call starts, even if its arguments run over several lines.
    const std::string where = f.Name + ":" + std::to_string(Line_Of(f.Text, start));
    const std::string text = f.Text.substr(start, close + 1 - start);
    const bool skill = m[1] == "Skill_Level_Text";
    std::string table_name;
    if (!skill) {
      std::string table = Trim(args[0]);
      std::size_t scope = table.rfind("Table::");
      if (scope == std::string::npos) continue;  // some other function named Text
      // Skips the seven characters of "Table::", so a longer scope in front of it is dropped too.
      table_name = table.substr(scope + 7);
    }
    std::optional<std::vector<int>> first = skill ? Resolve_Row(args[0], f.Name, constants)
                                                  : Resolve_Row(args[1], f.Name, constants);
    // A plain table has no second index; the single 0 lets the loops below run once for each of
    // its rows.
    std::optional<std::vector<int>> second =
        skill ? Resolve_Row(args[1], f.Name, constants) : std::optional<std::vector<int>>(std::vector<int>{0});
    if (!first || !second) {
      out.Unknown.push_back(where + ": " + text);
      continue;
    }
    // Records every pairing, so two possible skills with two possible levels give four reads to
    // check.
    for (int a : *first)
      for (int b : *second) out.Calls.push_back({where, text, skill, table_name, a, b});
  }
}

void Scan_Reads_By_Table_Name(const Source_File& f, Scan_Result& out) {
  // Matches literal numbers only. A read by name with any other index is neither checked nor
  // counted as computed, unlike in the lookup calls.
  static const std::regex skill(R"(\bTexts_Skill_Levels\[\s*(\d+)\s*\]\s*\[\s*(\d+)\s*\])");
  // The lookahead leaves out the skill table; without it the first index of
  // Texts_Skill_Levels[0][3] would be recorded again as a row of a plain table.
  static const std::regex one_level(R"(\b(Texts_(?!Skill_Levels\b)\w+)\[\s*(\d+)\s*\])");
  if (f.Text.find("Texts_") == std::string::npos) return;
  for (auto it = std::sregex_iterator(f.Text.begin(), f.Text.end(), skill); it != std::sregex_iterator(); ++it)
    out.Calls.push_back({f.Name + ":" + std::to_string(Line_Of(f.Text, static_cast<std::size_t>(it->position(0)))),
                         it->str(), true, "", std::stoi((*it)[1]), std::stoi((*it)[2])});
  for (auto it = std::sregex_iterator(f.Text.begin(), f.Text.end(), one_level); it != std::sregex_iterator(); ++it)
    out.Calls.push_back({f.Name + ":" + std::to_string(Line_Of(f.Text, static_cast<std::size_t>(it->position(0)))),
                         it->str(), false, (*it)[1], std::stoi((*it)[2]), 0});
}

// Reads every file before scanning any, because a row's constant may be defined in a file that
// comes later.
Scan_Result Find_Text_Calls(const fs::path& root) {
  std::vector<Source_File> files;
  for (const char* folder : Code_Folders) {
    // The directory iterator throws on a missing folder, and the scan test below creates only two
    // of the listed ones.
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      files.push_back({fs::relative(entry.path(), root).string(), Read_File(entry.path())});
    }
  }
  const Constants constants = Collect_Constants(files);
  Scan_Result out;
  for (const Source_File& f : files) {
    // std::regex is slow; every form names a lookup call or a text table.
    if (f.Text.find("Text") == std::string::npos) continue;
    Scan_Lookup_Calls(f, constants, out);
    Scan_Reads_By_Table_Name(f, out);
  }
  return out;
}

// Returns one message for each read that finds no text, and an empty list when all are filled.
// English alone is asked, since it is what the other languages fall back to.
std::vector<std::string> Check_Calls(const std::vector<Text_Call>& calls, const Text_Tables& english) {
  std::vector<std::string> faults;
  for (const Text_Call& c : calls) {
    if (c.Skill_Table) {
      if (!english.Find_Skill_Level(c.First, c.Second))
        faults.push_back(c.Where + ": " + c.Call + " reads skill " + std::to_string(c.First) + " level " +
                         std::to_string(c.Second) + ", which the table does not have");
      continue;
    }
    // The name comes from source text and may match no table, so it is resolved before any row is
    // looked up.
    std::optional<Table> table = Table_By_Name(c.Table_Name);
    if (!table)
      faults.push_back(c.Where + ": " + c.Call + ": unknown table " + c.Table_Name);
    else if (!english.Find(*table, c.First))
      faults.push_back(c.Where + ": " + c.Call + " reads row " + std::to_string(c.First) +
                       ", a row that no language fills");
  }
  return faults;
}

// Parses the embedded file directly, without the loader and its fallback, so the rows found are
// those the file itself gives.
Text_Tables English_Tables() {
  const Embedded_Text_File* file = Find_Embedded_Text_File("en");
  EXPECT_TRUE(file);
  if (!file) return {};
  Text_File_Result english = Parse_Text_File(file->Path, file->Text);
  EXPECT_TRUE(english.Ok());
  return english.File.Tables;
}

TEST(Text_Calls, EveryRowReadInTheCodeIsFilled) {
  // The environment variable, when set, overrides the path compiled in, so the test can run
  // against sources in another place.
  const char* source_dir = std::getenv("WH_SOURCE_DIR");
  fs::path root = source_dir ? source_dir : WH_SOURCE_DIR;
  // Stops here on a wrong root: the scan skips missing folders and would just find nothing.
  ASSERT_TRUE(fs::is_directory(root / "localisation")) << root;
  Scan_Result scan = Find_Text_Calls(root);
  // The lookup header's own examples are calls too, so the scan finds some.
  EXPECT_FALSE(scan.Calls.empty()) << "the scan found no lookup calls at all; has the call syntax changed?";
  // Each fault is its own failure, so one run lists them all.
  for (const std::string& fault : Check_Calls(scan.Calls, English_Tables())) ADD_FAILURE() << fault;
  std::cout << "[ info ] checked " << scan.Calls.size() << " text reads in the code; " << scan.Unknown.size()
            << " read a computed row\n";
  // Listed for information only; a computed row does not fail the test.
  for (const std::string& read : scan.Unknown) std::cout << "[ info ]   computed row: " << read << "\n";
}

TEST(Text_Calls, ScanFindsEveryFormOfARead) {
  testing_support::Scratch_Dir dir;
  ASSERT_FALSE(dir.Path().empty());
  // The folders must exist before the streams below can create files in them, and their names must
  // be in Code_Folders to be scanned.
  fs::create_directories(fs::path(dir.Path()) / "camp");
  fs::create_directories(fs::path(dir.Path()) / "core");
  // Defined in another file than its use, to exercise the lookup across files. The temporary
  // stream closes at the end of the statement, so the text is on disk before the scan.
  std::ofstream(dir.File("core/Rows.h")) << "inline constexpr int Shared_Row = 57;\n";
  std::ofstream(dir.File("camp/Reads.cpp")) << "constexpr int Play_Row = 8;\n"
                                               "label = Text(Get_Engine(), Table::Texts_Main_Menu, Play_Row);\n"
                                               "msg = Text(engine, Table::Texts_Interface, 39) + Text(\n"
                                               "    *game.engine, Table::Texts_Currencies,\n"
                                               "    2);\n"
                                               "line = Skill_Level_Text(Get_Engine(), 6, 10);\n"
                                               "old = Texts_Maps[9] + Texts_Skill_Levels[0][3];\n"
                                               "name = Text(engine, Table::Texts_Animals, animal_id);\n"
                                               "title = Text(engine, Table::Texts_Main_Menu, locked ? 55 : Shared_Row);\n"
                                               "refusal = Text(engine, Table::Texts_Main_Menu, Refusal_Text(verdict));\n";
  Scan_Result scan = Find_Text_Calls(dir.Path());
  std::vector<std::string> found;
  for (const Text_Call& c : scan.Calls)
    found.push_back(c.Where + " " + (c.Skill_Table ? "Texts_Skill_Levels" : c.Table_Name) + " " +
                    std::to_string(c.First) + (c.Skill_Table ? " " + std::to_string(c.Second) : ""));
  // Sorted because the order of a directory walk is unspecified and calls are recorded before
  // reads by table name, whatever their lines.
  std::sort(found.begin(), found.end());
  const std::vector<std::string> expected{
      "camp/Reads.cpp:2 Texts_Main_Menu 8",   "camp/Reads.cpp:3 Texts_Currencies 2",
      "camp/Reads.cpp:3 Texts_Interface 39",  "camp/Reads.cpp:6 Texts_Skill_Levels 6 10",
      "camp/Reads.cpp:7 Texts_Maps 9",        "camp/Reads.cpp:7 Texts_Skill_Levels 0 3",
      "camp/Reads.cpp:9 Texts_Main_Menu 55",  "camp/Reads.cpp:9 Texts_Main_Menu 57",
  };
  EXPECT_EQ(found, expected);
  // The two are animal_id and Refusal_Text(verdict).
  EXPECT_EQ(scan.Unknown.size(), 2u) << "an item's own index and a computed row are counted, not checked";
  // Texts_Maps 9 is a row no language fills: the check names it.
  std::vector<std::string> faults = Check_Calls(scan.Calls, English_Tables());
  // Fatal on a mismatch, since the next line reads the first element.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("camp/Reads.cpp:7: Texts_Maps[9] reads row 9"), std::string::npos) << faults[0];
}

}  // namespace
}  // namespace wh
