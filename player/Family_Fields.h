// The partner's and kittens' health and damage, read from whatever family
// manager the game has. They belong to the family manager (Partner_HP,
// Partner_HP_Cap, Kitten_HP, Kitten_HP_Cap, Partner_Min_Damage,
// Partner_Max_Damage, Kitten_Min_Damage, Kitten_Max_Damage; the kitten lists
// indexed by slot 0 to 2). The family is built in its own time: until its
// manager carries a field, that member reads as having none.
#pragma once

#include <cstddef>

#include "player/Controlled_Cat.h"

namespace wh::family_fields {

template <class Family>
int* Partner_HP(Family& f) {
  if constexpr (requires { f.Partner_HP; }) return &f.Partner_HP;
  else return nullptr;
}
template <class Family>
int Partner_HP_Cap(const Family& f) {
  if constexpr (requires { f.Partner_HP_Cap; }) return f.Partner_HP_Cap;
  else return 0;
}
template <class Family>
int* Kitten_HP(Family& f, std::size_t slot) {
  if constexpr (requires { f.Kitten_HP[slot]; }) return slot < f.Kitten_HP.size() ? &f.Kitten_HP[slot] : nullptr;
  else return nullptr;
}
template <class Family>
int Kitten_HP_Cap(const Family& f, std::size_t slot) {
  if constexpr (requires { f.Kitten_HP_Cap[slot]; })
    return slot < f.Kitten_HP_Cap.size() ? f.Kitten_HP_Cap[slot] : 0;
  else return 0;
}
template <class Family>
Damage_Range Partner_Damage(const Family& f) {
  if constexpr (requires { f.Partner_Min_Damage; f.Partner_Max_Damage; })
    return {f.Partner_Min_Damage, f.Partner_Max_Damage};
  else return {};
}
template <class Family>
Damage_Range Kitten_Damage(const Family& f, std::size_t slot) {
  if constexpr (requires { f.Kitten_Min_Damage[slot]; f.Kitten_Max_Damage[slot]; }) {
    if (slot < f.Kitten_Min_Damage.size() && slot < f.Kitten_Max_Damage.size())
      return {f.Kitten_Min_Damage[slot], f.Kitten_Max_Damage[slot]};
    return {};
  } else {
    return {};
  }
}

}  // namespace wh::family_fields
