/*
 * Turns the camp's state into one line of text for scripts to print or compare. Both script
 * commands get their hub from Hub_Or_Fail and their text from Describe_Camp, so what a script
 * prints is exactly what it can expect.
 */
#include "camp/services/Camp_Services_Driver.h"

#include <array>

#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "engine/driver/Script_Runner.h"

namespace wh {
namespace {

// Indexed by food number. A new food needs its name here, or its entry would be a null pointer.
constexpr std::array<const char*, Manager_Campfire::Food_Count> Bonus_Names{"damage", "health", "speed", "xp"};

// Puts commas between values only: 1, 0, 2 gives "1,0,2", and an empty list gives an empty text.
template <class List>
std::string Joined(const List& values) {
  std::string out;
  for (const auto& v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
  return out;
}

// The account manager is not demanded, because Describe_Camp can do without it.
const Manager_DB* Hub_Or_Fail(Script_Runner& runner, const Script_Command& c) {
  const Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
  if (!hub || !hub->Manager_Campfire || !hub->Manager_Trainer || !hub->Manager_Farm) {
    runner.Fail(c.Line, "no camp managers on a hub yet");
    return nullptr;
  }
  return hub;
}

}  // namespace

// A missing manager reads as 0, or "-" for the skills.
std::string Describe_Camp(const Manager_DB& hub) {
  const Manager_Campfire* fire = hub.Manager_Campfire.Get();
  const Manager_Trainer* trainer = hub.Manager_Trainer.Get();
  const Manager_Farm* farm = hub.Manager_Farm.Get();
  const Manager_Account_Status* account = hub.Manager_Account_Status.Get();
  std::string line = "camp: campfire=" + std::to_string(fire ? fire->Campfire_Level : 0) + " bonuses=";
  std::string bonuses;
  for (int food = 0; fire && food < Manager_Campfire::Food_Count; ++food)
    if (fire->Bonus_Active(food)) bonuses += (bonuses.empty() ? "" : ",") + std::string(Bonus_Names[food]);
  line += bonuses.empty() ? "-" : bonuses;
  line += " trainer=" + std::to_string(trainer ? trainer->Trainer_Level : 0);
  line += " skills=" + (trainer ? Joined(trainer->Skill_Levels) : std::string("-"));
  line += " seeds=" + std::to_string(farm ? farm->Seeds : 0);
  std::array<int, Manager_Farm::Bed_Count> beds{};
  for (std::size_t bed = 0; farm && bed < beds.size(); ++bed) {
    const bool ripe = account && bed < account->Seed_Grown.size() && account->Seed_Grown[bed];
    // A planted bed counts as 1 unless the account manager says its seed has grown, so without
    // that manager 2 cannot appear.
    beds[bed] = !farm->Is_Planted(bed) ? 0 : ripe ? 2 : 1;
  }
  return line + " beds=" + Joined(beds);
}

void Register_Camp_Services_Driver(Script_Runner& runner) {
  runner.Register_Print("camp", [&runner](const Script_Command& c) {
    if (const Manager_DB* hub = Hub_Or_Fail(runner, c)) runner.Print(Describe_Camp(*hub));
  });
  // Hub_Or_Fail has already reported the failure when it returns null, so nothing is compared.
  runner.Register_Command("expect_camp", {1, 1, {}}, [&runner](const Script_Command& c) {
    const Manager_DB* hub = Hub_Or_Fail(runner, c);
    if (!hub) return;
    runner.Expect_Line(c, Describe_Camp(*hub));
  });
}

}  // namespace wh
