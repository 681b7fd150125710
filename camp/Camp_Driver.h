// The headless driver's view of the camp's house and daily reward.
#pragma once

namespace wh {

class Script_Runner;

// `print house` ("house: built=N next=N", next 0 once the house stands) and
// `print daily` ("daily: server_day=N weekday=N reward_day=N rewarded_on=N
// available=0|1 double_xp=0|1").
void Register_Camp_Driver(Script_Runner& runner);

}  // namespace wh
