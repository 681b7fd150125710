// The object pool: spawns ready-made objects (resource templates) and takes
// them back on despawn, handing a despawned one out again for the next spawn
// of the same template instead of building a new one. Pooled objects belong
// to the scene they were spawned in; a scene load frees them like any other.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"

namespace wh {

class Object_Pool : public Component {
 public:
  // The template built (or reused) at a place, active; null when the path
  // names no template (one log line from the resources).
  Scene_Object* Spawn(std::string_view template_path, Vec3 position = {}, Quat rotation = {});
  // Deactivates the object and keeps it for reuse; false (and a log line)
  // when it did not come from this pool or is already despawned.
  bool Despawn(Scene_Object& object);

  // Despawned objects of a template waiting for reuse.
  int Free_Count(std::string_view template_path) const;
  // Objects built so far (reuses not counted).
  int Built() const { return Built_; }

 private:
  std::map<std::string, std::vector<Object_Ref>, std::less<>> Free_;
  int Built_ = 0;
};

// On every pooled object: where it came from, so it can be given back.
class Pool_Member : public Component {
 public:
  Pool_Member(Component_Ref<Object_Pool> pool, std::string template_path)
      : Pool(pool), Template_Path(std::move(template_path)) {}
  Component_Ref<Object_Pool> Pool;
  std::string Template_Path;
  bool In_Pool = false;
  // Gives the object back; destroys it when its pool is gone.
  void Despawn();
};

}  // namespace wh
