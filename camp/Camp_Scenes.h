// The camp's scenes, registered by name on the engine.
#pragma once

namespace wh {

class Engine;

// "03_Camp_Offline".
void Register_Camp_Scenes(Engine& engine);

}  // namespace wh
