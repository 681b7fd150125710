/*
 * Adds two read-only print commands to the script runner: "animals" lists the living animals with
 * their level and health, and "quest" writes the story and daily quest state on one line. Both
 * look the state up afresh on each call, and both print a "none" line when there is nothing to
 * show.
 */
#include "adventure/Adventure_Driver.h"

#include <string>

#include "ai/Zev_AI.h"
#include "ai/Zev_Profile.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"

namespace wh {

// The handlers keep a reference to the runner, so it must outlive them.
void Register_Adventure_Driver(Script_Runner& runner) {
  runner.Register_Print("animals", [&runner](const Script_Command&) {
    int shown = 0;
    for (Zev_AI* animal : runner.Get_Engine().Find_Components<Zev_AI>()) {
      if (animal->Is_Dead) continue;
      const Zev_Profile* profile = animal->Get_Component<Zev_Profile>();
      std::string kind = profile ? std::string(Zev_Kind_Object_Name(profile->Kind())) : "none";
      for (char& ch : kind)
        if (ch == ' ') ch = '_';
      runner.Print("animal " + animal->Object().Name() + ": kind=" + kind + " level=" + std::to_string(animal->Level) +
                   " hp=" + std::to_string(animal->HP) + "/" + std::to_string(animal->HP_Cap));
      ++shown;
    }
    // Counts printed animals, so a map whose animals are all dead also reports none.
    if (shown == 0) runner.Print("animals: none");
  });
  // quest: story=hunt id=0 progress=1/3 reward=21,3,48 daily=4 progress=12/500
  runner.Register_Print("quest", [&runner](const Script_Command&) {
    const Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    const Manager_Quests* q = hub ? hub->Manager_Quests.Get() : nullptr;
    if (!q) {
      runner.Print("quest: none");
      return;
    }
    // A negative number means that no quest of that sort is set. The hunt is tested first and wins
    // if both numbers are set; with neither, the line reads story=none id=-1 progress=0/0.
    const bool hunt = q->Quest_Num_Frags >= 0, collect = !hunt && q->Quest_Num_Items >= 0;
    const int id = hunt ? q->Quest_Num_Frags : collect ? q->Quest_Num_Items : -1;
    const int progress = hunt ? q->Quest_Progress_Frags : collect ? q->Quest_Progress_Items : 0;
    const int target = hunt ? q->Quest_To_Complete_Frags : collect ? q->Quest_To_Complete_Items : 0;
    std::string line = std::string("quest: story=") + (hunt ? "hunt" : collect ? "collect" : "none") +
                       " id=" + std::to_string(id) + " progress=" + std::to_string(progress) + "/" +
                       std::to_string(target) + " reward=" + std::to_string(q->Quest_Rewards[0]) + "," +
                       std::to_string(q->Quest_Rewards[1]) + "," + std::to_string(q->Quest_Rewards[2]) +
                       " daily=" + std::to_string(q->Quest_Daily_Type);
    // The type indexes the progress arrays, so it is range-checked first; a type outside the range
    // still prints its number, followed by progress=0/0.
    if (q->Quest_Daily_Type >= 0 && q->Quest_Daily_Type < Manager_Quests::Daily_Quest_Kinds) {
      const auto k = static_cast<std::size_t>(q->Quest_Daily_Type);
      line += " progress=" + std::to_string(q->Quest_Daily_Progress[k]) + "/" +
              std::to_string(q->Quest_Daily_To_Complete[k]);
    } else {
      line += " progress=0/0";
    }
    runner.Print(line);
  });
}

}  // namespace wh
