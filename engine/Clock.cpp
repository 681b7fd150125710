#include "engine/Clock.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

namespace wh {

std::int64_t System_Wall_Clock::Unix_Millis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double System_Local_Clock::Seconds_Since_Midnight_At(std::int64_t unix_millis) {
  // Whole seconds go through the zone; the fraction is the same everywhere.
  std::int64_t whole = unix_millis / 1000, millis = unix_millis % 1000;
  if (millis < 0) {
    millis += 1000;
    --whole;
  }
  const std::time_t t = static_cast<std::time_t>(whole);
  std::tm parts{};
  if (!localtime_r(&t, &parts) && !gmtime_r(&t, &parts)) {
    // Not even UTC can be told for this moment: the day as counted from the epoch.
    const std::int64_t in_day = ((whole % 86400) + 86400) % 86400;
    return static_cast<double>(in_day) + static_cast<double>(millis) / 1000.0;
  }
  return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + std::min(parts.tm_sec, 59) + static_cast<double>(millis) / 1000.0;
}

double System_Local_Clock::Seconds_Since_Midnight() const {
  return Seconds_Since_Midnight_At(System_Wall_Clock().Unix_Millis());
}

void Manual_Local_Clock::Set(double seconds) {
  if (!std::isfinite(seconds)) seconds = 0;
  seconds = std::fmod(seconds, Seconds_Per_Day);
  if (seconds < 0) seconds += Seconds_Per_Day;
  // fmod of a value just under a whole day can round up to it.
  Seconds_ = seconds >= Seconds_Per_Day ? 0 : seconds;
}

namespace {

// Digits only, at most `max_digits` of them.
bool Parse_Whole(std::string_view text, std::size_t max_digits, int* value) {
  if (text.empty() || text.size() > max_digits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), *value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

bool Parse_Time_Of_Day(std::string_view text, double* seconds) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) return false;
  const std::size_t second = text.find(':', first + 1);
  int hours = 0, minutes = 0;
  if (!Parse_Whole(text.substr(0, first), 2, &hours)) return false;
  const std::string_view minute_text =
      text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  if (!Parse_Whole(minute_text, 2, &minutes) || minutes >= 60) return false;
  double secs = 0;
  if (second != std::string_view::npos) {
    const std::string_view s = text.substr(second + 1);
    // Two digits of whole seconds, then an optional fraction.
    if (s.size() < 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), secs, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !(secs < 60)) return false;
  }
  const double total = hours * 3600.0 + minutes * 60.0 + secs;
  if (hours > 24 || total > Local_Clock::Seconds_Per_Day) return false;
  *seconds = total;
  return true;
}

}  // namespace wh
