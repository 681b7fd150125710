// The game as the app sees it: what to register on a new engine, and the
// first scene to load.
#pragma once

#include <string>

namespace wh {

class Engine;

// Registers every scene builder, resource and service the game brings.
void Register_Game(Engine& engine);

// The scene the game starts in.
inline const std::string First_Scene = "00_Intro";

}  // namespace wh
