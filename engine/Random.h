// The game's one seeded source of random draws. Its own generator and range
// mapping (not <random>'s distributions, whose results differ between standard
// libraries), so a seed gives the same play-through on every build.
#pragma once

#include <cstdint>
#include <string>

namespace wh {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint64_t Next_U64();
  // Integers in [lo, hi); returns lo when hi <= lo.
  int Range_Int(int lo, int hi);
  // Floats in [lo, hi], both ends included.
  float Range_Float(float lo, float hi);
  // A float in [0, 1].
  float Value() { return Range_Float(0.0f, 1.0f); }
  // Version-4 GUID text, lower case: xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx.
  std::string Guid_V4();

 private:
  std::uint64_t State_[4] = {};
};

}  // namespace wh
