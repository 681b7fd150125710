// The peaceful server's spawner: the cat comes in at the arrivals, then the
// start-up cover goes and the online rules are checked. No master duty.
#pragma once

#include "online/Online_Mode_Spawner.h"

namespace wh {

class Online_Peaceful_Server_Spawner : public Online_Mode_Spawner {};

}  // namespace wh
