// The saved game's prints and commands for the headless driver.
#pragma once

#include <string>

namespace wh {

class Script_Runner;
class Manager_Character;
class Manager_Inventory;

void Register_Save_Driver(Script_Runner& runner);

// The lines of `print character` and `print wallet`.
std::string Describe_Character(const Manager_Character& character);
std::string Describe_Wallet(const Manager_Inventory& inventory);

}  // namespace wh
