/*
 * Adds script commands and prints that read and drive the sounds, alerts, window and store of a
 * running game. They are registered as lambdas that capture the runner, and some the engine, by
 * reference, so both must outlive the registrations. A check returns an error text for bad
 * arguments, while a failure found as a command runs is reported to the runner with its script
 * line.
 */
#include "app/game/Platform_Commands.h"

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/audio/Audio.h"
#include "engine/driver/Script_Runner.h"
#include "platform/Alert_Queue.h"

namespace wh {

void Install_Platform_Commands(Script_Runner& runner, Engine& engine, Alert_Queue* alerts,
                               Window_Script_Hooks window) {
  runner.Register_Print("sounds", [&runner, &engine](const Script_Command&) {
    for (const Played_Sound& sound : Audio::Of(engine).Take_Played_Sounds()) runner.Print("sound " + Describe(sound));
  });
  runner.Register_Print("alerts", [&runner, alerts](const Script_Command&) {
    if (!alerts) return;
    for (const auto& entry : alerts->All())
      if (!entry.Pressed) runner.Print("alert " + Alert_Queue::Describe(entry.Shown));
  });
  const auto check_index = [](const Script_Command& c) -> std::optional<std::string> {
    char* end = nullptr;
    const long n = std::strtol(c.Args[0].c_str(), &end, 10);
    // The empty text needs its own test: strtol reads nothing from it, leaves end at the
    // terminator and gives 0, which would pass as button 0. "2x" stops at the x and "-1" is below
    // 0, so both are refused.
    if (c.Args[0].empty() || *end != '\0' || n < 0) return "`alert` needs a button number from 0";
    return std::nullopt;
  };
  runner.Register_Command("alert", {1, 1, check_index}, [&runner, alerts](const Script_Command& c) {
    const auto index = static_cast<std::size_t>(std::strtol(c.Args[0].c_str(), nullptr, 10));
    if (!alerts || !alerts->Press(index)) runner.Fail(c.Line, "alert " + c.Args[0] + ": no such button on an open alert");
  });
  const auto check_one = [](const char* command, const char* word) {
    return [command, word](const Script_Command& c) -> std::optional<std::string> {
      if (c.Args[0] != word) return std::string("`") + command + "` takes `" + word + "`";
      return std::nullopt;
    };
  };
  // The hook parameter refers to a member of window, which is gone once the install function
  // returns, so the inner lambda keeps a copy.
  const auto through_window = [&runner](const std::function<void()>& hook) {
    return [&runner, hook](const Script_Command& c) {
      if (!hook) {
        runner.Fail(c.Line, c.Name + " " + c.Args[0] + ": there is no window");
        return;
      }
      hook();
    };
  };
  runner.Register_Command("close", {1, 1, check_one("close", "window")}, through_window(window.Close_Window));
  runner.Register_Command("key", {1, 1, check_one("key", "back")}, through_window(window.Press_Back_Key));
  runner.Register_Command("expect_stored", {1, 1, {}}, [&runner, &engine](const Script_Command& c) {
    const Key_Value_Store* store = engine.Service<Key_Value_Store>();
    // A null store fails in the same way as a missing key.
    if (!store || !store->Has(c.Args[0]))
      runner.Fail(c.Line, "expected the store to hold " + c.Args[0]);
    else if (store->Has_Unsaved_Changes())
      runner.Fail(c.Line, "expected the store to be written, but it has changes not yet saved");
  });
}

}  // namespace wh
