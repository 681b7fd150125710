// Interstitial and rewarded adverts. Until platform services are built no
// advert is ever loaded: an interstitial closes at once (the current
// interface hears "Interstitial_Ad_Close" and the next one may come in 5
// seconds), a rewarded video grants nothing, and every call is noted.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Ads : public Component {
 public:
  // Seconds until the next interstitial may show after one closed at once. [Units: s]
  static constexpr int Retry_After_No_Interstitial = 5;

  bool No_Interstitials = false;  // set by the loader for a "Premium" account
  int Interstitial_Countdown = 0;  // [Units: s]

  void Initialize_Ads(bool consent) { Calls.Add(std::string("Initialize_Ads ") + (consent ? "true" : "false")); }
  void Revoke_User_Consent() { Calls.Add("Revoke_User_Consent"); }
  void Interstitial_Ad_Show();
  void Rewarded_Video_Ad_Show(const std::string& reward) { Calls.Add("Rewarded_Video_Ad_Show " + reward); }
  Call_Record Calls;
};

}  // namespace wh
