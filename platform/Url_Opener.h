// Opening a link outside the game: a store page, a social page, the privacy
// policy.
#pragma once

#include <string_view>

namespace wh {

class Url_Opener {
 public:
  virtual ~Url_Opener() = default;
  // False when the link was refused or could not be handed on.
  virtual bool Open_Url(std::string_view url) = 0;
};

// Whether `url` has the shape of a link (a scheme such as https: or market:,
// then no spaces or control characters). Anything else is refused before it
// reaches another program.
bool Is_Openable_Url(std::string_view url);

}  // namespace wh
