// Test double for the application's life: counts quit requests.
#pragma once

#include "platform/App_Control.h"

namespace wh {

class Recording_App_Control : public App_Control {
 public:
  void Request_Quit() override { ++Quit_Requests; }
  bool Quit_Requested() const override { return Quit_Requests > 0; }

  int Quit_Requests = 0;
};

}  // namespace wh
