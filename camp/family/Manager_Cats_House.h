// The family's house in the camp: which of its fourteen parts are built, in
// build order. It lives on the persistent manager object and is saved with
// the game.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"

namespace wh {

class Manager_Cats_House : public Component {
 public:
  static constexpr int Part_Count = 14;

  std::vector<int> House_Parts = std::vector<int>(Part_Count, 0);  // 1: built; its last entry unlocks the building drops

  // The parts built one after another from the first: the phase the builder
  // offers next is this count plus one.
  int Built_Parts() const {
    int built = 0;
    while (built < static_cast<int>(House_Parts.size()) && House_Parts[static_cast<std::size_t>(built)] == 1) ++built;
    return built;
  }
  bool Is_Complete() const { return !House_Parts.empty() && House_Parts.back() == 1; }
  // A list of another length (authored so, or set by hand) is padded with
  // unbuilt parts or cut to the house's parts, with one log line.
  void Fit_To_Part_Count() {
    if (House_Parts.size() == static_cast<std::size_t>(Part_Count)) return;
    Log::Warning("house: a list of " + std::to_string(House_Parts.size()) + " parts is fitted to the house's " +
                 std::to_string(Part_Count) + " (missing parts unbuilt, extra ones dropped)");
    House_Parts.resize(static_cast<std::size_t>(Part_Count), 0);
  }
};

}  // namespace wh
