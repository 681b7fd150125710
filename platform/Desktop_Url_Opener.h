// Links on a Linux desktop: the link goes to the desktop's opener program
// (xdg-open) as its only argument, started directly, never through a shell,
// so no character of the link is ever interpreted.
#pragma once

#include "platform/Url_Opener.h"

#include <string>
#include <vector>

namespace wh {

class Desktop_Url_Opener : public Url_Opener {
 public:
  // `program` is looked up on PATH unless it contains a '/'.
  explicit Desktop_Url_Opener(std::string program = "xdg-open");
  ~Desktop_Url_Opener() override;  // does not wait for openers still running

  bool Open_Url(std::string_view url) override;
  // Collects openers that have finished; never waits.
  void Reap();
  std::size_t Running() const { return Children_.size(); }

 private:
  std::string Program_;
  std::vector<int> Children_;  // process ids
};

}  // namespace wh
