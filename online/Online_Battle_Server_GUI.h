// The interface of the online battle server (players fight a boss together). Until online play is built it answers
// as every online interface does.
#pragma once

#include "online/Online_Interface.h"

namespace wh {

class Online_Battle_Server_GUI : public Online_Interface {};

}  // namespace wh
