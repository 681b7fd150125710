/*
 * Passes ordinary damage through unchanged; a roll equal to the chance is critical, so 5 times 1.5
 * gives 8.
 */
#include "core/Hit_Roll.h"

#include "core/Math_Func.h"

namespace wh {

Hit_Roll Roll_Critical(int damage, int critical_roll, int critical_chance, float multiplier) {
  if (critical_roll > critical_chance) return {damage, Hit_Normal};
  return {static_cast<int>(Math_Func::Rounding(static_cast<float>(damage) * multiplier, 0)), Hit_Critical};
}

}  // namespace wh
