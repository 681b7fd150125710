// An empty stand-in for a scene whose builder is not there yet: loading it
// works and says so in the log, so the flow between scenes can be played
// before every scene is built.
#pragma once

#include <string>

namespace wh {

class Engine;
class Scene_Object;

// Logs that the scene is empty and makes its interface object (tagged "GUI").
Scene_Object& Build_Placeholder_Scene(Engine& engine, const std::string& scene);

}  // namespace wh
