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

// The ids are not linked: a saved "NONE" or a missing id is read apart.
constexpr Field_Links Hub_Fields{Link(&Manager_DB::Account_Type, &Saved_Account::Account_Type),
                                 Link(&Manager_DB::Account_Status, &Saved_Account::Account_Status)};

constexpr Field_Links Account_Fields{
    Link(&Manager_Account_Status::Day_When_Rewarded, &Saved_Account::Day_When_Rewarded),
    Link(&Manager_Account_Status::Day_When_Reported, &Saved_Account::Day_When_Reported),
    Link(&Manager_Account_Status::Was_Restricted_Before, &Saved_Account::Was_Restricted_Before),
    Link(&Manager_Account_Status::Restriction_Days_Left, &Saved_Account::Restriction_Days_Left),
    Link(&Manager_Account_Status::Daily_Reward_Day, &Saved_Account::Daily_Reward_Day),
    Link(&Manager_Account_Status::Report_Points, &Saved_Account::Report_Counter),
    Link(&Manager_Account_Status::Day_When_Quest_Complete, &Saved_Account::Day_When_Quest_Complete),
    Link(&Manager_Account_Status::Played_Time, &Saved_Account::Played_Time),
    Link(&Manager_Account_Status::Day_When_Report_Counted, &Saved_Account::Day_When_Report_Counted)};

class Account_Saved_Part final : public Saved_Part {
 public:
  std::string_view Table() const override { return Account_Table; }
  int Order() const override { return 10; }

  std::string Capture(const Manager_DB& hub) const override {
    Saved_Account s;
    Hub_Fields.Capture(hub, s);
    s.Account_Id = hub.Account_Id;
    s.Account_Id_Old = hub.Account_Id_Old;
    if (const auto* a = hub.Manager_Account_Status.Get()) Account_Fields.Capture(*a, s);
    return Write_Table(s);
  }

  // A "NONE" id becomes a new GUID, a "NONE" first id the (new) id.
  void Apply(Manager_DB& hub, const Json& table) override {
    Saved_Account s;
    Read_Table(table, s);
    Hub_Fields.Apply(s, hub);
    if (s.Account_Id) hub.Account_Id = *s.Account_Id;
    if (s.Account_Id_Old) hub.Account_Id_Old = *s.Account_Id_Old;
    hub.Ensure_Account_Ids();
    auto* a = hub.Manager_Account_Status.Get();
    if (!a) return;
    Account_Fields.Apply(s, *a);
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
