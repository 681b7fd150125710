#include "player/Player_Driver.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "player/FloatingText.h"

namespace wh {
namespace {

std::string Format_Vec(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

void Print_Floating(Script_Runner& runner) {
  std::vector<Shown_Floating_Text> shown = FloatingText::Take_Shown(runner.Get_Engine());
  if (shown.empty()) {
    runner.Print("floating: none");
    return;
  }
  for (const Shown_Floating_Text& s : shown)
    runner.Print("floating: style=" + std::to_string(s.Style) + " " + s.Style_Name + " \"" + s.Text + "\" at " +
                 Format_Vec(s.Position));
}

}  // namespace

void Register_Player_Driver(Script_Runner& runner) {
  runner.Register_Print("floating", [&runner](const Script_Command&) { Print_Floating(runner); });
}

std::string Describe_Player(Scene_Object& player) { return player.Name() + " at " + Format_Vec(player.Position()); }

}  // namespace wh
