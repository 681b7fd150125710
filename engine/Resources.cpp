/*
 * Keeps assets and templates in two separate tables keyed by path, so one path may be in both.
 * Registering a path again replaces its earlier entry in that table.
 */
#include "engine/Resources.h"

#include "engine/Log.h"
#include "engine/Scene_Object.h"

namespace wh {

void Resources::Register_Template(std::string path, Template_Builder builder) {
  Templates_[std::move(path)] = std::move(builder);
}

void Resources::Register(std::string path, std::any asset) { Assets_[std::move(path)] = std::move(asset); }

bool Resources::Has(std::string_view path) const {
  // True for a path with only a template, though Load would still return null for it.
  return Assets_.count(path) > 0 || Templates_.count(path) > 0;
}

Scene_Object* Resources::Instantiate(Engine& engine, std::string_view path, Vec3 position,
                                     Quat rotation) const {
  auto it = Templates_.find(path);
  if (it == Templates_.end()) {
    Log_Missing(path);
    return nullptr;
  }
  Scene_Object& object = it->second(engine);
  // Placed after the builder has run, so this overrides any position or rotation it set on the
  // object.
  object.Set_Position(position);
  object.Set_Rotation(rotation);
  return &object;
}

void Resources::Log_Missing(std::string_view path) {
  Log::Warning("Resource not found: \"" + std::string(path) + "\"");
}

void Resources::Log_Wrong_Kind(std::string_view path) {
  Log::Warning("Resource \"" + std::string(path) + "\" is not of the kind asked for");
}

}  // namespace wh
