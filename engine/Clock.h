// The wall clock, injectable: the daily reward, seed growth and play time read
// it, and tests and scripts set it.
#pragma once

#include <cstdint>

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

}  // namespace wh
