/*
 * Answers two print commands of the script runner from the hub's managers, looking the hub up
 * again at each command and changing nothing.
 */
#include "camp/Camp_Driver.h"

#include <string>

#include "camp/family/Manager_Cats_House.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "engine/driver/Script_Runner.h"

namespace wh {

// The handlers keep a reference to the runner, so it has to outlive them.
void Register_Camp_Driver(Script_Runner& runner) {
  runner.Register_Print("house", [&runner](const Script_Command&) {
    const Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    const Manager_Cats_House* house = hub ? hub->Manager_Cats_House.Get() : nullptr;
    if (!house) {
      runner.Print("house: none");
      return;
    }
    const int built = house->Built_Parts();
    // With five House_Parts, two built give next=3 and five built give next=0, because the part
    // after the last built is named by count and not by index.
    const int next = built < static_cast<int>(house->House_Parts.size()) ? built + 1 : 0;
    runner.Print("house: built=" + std::to_string(built) + " next=" + std::to_string(next));
  });
  runner.Register_Print("daily", [&runner](const Script_Command&) {
    const Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
    const Manager_Account_Status* a = hub ? hub->Manager_Account_Status.Get() : nullptr;
    if (!a) {
      runner.Print("daily: none");
      return;
    }
    // This line's keys and their order match the format in the header, so change both together.
    runner.Print("daily: server_day=" + std::to_string(a->Server_Day) + " weekday=" +
                 std::to_string(a->Server_Day_Of_Week) + " reward_day=" + std::to_string(a->Daily_Reward_Day) +
                 " rewarded_on=" + std::to_string(a->Day_When_Rewarded) +
                 " available=" + (a->Is_Reward_Available ? "1" : "0") + " double_xp=" + (a->Is_Double_XP ? "1" : "0"));
  });
}

}  // namespace wh
