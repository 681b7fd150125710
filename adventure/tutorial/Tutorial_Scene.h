// The "02_Tutorial" scene: the tutorial's lane from its map file, the cat
// placed at the lane's start, the three triggers, the collectible, the weak
// rooster in its yard, the markers and the tutorial interface.
#pragma once

#include <string>

namespace wh {

class Engine;
class Map_Data;

// Registers "02_Tutorial" built from assets/maps/tutorial.map. When the map
// file cannot be read the scene keeps whatever builder it had.
void Register_Tutorial_Scene(Engine& engine);

// The scene's own set-up over an already built map (the scene builder's
// second half; tests build the lane from text).
void Set_Up_Tutorial_Scene(Engine& engine, const Map_Data& map);

// Where the lane's map is read from.
std::string Tutorial_Map_Path();

}  // namespace wh
