// The log file stays within its size: it turns over into numbered files,
// keeps only a few of them, and loses no line at a turn.
#include "engine/Log_File.h"

#include "support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace wh {
namespace {

namespace fs = std::filesystem;

std::size_t Line_Count(const std::string& path) {
  std::ifstream in(path);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(Log_File, A_Log_Past_Its_Size_Turns_Over_And_Keeps_A_Few_Files) {
  testing_support::Scratch_Dir dir;
  const std::string path = dir.File("logs/whiskerholt.log");
  Log_File_Options options;
  options.Max_Bytes = 1000;
  options.Kept_Files = 2;
  auto file = Log_File::Open(path, options);
  ASSERT_TRUE(file);
  const Log_Line line{0, Log_Level::Warning, std::string(90, 'x')};  // 100 bytes with "warning: " and the end
  for (int i = 0; i < 10; ++i) file->Write(line);
  EXPECT_EQ(Line_Count(path), 10u);
  EXPECT_FALSE(fs::exists(path + ".1")) << "turned over before it was full";
  for (int i = 0; i < 45; ++i) file->Write(line);
  // 55 lines: two full files turned over, then five lines; the oldest full one is gone.
  EXPECT_EQ(Line_Count(path), 5u);
  EXPECT_EQ(Line_Count(path + ".1"), 10u);
  EXPECT_EQ(Line_Count(path + ".2"), 10u);
  EXPECT_FALSE(fs::exists(path + ".3"));
  for (const std::string& p : {path, path + ".1", path + ".2"}) EXPECT_LE(fs::file_size(p), 1000u) << p;
}

TEST(Log_File, A_Later_Start_Counts_What_The_File_Already_Holds) {
  testing_support::Scratch_Dir dir;
  const std::string path = dir.File("whiskerholt.log");
  std::ofstream(path) << std::string(990, 'y') << '\n';
  Log_File_Options options;
  options.Max_Bytes = 1000;
  auto file = Log_File::Open(path, options);
  ASSERT_TRUE(file);
  file->Write({0, Log_Level::Error, "one more"});
  EXPECT_EQ(Line_Count(path + ".1"), 1u);
  EXPECT_EQ(Line_Count(path), 1u);
}

TEST(Log_File, A_Folder_That_Cannot_Be_Made_Gives_No_File) {
  testing_support::Scratch_Dir dir;
  std::ofstream(dir.File("blocker")) << "a file where the folder would be";
  EXPECT_FALSE(Log_File::Open(dir.File("blocker/whiskerholt.log")));
}

}  // namespace
}  // namespace wh
