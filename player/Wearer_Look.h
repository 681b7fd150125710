// The cats' look rules live in camp/ now, below the camp's shops that dress
// their preview cat with them; this name stays for the files that use it.
#pragma once

#include "camp/Wearer_Look.h"
