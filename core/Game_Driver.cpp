/*
 * Takes the script runner and registers nothing on it.
 */
#include "core/Game.h"

#include "engine/driver/Script_Runner.h"

namespace wh {

void Register_Driver(Script_Runner& runner) {
  (void)runner;
}

}  // namespace wh
