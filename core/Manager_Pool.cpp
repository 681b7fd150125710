/*
 * Finds the running game's pool through its keeper component and spawns templates from it,
 * building them directly from the resources when there is no pool.
 */
#include "core/Manager_Pool.h"


#include "engine/Engine.h"
#include "platform/Object_Pool.h"

namespace wh {

Object_Pool* Manager_Pool::Find(const Engine& engine) {
  const Manager_Pool* keeper = engine.Find_Component<Manager_Pool>();
  // Null when the keeper is absent or its reference is empty.
  return keeper ? keeper->Pool.Get() : nullptr;
}

Scene_Object* Manager_Pool::Spawn_Or_Instantiate(Engine& engine, std::string_view template_path, Vec3 position,
                                                 Quat rotation) {
  if (Object_Pool* pool = Find(engine)) return pool->Spawn(template_path, position, rotation);
  return engine.Get_Resources().Instantiate(engine, template_path, position, rotation);
}

}  // namespace wh
