// The device's language from the process environment, read as the C
// library does for messages: LC_ALL, then LC_MESSAGES, then LANG, the first
// one set and non-empty. The version is the one this build was given.
#pragma once

#include "platform/System_Info.h"

#include <functional>

namespace wh {

// Kept equal to the version in the top CMakeLists.txt.
constexpr const char* Build_App_Version = "0.1.0";
constexpr int Build_App_Version_Number = 1;

class Posix_System_Info : public System_Info {
 public:
  // Reads one environment variable; null when unset. Tests pass their own.
  using Env_Lookup = std::function<const char*(const char* name)>;

  explicit Posix_System_Info(std::string version = Build_App_Version,
                             int version_number = Build_App_Version_Number,
                             Env_Lookup lookup = nullptr);

  std::string Language_Code() const override;
  std::string App_Version() const override { return Version_; }
  int App_Version_Number() const override { return Version_Number_; }

 private:
  std::string Version_;
  int Version_Number_;
  Env_Lookup Lookup_;
};

}  // namespace wh
