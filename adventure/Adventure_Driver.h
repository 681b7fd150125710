// What the headless driver learns about a map's animals: `print animals`
// writes one line for each animal still alive, in the order the map made them.
#pragma once

namespace wh {

class Script_Runner;

// "animal Goat: kind=Goat level=12 hp=150/150"
void Register_Adventure_Driver(Script_Runner& runner);

}  // namespace wh
