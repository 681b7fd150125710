// The driver's online commands are checked when the script is read: a
// malformed condition, a missing time-out or a scene that is not online fails
// the script before anything is played; offline, `print online` says so.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Engine.h"
#include "engine/driver/Script.h"
#include "engine/driver/Script_Runner.h"
#include "online/Online_Driver.h"

namespace wh {
namespace {

// Parses single script lines against the online commands' specs, then asks the online condition
// and description functions about a game without a room. The first test registers the commands on
// a runner and hands its specs to the parser, so each verdict comes from parsing alone and no
// command is played. The second skips scripts and calls the functions directly on a fresh engine.
TEST(Online_Driver, ScriptLinesAreCheckedBeforeAnythingRuns) {
  Engine engine;
  std::ostringstream out;
  Script_Runner runner(engine, out);
  Register_Online_Driver(runner);
  struct Case {
    const char* Line;
    bool Valid;
  };
  // Many refused rows differ from an accepted one in a single argument. A wait must end in a
  // numeric time-out, so "cat Kit" and "players 2 soon" both fail, while expect_online takes none.
  // An attack interval of 0 is refused where 0.6 passes.
  const Case cases[] = {
      {"go_online 05_Beach_Online_Battle", true},
      {"go_online 05_Beach_Online_Battle own", true},
      {"go_online 05_Beach_Online_Battle mine", false},
      {"go_online 04_Beach_1_Offline", false},
      {"go_online", false},
      {"wait_online players 2 30", true},
      {"wait_online cat Kit 30", true},
      {"wait_online score Tom 1 60", true},
      {"wait_online match \"05_Beach_Online_Battle#1\" 5", true},
      {"wait_online offline 5", true},
      {"wait_online cat Kit", false},
      {"wait_online players two 30", false},
      {"wait_online score Tom 30", false},
      {"wait_online fly away 30", false},
      {"wait_online players 2 soon", false},
      {"tap_online attack 0.6 score Tom 1 120", true},
      {"tap_online attack 0 score Tom 1 120", false},
      {"tap_online attack 0.6 120", false},
      {"expect_online no_cat Tom", true},
      {"expect_online hp Kit", false},
      {"expect_online cats 1 2", false},
      {"online emote 3", true},
      {"online emote", false},
      {"online befriend", true},
      {"online answer yes", true},
      {"online answer maybe", false},
      {"online report Kit", true},
      {"online dance", false},
      {"wait_online asked 30", true},
      {"wait_online friend Kit 30", true},
      {"wait_online friend 30", false},
      {"tap_online attack 0.6 boss_fallen 120", true},
      {"wait_online boss_fallen now 30", false},
      {"wait_online hurt Tom 30", true},
      {"wait_online hurt 30", false},
      {"wait_online boss_below 2800 60", true},
      {"wait_online boss_below half 60", false},
  };
  for (const Case& c : cases) {
    // The specs are taken from the runner after registration; without them the parser would not
    // know the online commands.
    auto script = Script::Parse(std::string(c.Line) + "\n", runner.Extra_Specs());
    EXPECT_EQ(script.Ok(), c.Valid) << c.Line << ": " << script.Error().Message;
  }
}

TEST(Online_Driver, WithoutARoomNothingHoldsAndThePrintSaysOffline) {
  Engine engine;
  std::string why;
  // Zero players would be true of an empty count, yet the missing room service makes the condition
  // fail first and gives the reason.
  EXPECT_FALSE(Online_Condition_Holds(engine, {"players", "0"}, why));
  EXPECT_EQ(why, "this game has no room service");
  EXPECT_EQ(Describe_Online(engine), (std::vector<std::string>{"online: offline"}));
}

}  // namespace
}  // namespace wh
