// The interface of the online battleground (two teams fight to 30 points).
// Besides what every online interface answers it holds the target panel of
// the cat's current target (a player of the other team).
#pragma once

#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Interface.h"

namespace wh {

class Online_Battleground_GUI : public Online_Interface {
 public:
  Online_Target_Panel Target_Panel;
};

}  // namespace wh
