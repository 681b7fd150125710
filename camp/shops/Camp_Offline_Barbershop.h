// The camp's barbershop (fur skin and eyes). Until it is built a purchase is
// only noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Camp_Offline_Barbershop : public Component {
 public:
  // The wearer's name drawn in the chosen name colour, below the camp's
  // interface object.
  static constexpr const char* Name_Preview_Path = "Barbershop/Section_Name_Color/Text_Name_Preview";
  void Barbershop_Buy_Apply(int index) { Calls.Add("Barbershop_Buy_Apply " + std::to_string(index)); }
  Call_Record Calls;
};

}  // namespace wh
