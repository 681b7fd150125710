// The account's part of the saved game: the hub's account texts and the
// account manager's days and counters. Loading it also runs the checks that
// depend on them (the daily reward, the restriction) and starts counting the
// time played.
#include <memory>

#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Part.h"

namespace wh::save {
namespace {

class Account_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Account_Table; }
  int Order() const override { return 10; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Account s;
    s.Account_Type = hub.Account_Type;
    s.Account_Status = hub.Account_Status;
    s.Account_Id = hub.Account_Id;
    s.Account_Id_Old = hub.Account_Id_Old;
    if (const auto* a = hub.Manager_Account_Status.Get()) {
      s.Day_When_Rewarded = a->Day_When_Rewarded;
      s.Day_When_Reported = a->Day_When_Reported;
      s.Was_Restricted_Before = a->Was_Restricted_Before;
      s.Restriction_Days_Left = a->Restriction_Days_Left;
      s.Daily_Reward_Day = a->Daily_Reward_Day;
      s.Report_Counter = a->Report_Points;
      s.Day_When_Quest_Complete = a->Day_When_Quest_Complete;
      s.Played_Time = a->Played_Time;
      s.Day_When_Report_Counted = a->Day_When_Report_Counted;
    }
    return Write_Table(s);
  }

  // A "NONE" id becomes a new GUID, a "NONE" first id the (new) id.
  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Account s;
    Read_Table(table, s);
    hub.Account_Type = s.Account_Type;
    hub.Account_Status = s.Account_Status;
    if (s.Account_Id) hub.Account_Id = *s.Account_Id;
    if (s.Account_Id_Old) hub.Account_Id_Old = *s.Account_Id_Old;
    hub.Ensure_Account_Ids();
    auto* a = hub.Manager_Account_Status.Get();
    if (!a) return;
    a->Day_When_Rewarded = s.Day_When_Rewarded;
    a->Report_Points = s.Report_Counter;
    a->Day_When_Reported = s.Day_When_Reported;
    a->Was_Restricted_Before = s.Was_Restricted_Before;
    a->Restriction_Days_Left = s.Restriction_Days_Left;
    a->Day_When_Report_Counted = s.Day_When_Report_Counted;
    a->Daily_Reward_Day = s.Daily_Reward_Day;
    a->Day_When_Quest_Complete = s.Day_When_Quest_Complete;
    a->Played_Time = s.Played_Time;
    a->Check_For_Reward();
    a->Check_For_Report();
    a->Start_Playtime_Counter();
  }

  // Deleting the progress does not lift an online restriction.
  void Reset(Manager_DB& hub) override {
    auto* account = hub.Manager_Account_Status.Get();
    if (account) account->Reset_To_New_Game();
    const bool restricted = account && account->Restriction_Days_Left > 0;
    hub.Account_Status = restricted ? Manager_Account_Status::Restricted_Status
                                    : Manager_Account_Status::Unrestricted_Status;
  }
};

}  // namespace

std::unique_ptr<Saved_Part> Account_Part() { return std::make_unique<Account_Saved_Part>(); }

}  // namespace wh::save
