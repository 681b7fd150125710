#include "engine/Clock.h"

#include <chrono>

namespace wh {

std::int64_t System_Wall_Clock::Unix_Millis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace wh
