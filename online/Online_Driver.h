// What the headless driver can do and see online: go online to a scene as
// the camp would, wait (in real time, since the other players live in it)
// until something holds in the room, check it, and print the room and the
// cats this game shows.
//
//   go_online SCENE [any|own]        the language choice as the online window stores it
//   wait_online CONDITION SECONDS    fails the script when it does not hold in time
//   tap_online BUTTON EVERY CONDITION SECONDS   taps BUTTON every EVERY seconds meanwhile
//   expect_online CONDITION
//   print online
//
// Conditions: `scene NAME`, `players N`, `cats N`, `cat NAME`, `no_cat NAME`,
// `score NAME N`, `hp NAME N`, `skin NAME N`, `match TEXT`, `offline`,
// `chat "LINE"`, `teams RED BLUE`, `team NAME N`, `boss HP`, `shown WINDOW`,
// `hurt NAME` (below its cap), `boss_fallen`, `boss_below HP` (standing, with less).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wh {

class Engine;
class Script_Runner;

void Register_Online_Driver(Script_Runner& runner);

// A condition's words (without the seconds); the error text when malformed.
std::optional<std::string> Check_Online_Condition(const std::vector<std::string>& words);
// Whether it holds now; `why` says what was found instead.
bool Online_Condition_Holds(Engine& engine, const std::vector<std::string>& words, std::string& why);
// The lines of `print online`.
std::vector<std::string> Describe_Online(Engine& engine);

}  // namespace wh
