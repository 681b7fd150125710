// Every text row the game's code reads by a literal table and row must be a
// row that every language fills. Scans the sources for the lookup calls of
// localisation/Text_Tables.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "localisation/Language_Texts.h"
#include "localisation/Text_File_Parser.h"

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

std::vector<Text_Call> Find_Text_Calls(const fs::path& root) {
  static const std::regex one_level(R"(\bText\(\s*Table::(\w+)\s*,\s*(\d+)\s*\))");
  static const std::regex skill(R"(\bSkill_Level_Text\(\s*(\d+)\s*,\s*(\d+)\s*\))");
  std::vector<Text_Call> calls;
  for (const char* folder : Code_Folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::string where = fs::relative(entry.path(), root).string() + ":" + std::to_string(n);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), one_level); it != std::sregex_iterator(); ++it)
          calls.push_back({where, it->str(), false, (*it)[1], std::stoi((*it)[2]), 0});
        for (auto it = std::sregex_iterator(line.begin(), line.end(), skill); it != std::sregex_iterator(); ++it)
          calls.push_back({where, it->str(), true, "", std::stoi((*it)[1]), std::stoi((*it)[2])});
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

}  // namespace
}  // namespace wh
