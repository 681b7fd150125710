// The local time of day: read from the system's zone (UTC when the zone is
// unknown), set by hand with wrapping, and written by scripts as HH:MM:SS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/Clock.h"

namespace wh {
namespace {

// Sets TZ for one test and puts the old value back.
class Zone {
 public:
  explicit Zone(const char* tz) {
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv("TZ")) Old_ = old;
    setenv("TZ", tz, 1);
    // Makes the C library read TZ again; the destructor needs the same call after restoring it.
    tzset();
  }
  ~Zone() {
    if (Old_) setenv("TZ", Old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all, so the destructor removes it rather than leaving an empty
  // value.
  std::optional<std::string> Old_;
};

// 2024-01-01 12:34:56.250 UTC.
constexpr std::int64_t Moment = 1704112496250;

TEST(Local_Clock, TheTimeOfDayFollowsTheZoneAndFallsBackToUtc) {
  {
    Zone utc("UTC");
    // 12 * 3600 + 34 * 60 + 56 = 45296, and the 250 ms add the quarter.
    EXPECT_DOUBLE_EQ(System_Local_Clock::Seconds_Since_Midnight_At(Moment), 45296.25);
  }
  {
    Zone east("XYZ-3");  // three hours east of UTC
    EXPECT_DOUBLE_EQ(System_Local_Clock::Seconds_Since_Midnight_At(Moment), 45296.25 + 3 * 3600);
  }
  {
    Zone west("XYZ+13");  // the day before
    // POSIX zones count hours west as positive. Thirteen hours back from 12:34:56 is 23:34:56 the
    // day before, the same time of day as eleven hours forward.
    EXPECT_DOUBLE_EQ(System_Local_Clock::Seconds_Since_Midnight_At(Moment), 45296.25 + 11 * 3600);
  }
  {
    Zone nonsense("No/Such_Zone");
    EXPECT_DOUBLE_EQ(System_Local_Clock::Seconds_Since_Midnight_At(Moment), 45296.25);
  }
  const double now = System_Local_Clock().Seconds_Since_Midnight();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, Local_Clock::Seconds_Per_Day);
}

TEST(Local_Clock, AManualClockWrapsIntoOneDay) {
  const struct {
    double Set, Reads;
  } cases[] = {{0, 0}, {43200, 43200}, {86400, 0}, {86401.5, 1.5}, {-1, 86399}, {1e18, std::fmod(1e18, 86400.0)}};
  // Negative values wrap from the end of the day: -1 reads as 86399.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Manual_Local_Clock(c.Set).Seconds_Since_Midnight(), c.Reads) << c.Set;
  Manual_Local_Clock clock(86399);
  clock.Advance(2);
  EXPECT_DOUBLE_EQ(clock.Seconds_Since_Midnight(), 1);
  // NaN cannot be wrapped and reads as midnight.
  clock.Set(std::nan(""));
  EXPECT_DOUBLE_EQ(clock.Seconds_Since_Midnight(), 0);
}

TEST(Local_Clock, ScriptsWriteTheTimeOfDayAsHoursMinutesAndSeconds) {
  const struct {
    const char* Text;
    // Empty for text that must be refused. 24:00:00 is accepted as the day's end, 86400, but
    // nothing beyond it.
    std::optional<double> Seconds;
  } cases[] = {{"00:00:00", 0.0},   {"12:00:05", 43205.0}, {"23:59:59.5", 86399.5}, {"24:00:00", 86400.0},
               {"7:30", 27000.0},   {"07:30:00", 27000.0}, {"24:00:01", {}},        {"25:00", {}},
               {"12:60:00", {}},    {"12:00:60", {}},      {"12", {}},              {"", {}},
               {"-1:00:00", {}},    {"12:00:0", {}},       {"12:00:00:00", {}},     {"ab:cd", {}},
               {"12:00:05x", {}},   {" 12:00", {}},        {"12:-5", {}},           {"123:00", {}}};
  for (const auto& c : cases) {
    double seconds = -1;
    const bool ok = Parse_Time_Of_Day(c.Text, &seconds);
    EXPECT_EQ(ok, c.Seconds.has_value()) << c.Text;
    if (ok && c.Seconds) EXPECT_DOUBLE_EQ(seconds, *c.Seconds) << c.Text;
  }
}

}  // namespace
}  // namespace wh
