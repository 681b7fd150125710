// Test double for the advertising networks: every call noted, what is
// loaded set by the test, and each showing ending as the test chose.
#pragma once

#include "platform/services/Advert_Network.h"
#include "platform/testing/Scripted_Service.h"

namespace wh {

class Scripted_Advert_Network final : public Advert_Network, public Scripted_Service {
 public:
  using Scripted_Service::Scripted_Service;

  bool Has_Consent() const override { return Consent_Set; }
  void Set_Consent(bool consent) override {
    Note(std::string("Set_Consent ") + (consent ? "true" : "false"));
    Consent_Set = true;
  }
  void Set_Ccpa_Consent(bool consent) override { Note(std::string("Set_Ccpa_Consent ") + (consent ? "true" : "false")); }
  void Initialize() override { Note("Initialize"); }
  bool Is_Interstitial_Ready() const override { return Interstitial_Loaded; }
  void Show_Interstitial() override {
    Note("Show_Interstitial");
    Deliver([this] { Interstitial_Closed.Emit("scripted"); });
  }
  bool Is_Rewarded_Ready() const override { return Rewarded_Loaded; }
  void Show_Rewarded() override {
    Note("Show_Rewarded");
    Deliver([this, watched = Watch_To_End] { Rewarded_Finished.Emit(watched, "scripted"); });
  }

  bool Consent_Set = false;
  bool Interstitial_Loaded = false;
  bool Rewarded_Loaded = false;
  bool Watch_To_End = true;
};

}  // namespace wh
