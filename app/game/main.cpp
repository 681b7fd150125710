// whiskerholt: the game, in a window. With --headless it runs without one,
// either for a number of frames (printing the scene changes) or playing a script.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/game/Game_App.h"

// Turns the command line into Game_Options, settles whether a window can be used and hands over to
// Game_App, whose Run result becomes the exit code. CLI11 writes through references to the fields,
// so an option left out keeps the value the struct started with.
int main(int argc, char** argv) {
  CLI::App cli{"Whiskerholt: live as a cat."};
  wh::Game_Options options;
  cli.add_flag("--headless", options.Headless, "Run without a window (scripted or timed play)");
  // ExistingFile is tested while parsing, so a wrong path ends the program before a window is
  // tried.
  cli.add_option("--script", options.Script, "Play this script (in the window, or headless); see tests/play/")->check(CLI::ExistingFile);
  cli.add_option("--seed", options.Seed, "Seed of every random draw");
  cli.add_option("--data-dir", options.Data_Dir, "Where the store lives (default: the XDG data directory)");
  cli.add_option("--frames", options.Frames, "Headless without a script: frames to run (default: until the main menu waits)");
  cli.add_option("--log-level", options.Log_Level, "debug, info, warning or error")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  cli.add_option("--rooms-server", options.Rooms_Server,
                 "Room server for online play, HOST or HOST:PORT (default: one inside the game on 127.0.0.1)");
  cli.add_option("--web-server", options.Web_Server,
                 "Server of the date and latest-version endpoints, http://HOST:PORT (default: inside the game)");
  cli.add_option("--screenshot", options.Screenshot, "Windowed: write a PNG of the window after --frames frames, then quit");
  cli.add_flag("--fullscreen", options.Fullscreen, "Windowed: fill the screen");
  cli.add_flag("--check-layout", options.Check_Layout,
               "With --script: hold every screen reached to the layout check at 1280x720, 1920x1080 and 800x600");
  cli.add_option("--trace-every", options.Trace_Every,
                 "With --script: every N frames and at the end, a line with hashes of the scene and the saved game")
      ->check(CLI::PositiveNumber);
  cli.add_option("--screens", options.Screens_Folder, "Windowed, with --script: a picture of each screen reached, into this folder");
  bool has_window = false;
  cli.add_flag("--has-window", has_window, "Exit 0 when a window can be opened here");
  // On a parse error or --help this macro returns from main; the fields hold the player's choices
  // only below it.
  CLI11_PARSE(cli, argc, argv);
  // Answered before a Game_App exists, so asking starts no game.
  if (has_window) return wh::Game_App::Can_Open_Window() ? 0 : 1;
  if (!options.Headless) {
    const wh::Result<void> window = wh::Game_App::Can_Open_Window();
    if (!window) {
      const std::string& why = window.Error();
      // A screenshot has no headless substitute, so without a window it ends with exit code 2.
      // Other runs switch to headless, which has to happen before options reaches the Game_App
      // constructor.
      if (!options.Screenshot.empty()) {
        std::fprintf(stderr, "No window for a screenshot: %s.\n", why.c_str());
        return 2;
      }
      std::fprintf(stderr, "No window can be opened here (%s); playing headless instead.\n", why.c_str());
      options.Headless = true;
    }
  }
  wh::Game_App app(options);
  return app.Run(std::cout);
}
