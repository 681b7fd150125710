// The clocks of the device, injectable: the wall clock (UTC), which the daily
// reward, seed growth and play time read, and the local time of day, which
// the day-and-night cycle and the sky read. Tests and scripts set both.
#pragma once

#include <cstdint>
#include <string_view>

namespace wh {

class Wall_Clock {
 public:
  virtual ~Wall_Clock() = default;
  // Milliseconds since the Unix epoch, UTC.
  virtual std::int64_t Unix_Millis() const = 0;
};

class System_Wall_Clock final : public Wall_Clock {
 public:
  std::int64_t Unix_Millis() const override;
};

class Manual_Wall_Clock final : public Wall_Clock {
 public:
  explicit Manual_Wall_Clock(std::int64_t unix_millis = 0) : Now_(unix_millis) {}
  std::int64_t Unix_Millis() const override { return Now_; }
  void Set(std::int64_t unix_millis) { Now_ = unix_millis; }
  void Advance(std::int64_t millis) { Now_ += millis; }

 private:
  std::int64_t Now_;
};

// The time elapsed since local midnight in the device's time zone.
class Local_Clock {
 public:
  static constexpr double Seconds_Per_Day = 86400;
  virtual ~Local_Clock() = default;
  // Seconds since local midnight with their fraction [Limit: 0 <= s < 86400].
  virtual double Seconds_Since_Midnight() const = 0;
};

// The system's clock in the system's time zone; UTC when the zone cannot be
// told (the time of day then still runs, only shifted).
class System_Local_Clock final : public Local_Clock {
 public:
  double Seconds_Since_Midnight() const override;
  // The time of day at a moment, for tests of the zone lookup.
  static double Seconds_Since_Midnight_At(std::int64_t unix_millis);
};

// A time of day that is set and then stands or is moved on by hand.
class Manual_Local_Clock final : public Local_Clock {
 public:
  explicit Manual_Local_Clock(double seconds = 0) { Set(seconds); }
  double Seconds_Since_Midnight() const override { return Seconds_; }
  // Wraps into one day, so 24:00:00 is midnight and -1 s is 23:59:59.
  void Set(double seconds);
  void Advance(double seconds) { Set(Seconds_ + seconds); }

 private:
  double Seconds_ = 0;
};

// "12:00:05" or "7:30" as seconds since midnight (0 to 24 hours, minutes and
// seconds below 60, seconds may have a fraction); false for anything else.
bool Parse_Time_Of_Day(std::string_view text, double* seconds);

}  // namespace wh
