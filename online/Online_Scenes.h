// The online scenes, one per map and mode, registered by name on the engine.
#pragma once

#include <string>

namespace wh {

class Engine;

// The 21 scenes "05_<Map>_Online_Peaceful|Battle|Battleground". Until each
// map has its own layout they all play on the stand-in online map; each holds
// its mode's interface (tagged "GUI"), a camera and the cat spawner.
void Register_Online_Scenes(Engine& engine);

// Where the stand-in online map is read from.
std::string Online_Map_Path();

}  // namespace wh
