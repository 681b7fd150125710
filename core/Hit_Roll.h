// The hit roll that every cat's attack makes, offline and online: the kinds
// a damage call carries, and the critical strike.
#pragma once

namespace wh {

// Hit kinds: 0 normal, 3 critical (1 and 2 show damage texts without effect).
inline constexpr int Hit_Normal = 0;
inline constexpr int Hit_Critical = 3;

struct Hit_Roll {
  int Damage = 0;
  int Kind = Hit_Normal;
};

// Critical when the roll (1 to 100) is at most the chance (percent): the
// damage times `multiplier`, rounded to the nearest whole number with halves
// going to the even one; else the damage as it is.
Hit_Roll Roll_Critical(int damage, int critical_roll, int critical_chance, float multiplier);

}  // namespace wh
