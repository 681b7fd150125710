// The interface of the online battleground (two teams fight to 30 points). Until online play is built it answers
// as every online interface does.
#pragma once

#include "online/Online_Interface.h"

namespace wh {

class Online_Battleground_GUI : public Online_Interface {};

}  // namespace wh
