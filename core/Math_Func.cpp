#include "core/Math_Func.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wh {

float Math_Func::Rounding(float value, int digits) {
  const float scale = std::pow(10.0f, static_cast<float>(digits));
  const float x = value * scale;
  // Too many digits for a float (or a value that is no number): nothing to round.
  if (!std::isfinite(x) || scale == 0.0f) return value;
  const double xd = x;
  const double n = std::trunc(xd);
  const double f = xd - n;
  const bool odd = std::fmod(n, 2.0) != 0.0;
  double rounded;
  if (xd >= 0) rounded = f != 0.5 ? std::floor(xd + 0.5) : (odd ? n + 1 : n);
  else rounded = f != -0.5 ? std::ceil(xd - 0.5) : (odd ? n - 1 : n);
  return static_cast<float>(rounded) / scale;
}

float Math_Func::Bar_Fill(int value, int cap) {
  if (cap == 0) return 0;
  // In 64 bits: a value near the int range times 100 does not overflow.
  const std::int64_t percent = static_cast<std::int64_t>(value) * 100 / cap;
  return std::clamp(Rounding(static_cast<float>(percent) * 0.01f, 3), 0.0f, 1.0f);
}

}  // namespace wh
