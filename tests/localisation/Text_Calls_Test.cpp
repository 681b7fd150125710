// Every text row the game's code reads by a literal table and row must be a
// row that every language fills. Scans the sources for the lookup calls of
// localisation/Text_Tables.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/Language_Texts.h"
#include "localisation/Text_File_Parser.h"
#include "tests/support/Scratch_Dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

const char* const Code_Folders[] = {"core",     "player",       "ai",          "adventure", "camp", "online",
                                    "services", "localisation", "environment", "app"};

struct Text_Call {
  std::string Where;  // file:line
  std::string Call;
  bool Skill_Table;
  std::string Table_Name;
  int First;
  int Second;
};

std::string Read_File(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Line_Of(const std::string& text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The forms a read of a text row takes in the code. A call may be wrapped
// over several lines, so the whole file is searched at once.
struct Call_Form {
  std::regex Pattern;
  bool Skill_Table;
  bool Table_In_Match;  // group 1 is the table name, then the indices
};

const std::vector<Call_Form>& Call_Forms() {
  static const std::vector<Call_Form> forms{
      {std::regex(R"(\bText\(\s*(?:wh::)?Table::(\w+)\s*,\s*(\d+)\s*\))"), false, true},
      {std::regex(R"(\bSkill_Level_Text\(\s*(\d+)\s*,\s*(\d+)\s*\))"), true, false},
      // The tables read as arrays by their names, as in Texts_Main_Menu[8].
      {std::regex(R"(\bTexts_Skill_Levels\[\s*(\d+)\s*\]\s*\[\s*(\d+)\s*\])"), true, false},
      {std::regex(R"(\b(Texts_(?!Skill_Levels\b)\w+)\[\s*(\d+)\s*\])"), false, true},
  };
  return forms;
}

std::vector<Text_Call> Find_Text_Calls(const fs::path& root) {
  std::vector<Text_Call> calls;
  for (const char* folder : Code_Folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string text = Read_File(entry.path());
      // std::regex is slow; every form names a text table or a lookup call.
      if (text.find("Text") == std::string::npos) continue;
      const std::string file = fs::relative(entry.path(), root).string();
      for (const Call_Form& form : Call_Forms()) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), form.Pattern); it != std::sregex_iterator();
             ++it) {
          const std::smatch& m = *it;
          std::string where = file + ":" + std::to_string(Line_Of(text, static_cast<std::size_t>(m.position(0))));
          if (form.Table_In_Match)
            calls.push_back({where, m.str(), false, m[1], std::stoi(m[2]), 0});
          else
            calls.push_back({where, m.str(), true, "", std::stoi(m[1]), std::stoi(m[2])});
        }
      }
    }
  }
  return calls;
}

TEST(Text_Calls, EveryRowReadInTheCodeIsFilled) {
  const char* source_dir = std::getenv("WH_SOURCE_DIR");
  fs::path root = source_dir ? source_dir : WH_SOURCE_DIR;
  ASSERT_TRUE(fs::is_directory(root / "localisation")) << root;
  const Embedded_Text_File* file = Find_Embedded_Text_File("en");
  ASSERT_TRUE(file);
  Text_File_Result english = Parse_Text_File(file->Path, file->Text);
  ASSERT_TRUE(english.Ok());
  std::vector<Text_Call> calls = Find_Text_Calls(root);
  // The lookup header's own examples are calls too, so the scan finds some.
  EXPECT_FALSE(calls.empty()) << "the scan found no lookup calls at all; has the call syntax changed?";
  for (const Text_Call& c : calls) {
    if (c.Skill_Table) {
      EXPECT_TRUE(english.File.Tables.Find_Skill_Level(c.First, c.Second))
          << c.Where << ": " << c.Call << " reads a skill level the table does not have";
      continue;
    }
    std::optional<Table> table = Table_By_Name(c.Table_Name);
    ASSERT_TRUE(table) << c.Where << ": " << c.Call << ": unknown table";
    EXPECT_TRUE(english.File.Tables.Find(*table, c.First))
        << c.Where << ": " << c.Call << " reads a row that no language fills";
  }
  std::cout << "[ info ] checked " << calls.size() << " text lookups in the code\n";
}

TEST(Text_Calls, ScanFindsEveryFormOfARead) {
  testing_support::Scratch_Dir dir;
  ASSERT_FALSE(dir.Path().empty());
  fs::create_directories(fs::path(dir.Path()) / "camp");
  std::ofstream(dir.File("camp/Reads.cpp")) << "label = Text(Table::Texts_Main_Menu, 8);\n"
                                               "msg = Text(Table::Texts_Interface, 39) + Text(\n"
                                               "    Table::Texts_Currencies,\n"
                                               "    2);\n"
                                               "line = Skill_Level_Text(6, 10);\n"
                                               "old = Texts_Maps[9] + Texts_Skill_Levels[0][3];\n"
                                               "name = Text(Table::Texts_Animals, animal_id);\n";
  std::vector<Text_Call> calls = Find_Text_Calls(dir.Path());
  std::vector<std::string> found;
  for (const Text_Call& c : calls)
    found.push_back(c.Where + " " + (c.Skill_Table ? "Texts_Skill_Levels" : c.Table_Name) + " " +
                    std::to_string(c.First) + (c.Skill_Table ? " " + std::to_string(c.Second) : ""));
  std::sort(found.begin(), found.end());
  const std::vector<std::string> expected{
      "camp/Reads.cpp:1 Texts_Main_Menu 8",      "camp/Reads.cpp:2 Texts_Currencies 2",
      "camp/Reads.cpp:2 Texts_Interface 39",     "camp/Reads.cpp:5 Texts_Skill_Levels 6 10",
      "camp/Reads.cpp:6 Texts_Maps 9",           "camp/Reads.cpp:6 Texts_Skill_Levels 0 3",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace wh
