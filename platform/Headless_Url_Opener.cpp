/*
 * Applies the same Is_Openable_Url test as the desktop opener, so a refused link returns false and
 * is not listed.
 */
#include "platform/Headless_Url_Opener.h"

#include "engine/Log.h"

namespace wh {

bool Headless_Url_Opener::Open_Url(std::string_view url) {
  if (!Is_Openable_Url(url)) {
    Log::Warning("open url: refused a link that is not one (" + std::to_string(url.size()) + " bytes)");
    return false;
  }
  Log::Info("open url: " + std::string(url));
  Opened_.emplace_back(url);
  return true;
}

}  // namespace wh
