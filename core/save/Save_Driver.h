// The saved game's prints and commands for the headless driver.
#pragma once

#include <string>

namespace wh {

class Script_Runner;
class Manager_Character;
class Manager_Inventory;
class Manager_Account_Status;
class Manager_DB;

void Register_Save_Driver(Script_Runner& runner);

// The lines of `print character`, `print wallet` and `print account`.
std::string Describe_Character(const Manager_Character& character);
std::string Describe_Wallet(const Manager_Inventory& inventory);
std::string Describe_Account(const Manager_DB& hub, const Manager_Account_Status& account);

}  // namespace wh
