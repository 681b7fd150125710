// Steps the parts of a test that talk over a real (loopback) network until a
// condition holds or the given real time has passed, resting a little between
// steps so the other side's packets arrive.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace wh::testing_support {

// True when `done` held in time.
inline bool Pump_Until(const std::function<void()>& step, const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

}  // namespace wh::testing_support
