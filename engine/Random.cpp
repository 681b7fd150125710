/*
 * Expands one seed into four state words and derives every draw from Next_U64. Each draw advances
 * the shared state, so adding, removing or reordering calls changes all later results for a given
 * seed.
 */
#include "engine/Random.h"

namespace wh {
namespace {

// Advances `x` itself, so Seed gets a different word each time. Different inputs give different
// outputs, so the four cannot all be zero, a state Next_U64 would never leave.
std::uint64_t Split_Mix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& s : State_) s = Split_Mix(seed);
}

// xoshiro256**
std::uint64_t Random::Next_U64() {
  std::uint64_t* s = State_;
  std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range_Int(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, as hi - lo can overflow an int.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // For a span of 6 only the top 4 of the 2^64 values are drawn again.
  do r = Next_U64();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::Range_Float(float lo, float hi) {
  constexpr std::uint64_t Steps = (1u << 24) - 1;  // float mantissa precision
  // The top 24 bits fit a float exactly; dividing by their maximum makes both 0 and 1 reachable.
  float t = static_cast<float>(Next_U64() >> 40) / static_cast<float>(Steps);
  if (t > 1.0f) t = 1.0f;
  return lo + (hi - lo) * t;
}

std::string Random::Guid_V4() {
  static const char* hex = "0123456789abcdef";
  std::uint64_t a = Next_U64(), b = Next_U64();
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  std::string out;
  out.reserve(36);
  auto put = [&](std::uint64_t v, int nibbles) {
    // Highest digit first, keeping leading zeros so each group has its fixed width.
    for (int i = nibbles - 1; i >= 0; --i) out.push_back(hex[(v >> (i * 4)) & 0xF]);
  };
  put(a >> 32, 8);
  out.push_back('-');
  put((a >> 16) & 0xFFFF, 4);
  out.push_back('-');
  put(a & 0xFFFF, 4);
  out.push_back('-');
  put(b >> 48, 4);
  out.push_back('-');
  put(b & 0xFFFFFFFFFFFFull, 12);
  return out;
}

}  // namespace wh
