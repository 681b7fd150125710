// Opens a window test's window. A machine with no display to open one on
// skips the test rather than failing it; a caller returns at once when
// IsSkipped() or HasFatalFailure().
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/gl/Game_Window.h"

namespace wh::testing_support {

inline void Open_Window(Game_Window& window, const Window_Options& options = {}) {
  const Result<void> available = Game_Window::Available();
  if (!available) GTEST_SKIP() << "no window here: " << available.Error();
  ASSERT_TRUE(window.Open(options));
}

}  // namespace wh::testing_support
