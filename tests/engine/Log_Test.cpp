/*
 * Checks how log text is kept short and discreet, and how tests read it back. Quote_Bounded cuts
 * long input, Describe_Withheld gives only length and hash, and Log_Capture collects lines written
 * during its lifetime.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace wh {

TEST(Log, AQuoteOfBadInputIsBoundedAtACharacterBoundary) {
  EXPECT_EQ(Quote_Bounded("short"), "short");
  EXPECT_EQ(Quote_Bounded(std::string(200, 'a')), std::string(200, 'a'));
  EXPECT_EQ(Quote_Bounded(std::string(10 * 1024 * 1024, 'a')), std::string(200, 'a') + "... (10485760 bytes)");
  // Two-byte letters: a cut through the middle of one backs off to its start.
  std::string cyrillic;
  for (int i = 0; i < 150; ++i) cyrillic += "\xD0\x9A";
  // Byte 201 is the first half of the 101st letter, so the cut moves back to 200 bytes, or 100
  // letters.
  const std::string quoted = Quote_Bounded(cyrillic, 201);
  EXPECT_EQ(quoted, cyrillic.substr(0, 200) + "... (300 bytes)");
}

TEST(Log, AWithheldTextIsDescribedByItsLengthAndHashAlone) {
  const std::string secret = "{\"account_id\":\"b6f1c2\",\"name\":\"Tom\"}";
  const std::string said = Describe_Withheld(secret);
  EXPECT_EQ(said.rfind("(" + std::to_string(secret.size()) + " bytes, hash ", 0), 0u) << said;
  // Pins the hash at eight characters; its value is left open.
  EXPECT_EQ(said.size(), std::string("(36 bytes, hash 12345678)").size()) << said;
  EXPECT_EQ(said.find("b6f1c2"), std::string::npos);
  EXPECT_EQ(Describe_Withheld(secret), said) << "the same text, the same hash";
  EXPECT_NE(Describe_Withheld(secret + " "), said);
}

TEST(Log, CaptureSeesOnlyLinesWrittenWhileAlive) {
  Log::Warning("before capture");
  Log_Capture capture;
  Log::Error("corrupt store moved aside");
  Log::Info("fresh store started");
  EXPECT_FALSE(capture.Contains("before capture"));
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].Level, Log_Level::Error);
  // Counts matching lines; both contain "store".
  EXPECT_EQ(capture.Count("store"), 2u);
}

}  // namespace wh
