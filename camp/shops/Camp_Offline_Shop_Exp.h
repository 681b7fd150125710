// The camp's experience shop. Until it is built a purchase is only noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Camp_Offline_Shop_Exp : public Component {
 public:
  void Shop_Exp_Buy(int pack) { Calls.Add("Shop_Exp_Buy " + std::to_string(pack)); }
  Call_Record Calls;
};

}  // namespace wh
