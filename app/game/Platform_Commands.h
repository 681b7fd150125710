// Script commands for what the platform shows and plays:
//   print sounds        "sound ...", every sound started since the last print
//   print alerts        "alert ...", every alert still waiting for an answer
//   alert N             presses button N (from 0) of the alert on top
//   close window        closes the game's window as the player does (windowed only)
//   key back            presses and lets go of the back key (escape) through the
//                       window system, read at the end of the frame (windowed only)
//   expect_stored KEY   fails unless the store holds KEY and all of it is written
// The alerts are those of the run, headless or drawn as dialogs in the window.
#pragma once

#include <functional>

namespace wh {

class Alert_Queue;
class Engine;
class Script_Runner;

// What a windowed run does through the window system; empty without a window.
struct Window_Script_Hooks {
  std::function<void()> Close_Window;
  std::function<void()> Press_Back_Key;
};

void Install_Platform_Commands(Script_Runner& runner, Engine& engine, Alert_Queue* alerts,
                               Window_Script_Hooks window = {});

}  // namespace wh
