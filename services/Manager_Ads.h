// Interstitial and rewarded adverts. Until platform services are built no
// advert is ever loaded: an interstitial closes at once and a rewarded video
// reports itself skipped, each by name on the current interface.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Manager_Ads : public Component {
 public:
  bool No_Interstitials = false;  // set by the loader for a "Premium" account

  void Initialize_Ads(bool consent) { Calls.Add(std::string("Initialize_Ads ") + (consent ? "true" : "false")); }
  void Revoke_User_Consent() { Calls.Add("Revoke_User_Consent"); }
  void Interstitial_Ad_Show() { Calls.Add("Interstitial_Ad_Show"); }
  void Rewarded_Video_Ad_Show(const std::string& reward) { Calls.Add("Rewarded_Video_Ad_Show " + reward); }
  Call_Record Calls;
};

}  // namespace wh
