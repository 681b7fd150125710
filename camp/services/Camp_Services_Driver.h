// What the headless driver learns about the camp's services: `print camp`
// writes one line of the campfire, the trainer and the farm, and
// `expect_camp "LINE"` compares it.
#pragma once

#include <string>

namespace wh {

class Manager_DB;
class Script_Runner;

// "camp: campfire=2 bonuses=xp trainer=1 skills=1,0,0,0,0,0,0 seeds=2
// beds=2,0,0,0,0,0,0,0": the running food bonuses by name ("-" for none) and
// each bed as 0 empty, 1 growing, 2 ripe.
std::string Describe_Camp(const Manager_DB& hub);

void Register_Camp_Services_Driver(Script_Runner& runner);

}  // namespace wh
