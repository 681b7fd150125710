// The adventure (and tutorial) spawner of the player's cat and its family.
// Until the adventures are built it places nothing; the tutorial interface
// reads the placed cat, which then stays empty.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class SP_Spawner : public Component {
 public:
  Object_Ref Main_Cat_Object;  // the placed cat, tagged "Player_Local"
};

}  // namespace wh
