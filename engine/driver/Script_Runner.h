// Plays a parsed script against the running engine, as a player would: it
// moves the sticks, presses buttons, clicks visible widgets, and prints what
// is on screen and in the store. Output is one line per print, stable enough
// to compare; a failed expectation prints `FAIL line L: ...`.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/driver/Script.h"

namespace wh {

class Engine;
class Scene_Object;

// What the driver needs from the game, set by the app.
struct Driver_Hooks {
  // The game's own scene entry; the engine's loader when unset.
  std::function<bool(const std::string& scene)> Load_Scene;
  // `print player`: one line describing the steered cat.
  std::function<std::string(Scene_Object& player)> Describe_Player;
  // `date D;N;X`
  std::function<void(const std::string& reply)> Set_Server_Date;
  // The key holding the saved game text, for `print save`.
  std::string Save_Key = "Save_File_Local";
  // The tag of the steered object (`print player`, `teleport`, `approach`);
  // the game sets it.
  std::string Player_Tag;
};

class Script_Runner {
 public:
  Script_Runner(Engine& engine, std::ostream& out);

  Driver_Hooks& Hooks() { return Hooks_; }
  using Command_Handler = std::function<void(const Script_Command&)>;
  // A new command; its arguments are checked by `spec` at parse time.
  void Register_Command(const std::string& name, Script_Command_Spec spec, Command_Handler handler);
  // A new `print KIND ...`; the function prints its own lines through Print.
  void Register_Print(const std::string& kind, Command_Handler handler);
  const std::map<std::string, Script_Command_Spec>& Extra_Specs() const { return Specs_; }

  // Runs every command; returns the number of failed expectations.
  int Run(const Script& script);

  void Print(const std::string& line);
  void Fail(int line, const std::string& what);
  // `expect_KIND "LINE"` against the line `print KIND` shows: a line found
  // other than the command's one argument fails it, quoting both.
  void Expect_Line(const Script_Command& c, const std::string& found);
  Engine& Get_Engine() { return Engine_; }

  // Frames stepped by `load`, `enter` before giving up. [Units: frames]
  static constexpr int Max_Wait_Frames = 30 * 120;

 private:
  void Execute(const Script_Command& c);
  void Do_Print(const Script_Command& c);
  void Do_Expect(const Script_Command& c);
  void Do_Click(const Script_Command& c);
  void Do_Enter(const Script_Command& c);
  void Do_Approach(const Script_Command& c);
  Scene_Object* Player();
  Scene_Object* Find_Any(const std::string& name);  // active first, then inactive
  std::string Widget_Text(const std::string& name, bool* found);
  std::string Store_Text(const std::string& key, bool* found);
  std::vector<Scene_Object*> Matching(const std::string& name_tag_or_type);

  Engine& Engine_;
  std::ostream& Out_;
  Driver_Hooks Hooks_;
  std::map<std::string, Script_Command_Spec> Specs_;
  std::map<std::string, Command_Handler> Handlers_;
  std::map<std::string, Command_Handler> Prints_;
  std::uint64_t Log_Mark_ = 0;
  int Failures_ = 0;
};

// The class name of a component without its namespace ("Trigger_Tutorial").
std::string Component_Type_Name(const class Component& c);

}  // namespace wh
