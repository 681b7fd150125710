// The battle server's spawner: the cat comes in at the arrivals, then the
// start-up cover goes, the master makes the room's boss spawner and arms
// the boss's return, and the online rules are checked.
#pragma once

#include "online/Online_Mode_Spawner.h"

namespace wh {

class Online_Battle_Server_Spawner : public Online_Mode_Spawner {};

}  // namespace wh
