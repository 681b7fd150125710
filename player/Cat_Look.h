// The cats' look rules live in core/ now, below the camp's shops that dress
// their preview cat with them; this name stays for the files that use it.
#pragma once

#include "core/Cat_Look.h"
