// The online scenes, one per map and mode, registered by name on the engine.
#pragma once

namespace wh {

class Engine;

// The 21 scenes "05_<Map>_Online_Peaceful|Battle|Battleground".
void Register_Online_Scenes(Engine& engine);

}  // namespace wh
