// Keeps the object pool's manager alive in every scene: its object survives
// every scene load, so pooled effects and texts can be spawned anywhere.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"

namespace wh {

class Engine;
class Object_Pool;
class Scene_Object;

class Manager_Pool : public Component {
 public:
  Component_Ref<Object_Pool> Pool;
  void Start() override { Object().Dont_Destroy_On_Load(); }

  // The running game's pool; null where none was made (a scene started on
  // its own, as tests do).
  static Object_Pool* Find(const Engine& engine);
  // A template from the game's pool, or built where there is no pool; null
  // when the path names no template (the resources log it).
  static Scene_Object* Spawn_Or_Instantiate(Engine& engine, std::string_view template_path, Vec3 position,
                                            Quat rotation);
};

}  // namespace wh
