/*
 * Adds the clock, sky and weather commands to a script runner. `print sky` and `expect_sky` build
 * their line with the same Describe_Sky, so a printed line can be pasted into a script as the
 * expected one. `clock` is the command that changes the world: it replaces the engine's local
 * clock and then restarts the day-and-night cycles from it. The handlers hold the runner and the
 * engine by reference, so both must outlive the registered commands.
 */
#include "environment/Environment_Driver.h"

#include <cstdio>
#include <memory>

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Light.h"
#include "engine/effects/Particle_System.h"
#include "engine/effects/Sky_Controller.h"
#include "environment/Manager_Day_And_Night_Cycle.h"
#include "environment/Manager_Sky_System.h"
#include "environment/Random_Weather.h"

namespace wh {
namespace {

// A local clock set by a script: from the moment it is set it runs on with
// the engine's real (unscaled) time, as the device's clock would.
class Script_Local_Clock final : public Local_Clock {
 public:
  // Keeps the unscaled time at which it was made, as the zero point for the seconds given. The
  // engine is held by reference and must outlive the clock.
  Script_Local_Clock(const Engine& engine, double seconds)
      : Engine_(engine), Set_At_(engine.Time().Unscaled_Time), Base_(seconds) {}
  double Seconds_Since_Midnight() const override {
    // Set to 3600 when the unscaled time is 10, it hands on 3615 at unscaled time 25. Nothing is
    // advanced per frame; the time is computed when asked for.
    Manual_Local_Clock c(Base_ + (Engine_.Time().Unscaled_Time - Set_At_));
    return c.Seconds_Since_Midnight();
  }

 private:
  const Engine& Engine_;
  double Set_At_, Base_;
};

// With four decimals -0.00001 is first written "-0.0000" and loses its sign, while "-0.0001" has
// another digit and keeps it. This keeps lines compared as text from differing by a meaningless
// minus. snprintf cuts a number too long for the buffer.
std::string Number(double v, int decimals = 4) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string s = text;
  // A value that rounds to zero prints without its sign.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string Colour_Text(const Color& c) { return Number(c.r) + "," + Number(c.g) + "," + Number(c.b); }

// Reports the enabled flag alone: an enabled light with intensity 0 is still "on".
const char* On_Off(const Light* light) {
  if (!light) return "none";
  return light->Enabled() ? "on" : "off";
}

}  // namespace

std::string Describe_Sky(Engine& engine) {
  std::string line = "sky: phase=";
  const auto* cycle = engine.Find_Component<Manager_Day_And_Night_Cycle>();
  // The sun is taken only from a cycle that was found, so a non-null sun implies a non-null cycle;
  // the rotation below relies on that.
  const Light* sun = cycle ? cycle->Sun_Light.Get() : nullptr;
  line += cycle ? cycle->Phase_Name : std::string("none");
  if (sun) {
    // These are the angles the cycle last stored, not ones worked back from the light's rotation,
    // so a pitch such as 250 prints as it was set.
    const Vec3 r = cycle->Sun_Euler;
    line += " sun=" + Number(sun->Intensity) + " rot=" + Number(r.x) + "," + Number(r.y) + "," + Number(r.z);
  } else {
    line += " sun=none rot=none";
  }
  if (const Camera* camera = Camera::Main(engine))
    line += " fog=" + Colour_Text(camera->Fog_Color) + " camera=" + Colour_Text(camera->Background_Color);
  else
    line += " fog=none camera=none";
  const Manager_DB* hub = Manager_DB::Find_Hub(engine);
  // Each link is null when the one before it is, so a scene without a hub, a sky system or a sky
  // controller ends in the same "none" line.
  const Manager_Sky_System* sky_system = hub ? hub->Manager_Sky_System.Get() : nullptr;
  const Sky_Controller* sky = sky_system ? sky_system->Sky_Controller.Get() : nullptr;
  if (sky)
    line += " time=" + Number(sky->Sky_Time()) + " sun_body=" + On_Off(sky->Sun_Light()) +
            " moon_body=" + On_Off(sky->Moon_Light());
  else
    line += " time=none sun_body=none moon_body=none";
  return line;
}

void Register_Environment_Driver(Script_Runner& runner) {
  Engine& engine = runner.Get_Engine();
  // An empty optional means the argument is accepted; a text is the error message.
  const auto check_time = [](const Script_Command& c) -> std::optional<std::string> {
    double seconds = 0;
    if (!Parse_Time_Of_Day(c.Args[0], &seconds)) return "`clock` needs a time of day HH:MM:SS";
    return std::nullopt;
  };
  runner.Register_Command("clock", {1, 1, check_time}, [&engine](const Script_Command& c) {
    double seconds = 0;
    // Parsed a second time because the check gives back only its verdict, not the seconds.
    Parse_Time_Of_Day(c.Args[0], &seconds);
    // The clock must be in place before the cycles restart, since Restart_From_Clock reads the
    // engine's local time to set the day fraction.
    engine.Set_Local_Clock(std::make_shared<Script_Local_Clock>(engine, seconds));
    for (auto* cycle : engine.Find_Components<Manager_Day_And_Night_Cycle>()) cycle->Restart_From_Clock();
  });
  runner.Register_Print("sky", [&runner, &engine](const Script_Command&) { runner.Print(Describe_Sky(engine)); });
  runner.Register_Command("expect_sky", {1, 1, {}}, [&runner, &engine](const Script_Command& c) {
    runner.Expect_Line(c, Describe_Sky(engine));
  });
  runner.Register_Print("weather", [&runner, &engine](const Script_Command&) {
    const auto weathers = engine.Find_Components<Random_Weather>();
    if (weathers.empty()) runner.Print("weather: none");
    for (const Random_Weather* w : weathers) {
      const Particle_System* effect = w->Effect.Get();
      std::string line = "weather: loop=" + std::string(w->Loop ? w->Loop->Name : "none");
      line += effect ? (effect->Emission_Enabled ? " on" : " off") : " none";
      // The time left until the next change, measured on Time().Time and not on the unscaled time
      // the script clock follows: a change due at 42.5 prints "2.50" at time 40.
      line += " next=" + (w->Loop ? Number(w->Next_Change - engine.Time().Time, 2) : std::string("none"));
      runner.Print(line);
    }
  });
}

}  // namespace wh
