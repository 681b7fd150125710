// Script commands for what the platform shows and plays:
//   print sounds        "sound ...", every sound started since the last print
//   print alerts        "alert ...", every alert still waiting for an answer
//   alert N             presses button N (from 0) of the alert on top
#pragma once

namespace wh {

class Engine;
class Headless_Alerts;
class Script_Runner;

void Install_Platform_Commands(Script_Runner& runner, Engine& engine, Headless_Alerts* alerts);

}  // namespace wh
