/*
 * Progress is counted or loaded, and on reaching a target an achievement is reported to the game
 * services; their answer comes back later through the subscription. Unlocked stops further
 * counting, while Reported records that the report was accepted and is the only one of the two
 * written to the key-value store. The pass after a load compares Progress with Reported to find
 * what still has to be sent.
 */
#include "services/Manager_Achievements.h"

#include <limits>

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "platform/services/Game_Services.h"
#include "services/Manager_Game_Services.h"

namespace wh {

void Manager_Achievements::Start() {
  Targets = Target_Table;
  Progress.fill(0);
  Unlocked.fill(0);
  Reported.fill(0);
  if (const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>()) {
    const std::string kept = store->Get_String(Reported_Key);
    // One character per achievement, by index: "101" marks 0 and 2. A shorter string leaves the
    // rest unreported, and extra characters are ignored.
    for (std::size_t i = 0; i < kept.size() && i < Reported.size(); ++i) Reported[i] = kept[i] == '1' ? 1 : 0;
  }
}

void Manager_Achievements::On_Enable() {
  if (Game_Services* services = Get_Engine().Service<Game_Services>())
    Reports_ = Platform_Subscription(services->Achievement_Reported, [this](std::string id, bool ok, std::string error) {
      On_Achievement_Report_Complete(id, ok, error);
    });
}

void Manager_Achievements::On_Disable() { Reports_.Reset(); }

// A missing hub or game services manager counts as signed out.
bool Manager_Achievements::Signed_In() const {
  const Manager_DB* hub = const_cast<Manager_Achievements*>(this)->Get_Component<Manager_DB>();
  const Manager_Game_Services* services = hub ? hub->Manager_Game_Services.Get() : nullptr;
  return services && services->Is_Signed_In;
}

void Manager_Achievements::Increase_Achievement_Progress(int achievement, int amount) {
  Calls.Add("Increase_Achievement_Progress " + std::to_string(achievement) + " " + std::to_string(amount));
  if (achievement < 0 || achievement >= Achievement_Count) {
    Log::Warning("Achievements: there is no achievement " + std::to_string(achievement) + "; nothing is counted");
    return;
  }
  if (amount < 0) {
    Log::Warning("Achievements: a negative amount for " + std::to_string(achievement) + " is not counted");
    return;
  }
  // An amount earned while signed out is dropped, not kept for later.
  if (!Signed_In()) return;
  const auto i = static_cast<std::size_t>(achievement);
  if (Unlocked[i] != 0) return;
  // Saturating: a huge amount reaches the target, never wraps below it.
  Progress[i] = amount > std::numeric_limits<int>::max() - Progress[i] ? std::numeric_limits<int>::max() : Progress[i] + amount;
  if (Progress[i] < Targets[i]) return;
  // With a target of 50, progress of 48 and an amount of 5, 53 is cut back to 50. This comes
  // before the unlock call because that call asks for a save, which should find the final figure.
  Progress[i] = Targets[i];
  Manager_Unlock_Achievement(achievement);
  Unlocked[i] = 1;
}

void Manager_Achievements::Manager_Unlock_Achievement(int achievement) {
  Calls.Add("Manager_Unlock_Achievement " + std::to_string(achievement));
  if (achievement >= 0 && achievement < Achievement_Count)
    if (Game_Services* services = Get_Engine().Service<Game_Services>())
      services->Report_Achievement(std::string(Ids[static_cast<std::size_t>(achievement)]), Complete_Percent);
  // The save is requested even when there are no game services to report to.
  if (Manager_DB* hub = Get_Component<Manager_DB>()) hub->Save_Data(true);
}

void Manager_Achievements::Unlock_Achievements_After_Loading_Data() {
  Calls.Add("Unlock_Achievements_After_Loading_Data");
  if (!Signed_In()) return;
  for (int i = 0; i < Achievement_Count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Tests Reported rather than Unlocked, because loading has already set Unlocked for everything
    // at its target.
    if (Progress[k] >= Targets[k] && Reported[k] == 0) {
      Manager_Unlock_Achievement(i);
      Unlocked[k] = 1;
    }
  }
}

void Manager_Achievements::On_Achievement_Report_Complete(const std::string& id, bool success, const std::string& error) {
  // Reported stays 0 on failure, so the pass after a later load sends the report again.
  if (!success) {
    Log::Warning("Request to submit progress failed with error. Error: " + error);
    return;
  }
  Log::Info("Request to submit progress finished successfully.");
  // An unknown id changes nothing, and a repeated answer does not write the store again.
  for (std::size_t i = 0; i < Ids.size(); ++i)
    if (Ids[i] == id && Reported[i] == 0) {
      Reported[i] = 1;
      Store_Reported();
    }
}

void Manager_Achievements::Reset_Progress() {
  Progress.fill(0);
  Unlocked.fill(0);
  Reported.fill(0);
  // Written at once; otherwise the next Start would read the old marks back and the new game's
  // achievements would not be sent after a load.
  Store_Reported();
}

void Manager_Achievements::Store_Reported() {
  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  // Without a store the marks last only as long as this object.
  if (!store) return;
  std::string kept;
  for (int r : Reported) kept += r ? '1' : '0';
  store->Set_String(Reported_Key, kept);
  store->Save();
}

}  // namespace wh
