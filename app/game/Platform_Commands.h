// Script commands for what the platform shows and plays:
//   print sounds        "sound ...", every sound started since the last print
//   print alerts        "alert ...", every alert still waiting for an answer
//   alert N             presses button N (from 0) of the alert on top
//   close window        closes the game's window as the player does (windowed only)
//   expect_stored KEY   fails unless the store holds KEY and all of it is written
// The alerts are those of the run, headless or drawn as dialogs in the window.
#pragma once

#include <functional>

namespace wh {

class Alert_Queue;
class Engine;
class Script_Runner;

// `close_window` is empty without a window.
void Install_Platform_Commands(Script_Runner& runner, Engine& engine, Alert_Queue* alerts,
                               std::function<void()> close_window = {});

}  // namespace wh
