/*
 * Turns the state of the adverts, achievements and purchases managers into single lines of text
 * for driver scripts. The describing functions only read their manager; the commands registered
 * with the runner look up the hub each time they run, print a line or compare it. The advert check
 * compares the same text the print command writes, so a change of wording there breaks scripts
 * that expect the old line.
 */
#include "services/Services_Driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Manager_DB.h"
#include "core/save/Save_Driver.h"
#include "engine/driver/Script_Runner.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_IAP.h"

namespace wh {
namespace {

// Whole seconds as an integer, anything else with its fraction.
std::string Seconds_Text(double s) {
  // 300.0 gives "300" and 12.5 gives "12.5"; %g keeps six significant digits, so 123.4567 gives
  // "123.457".
  if (std::floor(s) == s) return std::to_string(static_cast<long long>(s));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", s);
  return buffer;
}

const char* Flag(bool b) { return b ? "1" : "0"; }

}  // namespace

std::string Describe_IAP(const Manager_IAP& iap) {
  return std::string("iap: prices=") + (iap.Prices_Known() ? "answered" : "unanswered") +
         " payments=" + (iap.Can_Make_Payments() ? "yes" : "no") +
         " granted=" + std::to_string(iap.Granted_Transactions().size());
}

std::string Describe_Achievement(const Manager_Achievements& a, int n) {
  // The index is used unchecked, so n must already lie from 0 to one below the achievement count;
  // the print command tests that before it calls.
  const auto i = static_cast<std::size_t>(n);
  return "achievement " + std::to_string(n) + " " + std::string(Manager_Achievements::Ids[i]) + " " +
         std::to_string(a.Progress[i]) + "/" + std::to_string(a.Targets[i]) + " " +
         (a.Unlocked[i] ? "unlocked" : "locked") + " " + (a.Reported[i] ? "reported" : "unreported");
}

std::string Describe_Ads(const Manager_Ads& ads) {
  return "ads: countdown=" + Seconds_Text(ads.Interstitial_Countdown) + " removed=" + Flag(ads.Ads_Removed) +
         " ready=" + Flag(ads.Rewarded_Resurrection_Ready) + "," + Flag(ads.Rewarded_Coins_Ready) + "," +
         Flag(ads.Rewarded_Gems_Ready);
}

void Register_Services_Driver(Script_Runner& runner) {
  runner.Register_Print("ads", [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    if (const Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr) runner.Print(Describe_Ads(*ads));
  });
  runner.Register_Command("expect_ads", {1, 1, {}}, [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    const Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
    if (!ads) return;
    // The comparison is exact, spaces and commas included, against the whole line given as one
    // argument.
    if (std::string line = Describe_Ads(*ads); line != c.Args[0])
      runner.Fail(c.Line, "expected \"" + c.Args[0] + "\", found \"" + line + "\"");
  });
  runner.Register_Print("achievement", [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    const Manager_Achievements* a = hub ? hub->Manager_Achievements.Get() : nullptr;
    if (!a) return;
    // Argument 0 is the printed thing's own name, so the number is argument 1; a missing number
    // becomes -1 and fails the range test before argument 1 is read again.
    const int n = c.Args.size() > 1 ? std::atoi(c.Args[1].c_str()) : -1;
    // atoi reads "7x" as 7 and "abc" as 0; writing the number back as text and comparing refuses
    // both, and "07" as well.
    if (n < 0 || n >= Manager_Achievements::Achievement_Count || c.Args[1] != std::to_string(n)) {
      runner.Fail(c.Line, "print achievement N: N is an achievement from 0 to 34");
      return;
    }
    runner.Print(Describe_Achievement(*a, n));
  });
  runner.Register_Print("iap", [&runner](const Script_Command& c) {
    Manager_DB* hub = Hub_Or_Fail(runner, c);
    if (const Manager_IAP* iap = hub ? hub->Manager_IAP.Get() : nullptr) runner.Print(Describe_IAP(*iap));
  });
}

}  // namespace wh
