// The camp's barbershop (fur skin and eyes). Until it is built a purchase is
// only noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Camp_Offline_Barbershop : public Component {
 public:
  void Barbershop_Buy_Apply(int index) { Calls.Add("Barbershop_Buy_Apply " + std::to_string(index)); }
  Call_Record Calls;
};

}  // namespace wh
