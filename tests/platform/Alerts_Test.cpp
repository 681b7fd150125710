// Alerts without a window: the top open alert answers a press, a button's
// action runs once, an action may show the next alert, and a headless run
// writes each alert as one log line.
#include "engine/Log.h"
#include "platform/Headless_Alerts.h"
#include "platform/testing/Recording_Alerts.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

// Each action holds the caller's vector by pointer, so the vector has to outlive the alert. Title
// and label are captured by value; the label points at a string literal and stays valid. Button 0
// is "Yes" and 1 is "No", and a press adds an entry such as "second:No".
Alert Two_Buttons(std::string title, std::vector<std::string>* pressed) {
  Alert alert{.Title = title, .Text = "text of " + title, .Buttons = {}};
  for (const char* label : {"Yes", "No"})
    alert.Buttons.push_back({label, [pressed, title, label] { pressed->push_back(title + ":" + label); }});
  return alert;
}

// Open alerts behave as a stack: the last one shown is answered first, and closing it brings the
// earlier one back to the top.
TEST(Alerts, APressAnswersTheTopOpenAlertOnce) {
  Recording_Alerts alerts;
  std::vector<std::string> pressed;
  alerts.Show(Two_Buttons("first", &pressed));
  alerts.Show(Two_Buttons("second", &pressed));
  EXPECT_EQ(alerts.Queue.Open_Count(), 2u);
  EXPECT_EQ(alerts.Queue.Top()->Title, "second");

  EXPECT_TRUE(alerts.Press(1));
  EXPECT_TRUE(alerts.Press(0));
  EXPECT_EQ(pressed, (std::vector<std::string>{"second:No", "first:Yes"}));
  // All() still holds answered alerts in the order they were shown, so index 1 is "second", and
  // its Pressed is the index of "No".
  EXPECT_EQ(alerts.Queue.All()[1].Pressed, 1u);
  EXPECT_EQ(alerts.Queue.Top(), nullptr);

  // The capture starts only now, so the count covers just the refused press below.
  Log_Capture log;
  EXPECT_FALSE(alerts.Press(0));  // nothing left open
  EXPECT_EQ(pressed.size(), 2u);
  EXPECT_EQ(log.Count("no alert is open"), 1u);
}

TEST(Alerts, AButtonThatIsNotThereChangesNothing) {
  Recording_Alerts alerts;
  std::vector<std::string> pressed;
  alerts.Show(Two_Buttons("only", &pressed));
  Log_Capture log;
  // Two buttons have indexes 0 and 1, so 2 is the first one out of range. The refusal must leave
  // the alert open, or the player would lose the chance to answer it.
  EXPECT_FALSE(alerts.Press(2));
  EXPECT_EQ(alerts.Queue.Open_Count(), 1u);
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(log.Count("has no button 2"), 1u);
}

TEST(Alerts, AnActionMayShowTheNextAlert) {
  Recording_Alerts alerts;
  int closed = 0;
  alerts.Show({.Title = "REPORT",
               .Text = "Too many players have complained about you",
               .Buttons = {{"OK", [&] {
                              // This Show runs while the outer Press is still at work, so the
                              // queue grows in the middle of answering. Press has to close the
                              // alert it answered, not whichever is on top afterwards, or "next"
                              // would vanish unseen.
                              alerts.Show({.Title = "next", .Text = "", .Buttons = {{"OK", [&] { ++closed; }}}});
                            }}}});
  EXPECT_TRUE(alerts.Press(0));
  ASSERT_NE(alerts.Queue.Top(), nullptr);
  EXPECT_EQ(alerts.Queue.Top()->Title, "next");
  EXPECT_TRUE(alerts.Press(0));
  EXPECT_EQ(closed, 1);
}

// A null action is allowed: the press must skip the call, yet still return true and close the
// alert.
TEST(Alerts, AButtonWithoutActionOnlyCloses) {
  Recording_Alerts alerts;
  alerts.Show({.Title = "Update available!", .Text = "", .Buttons = {{"OK", nullptr}}});
  EXPECT_TRUE(alerts.Press(0));
  EXPECT_EQ(alerts.Queue.Open_Count(), 0u);
}

TEST(Headless_Alerts, EachAlertIsOneLogLineAScriptCanRead) {
  Headless_Alerts alerts;
  Log_Capture log;
  alerts.Show({.Title = "REPORT",
               .Text = "Too many players have complained about you\nAccess to online mode is temporarily limited",
               .Buttons = {{"OK", nullptr}, {"Rules", nullptr}}});
  // The line break in the text is expected as a backslash and an n, which keeps the whole alert on
  // one log line.
  const std::string expected =
      "\"REPORT\" \"Too many players have complained about you\\nAccess to online mode is "
      "temporarily limited\" [OK] [Rules]";
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Text, "alert: " + expected);
  EXPECT_EQ(Alert_Queue::Describe(*alerts.Queue().Top()), expected);
  // Logging an alert does not answer it: it stays open in the queue until a press.
  EXPECT_TRUE(alerts.Queue().Press(1));
}

}  // namespace
}  // namespace wh
