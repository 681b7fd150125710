// Finds a world-wide system (physics, navigation, animation, audio) among the
// engine's services, installing it on first use, so that a scene needs no
// set-up step before its first collider or agent.
#pragma once

#include <memory>

#include "engine/Engine.h"

namespace wh {

template <class T>
T& Installed_System(Engine& engine) {
  if (T* found = engine.Service<T>()) return *found;
  auto made = std::make_shared<T>(engine);
  T& ref = *made;
  engine.Provide<T>(made);
  engine.Add_System(&ref);
  return ref;
}

}  // namespace wh
