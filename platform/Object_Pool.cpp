/*
 * Keeps a stack of despawned objects per template path. Spawn takes from its top and builds
 * through the engine's resources only when no usable object is left. The Pool_Member added to each
 * built object names its pool and template, which Despawn needs to accept the object and file it
 * under the right path.
 */
#include "platform/Object_Pool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {

Scene_Object* Object_Pool::Spawn(std::string_view template_path, Vec3 position, Quat rotation) {
  auto it = Free_.find(template_path);
  if (it != Free_.end()) {
    // Objects freed by a scene load read as empty here; they are dropped.
    while (!it->second.empty()) {
      Object_Ref ref = it->second.back();
      it->second.pop_back();
      Scene_Object* o = ref.Get();
      if (!o || o->Destroy_Pending()) continue;
      if (auto* member = o->Get_Component<Pool_Member>()) member->In_Pool = false;
      // Placed before activation, so the object never becomes active at its old position.
      o->Set_Position(position);
      o->Set_Rotation(rotation);
      o->Set_Active(true);
      return o;
    }
  }
  Scene_Object* o = Get_Engine().Get_Resources().Instantiate(Get_Engine(), template_path, position, rotation);
  if (!o) return nullptr;
  ++Built_;
  o->Add_Component<Pool_Member>(Component_Ref<Object_Pool>(this), std::string(template_path));
  return o;
}

bool Object_Pool::Despawn(Scene_Object& object) {
  auto* member = object.Get_Component<Pool_Member>();
  if (!member || member->Pool.Get() != this) {
    Log::Warning("Object \"" + object.Path() + "\" was not spawned by this pool; not despawned");
    return false;
  }
  // A second entry in the free list would let two spawns hand out the same object.
  if (member->In_Pool) {
    Log::Warning("Object \"" + object.Path() + "\" is already despawned");
    return false;
  }
  member->In_Pool = true;
  object.Set_Active(false);
  Free_[member->Template_Path].push_back(Object_Ref(object));
  return true;
}

int Object_Pool::Free_Count(std::string_view template_path) const {
  auto it = Free_.find(template_path);
  if (it == Free_.end()) return 0;
  // Skips references whose object is gone, since Spawn only drops those when it reaches them.
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                        [](const Object_Ref& r) { return static_cast<bool>(r); }));
}

void Pool_Member::Despawn() {
  if (Object_Pool* pool = Pool.Get()) {
    pool->Despawn(Object());
    return;
  }
  Get_Engine().Destroy(&Object());
}

}  // namespace wh
