// The friend list: 20 slots of user ids and names, rebuilt from the stored
// friend lists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace wh {

class Manager_Friends : public Component {
 public:
  static constexpr int Slot_Count = 20;
  std::array<std::string, Slot_Count> Slot_Ids;
  std::array<std::string, Slot_Count> Slot_Names;
  std::vector<std::string> Friend_Ids;
  std::vector<std::string> Friend_Names;

  // Every slot to id "0" and name "NONE", then slot j from the j-th friend.
  void Update_Friend_List() {
    Slot_Ids.fill("0");
    Slot_Names.fill("NONE");
    for (std::size_t j = 0; j < Friend_Ids.size() && j < Slot_Ids.size(); ++j) {
      Slot_Ids[j] = Friend_Ids[j];
      Slot_Names[j] = j < Friend_Names.size() ? Friend_Names[j] : "NONE";
    }
  }
};

}  // namespace wh
