/*
 * Checks Server_Date_Reply, which turns milliseconds since 1970 into weekday (Monday 1 to Sunday
 * 7), day number and hour; 1970-01-01 is day 1, so three days later is day 4.
 */
#include <gtest/gtest.h>

#include "server/Server_Date.h"

namespace wh {
namespace {

TEST(Server_Date, ReplyNamesWeekdayDayNumberAndHour) {
  struct Case {
    std::int64_t Millis;
    const char* Reply;
  } cases[] = {
      {0, "4;1;0"},                          // 1970-01-01 00:00, a Thursday
      {86400000LL * 3 + 5 * 3600000, "7;4;5"},  // Sunday 1970-01-04 05:00
      {86400000LL * 4, "1;5;0"},             // Monday
      {1798588800000LL + 13 * 3600000, "3;20818;13"},  // 2026-12-30 13:00, a Wednesday
  };
  for (const Case& c : cases) EXPECT_EQ(Server_Date_Reply(c.Millis), c.Reply) << c.Millis;
}

}  // namespace
}  // namespace wh
