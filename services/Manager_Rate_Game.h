// The request to rate the game. Until platform services are built the
// request is only noted; it decides itself whether to show anything.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Rate_Game : public Component {
 public:
  void Show_Rate_Us_Dialog() { Calls.Add("Show_Rate_Us_Dialog"); }
  Call_Record Calls;
};

}  // namespace wh
