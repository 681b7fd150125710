// The farm: seeds held and the eight beds. Until the farm is built it only
// holds these values with their new-game defaults.
#pragma once

#include <array>

#include "core/Hub_Links.h"
#include "engine/Component.h"

namespace wh {

class Manager_Farm : public Component, public Farm_Beds {
 public:
  static constexpr int Bed_Count = 8;
  // The seed store holds at most this many. [Limit: >= 0]
  static constexpr int Seed_Store_Size = 8;
  int Seeds = 0;
  std::array<int, Bed_Count> Bed_States{};  // 1: a seed is growing

  // One seed more while the store has room; whether one was added.
  bool Add_Seeds() {
    if (Seeds >= Seed_Store_Size) return false;
    ++Seeds;
    return true;
  }

  bool Is_Planted(std::size_t bed) const override { return bed < Bed_States.size() && Bed_States[bed] == 1; }
};

}  // namespace wh
