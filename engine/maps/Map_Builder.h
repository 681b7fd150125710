// Puts a map into the current scene: one root object per entry, named as in
// the file, at its place and rotation, on its layer and with its tag; a static
// collider on the ground and the obstacles, a trigger collider on the trigger
// volumes and on stations with a shape, empty objects for spawn points and
// named points; then the navigation mesh from the walkable ground and the
// obstacles. The scene's own builder then gives the named objects their
// behaviour (the tutorial's triggers, a shop's station).
#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/maps/Map_Data.h"

namespace wh {

class Map_Builder {
 public:
  // Builds `map` into the engine's current scene. False when its navigation
  // mesh could not be made (logged); the colliders are placed all the same.
  static bool Build(Engine& engine, const Map_Data& map);

  // Registers scene `scene` as the map read now from `map_path`, followed by
  // `then` (the scene's own set-up). A file that does not load is logged with
  // its name and line and the scene is not registered, so asking for it keeps
  // the current scene.
  using Scene_Set_Up = std::function<void(Engine&, const Map_Data&)>;
  static bool Register_Scene(Engine& engine, std::string scene, const std::string& map_path, Scene_Set_Up then = {});
};

}  // namespace wh
