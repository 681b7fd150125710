// The headless driver's script language: one command per line, `#` starts a
// comment. A script is parsed whole before anything runs, so a malformed line
// fails with its line number and nothing is played.
//
//   step N | wait S                       frames, or seconds of game time
//   stick X Y | look X Y                  left / right stick, -1..1, until changed
//   press B | release B | tap B           named buttons (attack, jump, action, back, ...)
//   click NAME [ARG] | type NAME TEXT | slide NAME VALUE | toggle NAME on|off
//   teleport X Y Z | enter NAME | approach NAME
//   date D;N;X                            what the server-date endpoint answers from now on
//   load NAME                             a scene through the game's own scene entry
//   print scene|save|player|widgets|log | print text NAME | print store KEY
//   print count TAG | print objects TAG
//   expect scene NAME | expect text NAME "TEXT" | expect store KEY "VALUE"
//   expect count TAG N | expect visible NAME | expect hidden NAME | expect log "FRAGMENT"
//
// The game and the app may add commands (Script_Runner::Register_Command);
// the meaning and output of the commands above never change.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace wh {

struct Script_Command {
  int Line = 0;
  std::string Name;               // "step", "print", ...
  std::vector<std::string> Args;  // quotes removed
  std::string Rest;               // the raw text after the first argument (for `type`)
};

struct Script_Error {
  int Line = 0;
  std::string Message;
};

// How an added command's arguments are checked at parse time.
struct Script_Command_Spec {
  int Min_Args = 0;
  int Max_Args = 0;  // -1: any number
  std::function<std::optional<std::string>(const Script_Command&)> Check;  // error text, or none
};

class Script {
 public:
  // Parses the text; a failure names the first malformed line.
  static Result<Script, Script_Error> Parse(std::string_view text,
                                            const std::map<std::string, Script_Command_Spec>& extra = {});
  const std::vector<Script_Command>& Commands() const { return Commands_; }

  // Splits a line into words; "quoted text" is one word (\" and \\ inside).
  static Result<std::vector<std::string>> Split_Words(std::string_view line);

 private:
  std::vector<Script_Command> Commands_;
};

}  // namespace wh
