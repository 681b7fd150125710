// Puts the game together: the engine, the store in the data directory, the
// platform services, the game's scenes; then runs headless frames or a script.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Result.h"

namespace wh {

namespace kv {
class Data_Dir_Lock;
}
class Engine;
class Engine_System;
class Http_Client;
class Embedded_Web_Service;
class Room_Service_Host;
class Alerts;
class Alert_Queue;
class Window_Alerts;
class Loop_App_Control;

struct Game_Options {
  bool Headless = false;
  std::string Script;
  std::uint64_t Seed = 0;  // 0: from the clock
  std::string Data_Dir;
  int Frames = -1;  // -1: until the main menu waits for the player
  std::string Log_Level = "warning";
  // Windowed: write a PNG of the window after Frames frames, then quit.
  std::string Screenshot;
  bool Fullscreen = false;
  // The room server for online play, "host" or "host:port"; empty: the game
  // runs its own on 127.0.0.1.
  std::string Rooms_Server;
  // Where the server-date and latest-version endpoints are, "http://host:port";
  // empty: served inside the game.
  std::string Web_Server;
  // A script's run holds every screen it reaches to the layout check at each
  // resolution, and fails with a table of the problems.
  bool Check_Layout = false;
  // Windowed script: a picture of each screen it reaches, into this folder.
  std::string Screens_Folder;
  // A script's run writes a line of the scene's and the saved game's state
  // every this many frames, and at its end (the determinism check); 0 none.
  int Trace_Every = 0;
};

class Game_App {
 public:
  // What the game's exit code says besides 0 (played through) and 1 (a
  // script's expectation failed); also listed in the README.
  static constexpr int Exit_Script_Malformed = 2;
  // Another game runs on the same data directory; this one touched nothing.
  static constexpr int Exit_Data_Dir_In_Use = 3;
  // The run played through, but the data directory could not be written:
  // nothing of it was kept.
  static constexpr int Exit_Progress_Not_Kept = 4;

  explicit Game_App(Game_Options options);
  ~Game_App();
  int Run(std::ostream& out);
  // A display is there and an OpenGL 3.3 core context can be made on it; a
  // failure says why not.
  static Result<void> Can_Open_Window();
  // ~/.local/share/whiskerholt, or $XDG_DATA_HOME/whiskerholt.
  static std::string Default_Data_Dir();

 private:
  // Windowed when `window` is set, headless otherwise.
  int Run_Script(std::ostream& out, class Window_Frame* window = nullptr);
  int Run_Frames(std::ostream& out);
  int Run_Window(std::ostream& out);
  // The game asked to quit (the main menu's quit button).
  bool Quit_Requested() const;
  // Takes the data directory's lock; false, with Refusal_ said, when another
  // game holds it.
  bool Lock_Data_Dir();
  // Tells the player that another game holds the data directory (a line on
  // stderr) and returns the exit code; the window shows it as a dialog too.
  int Refuse();
  int Show_Refusal(class Window_Frame& window);
  void Set_Up_Alerts();
  // Windowed, the log goes to whiskerholt.log in the data directory, or,
  // when that cannot be written, to stderr and a fallback folder.
  void Set_Up_Log_File();
  // The store in the data directory; when it cannot be written, what it
  // holds read into memory, with Unwritable_ said.
  std::shared_ptr<class Key_Value_Store> Open_Store(std::optional<struct Alert>& tell_player);
  void Set_Up_Services(std::uint64_t seed);
  void Restart_Game();
  // Runs the game on, unseen, until a save asked for in the last moments is
  // written, then commits the store: closing the window never cuts a save.
  void Finish_Saves();
  // As the player closing the window: the window system's close request,
  // read by the next frame, then what closing does.
  void Close_Window_Now(class Window_Frame& window);
  // The player presses and lets go of the back key; the window reads it at
  // the end of the next frame.
  void Press_Back_Key_Now();

  Game_Options Options_;
  // Held for the whole run; declared first so that it is let go last.
  std::unique_ptr<kv::Data_Dir_Lock> Lock_;
  // Why this game does not run, said to the player; empty when it runs.
  std::string Refusal_;
  // Why nothing of this run is kept; empty when the store can be written.
  std::string Unwritable_;
  std::shared_ptr<class Log_File> Log_File_;
  // Declared before the engine so that they outlive it, the client last.
  std::shared_ptr<Http_Client> Http_;
  std::shared_ptr<Embedded_Web_Service> Web_;
  std::unique_ptr<Engine_System> Http_System_;
  std::unique_ptr<Room_Service_Host> Rooms_;
  // Headless: log lines; windowed: dialogs drawn over the game.
  std::shared_ptr<Alerts> Alerts_;
  Alert_Queue* Alert_Queue_ = nullptr;
  std::shared_ptr<Window_Alerts> Window_Alerts_;
  std::shared_ptr<Loop_App_Control> App_;
  std::unique_ptr<Engine> Engine_;
};

}  // namespace wh
