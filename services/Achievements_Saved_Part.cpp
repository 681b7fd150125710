// The achievements' part of the saved game: each one's progress. Loading it
// unlocks those that reached their targets and lets the other parts count
// again what their state has earned. Two steps with no table of their own
// come later in the load: the adverts' choice by the account, and, once
// everything is in, the unlocking of what loading unlocked.
#include <memory>

#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"

namespace wh::save {
namespace {

class Achievements_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Achievements_Table; }
  int Order() const override { return 110; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Achievements s;
    if (const auto* a = hub.Manager_Achievements.Get()) Copy_Over(a->Progress, s.Progress);
    return Write_Table(s);
  }

  void Apply(Manager_DB& hub, const Json& table) override {
    auto* achievements = hub.Manager_Achievements.Get();
    if (!achievements) return;
    Saved_Achievements s;
    Read_Table(table, s);
    for (std::size_t i = 0; i < s.Progress.size() && i < achievements->Progress.size(); ++i) {
      achievements->Progress[i] = s.Progress[i];
      if (achievements->Progress[i] >= achievements->Targets[i]) achievements->Unlocked[i] = 1;
    }
    for (const auto& part : hub.Saved_Parts.All()) part->Recount_Achievements(hub);
  }

  void Reset(Manager_DB& hub) override {
    if (auto* a = hub.Manager_Achievements.Get()) a->Reset_Progress();
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Achievements_Part() { return std::make_unique<Achievements_Saved_Part>(); }
// A premium account sees no interstitial adverts.
std::unique_ptr<Saved_Part> Ads_After_Load() {
  return Load_Step(120, 1, [](Manager_DB& hub) {
    if (auto* ads = hub.Manager_Ads.Get()) ads->Ads_Removed = hub.Account_Type == Manager_DB::Premium_Account;
  });
}

std::unique_ptr<Saved_Part> Achievements_Unlock_After_Load() {
  return Load_Step(132, 0, [](Manager_DB& hub) {
    if (auto* a = hub.Manager_Achievements.Get()) a->Unlock_Achievements_After_Loading_Data();
  });
}

}  // namespace wh::save
