// Adverts on the desktop, where no advertising network runs: an interstitial
// is the game's own overlay of a few seconds that closes by its button or by
// itself, and a rewarded video is an overlay that the player watches to the
// end or skips. What is "loaded" is a switch (the driver's `ads` commands),
// loaded by default. The consent is kept in the store, as a network keeps
// its own.
#pragma once

#include <functional>
#include <string>

#include "platform/services/Advert_Network.h"
#include "platform/services/Platform_Overlay.h"

namespace wh {

class Engine;

struct Advert_Overlay_Texts {
  std::string Interstitial_Title = "Advertisement";
  std::string Rewarded_Title = "Rewarded video";
  std::string Close = "Close";
  std::string Complete = "Watch to the end";
  std::string Skip = "Skip";
};

class Desktop_Advert_Network final : public Advert_Network {
 public:
  static constexpr double Interstitial_Seconds = 3;  // [Units: s] until it closes by itself
  static constexpr const char* Advertiser = "Whiskerholt";
  static constexpr const char* Consent_Key = "Advert_Network_Consent";
  static constexpr const char* Ccpa_Consent_Key = "Advert_Network_Ccpa_Consent";
  static constexpr const char* Close_Button = "Button_Advert_Close";
  static constexpr const char* Complete_Button = "Button_Advert_Complete";
  static constexpr const char* Skip_Button = "Button_Advert_Skip";

  // `texts` is asked at each showing, so the overlay speaks the language of
  // the moment; without it the overlay is in English.
  explicit Desktop_Advert_Network(Engine& engine, std::function<Advert_Overlay_Texts()> texts = {});

  bool Has_Consent() const override;
  void Set_Consent(bool consent) override;
  void Set_Ccpa_Consent(bool consent) override;
  void Initialize() override { Initialized = true; }
  bool Is_Interstitial_Ready() const override { return Initialized && Interstitial_Loaded && !Is_Showing(); }
  void Show_Interstitial() override;
  bool Is_Rewarded_Ready() const override { return Initialized && Rewarded_Loaded && !Is_Showing(); }
  void Show_Rewarded() override;

  bool Is_Showing() const { return Interstitial_.Is_Open() || Rewarded_.Is_Open(); }

  bool Initialized = false;
  bool Interstitial_Loaded = true;
  bool Rewarded_Loaded = true;

 private:
  void Post(std::function<void()> event);

  Engine& Engine_;
  Advert_Overlay_Texts Texts() const { return Texts_ ? Texts_() : Advert_Overlay_Texts{}; }
  std::function<Advert_Overlay_Texts()> Texts_;
  Platform_Overlay Interstitial_, Rewarded_;
};

}  // namespace wh
