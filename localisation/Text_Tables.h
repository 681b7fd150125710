// The game's text tables: every sentence, label and name the player sees, in
// the one language chosen at start. Screens read a text by table and a fixed
// row (or an item's own index for names of animals, maps, skills and quests).
//
// How to read a text (the whole API for screens):
//
//   #include "localisation/Text_Tables.h"
//   label = Text(Table::Texts_Main_Menu, 8);                 // "PLAY"
//   msg   = Text(Table::Texts_Interface, 39) + Text(Table::Texts_Currencies, 0)
//         + Text(Table::Texts_Interface, 40);                // "Not enough <COINS> to unlock a skin"
//   line  = Skill_Level_Text(skill, level);                  // Texts_Skill_Levels[skill][level]
//
// Rows are numbered from 0; the tables, their sizes and what each row says are
// in assets/text/en.txt. Texts are whole strings with their own blanks and line
// breaks; a screen joins rows, numbers and names with nothing in between.
// Reading a row that no language fills (or one out of range) is our own bug:
// it logs one line and returns a visible "[Texts_Maps.9]" marker, never a
// blank label. The tables are filled by Manager_Localization as the game
// starts; read before that, they fill themselves with English.
//
// Code that reads texts uses the calls above with a literal table and row so
// that tests/localisation can check every row used in the code exists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "localisation/Text_Table_Layout.h"

namespace wh {

// A text of a one-level table.
const std::string& Text(Table table, int row);
// A row of the two-level skill table: skill 0..6, level 0..10.
const std::string& Skill_Level_Text(int skill, int level);

// The store behind the lookup: one set of tables, made with their sizes and
// filled with one language's rows. Plain data, no engine dependency.
class Text_Tables {
 public:
  // Made empty: every table has its made rows, all empty.
  Text_Tables();

  // Makes every table anew with its rows made, all empty.
  void Make_All();
  // Writes a row; false (and nothing written) when outside the table.
  bool Set(Table table, int row, std::string text);
  bool Set_Skill_Level(int skill, int level, std::string text);

  // The row's text, or null when the row is empty or outside the table.
  const std::string* Find(Table table, int row) const;
  const std::string* Find_Skill_Level(int skill, int level) const;
  int Rows_Made(Table table) const;

  // Fills every row that is empty here from `other` (rows of the same layout).
  void Fill_Empty_From(const Text_Tables& other);

  // The tables every screen reads (Text, Skill_Level_Text).
  static Text_Tables& Current();
  // True once Current() has been filled by the localisation manager or the
  // English fall-back of a first read.
  static bool Current_Is_Filled();
  static void Set_Current_Filled(bool filled);

 private:
  std::array<std::vector<std::string>, Table_Count> Rows_;
  std::array<std::array<std::string, Skill_Level_Count>, Skill_Count> Skill_Levels_;
};

}  // namespace wh
