// Test double for opening links: keeps every link asked for, and answers
// with Result.
#pragma once

#include "platform/Url_Opener.h"

#include <string>
#include <vector>

namespace wh {

class Recording_Url_Opener : public Url_Opener {
 public:
  bool Open_Url(std::string_view url) override {
    Opened.emplace_back(url);
    return Result;
  }

  std::vector<std::string> Opened;
  bool Result = true;
};

}  // namespace wh
