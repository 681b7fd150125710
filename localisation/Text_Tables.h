// The game's text tables: every sentence, label and name the player sees, in
// the one language chosen at start. Screens read a text by table and a fixed
// row (or an item's own index for names of animals, maps, skills and quests).
// The tables belong to one game, kept by its engine: two games in one process
// (a test of two players, the remote-call fuzz target) may speak two languages.
//
// How to read a text (the whole API for screens; in a component the engine is
// Get_Engine()):
//
//   #include "localisation/Text_Tables.h"
//   label = Text(engine, Table::Texts_Main_Menu, 8);          // "PLAY"
//   msg   = Not_Enough_Text(engine, 0, Text(engine, Table::Texts_Interface, 40));
//                                                             // "Not enough <COINS> to unlock a skin"
//   line  = Skill_Level_Text(engine, skill, level);           // Texts_Skill_Levels[skill][level]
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
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "localisation/Text_Table_Layout.h"

namespace wh {

class Engine;

// A text of a one-level table, in the language of the engine's game.
const std::string& Text(Engine& engine, Table table, int row);
// A row of the two-level skill table: skill 0..6, level 0..10.
const std::string& Skill_Level_Text(Engine& engine, int skill, int level);
// What a purchase short of money says: "Not enough ", the currency's tag
// (0 coins, 1 gems, 2 meat) and what the money was for, a row the caller
// reads ("Not enough <GEMS> to upgrade family"). Every shop and station of
// the camp says it so.
std::string Not_Enough_Text(Engine& engine, int currency, const std::string& purpose);
// Texts belong to one game: say whose, with its engine (Get_Engine() in a
// component).
const std::string& Text(Table table, int row) = delete;
const std::string& Skill_Level_Text(int skill, int level) = delete;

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


 private:
  std::array<std::vector<std::string>, Table_Count> Rows_;
  std::array<std::array<std::string, Skill_Level_Count>, Skill_Count> Skill_Levels_;
};

// One game's texts, kept by its engine: the tables every screen of the game
// reads (Text, Skill_Level_Text) and the language they are filled with.
class Game_Texts {
 public:
  // The engine's own, made empty on first use.
  static Game_Texts& Of(Engine& engine);

  Text_Tables Tables;
  // True once the tables have been filled by the localisation manager or the
  // English fall-back of a first read.
  bool Filled = false;
  // The language whose texts fill the tables (a Language_Id value): 0 while
  // the tables are being made and filled, then 1 English .. 8 German. The
  // online room matching reads it as the room's language.
  std::int32_t Language = 0;

  const std::string& Row(Table table, int row);
  const std::string& Skill_Level_Row(int skill, int level);

 private:
  void Fill_If_Never_Filled();
  const std::string& Missing_Row(const std::string& key);

  // The visible markers of rows read that hold no text, each logged once.
  std::map<std::string, std::string> Missing_;
};

}  // namespace wh
