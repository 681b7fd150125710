/*
 * Plays short driver scripts in the cat scene and compares the text they print with what the game
 * state should produce. The runner is built and given the player prints during set-up, before Play
 * parses a script against its extra specs and runs it.
 */
#include "player/Player_Driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Cat_Scene_Fixture.h"
#include "engine/driver/Script.h"
#include "engine/driver/Script_Runner.h"

namespace wh {
namespace {

using testing_support::Cat_Scene_Fixture;

struct Player_Driver_Test : Cat_Scene_Fixture {
  // Declared before the runner that writes to it, so it is destroyed after it.
  std::ostringstream out;
  std::unique_ptr<Script_Runner> runner;
  // The app registers the driver's prints before anything is played.
  void SetUp() override {
    Cat_Scene_Fixture::SetUp();
    runner = std::make_unique<Script_Runner>(engine, out);
    Register_Player_Driver(*runner);
  }
  std::string Play(const std::string& text) {
    Script_Runner& runner = *this->runner;
    auto script = Script::Parse(text, runner.Extra_Specs());
    const Script_Error& error = script.Error();
    EXPECT_TRUE(script) << error.Message;
    if (script) runner.Run(*script);
    // The stream is not cleared between calls, so a second Play would return the earlier text as
    // well.
    return out.str();
  }
};

TEST_F(Player_Driver_Test, PrintFloatingListsTheTextsSinceTheLastPrint) {
  Load_Scene();
  FloatingText::Show(engine, 6, {1, 0, 2}, "+25");
  FloatingText::Show(engine, 5, {0, 0, 0}, "Dodged!");
  // The first print uses up both texts, so the second reports none.
  std::string printed = Play("print floating\nprint floating\n");
  EXPECT_EQ(printed,
            "floating: style=6 Coins \"+25\" at (1.00, 0.00, 2.00)\n"
            "floating: style=5 Dodged \"Dodged!\" at (0.00, 0.00, 0.00)\n"
            "floating: none\n");
}

TEST_F(Player_Driver_Test, PrintPlayerShowsTheSteeredCat) {
  Load_Scene();
  character->HP = 95;
  character->EXP = 40;
  testing_support::Test_Animal& fox = Add_Animal(cat->Position() + Vec3{0.5f, 0.3f, 0}, "Fox");
  controller->Target = &fox.Object();
  std::string printed = Play("stick 0 1\nstep 3\nprint player\n");
  // The position depends on the three steps, so only the text around it is matched.
  EXPECT_NE(printed.find("player: Cat at ("), std::string::npos) << printed;
  EXPECT_NE(printed.find(" speed=3.60 grounded=yes hp=95/100 level=1 exp=40 target=Fox"), std::string::npos)
      << printed;
}

}  // namespace
}  // namespace wh
