#include "camp/Camp_Scenes.h"

#include <string>

#include "camp/Camp_Offline_GUI.h"
#include "core/Placeholder_Scene.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"

namespace wh {

// Until the camp is built its scene is a placeholder whose interface object
// answers as the camp interface does.
void Register_Camp_Scenes(Engine& engine) {
  engine.Register_Scene(std::string(Scene_Camp), [](Engine& e) {
    Build_Placeholder_Scene(e, std::string(Scene_Camp)).Add_Component<Camp_Offline_GUI>();
  });
}

}  // namespace wh
