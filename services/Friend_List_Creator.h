// The camp's friend-list window: one row per slot. Until the camp is built
// rows are only noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Friend_List_Creator : public Component {
 public:
  // Status 1 online, 2 offline, anything else a free slot.
  void Button_Create(const std::string& id, const std::string& name, int status, int row) {
    Calls.Add("Button_Create " + id + " " + name + " " + std::to_string(status) + " " + std::to_string(row));
  }
  Call_Record Calls;
};

}  // namespace wh
