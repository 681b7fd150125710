// The reply of the server-date endpoint ("Get_Server_DateTime.php"): three
// decimal integers separated by ";" — the day of the week (1 Monday to 7
// Sunday), a day number that changes once a day and is never 0, and the hour
// of the day. All in UTC, so every player shares the same day.
#pragma once

#include <cstdint>
#include <string>

namespace wh {

inline constexpr const char* Server_Date_Path = "/Get_Server_DateTime.php";

std::string Server_Date_Reply(std::int64_t unix_millis);

}  // namespace wh
