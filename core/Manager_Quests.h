// The player's quests: one story quest at a time (beat a number of animals
// of one kind, or collect a number of items of one kind), one daily quest of
// six kinds, and the flag that the tutorial is finished. It chooses and sizes
// new quests with the game's seeded random source, counts what other parts
// report, and pays the rewards.
#pragma once

#include <array>
#include <string>

#include "core/Call_Record.h"
#include "core/Quest_Tables.h"
#include "engine/Component.h"

namespace wh {

class Manager_DB;

class Manager_Quests : public Component {
 public:
  static constexpr int Daily_Quest_Kinds = quest_tables::Daily_Kinds;
  static constexpr int Hunting_Kinds = static_cast<int>(quest_tables::Hunting.size());
  static constexpr int Collecting_Kinds = static_cast<int>(quest_tables::Collecting.size());
  // Achievements that count coins and gems earned.
  static constexpr int Need_More_Gold = 29, Need_More_Gems = 30;
  // The adventure interface's quest line is refreshed by this message.
  static constexpr std::string_view Quest_Line_Message = "Update_GUI_Quest";

  bool Tutorial_Complete = false;  // saved as "tutorial_complete"
  int Quest_Num_Frags = -1;        // animal id of the hunting quest; -1 none
  int Quest_Progress_Frags = 0;
  int Quest_To_Complete_Frags = 0;
  int Quest_Num_Items = -1;        // item kind of the collecting quest; -1 none
  int Quest_Progress_Items = 0;
  int Quest_To_Complete_Items = 0;
  std::array<int, 3> Quest_Rewards{};  // coins, gems, experience of the story quest
  int Quest_Daily_Type = -1;           // -1: none chosen
  std::array<int, Daily_Quest_Kinds> Quest_Daily_Progress{};
  std::array<int, Daily_Quest_Kinds> Quest_Daily_To_Complete = quest_tables::Daily_Targets;
  std::array<int, Daily_Quest_Kinds> Quest_Daily_Reward_Coins = quest_tables::Daily_Coins;
  std::array<int, Daily_Quest_Kinds> Quest_Daily_Reward_Gems = quest_tables::Daily_Gems;
  std::array<int, Daily_Quest_Kinds> Quest_Daily_Reward_Exp = quest_tables::Daily_Exp;

  // Back to a game with no quest chosen yet.
  void Quest_Init();
  // Throws the story quest away and chooses a new one for the cat's level.
  void Quest_Change();
  void Quest_Add_Frag(int animal_id);
  void Quest_Add_Item(int item_kind);
  // The peaceful server's count: no adventure quest line to refresh there.
  void Quest_Add_Item_MP(int item_kind);
  // Pays the story quest and chooses the next one at once.
  void Quest_Complete();
  // Draws a daily kind for the cat's level and trainer skills, and marks the
  // day it was drawn so that a restart on the same day keeps its progress.
  void Roll_Daily_Quest();
  // Without an advert: make sure a daily quest is chosen (when the day
  // offers one). After a watched advert: another kind, from 0 progress.
  void Quest_Daily_Change(bool after_advert);
  void Quest_Daily_Add_Progress(int amount, int kind);
  void Quest_Daily_Complete();

  // Whether the story quest's target is reached.
  bool Story_Complete() const;
  bool Daily_Complete() const;
  // Whether the day offers a daily quest (a date is known and today's is not done).
  bool Daily_Open() const;

  // Out-of-range stored fields become sound ones, each with one log line.
  void Correct_Loaded_Fields();

  // The reports from the fight and the online modes, kept for their tests.
  Call_Record Calls;

 private:
  Manager_DB* Hub() const;
  int Cat_Level() const;
  void Pay(int coins, int gems, int exp);
  void Refresh_Quest_Line() const;
  int Next_Daily_Kind(int kind) const;
};

}  // namespace wh
