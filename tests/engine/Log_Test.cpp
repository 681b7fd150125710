#include "engine/Log.h"

#include <gtest/gtest.h>

namespace wh {

TEST(Log, CaptureSeesOnlyLinesWrittenWhileAlive) {
  Log::Warning("before capture");
  Log_Capture capture;
  Log::Error("corrupt store moved aside");
  Log::Info("fresh store started");
  EXPECT_FALSE(capture.Contains("before capture"));
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].Level, Log_Level::Error);
  EXPECT_EQ(capture.Count("store"), 2u);
}

}  // namespace wh
