// The family's house in the camp: which of its parts are built. Until the
// camp is built the list is authored empty.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace wh {

class Manager_Cats_House : public Component {
 public:
  std::vector<int> House_Parts;  // 1: built; its last entry unlocks the building drops
};

}  // namespace wh
