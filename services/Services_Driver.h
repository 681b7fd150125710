// What the headless driver can ask of the platform-services managers:
//   print ads    ads: countdown=N removed=0|1 ready=R,C,G
//                (the interstitial countdown in seconds, whether adverts are
//                removed, and whether the resurrection, coins and gems videos
//                are ready)
//   print achievement N   achievement N ID P/T unlocked|locked reported|unreported
//   print iap    iap: prices=answered|unanswered payments=yes|no granted=N
//                (whether the store reported prices, takes payments, and how
//                many transactions this device has granted)
#pragma once

#include <string>

namespace wh {

class Manager_Achievements;
class Manager_Ads;
class Manager_IAP;
class Script_Runner;

std::string Describe_Achievement(const Manager_Achievements& a, int n);
std::string Describe_Ads(const Manager_Ads& ads);
std::string Describe_IAP(const Manager_IAP& iap);
void Register_Services_Driver(Script_Runner& runner);

}  // namespace wh
