// The ambient sound of each scene. Until the world environment is built the
// choice is only noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Ambient : public Component {
 public:
  void Update_Ambient(const std::string& scene) { Calls.Add("Update_Ambient " + scene); }
  Call_Record Calls;
};

}  // namespace wh
