// Test double for the device: answers whatever the test sets.
#pragma once

#include "platform/System_Info.h"

namespace wh {

class Fixed_System_Info : public System_Info {
 public:
  std::string Language_Code() const override { return Language; }
  std::string App_Version() const override { return Version; }
  int App_Version_Number() const override { return Version_Number; }

  std::string Language = "en";
  std::string Version = "1.0.0";
  int Version_Number = 1;
};

}  // namespace wh
