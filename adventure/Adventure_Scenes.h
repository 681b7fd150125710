// The adventure maps' scenes, registered by name on the engine: each is the
// map read from its file in assets/maps/ with the map's spawner, partner
// candidate, animals, way back to the camp and interface. A file that does
// not load, or lacks what an adventure needs, gives a scene that says the map
// could not be loaded and offers the way back, touching nothing stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace wh {

class Engine;
class Map_Data;

// The seven offline maps ("04_Suburb_1_Offline", ...).
void Register_Adventure_Scenes(Engine& engine);

// The file of an adventure scene's map ("maps/farm.map" below the assets).
std::string Adventure_Map_File(std::string_view scene);

// What keeps a map from being an adventure: "<file>:<line>: reason" for an
// unknown species, a missing arrival place, way back, candidate or return
// trigger; none when it is one.
std::optional<std::string> Adventure_Map_Fault(const Map_Data& map);

// Reads and checks an adventure map; a failure says why.
Result<Map_Data> Load_Adventure_Map(const std::string& path);

}  // namespace wh
