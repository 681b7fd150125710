// The sky: time of day and lights, following the day-and-night setting.
// Until the world environment is built a re-apply is only noted.
#pragma once

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Sky_System : public Component {
 public:
  void Update_Light_Settings() { Calls.Add("Update_Light_Settings"); }
  Call_Record Calls;
};

}  // namespace wh
