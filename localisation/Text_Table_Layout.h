// The shape of the game's text tables: which tables exist, how many rows each
// is made with and how many every language fills. The language files under
// assets/text/ are checked against this layout, and screens index the tables
// by the `Table` names below.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wh {

// The one-level text tables, in the order the game declares them.
enum class Table : int {
  Texts_Builder,
  Texts_Friends,
  Texts_Currencies,
  Texts_Interface,
  Texts_Rate_Game,
  Texts_Guide,
  Texts_Names_Male,
  Texts_Names_Female,
  Texts_Animals,
  Texts_Maps,
  Texts_Online_Modes,
  Texts_Main_Menu,
  Texts_Skills,
  Texts_Chat,
  Texts_Tutorial,
  Texts_Quests,
  Texts_Tutorial_Goals,
  Texts_Quest_Hunt_Descriptions,
  Texts_Quest_Collect_Descriptions,
  Texts_Quest_Hunt_Titles,
  Texts_Quest_Collect_Titles,
  Texts_Daily_Quests,
  Texts_Shop_Packs,
  Texts_Camp_Labels,
  Texts_Daily_Reward,
  Texts_Event,
  Texts_Language,
};

inline constexpr int Table_Count = 27;

struct Table_Layout {
  Table Id;
  std::string_view Name;
  int Rows_Made;    // size of the table; rows past Rows_Filled stay empty
  int Rows_Filled;  // every language fills rows 0 .. Rows_Filled-1
};

inline constexpr std::array<Table_Layout, Table_Count> Table_Layouts{{
    {Table::Texts_Builder, "Texts_Builder", 8, 4},
    {Table::Texts_Friends, "Texts_Friends", 14, 14},
    {Table::Texts_Currencies, "Texts_Currencies", 3, 3},
    {Table::Texts_Interface, "Texts_Interface", 179, 179},
    {Table::Texts_Rate_Game, "Texts_Rate_Game", 9, 9},
    {Table::Texts_Guide, "Texts_Guide", 8, 7},
    {Table::Texts_Names_Male, "Texts_Names_Male", 8, 8},
    {Table::Texts_Names_Female, "Texts_Names_Female", 8, 8},
    {Table::Texts_Animals, "Texts_Animals", 28, 28},
    {Table::Texts_Maps, "Texts_Maps", 12, 7},
    {Table::Texts_Online_Modes, "Texts_Online_Modes", 8, 3},
    {Table::Texts_Main_Menu, "Texts_Main_Menu", 58, 58},
    {Table::Texts_Skills, "Texts_Skills", 7, 7},
    {Table::Texts_Chat, "Texts_Chat", 13, 13},
    {Table::Texts_Tutorial, "Texts_Tutorial", 8, 8},
    {Table::Texts_Quests, "Texts_Quests", 12, 12},
    {Table::Texts_Tutorial_Goals, "Texts_Tutorial_Goals", 8, 5},
    {Table::Texts_Quest_Hunt_Descriptions, "Texts_Quest_Hunt_Descriptions", 28, 28},
    {Table::Texts_Quest_Collect_Descriptions, "Texts_Quest_Collect_Descriptions", 7, 7},
    {Table::Texts_Quest_Hunt_Titles, "Texts_Quest_Hunt_Titles", 28, 28},
    {Table::Texts_Quest_Collect_Titles, "Texts_Quest_Collect_Titles", 7, 7},
    {Table::Texts_Daily_Quests, "Texts_Daily_Quests", 6, 6},
    {Table::Texts_Shop_Packs, "Texts_Shop_Packs", 17, 17},
    {Table::Texts_Camp_Labels, "Texts_Camp_Labels", 32, 25},
    {Table::Texts_Daily_Reward, "Texts_Daily_Reward", 9, 9},
    {Table::Texts_Event, "Texts_Event", 2, 2},
    {Table::Texts_Language, "Texts_Language", 3, 3},
}};

// The two-level table: one inner table per trainer skill, one text per skill
// level 0..10 (the text at 10 is shown once the skill is at its maximum).
inline constexpr std::string_view Skill_Levels_Table_Name = "Texts_Skill_Levels";
inline constexpr int Skill_Count = 7;
inline constexpr int Skill_Level_Count = 11;

// Rows whose text depends on the platform: the file gives the text for every
// platform but Android under the plain key and the Android text under the key
// with this suffix ("Texts_Interface.70@Android").
inline constexpr std::string_view Android_Variant_Suffix = "@Android";
struct Platform_Row {
  Table Id;
  int Row;
};
// The leaderboard sign-in message and the achievements alert name the
// platform's game service.
inline constexpr std::array<Platform_Row, 2> Platform_Rows{{{Table::Texts_Interface, 70}, {Table::Texts_Interface, 177}}};

constexpr const Table_Layout& Layout_Of(Table table) {
  return Table_Layouts[static_cast<std::size_t>(table)];
}
constexpr bool Has_Platform_Variant(Table table, int row) {
  for (const Platform_Row& p : Platform_Rows)
    if (p.Id == table && p.Row == row) return true;
  return false;
}
std::optional<Table> Table_By_Name(std::string_view name);

// Totals that every language fills, for checks.
constexpr int One_Level_Rows_Filled() {
  int n = 0;
  for (const Table_Layout& t : Table_Layouts) n += t.Rows_Filled;
  return n;
}
constexpr int One_Level_Rows_Made() {
  int n = 0;
  for (const Table_Layout& t : Table_Layouts) n += t.Rows_Made;
  return n;
}
constexpr bool Layouts_In_Table_Order() {
  for (std::size_t i = 0; i < Table_Layouts.size(); ++i)
    if (static_cast<std::size_t>(Table_Layouts[i].Id) != i) return false;
  return true;
}
static_assert(Layouts_In_Table_Order(), "Table_Layouts is indexed by Table");
static_assert(One_Level_Rows_Filled() == 505, "every language fills 505 rows of the one-level tables");
static_assert(One_Level_Rows_Made() == 530, "the one-level tables are made with 530 rows");

}  // namespace wh
