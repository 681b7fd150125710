/*
 * Turns Unix milliseconds into the date endpoint's text by integer arithmetic alone; 0 gives
 * "4;1;0".
 */
#include "server/Server_Date.h"

namespace wh {

std::string Server_Date_Reply(std::int64_t unix_millis) {
  constexpr std::int64_t Millis_Per_Day = 86400000;
  // Rounds down for negative times too: -1 ms falls on day -1 at hour 23.
  std::int64_t days = unix_millis >= 0 ? unix_millis / Millis_Per_Day : (unix_millis - Millis_Per_Day + 1) / Millis_Per_Day;
  // 1970-01-01 was a Thursday (4).
  int day_of_week = static_cast<int>(((days % 7) + 7 + 3) % 7) + 1;
  std::int64_t day_number = days + 1;  // day 1 is 1970-01-01
  int hour = static_cast<int>(((unix_millis - days * Millis_Per_Day) / 3600000) % 24);
  return std::to_string(day_of_week) + ";" + std::to_string(day_number) + ";" + std::to_string(hour);
}

}  // namespace wh
