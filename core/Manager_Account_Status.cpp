/*
 * Keeps the account's daily state in step with the server's day number. Start restores a kept
 * restriction, then runs a routine that clears the daily fields, requests the date and, on a valid
 * reply, runs the reward, double-experience and daily-quest checks a frame apart. A failed or
 * malformed reply leaves the stored date and flags as they were. Day number 0 means unknown, and
 * the checks that compare days offer nothing on it. Complaints use the same day number to start a
 * restriction and count it down.
 */
#include "core/Manager_Account_Status.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Hub_Links.h"
#include "core/Manager_DB.h"
#include "core/Manager_Quests.h"
#include "core/save/Saved_Game_Store.h"
#include "core/save/Web_Addresses.h"
#include "engine/Engine.h"
#include "engine/Http_Client.h"
#include "engine/Json.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh {
namespace {

// A field of the date reply as a decimal integer, blanks around it allowed;
// nullopt for anything else.
std::optional<int> Parse_Field(std::string_view field) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so it is removed first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be consumed, so "12a" fails, as does a number too large for int.
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace

// Only a reply of exactly three integers is a date: an error page, a cut
// reply or one with a field too many would otherwise plant and ripen seeds,
// or pay a daily reward, on a day the server never said.
std::optional<Server_Date> Manager_Account_Status::Parse_Server_Date(std::string_view reply) {
  std::array<std::optional<int>, 3> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t end = reply.find(';', start);
    const bool last = i + 1 == fields.size();
    // The first two fields must end in a separator and the third must not: "6;912" fails at the
    // second field and "6;912;4;1" at the third.
    if ((end == std::string_view::npos) != last) return std::nullopt;  // too few or too many fields
    fields[i] = Parse_Field(reply.substr(start, last ? std::string_view::npos : end - start));
    if (!fields[i]) return std::nullopt;
    start = end + 1;
  }
  return Server_Date{*fields[0], *fields[1], *fields[2]};
}

// Prefers a hub on the same object and searches the engine only when there is none.
Manager_DB* Manager_Account_Status::Hub() const {
  if (auto* hub = Get_Component<Manager_DB>()) return hub;
  return Manager_DB::Find_Hub(Get_Engine());
}

void Manager_Account_Status::Start() {
  Object().Dont_Destroy_On_Load();
  Restore_Kept_Restriction();
  Start_Routine(Reset_Account_State());
  Start_Playtime_Counter();
}

// After all progress was deleted the restriction waits in its own key until
// the next saved game holds it again.
void Manager_Account_Status::Restore_Kept_Restriction() {
  const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!store || !store->Has(save::Restriction_Key)) return;
  Result<Json> kept = Json::Parse(store->Get_String(save::Restriction_Key));
  if (!kept || !kept->Is_Object()) {
    Log::Warning("Account: the kept restriction cannot be read; it is ignored");
    return;
  }
  // A value that is absent, not an integer, negative or above 2^30 leaves its field unchanged, so
  // one bad entry does not spoil the others.
  auto read = [&](std::string_view key, int& field) {
    const Json* v = kept->Get(key);
    if (v && v->Is_Int() && v->As_Int() >= 0 && v->As_Int() <= 1 << 30) field = static_cast<int>(v->As_Int());
  };
  read("dfb", Restriction_Days_Left);
  read("wrb", Was_Restricted_Before);
  read("account_day_when_reported", Day_When_Reported);
  read("account_day_report_counted", Day_When_Report_Counted);
  if (Restriction_Days_Left > 0)
    if (Manager_DB* hub = Hub()) hub->Account_Status = Restricted_Status;
}

// Clears the daily fields at the end of the frame, before the request, so the checks on the reply
// start from zeros. The restriction fields and the day the quest was rolled are left alone.
Routine Manager_Account_Status::Reset_Account_State() {
  co_await Wait_End_Of_Frame();
  Server_Day_Of_Week = Server_Day = Server_Third_Value = 0;
  Daily_Reward_Day = Day_When_Quest_Complete = Day_When_Rewarded = 0;
  Planting_Days.fill(0);
  Seed_Grown.fill(false);
  Is_Reward_Available = false;
  Is_New_Daily_Quest = false;
  co_await Request_Server_Date(false);
}

std::string Manager_Account_Status::Date_Url() const {
  const Web_Addresses* addresses = Get_Engine().Service<Web_Addresses>();
  return (addresses ? addresses->Date_Base_Url : std::string(Web_Addresses::Embedded_Base_Url)) +
         Web_Addresses::Date_Path;
}

void Manager_Account_Status::Get_Date_And_Time_Again() { Start_Routine(Request_Server_Date(true)); }

void Manager_Account_Status::Get_Date_And_Time() { Start_Routine(Request_Server_Date(false)); }

// With `again` set only the seeds are checked, so asking anew for the farm does not roll a new
// daily quest.
Routine Manager_Account_Status::Request_Server_Date(bool again) {
  Http_Client* http = Get_Engine().Service<Http_Client>();
  if (!http) {
    Log::Warning("Server date: no web client; the date stays unknown");
    co_return;
  }
  std::shared_ptr<const Http_Result> result = http->Start_Get(Date_Url());
  // The lambda holds its own share of the result, which keeps it alive while the routine waits.
  const auto answered = [result] { return result->Done; };
  co_await Wait_Until(answered);
  if (!result->Response.Ok) {
    Log::Info("Server date: request failed (" + result->Response.Error + ")");
    co_return;
  }
  std::optional<Server_Date> date = Parse_Server_Date(result->Response.Body);
  if (!date) {
    Log::Warning("Server date: a reply without its three fields counts as failed: \"" +
                 result->Response.Body.substr(0, 64) + "\"");
    co_return;
  }
  // A weekday that is none, or a day before the first, is no date: nothing
  // daily may be offered on it.
  if (date->Day_Of_Week < 1 || date->Day_Of_Week > 7 || date->Day_Number < 1) {
    Log::Warning("Server date: a reply with weekday " + std::to_string(date->Day_Of_Week) + " and day " +
                 std::to_string(date->Day_Number) + " counts as no date");
    co_return;
  }
  // The date is stored before any check, because the checks read the members and not the reply.
  Set_Server_Date(*date);
  co_await Next_Frame();
  if (again) {
    Check_For_Seed_Grown();
    co_return;
  }
  Check_For_Reward();
  co_await Next_Frame();
  Check_For_Double_XP();
  co_await Next_Frame();
  Check_For_Daily_Quest();
}

void Manager_Account_Status::Set_Server_Date(const Server_Date& date) {
  Server_Day_Of_Week = date.Day_Of_Week;
  Server_Day = date.Day_Number;
  Server_Third_Value = date.Third_Value;
}

void Manager_Account_Status::Check_For_Reward() {
  Is_Reward_Available = Day_When_Rewarded != Server_Day && Server_Day != 0;
}

void Manager_Account_Status::Check_For_Double_XP() {
  if (Server_Day_Of_Week == 6 || Server_Day_Of_Week == 7) {
    Is_Double_XP = true;
    return;
  }
  Is_Double_XP = false;
  // On other days the key is overwritten with the current weekday, so it no longer holds a 6 or 7
  // from the weekend.
  if (auto* store = Get_Engine().Service<Key_Value_Store>()) store->Set_Int(Double_XP_Shown_Key, Server_Day_Of_Week);
}

void Manager_Account_Status::Check_For_Daily_Quest() {
  // The quest of today goes on: completed today, or rolled today (so a
  // restart keeps its progress), or no date to tell.
  if (Server_Day == 0 || Day_When_Quest_Complete == Server_Day || Day_When_Daily_Quest_Rolled == Server_Day) {
    Is_New_Daily_Quest = false;
    return;
  }
  Is_New_Daily_Quest = true;
  // Recording the day makes a second check on the same day take the branch above and keep the
  // progress.
  Day_When_Daily_Quest_Rolled = Server_Day;
  Manager_DB* hub = Hub();
  if (auto* quests = hub ? hub->Manager_Quests.Get() : nullptr) {
    quests->Quest_Daily_Type = -1;
    quests->Quest_Daily_Progress.fill(0);
  }
}

void Manager_Account_Status::Check_For_Seed_Grown() {
  Manager_DB* hub = Hub();
  const auto* farm = hub ? hub->Find_Link<Farm_Beds>() : nullptr;
  for (std::size_t bed = 0; bed < Seed_Grown.size(); ++bed) {
    const bool planted = farm && farm->Is_Planted(bed);
    // A seed is grown on any known day other than its planting day: planted on day 911, it is
    // grown on 912.
    Seed_Grown[bed] = Server_Day != 0 && Planting_Days[bed] != Server_Day && planted;
  }
}

// The day of the report does not count. With two days left from day 912, day 913 leaves one and
// day 914 lifts the restriction. Days on which this is not called are not made up for.
void Manager_Account_Status::Check_For_Report() {
  if (Server_Day == Day_When_Reported || Server_Day == 0) return;
  if (Server_Day == Day_When_Report_Counted) return;  // this day was counted already
  Day_When_Report_Counted = Server_Day;
  // Complaint points also fade by one per counted day when no restriction is running.
  if (Report_Points > 0) --Report_Points;
  if (Restriction_Days_Left > 0) --Restriction_Days_Left;
  if (Restriction_Days_Left > 0) return;
  Manager_DB* hub = Hub();
  if (!hub || hub->Account_Status == Unrestricted_Status) return;
  hub->Account_Status = Unrestricted_Status;
  Report_Points = 0;
  Day_When_Reported = 0;
}

// Returns false for a repeated reporter, for an account already restricted and when no hub is
// found; in the last two cases the reporter is not remembered either.
bool Manager_Account_Status::Add_Report(const std::string& reporter_id, int weight) {
  Manager_DB* hub = Hub();
  if (!hub || hub->Account_Status == Restricted_Status) return false;
  if (std::find(Reporter_Ids.begin(), Reporter_Ids.end(), reporter_id) != Reporter_Ids.end()) return false;
  Reporter_Ids.push_back(reporter_id);
  // The weight is held to 0 to 255 and the sum to 2^30, so adding cannot overflow an int. A total
  // of 9 is still tolerated; 10 restricts.
  Report_Points = std::min(Report_Points + std::clamp(weight, 0, 255), 1 << 30);
  if (Report_Points <= Report_Point_Limit) return false;
  Day_When_Reported = Server_Day;
  // The first restriction lasts one counted day, each later one two.
  if (Was_Restricted_Before == 0) {
    Restriction_Days_Left = 1;
    Was_Restricted_Before = 1;
  } else {
    Restriction_Days_Left = 2;
  }
  hub->Account_Status = Restricted_Status;
  return true;
}

void Manager_Account_Status::Reset_To_New_Game() {
  Daily_Reward_Day = 0;
  Day_When_Rewarded = 0;
  Day_When_Quest_Complete = 0;
  Day_When_Daily_Quest_Rolled = 0;
  Planting_Days.fill(0);
  Played_Time = 0;
  Report_Points = 0;
  // The restriction (its days, the day it began and the day last counted,
  // and whether there was one before) stays.
  Check_For_Reward();
  // The flags are worked out again from the cleared days, so they do not keep answers from the old
  // game.
  Check_For_Seed_Grown();
  Is_New_Daily_Quest = false;
}

void Manager_Account_Status::Start_Playtime_Counter() {
  // A second routine would count each minute twice, so the stored id guards the start.
  if (Playtime_Routine_) return;
  Playtime_Routine_ = Start_Routine(Playtime_Tick());
}

Routine Manager_Account_Status::Playtime_Tick() {
  while (true) {
    co_await Wait_Seconds(Playtime_Tick_S);
    // Stops at the largest int, as going past it would be undefined behavior.
    if (Played_Time < std::numeric_limits<int>::max()) ++Played_Time;
  }
}

}  // namespace wh
