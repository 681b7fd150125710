/*
 * Gives the headless driver its text output about the steered cat. Register_Player_Driver switches
 * on the recording of floating texts and plugs a print command and the player hooks into the
 * runner, which calls them on demand. Print_Floating takes the recorded texts, while
 * Describe_Player builds one line from the cat's components and the hub, leaving out the parts
 * whose component or hub is absent.
 */
#include "player/Player_Driver.h"

#include <cmath>
#include <cstdio>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/driver/Script_Runner.h"
#include "engine/physics/Character_Controller.h"
#include "player/Controlled_Cat.h"
#include "player/FloatingText.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

std::string Format_Vec(Vec3 v) {
  char buf[96];
  // snprintf cuts the text at the buffer's size, so huge coordinates shorten the output instead of
  // overrunning it.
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

// The level of the steered family member: the own cat's from the character
// manager, the partner's and kittens' from the family manager.
int Controlled_Level(const Manager_DB& hub, int controlled) {
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (f && controlled == 1) return f->Partner_Level;
  // Controlled characters 2 to 4 are the kittens, stored from slot 0: character 3 reads
  // Kitten_Level[1].
  if (f && controlled >= 2 && controlled <= 4) return f->Kitten_Level[static_cast<std::size_t>(controlled - 2)];
  const Manager_Character* c = hub.Manager_Character.Get();
  return c ? c->Level : 0;
}

}  // namespace

void Register_Player_Driver(Script_Runner& runner) {
  // Recording has to be on before texts appear, or the print command would have nothing to take.
  FloatingText::Keep_Shown(runner.Get_Engine(), true);
  runner.Register_Print("floating", [&runner](const Script_Command&) { Print_Floating(runner); });
  // A hook that is already set wins, here and for the tag below.
  if (!runner.Hooks().Describe_Player) runner.Hooks().Describe_Player = Describe_Player;
  // The driver steers and prints the cat the player steers here.
  if (runner.Hooks().Player_Tag.empty()) runner.Hooks().Player_Tag = std::string(Local_Player_Tag);
}

// "Tom at (1.00, 0.00, 2.50) speed=3.60 grounded=yes hp=95/100 level=3 exp=40 target=Fox"
std::string Describe_Player(Scene_Object& player) {
  std::string line = player.Name() + " at " + Format_Vec(player.Position());
  char buf[32];
  if (auto* controller = player.Get_Component<Player_Controller_SP>()) {
    Vec3 v = controller->Move_Velocity;
    // Only the horizontal speed counts, so falling does not show: a velocity of (3, -9.81, 4)
    // prints 5.00.
    std::snprintf(buf, sizeof buf, "%.2f", std::sqrt(static_cast<double>(v.x * v.x + v.z * v.z)));
    line += std::string(" speed=") + buf;
  }
  if (auto* body = player.Get_Component<Character_Controller>())
    line += std::string(" grounded=") + (body->Is_Grounded() ? "yes" : "no");
  if (Manager_DB* hub = Manager_DB::Find_Hub(player.Get_Engine())) {
    int controlled = Controlled_Character(*hub);
    int* hp = Current_HP(*hub, controlled);
    // A dash stands for health that has no storage to point to; the cap is printed either way.
    line += " hp=" + (hp ? std::to_string(*hp) : std::string("-")) + "/" + std::to_string(HP_Cap(*hub, controlled));
    line += " level=" + std::to_string(Controlled_Level(*hub, controlled));
    const Manager_Character* c = hub->Manager_Character.Get();
    // Experience is read from the character manager for the own cat only; a steered partner or
    // kitten prints a dash.
    line += " exp=" + (c && controlled == 0 ? std::to_string(c->EXP) : std::string("-"));
  }
  if (auto* controller = player.Get_Component<Player_Controller_SP>()) {
    Scene_Object* target = controller->Target.Get();
    line += " target=" + (target ? target->Name() : std::string("none"));
  }
  return line;
}

}  // namespace wh
