// The advertising networks behind their one mediation layer, as the game
// uses them: the player's consent, start-up, and an interstitial or a
// rewarded video shown when one is loaded. The outcome of a showing comes
// back only as an event on the platform's queue.
#pragma once

#include <string>

#include "platform/services/Platform_Events.h"

namespace wh {

class Advert_Network {
 public:
  virtual ~Advert_Network() = default;

  // Whether the player's general data-protection consent was ever set.
  virtual bool Has_Consent() const = 0;
  virtual void Set_Consent(bool consent) = 0;
  // The consent under the Californian privacy law.
  virtual void Set_Ccpa_Consent(bool consent) = 0;
  virtual void Initialize() = 0;

  virtual bool Is_Interstitial_Ready() const = 0;
  // Shows the loaded interstitial; Interstitial_Closed follows when it closes.
  virtual void Show_Interstitial() = 0;
  virtual bool Is_Rewarded_Ready() const = 0;
  // Shows the loaded rewarded video; Rewarded_Finished follows.
  virtual void Show_Rewarded() = 0;

  // The advertiser's name.
  Platform_Signal<std::string> Interstitial_Closed;
  // Watched to the end or not, and the advertiser's name.
  Platform_Signal<bool, std::string> Rewarded_Finished;
};

}  // namespace wh
