// What the headless driver can do with the world environment:
//   clock HH:MM:SS      the local time of day from now on; it runs on with the
//                       game's real time, and the day-and-night cycle starts
//                       its day again from it
//   print sky           sky: phase=NAME sun=I rot=X,Y,Z fog=R,G,B camera=R,G,B time=T sun_body=on|off moon_body=on|off
//   expect_sky "LINE"   fails unless `print sky` gives LINE
//   print weather       weather: loop=NAME on|off next=S   (one line per weather effect, or "weather: none")
// Numbers have four decimals (the seconds to the weather's next roll two);
// whatever the scene lacks prints as "none".
#pragma once

#include <string>

namespace wh {

class Engine;
class Script_Runner;

void Register_Environment_Driver(Script_Runner& runner);

std::string Describe_Sky(Engine& engine);

}  // namespace wh
