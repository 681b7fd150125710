// What the headless driver learns about the player's cat: `print floating`
// lists the rising texts shown since the last print, and the line `print
// player` writes for the steered cat.
#pragma once

#include <string>

namespace wh {

class Scene_Object;
class Script_Runner;

// Adds the player's prints to the driver.
void Register_Player_Driver(Script_Runner& runner);

// One `print player` line for the steered cat (without the "player: " the
// driver puts before it).
std::string Describe_Player(Scene_Object& player);

}  // namespace wh
