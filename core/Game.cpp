/*
 * Registers the starting scene with a builder that creates one object, "Intro".
 */
#include "core/Game.h"

#include "engine/Engine.h"

namespace wh {

void Register_Game(Engine& engine) {
  engine.Register_Scene(First_Scene, [](Engine& e) { e.Create_Object("Intro"); });
}

}  // namespace wh
