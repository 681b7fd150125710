// The online scenes, one per map and mode, registered by name on the engine.
#pragma once

#include <string>

namespace wh {

class Engine;

// The 21 scenes "05_<Map>_Online_Peaceful|Battle|Battleground": each map's
// online layout (one file per map holds the places of all three modes), its
// mode's interface (tagged "GUI"), a camera and the cat spawner.
void Register_Online_Scenes(Engine& engine);

// Where the online layout of a map (by its index) is read from; empty for
// no such map.
std::string Online_Map_Path(int map_index);

}  // namespace wh
