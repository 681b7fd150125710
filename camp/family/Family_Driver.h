// What the headless driver learns about the family: `print family` writes one
// line of the partner and the three kitten slots, and `expect_family "LINE"`
// compares it.
#pragma once

#include <string>

namespace wh {

class Manager_Cats_Family;
class Script_Runner;

// "family: name=NONAME level=1 kittens=0 controlled=0 partner=Emma:1:0/80:100/100
// partner_skin=3 kitten0=- kitten1=- kitten2=-" ("-" for no partner or an empty slot).
std::string Describe_Family(const Manager_Cats_Family& family);

void Register_Family_Driver(Script_Runner& runner);

}  // namespace wh
