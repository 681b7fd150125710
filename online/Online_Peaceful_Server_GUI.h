// The interface of the online peaceful server (walk, chat, gather fruit, trade). Until online play is built it answers
// as every online interface does.
#pragma once

#include "online/Online_Interface.h"

namespace wh {

class Online_Peaceful_Server_GUI : public Online_Interface {};

}  // namespace wh
