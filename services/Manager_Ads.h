// The game's one door to the advertising networks. It records the player's
// consent and starts the networks, shows an interstitial when the player
// changes scene (at most about once a minute, never for a premium account)
// and rewarded videos on request, each kind but the daily quest change with
// a cooldown of its own after it was watched to the end. It only decides
// whether and which advert shows; the current scene's interface hears the
// outcome by name ("Interstitial_Ad_Close", "Rewarded_Ad_Closed") and grants
// the reward.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/services/Platform_Events.h"

namespace wh {

class Advert_Network;

class Manager_Ads : public Component {
 public:
  // The countdown after an interstitial closed, and after none could show. [Units: s]
  static constexpr double Interstitial_Pause_S = 60;
  static constexpr double Retry_After_No_Interstitial = 5;
  // A scene change offers an interstitial while the countdown is at most this. [Units: s]
  static constexpr double Interstitial_Due_S = 1.0;
  // The scene-change protocol: from the choice to the load without an
  // advert, to the advert, and from the advert's close to the load. [Units: s]
  static constexpr double Change_Delay_S = 0.25;
  static constexpr double Ad_Delay_S = 0.5;
  static constexpr double After_Ad_Delay_S = 1.25;
  // How long a watched rewarded kind rests before it is offered again. [Units: s]
  static constexpr double Rewarded_Cooldown_S = 300;

  // The rewarded kinds and what the interface hears after each.
  enum Rewarded_Kind : int { Rewarded_Coins = 0, Rewarded_Gems = 1, Rewarded_Resurrection = 2, Rewarded_Daily_Quest = 3 };
  static constexpr const char* Success_Coins = "success_coins";
  static constexpr const char* Success_Gems = "success_gems";
  static constexpr const char* Success_Resurrection = "success_resurrection";
  static constexpr const char* Success_Daily_Quest = "success_dailyquest";
  static constexpr const char* Skipped = "skipped_noshop";

  // Lowered by 1 once a second while above 0 and adverts are not removed. [Units: s]
  double Interstitial_Countdown = 0;
  // Set by the loader to whether the account is premium: no interstitials.
  bool Ads_Removed = false;
  bool Rewarded_Coins_Ready = true;
  bool Rewarded_Gems_Ready = true;
  bool Rewarded_Resurrection_Ready = true;
  // The kind of the last rewarded video asked for; -1 none yet.
  int Rewarded_Ad_Kind = -1;

  void Start() override;
  void On_Enable() override;
  void On_Disable() override;

  // Records the consent (only when none was set before) and starts the networks.
  void Initialize_Ads(bool att_allowed);
  void Revoke_User_Consent();
  // Shows an interstitial now when one is loaded, else reports the close at
  // once. The callers check the countdown and Ads_Removed.
  void Interstitial_Ad_Show();
  // Whether a scene change now offers an interstitial.
  bool Interstitial_Due() const { return !Ads_Removed && Interstitial_Countdown <= Interstitial_Due_S; }
  // Remembers the kind and shows a rewarded video, or tells the player that
  // none is available. Callers of kinds 0 to 2 check its ready flag first.
  void Rewarded_Video_Ad_Show(int kind);
  // The ready flag of a kind; the daily quest change has none (always ready).
  bool Rewarded_Ready(int kind) const;

  // The networks' outcomes.
  void On_Interstitial_Ad_Not_Loaded();
  void On_Interstitial_Ad_Closed(const std::string& advertiser);
  void Complete_Rewarded_Video_Method(bool completed, const std::string& advertiser);
  void On_Rewarded_Ad_Skipped_Dummy() { Send_To_Interface("Rewarded_Ad_Closed", Skipped); }

  Call_Record Calls;

 private:
  Advert_Network* Network() const;
  Routine Interstitial_Ad_Countdown();
  Routine On_Interstitial_Ad_Close_Thread();
  Routine Rewarded_Ad_Cooldown(bool Manager_Ads::*ready, double wait_s);
  void Send_To_Interface(const char* message, const std::string& text = {});
  void Tell_No_Rewarded_Video();

  Platform_Subscription Closed_, Finished_;
};

}  // namespace wh
