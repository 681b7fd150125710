/*
 * Finds the phase of a day fraction by searching a fixed table, and turns seconds since midnight
 * into such a fraction.
 */
#include "environment/Day_Phases.h"

#include <limits>

namespace wh {
namespace {

constexpr Color Dark{0.0588f, 0.0588f, 0.0588f, 1};
constexpr Color Dusk{0.2745f, 0.2745f, 0.1765f, 1};
constexpr Color Day{0.498f, 0.749f, 0.8745f, 1};
constexpr float Below_Any = -std::numeric_limits<float>::infinity();
constexpr float Above_Any = std::numeric_limits<float>::infinity();

// "Midnight" covers both the small hours and any fraction past a whole day.
constexpr Day_Phase Phases[] = {
    {"Midnight", Below_Any, 0.275f, Dark, false},
    {"Before morning", 0.275f, 0.33f, Dusk, false},
    {"Morning", 0.33f, 0.4f, Day, true},
    {"Mid Noon", 0.4f, 0.5f, Day, true},
    {"Before evening", 0.5f, 0.8f, Day, true},
    {"Evening", 0.8f, 0.87f, Dusk, true},
    {"Night", 0.87f, 1.0f, Dark, false},
    {"Midnight", 1.0f, Above_Any, Dark, false},
};

}  // namespace

// Both comparisons are strict, and NaN fails them too, so it also gives null. The pointer leads
// into the constant table and stays valid for the whole run.
const Day_Phase* Day_Phase_Of(float f) {
  for (const Day_Phase& phase : Phases)
    if (f > phase.From && f < phase.To) return &phase;
  return nullptr;
}

float Day_Fraction_Of(double seconds_since_midnight, float day_length) {
  // Written as a negation so that a NaN length is caught along with zero and negative ones. The
  // result is not wrapped: 43200 of 86400 gives 0.5, and 172800 would give 2.
  if (!(day_length > 0)) return 0;
  return static_cast<float>(seconds_since_midnight) / day_length;
}

}  // namespace wh
