#include "online/Online_Scenes.h"

#include <string>

#include "core/Placeholder_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "online/Online_Battle_Server_GUI.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Peaceful_Server_GUI.h"

namespace wh {
namespace {

void Add_Interface(Scene_Object& gui, Online_Mode mode) {
  switch (mode) {
    case Online_Mode::Peaceful: gui.Add_Component<Online_Peaceful_Server_GUI>(); break;
    case Online_Mode::Battle: gui.Add_Component<Online_Battle_Server_GUI>(); break;
    case Online_Mode::Battleground: gui.Add_Component<Online_Battleground_GUI>(); break;
  }
}

}  // namespace

// Until online play is built each scene is a placeholder whose interface
// object answers as that mode's interface does.
void Register_Online_Scenes(Engine& engine) {
  for (Online_Mode mode : Online_Modes)
    for (int map = 0; map < static_cast<int>(Map_Names.size()); ++map) {
      std::string name = Online_Scene(map, mode);
      engine.Register_Scene(name, [name, mode](Engine& e) { Add_Interface(Build_Placeholder_Scene(e, name), mode); });
    }
}

}  // namespace wh
