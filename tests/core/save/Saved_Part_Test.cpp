// The list of the managers' parts of the saved game: every sub-table has
// exactly one owner in the running game, in the saved text's order, and the
// list keeps a part in its place and refuses a second owner of a table.
#include "core/save/Saved_Part.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game_Fixture.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "engine/Log.h"

namespace wh::save {
namespace {

using testing_support::Game_Fixture;

struct Named_Part final : Saved_Part {
  Named_Part(std::string table, int order) : Name(std::move(table)), At(order) {}
  std::string_view Table() const override { return Name; }
  int Order() const override { return At; }
  std::string Name;
  int At;
};

std::vector<std::string> Tables_Of(const Saved_Parts& parts) {
  std::vector<std::string> tables;
  for (const auto& p : parts.All())
    if (!p->Table().empty()) tables.emplace_back(p->Table());
  return tables;
}

struct Hub_Parts : ::testing::Test, Game_Fixture {
  void SetUp() override { Start_At_Main_Menu(); }
};

// A sub-table nobody registers is silently never saved: the game's list
// must hold all eleven, in the order the saved text writes them.
TEST_F(Hub_Parts, The_Game_Registers_Every_Sub_Table_In_Order) {
  std::vector<std::string> expected(Table_Names.begin(), Table_Names.end());
  EXPECT_EQ(Tables_Of(Hub()->Saved_Parts), expected);
}

TEST(Saved_Parts, Keeps_Each_Part_In_Its_Place_And_Refuses_A_Second_Owner) {
  std::vector<std::string> lines;
  Log::Set_Sink([&lines](const Log_Line& line) { lines.push_back(line.Text); });
  Saved_Parts parts;
  parts.Add(std::make_unique<Named_Part>("b", 20));
  parts.Add(std::make_unique<Named_Part>("a", 10));
  parts.Add(std::make_unique<Named_Part>("", 15));  // a step of the load alone
  parts.Add(std::make_unique<Named_Part>("c", 20));  // same place: after the one added first
  parts.Add(std::make_unique<Named_Part>("a", 30));
  Log::Set_Sink({});
  EXPECT_EQ(Tables_Of(parts), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(parts.All().size(), 4u);
  EXPECT_EQ(parts.All()[1]->Order(), 15);
  EXPECT_EQ(parts.Find("a")->Order(), 10);
  EXPECT_EQ(parts.Find("d"), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("a second part for a"), std::string::npos);
}

}  // namespace
}  // namespace wh::save
