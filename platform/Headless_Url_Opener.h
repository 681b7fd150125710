// Links in a run without a window: each one is a log line and is listed, so
// a play script can print what the player would have opened.
#pragma once

#include "platform/Url_Opener.h"

#include <string>
#include <vector>

namespace wh {

class Headless_Url_Opener : public Url_Opener {
 public:
  bool Open_Url(std::string_view url) override;
  const std::vector<std::string>& Opened() const { return Opened_; }

 private:
  std::vector<std::string> Opened_;
};

}  // namespace wh
