// What the headless driver can ask of the platform-services managers:
//   print ads    ads: countdown=N removed=0|1 ready=R,C,G
//                (the interstitial countdown in seconds, whether adverts are
//                removed, and whether the resurrection, coins and gems videos
//                are ready)
#pragma once

#include <string>

namespace wh {

class Manager_Ads;
class Script_Runner;

std::string Describe_Ads(const Manager_Ads& ads);
void Register_Services_Driver(Script_Runner& runner);

}  // namespace wh
