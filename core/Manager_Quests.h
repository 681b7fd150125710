// The story and daily quests' state: the fields the hub, the saved game and
// the daily checks read and write. The quest logic itself comes with the
// adventures; until then progress calls are noted and change nothing.
#pragma once

#include <array>
#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Quests : public Component {
 public:
  static constexpr int Daily_Quest_Kinds = 6;  // hunt, collect, ..., critical hits

  bool Tutorial_Complete = false;  // saved as "tutorial_complete"
  int Quest_Num_Frags = -1;        // -1: no fragment quest
  int Quest_Progress_Frags = 0;
  int Quest_To_Complete_Frags = 0;
  int Quest_Num_Items = -1;        // -1: no item quest
  int Quest_Progress_Items = 0;
  int Quest_To_Complete_Items = 0;
  std::array<int, 3> Quest_Rewards{};  // coins, gems, experience of the story quest
  int Quest_Daily_Type = -1;           // -1: none chosen
  std::array<int, Daily_Quest_Kinds> Quest_Daily_Progress{};
  int Quest_Target = -1;  // the animal id the story quest asks for; -1 none

  void Quest_Add_Frag(int animal_id) { Calls.Add("Quest_Add_Frag " + std::to_string(animal_id)); }
  void Quest_Daily_Add_Progress(int amount, int kind) {
    Calls.Add("Quest_Daily_Add_Progress " + std::to_string(amount) + " " + std::to_string(kind));
  }

  Call_Record Calls;
};

}  // namespace wh
