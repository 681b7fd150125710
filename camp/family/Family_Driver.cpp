/*
 * Turns the family manager's state into one line of text and registers two script commands on it,
 * one printing the line, the other comparing it. Both look the manager up at each call and build
 * the text through the same function, so printed and compared lines share one form.
 */
#include "camp/family/Family_Driver.h"

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_DB.h"
#include "engine/driver/Script_Runner.h"

namespace wh {
namespace {

// Name "Tom" with 3, 20, 120, 90, 110 gives "Tom:3:20/120:90/110".
std::string Member(const std::string& name, int level, int exp, int need, int hp, int cap) {
  return name + ":" + std::to_string(level) + ":" + std::to_string(exp) + "/" + std::to_string(need) + ":" +
         std::to_string(hp) + "/" + std::to_string(cap);
}

// On null the command has already been failed with its script line, so callers just stop.
const Manager_Cats_Family* Family_Or_Fail(Script_Runner& runner, const Script_Command& c) {
  const Manager_DB* hub = Manager_DB::Find_Hub(runner.Get_Engine());
  const Manager_Cats_Family* family = hub ? hub->Manager_Cats_Family.Get() : nullptr;
  if (!family) runner.Fail(c.Line, "no family manager on a hub yet");
  return family;
}

}  // namespace

std::string Describe_Family(const Manager_Cats_Family& f) {
  std::string line = "family: name=" + f.Family_Name + " level=" + std::to_string(f.Family_Level) +
                     " kittens=" + std::to_string(f.Kitten_Count) +
                     " controlled=" + std::to_string(f.Controlled_Character) + " partner=";
  // The level decides, not the name: at level 0 a name still stored is not shown.
  line += f.Partner_Level >= 1 ? Member(f.Partner_Name, f.Partner_Level, f.Partner_Exp, f.Partner_Exp_To_New_Level,
                                        f.Partner_HP, f.Partner_HP_Cap)
                               : "-";
  // Written even when there is no partner.
  line += " partner_skin=" + std::to_string(f.Partner_Skin);
  // Slots keep their index; the count above is the stored Kitten_Count, not a tally of these.
  for (std::size_t k = 0; k < Manager_Cats_Family::Kitten_Slots; ++k) {
    line += " kitten" + std::to_string(k) + "=";
    line += f.Kitten_Level[k] > 0 ? Member(f.Kitten_Names[k], f.Kitten_Level[k], f.Kitten_Exp[k],
                                           f.Kitten_Exp_To_New_Level[k], f.Kitten_HP[k], f.Kitten_HP_Cap[k])
                                  : "-";
  }
  return line;
}

void Register_Family_Driver(Script_Runner& runner) {
  runner.Register_Print("family", [&runner](const Script_Command& c) {
    if (const Manager_Cats_Family* family = Family_Or_Fail(runner, c)) runner.Print(Describe_Family(*family));
  });
  runner.Register_Command("expect_family", {1, 1, {}}, [&runner](const Script_Command& c) {
    const Manager_Cats_Family* family = Family_Or_Fail(runner, c);
    if (!family) return;
    runner.Expect_Line(c, Describe_Family(*family));
  });
}

}  // namespace wh
