// In-app purchases: coins, gems and the VIP status. Until platform services
// are built there is no store; restoring purchases is only noted.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_IAP : public Component {
 public:
  void Restore_Purchases() { Calls.Add("Restore_Purchases"); }
  Call_Record Calls;
};

}  // namespace wh
