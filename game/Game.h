// The game as the app sees it: what to register on a new engine, and the
// first scene to load.
#pragma once

#include <string>

namespace wh {

class Engine;
class Script_Runner;

// Registers every scene builder, resource and service the game brings.
void Register_Game(Engine& engine);

// Adds the game's own script commands and prints (`print character`, ...) to
// the headless driver; each subsystem registers its own here.
void Register_Driver(Script_Runner& runner);

// The scene the game starts in.
inline const std::string First_Scene = "00_Intro";

}  // namespace wh
