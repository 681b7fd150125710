#include "adventure/Adventure_Scenes.h"

#include <string>

#include "adventure/SP_Adventure_GUI.h"
#include "core/Placeholder_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"

namespace wh {

// Until the adventures are built each map is a placeholder whose interface
// object answers as the adventure interface does.
void Register_Adventure_Scenes(Engine& engine) {
  for (std::string_view map : Offline_Map_Scenes)
    engine.Register_Scene(std::string(map), [name = std::string(map)](Engine& e) {
      Build_Placeholder_Scene(e, name).Add_Component<SP_Adventure_GUI>();
    });
}

}  // namespace wh
