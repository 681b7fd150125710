// The phases of the day and what belongs to each: the colour of the fog and
// of the camera's background, and whether the sky shows its sun or its moon.
// A day fraction is matched against open intervals, so a fraction lying
// exactly on a bound (0.275, 0.33, 0.4, 0.5, 0.8, 0.87, 1) has no phase and
// changes nothing.
#pragma once

#include <string_view>

#include "engine/Resources.h"

namespace wh {

struct Day_Phase {
  std::string_view Name;
  float From, To;  // the open interval of day fractions
  Color Colour;    // fog and camera background, alpha 1
  bool Daytime;    // the sky's sun body is lit, its moon body dark
};

// The phase of a day fraction; null on an exact bound.
const Day_Phase* Day_Phase_Of(float day_fraction);

// The fraction of the day that `seconds` since midnight are, in single
// precision as the managers keep it.
float Day_Fraction_Of(double seconds_since_midnight, float day_length);

// The look of every scene when the day-and-night setting is off.
struct Fixed_Daytime {
  static constexpr float Sun_Intensity = 0.8f;  // absolute, not scaled by the light's own
  static constexpr float Sun_Pitch = 50, Sun_Yaw = -30, Sun_Roll = 0;  // [Units: degrees]
  static constexpr Color Colour{0.498f, 0.749f, 0.8745f, 1};
  static constexpr float Sky_Time = 0.52f;
};

}  // namespace wh
