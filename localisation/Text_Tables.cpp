// The text store and the lookup that every screen uses.
#include "localisation/Text_Tables.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "localisation/Language_Texts.h"

namespace wh {
namespace {

// Keeps the texts in memory and hands them to the screens by table and row. A read goes through
// the Game_Texts owned by the engine, which first fills its tables with English if nothing has
// filled them yet. An empty row counts as missing, and the reader then gets a bracketed marker
// instead. Table values are range-checked before they index anything, as they may be cast from an
// integer.
bool Is_Table(Table table) {
  int index = static_cast<int>(table);
  return index >= 0 && index < Table_Count;
}

}  // namespace

Text_Tables::Text_Tables() { Make_All(); }

// assign both sizes and empties each table, so this can be repeated at will, but references to
// rows handed out earlier become invalid.
void Text_Tables::Make_All() {
  for (const Table_Layout& layout : Table_Layouts)
    Rows_[static_cast<std::size_t>(layout.Id)].assign(static_cast<std::size_t>(layout.Rows_Made), std::string());
  for (auto& skill : Skill_Levels_)
    for (std::string& text : skill) text.clear();
}

bool Text_Tables::Set(Table table, int row, std::string text) {
  if (!Is_Table(table)) return false;
  std::vector<std::string>& rows = Rows_[static_cast<std::size_t>(table)];
  // The limit is the number of rows made, so a row past the filled ones can be stored here
  // although a language file may not give it.
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  rows[static_cast<std::size_t>(row)] = std::move(text);
  return true;
}

bool Text_Tables::Set_Skill_Level(int skill, int level, std::string text) {
  if (skill < 0 || skill >= Skill_Count || level < 0 || level >= Skill_Level_Count) return false;
  Skill_Levels_[static_cast<std::size_t>(skill)][static_cast<std::size_t>(level)] = std::move(text);
  return true;
}

const std::string* Text_Tables::Find(Table table, int row) const {
  if (!Is_Table(table)) return nullptr;
  const std::vector<std::string>& rows = Rows_[static_cast<std::size_t>(table)];
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  const std::string& text = rows[static_cast<std::size_t>(row)];
  return text.empty() ? nullptr : &text;
}

const std::string* Text_Tables::Find_Skill_Level(int skill, int level) const {
  if (skill < 0 || skill >= Skill_Count || level < 0 || level >= Skill_Level_Count) return nullptr;
  const std::string& text = Skill_Levels_[static_cast<std::size_t>(skill)][static_cast<std::size_t>(level)];
  return text.empty() ? nullptr : &text;
}

int Text_Tables::Rows_Made(Table table) const {
  if (!Is_Table(table)) return 0;
  return static_cast<int>(Rows_[static_cast<std::size_t>(table)].size());
}

void Text_Tables::Fill_Empty_From(const Text_Tables& other) {
  // The row limit checks both sides because the tables are vectors; the skill texts have the same
  // fixed size in both objects and need no such check.
  for (std::size_t t = 0; t < Rows_.size(); ++t)
    for (std::size_t r = 0; r < Rows_[t].size() && r < other.Rows_[t].size(); ++r)
      if (Rows_[t][r].empty()) Rows_[t][r] = other.Rows_[t][r];
  for (std::size_t s = 0; s < Skill_Levels_.size(); ++s)
    for (std::size_t l = 0; l < Skill_Levels_[s].size(); ++l)
      if (Skill_Levels_[s][l].empty()) Skill_Levels_[s][l] = other.Skill_Levels_[s][l];
}

Game_Texts& Game_Texts::Of(Engine& engine) { return engine.Own<Game_Texts>(); }

void Game_Texts::Fill_If_Never_Filled() {
  if (Filled) return;
  Log::Warning("Text tables read before Manager_Localization started; filling them with English");
  Load_Language_Texts(Language_Id::English, Platform_Is_Android(), Tables);
  // Set whether or not the load reported faults, so a broken file is not parsed again at each
  // read.
  Filled = true;
}

// A visible marker in place of a row that holds no text, so the fault shows
// on screen and in the log instead of as a blank label.
const std::string& Game_Texts::Missing_Row(const std::string& key) {
  // The marker is stored, so the returned reference stays usable after the call, and the error is
  // logged only at the first read of a key. Row 5 of Texts_Builder shows as "[Texts_Builder.5]".
  auto [it, inserted] = Missing_.emplace(key, "[" + key + "]");
  if (inserted) Log::Error("Text tables: read of " + key + ", a row that holds no text");
  return it->second;
}

const std::string& Game_Texts::Row(Table table, int row) {
  Fill_If_Never_Filled();
  if (const std::string* text = Tables.Find(table, row)) return *text;
  // Layout_Of does not check its index, so an unknown table is named by its number: table 40, row
  // 2 becomes "table 40.2".
  std::string name = Is_Table(table) ? std::string(Layout_Of(table).Name)
                                     : "table " + std::to_string(static_cast<int>(table));
  return Missing_Row(name + "." + std::to_string(row));
}

const std::string& Game_Texts::Skill_Level_Row(int skill, int level) {
  Fill_If_Never_Filled();
  if (const std::string* text = Tables.Find_Skill_Level(skill, level)) return *text;
  return Missing_Row(std::string(Skill_Levels_Table_Name) + "." + std::to_string(skill) + "." +
                     std::to_string(level));
}

const std::string& Text(Engine& engine, Table table, int row) { return Game_Texts::Of(engine).Row(table, row); }

const std::string& Skill_Level_Text(Engine& engine, int skill, int level) {
  return Game_Texts::Of(engine).Skill_Level_Row(skill, level);
}

// The three parts are joined without separators, so any blanks between them must come from the
// texts or from `purpose`. A `currency` outside 0..2 puts the missing-row marker in the middle.
std::string Not_Enough_Text(Engine& engine, int currency, const std::string& purpose) {
  return Text(engine, Table::Texts_Interface, 39) + Text(engine, Table::Texts_Currencies, currency) + purpose;
}

}  // namespace wh
