#include "app/game/Platform_Commands.h"

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/driver/Script_Runner.h"
#include "platform/Alert_Queue.h"
#include "platform/Headless_Alerts.h"

namespace wh {

void Install_Platform_Commands(Script_Runner& runner, Engine& engine, Headless_Alerts* alerts) {
  runner.Register_Print("sounds", [&runner, &engine](const Script_Command&) {
    for (const Played_Sound& sound : Audio::Of(engine).Take_Played_Sounds()) runner.Print("sound " + Describe(sound));
  });
  runner.Register_Print("alerts", [&runner, alerts](const Script_Command&) {
    if (!alerts) return;
    for (const auto& entry : alerts->Queue().All())
      if (!entry.Pressed) runner.Print("alert " + Alert_Queue::Describe(entry.Shown));
  });
  const auto check_index = [](const Script_Command& c) -> std::optional<std::string> {
    char* end = nullptr;
    const long n = std::strtol(c.Args[0].c_str(), &end, 10);
    if (c.Args[0].empty() || *end != '\0' || n < 0) return "`alert` needs a button number from 0";
    return std::nullopt;
  };
  runner.Register_Command("alert", {1, 1, check_index}, [&runner, alerts](const Script_Command& c) {
    const auto index = static_cast<std::size_t>(std::strtol(c.Args[0].c_str(), nullptr, 10));
    if (!alerts || !alerts->Queue().Press(index)) runner.Fail(c.Line, "alert " + c.Args[0] + ": no such button on an open alert");
  });
}

}  // namespace wh
