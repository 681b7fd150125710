// The game's clock for everything that happens once a day, and the account's
// standing online. It asks the date service for the server's day at start
// and decides from it whether the daily reward may be taken, whether kills
// give double experience (weekends), whether the daily quest starts afresh
// and which farm seeds have grown; it counts the minutes played, and keeps
// the complaint counters and the restriction of online play that follows
// them. It lives on the persistent manager object.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace wh {

class Manager_DB;

// The three integers of a date reply: "day of week;day number;third value".
struct Server_Date {
  int Day_Of_Week = 0;  // 1 Monday .. 7 Sunday; 6 and 7 give double experience
  int Day_Number = 0;   // changes once a day; 0 unknown
  int Third_Value = 0;
  bool operator==(const Server_Date&) const = default;
};

class Manager_Account_Status : public Component {
 public:
  static constexpr int Bed_Count = 8;
  // The account status values of online standing.
  static constexpr std::string_view Unrestricted_Status = "Fair";
  static constexpr std::string_view Restricted_Status = "Restricted";
  // More complaint points than this restrict the account.
  static constexpr int Report_Point_Limit = 9;
  static constexpr std::string_view Double_XP_Shown_Key = "Day_Of_Week_When_Double_XP_Was_Shown";
  static constexpr double Playtime_Tick_S = 60;  // [Units: s] of game time per minute counted

  // --- the server date (0 until a reply arrives) -----------------------------
  int Server_Day_Of_Week = 0;
  int Server_Day = 0;
  int Server_Third_Value = 0;

  // --- daily reward, quest, farm -------------------------------------------
  int Daily_Reward_Day = 0;           // position in the seven-day row, 0 to 6
  int Day_When_Rewarded = 0;          // 0 never
  int Day_When_Quest_Complete = 0;    // the last daily-quest completion
  int Day_When_Daily_Quest_Rolled = 0;  // the day the current daily quest began; 0 unknown
  bool Is_Reward_Available = false;
  bool Is_Double_XP = false;
  bool Is_New_Daily_Quest = false;
  bool Is_Online_Rules_Accepted = false;
  std::array<int, Bed_Count> Planting_Days{};
  std::array<bool, Bed_Count> Seed_Grown{};
  std::vector<std::string> Muted_Players;
  int Played_Time = 0;  // [Units: minutes]

  // --- complaints and the online restriction --------------------------------
  int Report_Points = 0;
  int Day_When_Reported = 0;       // the day the restriction began; 0 none
  int Restriction_Days_Left = 0;
  int Was_Restricted_Before = 0;   // 1 once restricted
  int Day_When_Report_Counted = 0;  // the last day the countdown ran
  std::vector<std::string> Reporter_Ids;  // this run only
  std::vector<std::string> Reported_Ids;  // this run only

  void Start() override;

  // Starts counting play time, once per run; later calls do nothing.
  void Start_Playtime_Counter();
  // Asks for the date again (the farm, when a seed is planted while it is unknown).
  void Get_Date_And_Time_Again();
  // Asks for the date and runs the reward, double-experience and daily-quest
  // checks on the reply, as the start does.
  void Get_Date_And_Time();

  void Check_For_Reward();
  void Check_For_Double_XP();
  void Check_For_Daily_Quest();
  void Check_For_Seed_Grown();
  // Counts a restriction down by one server day and lifts it when its days
  // are used up; each server day is counted once.
  void Check_For_Report();

  // A complaint from another player: counted once per reporter and run.
  // True when it restricted the account.
  bool Add_Report(const std::string& reporter_id, int weight);

  // The new-game state at once, except the restriction, which deleting the
  // progress must not lift.
  void Reset_To_New_Game();

  // Applies a reply's three values.
  void Set_Server_Date(const Server_Date& date);
  // "6;912;4" -> {6, 912, 4}; blanks around a field allowed. Anything but
  // exactly three decimal integers separated by ';' is no date: nullopt.
  static std::optional<Server_Date> Parse_Server_Date(std::string_view reply);

  bool Is_Playtime_Counting() const { return static_cast<bool>(Playtime_Routine_); }

 private:
  Routine Reset_Account_State();
  void Restore_Kept_Restriction();
  Routine Request_Server_Date(bool again);
  Routine Playtime_Tick();
  std::string Date_Url() const;
  Manager_DB* Hub() const;

  Routine_Id Playtime_Routine_;
};

}  // namespace wh
