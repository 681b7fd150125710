/*
 * Starts the opener program once per accepted link and returns without waiting for it. Each
 * child's process id stays in Children_ until Reap collects it, which happens on every Open_Url
 * call and in the destructor.
 */
#include "platform/Desktop_Url_Opener.h"

#include "engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace wh {

Desktop_Url_Opener::Desktop_Url_Opener(std::string program) : Program_(std::move(program)) {}

Desktop_Url_Opener::~Desktop_Url_Opener() { Reap(); }

bool Desktop_Url_Opener::Open_Url(std::string_view url) {
  Reap();
  if (!Is_Openable_Url(url)) {
    Log::Warning("open url: refused a link that is not one (" + std::to_string(url.size()) + " bytes)");
    return false;
  }
  std::string program = Program_;
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  // Returns the error number itself rather than setting errno, so that value goes to strerror.
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("open url: cannot start " + Program_ + ": " + std::strerror(error));
    return false;
  }
  Children_.push_back(child);
  Log::Info("open url: " + argument);
  return true;
}

void Desktop_Url_Opener::Reap() {
  // With WNOHANG, waitpid gives 0 only while the child still runs; a collected child or an error
  // drops the id.
  Children_.erase(std::remove_if(Children_.begin(), Children_.end(),
                                 [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; }),
                  Children_.end());
}

}  // namespace wh
