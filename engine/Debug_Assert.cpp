#include "engine/Debug_Assert.h"

#include <cstdio>
#include <cstdlib>

namespace wh {

void Debug_Assert_Failed(const char* condition, const char* what, const char* file, int line) {
  // Straight to the standard error, not through the log: the log's sink may
  // be a test's capture or the very thing that broke.
  std::fprintf(stderr, "%s:%d: broken invariant: %s (%s)\n", file, line, what, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace wh
