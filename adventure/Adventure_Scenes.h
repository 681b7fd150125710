// The adventure maps' scenes, registered by name on the engine.
#pragma once

namespace wh {

class Engine;

// The seven offline maps ("04_Suburb_1_Offline", ...).
void Register_Adventure_Scenes(Engine& engine);

}  // namespace wh
