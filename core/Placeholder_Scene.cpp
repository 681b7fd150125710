#include "core/Placeholder_Scene.h"

#include "core/Managers.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

Scene_Object& Build_Placeholder_Scene(Engine& engine, const std::string& scene) {
  Log::Warning("Scene \"" + scene + "\" is not built yet; an empty placeholder is shown");
  // A run may start in any scene (a test, a script): the managers are made
  // once, as with the intro, and found again afterwards.
  Ensure_Managers(engine);
  Scene_Object& gui = engine.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  return gui;
}

}  // namespace wh
