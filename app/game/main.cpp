// whiskerholt: the game. With --headless it runs without a window, either for
// a number of frames (printing the scene changes) or playing a script.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/game/Game_App.h"

int main(int argc, char** argv) {
  CLI::App cli{"Whiskerholt: live as a cat."};
  wh::Game_Options options;
  cli.add_flag("--headless", options.Headless, "Run without a window (scripted or timed play)");
  cli.add_option("--script", options.Script, "Play this script (headless); see tests/play/")->check(CLI::ExistingFile);
  cli.add_option("--seed", options.Seed, "Seed of every random draw");
  cli.add_option("--data-dir", options.Data_Dir, "Where the store lives (default: the XDG data directory)");
  cli.add_option("--frames", options.Frames, "Headless without a script: frames to run (default: until the main menu waits)");
  cli.add_option("--log-level", options.Log_Level, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  bool has_window = false;
  cli.add_flag("--has-window", has_window, "Exit 0 when this build can open a window");
  CLI11_PARSE(cli, argc, argv);
  if (has_window) return wh::Game_App::Can_Open_Window() ? 0 : 1;
  if (!options.Headless) {
    if (!wh::Game_App::Can_Open_Window()) {
      std::fprintf(stderr, "This build has no windowed client yet; run with --headless.\n");
      return 2;
    }
  }
  wh::Game_App app(options);
  return app.Run(std::cout);
}
