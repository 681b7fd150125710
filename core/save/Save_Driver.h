// The saved game's prints and commands for the headless driver.
#pragma once

#include <string>

namespace wh {

class Script_Runner;
class Manager_Character;
class Manager_Inventory;
class Manager_Account_Status;
class Manager_DB;
struct Script_Command;

void Register_Save_Driver(Script_Runner& runner);

// The hub of the runner's game; with none yet the command's line fails
// ("no hub tagged "Manager_DB" yet") and the answer is null. The drivers of
// the hub's own managers (the saved game, the platform services) share it.
Manager_DB* Hub_Or_Fail(Script_Runner& runner, const Script_Command& command);

// The lines of `print character`, `print wallet` and `print account`.
std::string Describe_Character(const Manager_Character& character);
std::string Describe_Wallet(const Manager_Inventory& inventory);
std::string Describe_Account(const Manager_DB& hub, const Manager_Account_Status& account);

}  // namespace wh
