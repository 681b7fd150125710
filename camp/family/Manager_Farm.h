// The farm: the seeds held and the state of the eight beds. The day each bed
// was planted and whether its seed has grown are the account manager's, which
// keeps the server's day (core/Manager_Account_Status).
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
  static constexpr int Bed_Empty = 0, Bed_Planted = 1;
  int Seeds = 0;
  std::array<int, Bed_Count> Bed_States{};  // Bed_Empty or Bed_Planted

  static constexpr bool Is_Bed(int bed) { return bed >= 0 && bed < Bed_Count; }

  // One seed more while the store has room; whether one was added.
  bool Add_Seeds() {
    if (Seeds >= Seed_Store_Size) return false;
    ++Seeds;
    return true;
  }

  bool Is_Planted(std::size_t bed) const override {
    return bed < Bed_States.size() && Bed_States[bed] == Bed_Planted;
  }
};

}  // namespace wh
