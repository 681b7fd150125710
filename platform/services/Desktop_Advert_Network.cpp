/*
 * Stands in for an advertising network by opening overlays, and reports how each showing ended.
 * The overlay callbacks do not emit directly: they post a closure to the platform's event queue,
 * and the signal fires when the queue runs it. Those closures hold a bare this, so the object must
 * outlive them.
 */
#include "platform/services/Desktop_Advert_Network.h"

#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"

namespace wh {

Desktop_Advert_Network::Desktop_Advert_Network(Engine& engine, std::function<Advert_Overlay_Texts()> texts)
    : Engine_(engine), Texts_(std::move(texts)), Interstitial_(engine, "Interstitial_Advert"), Rewarded_(engine, "Rewarded_Advert") {}

bool Desktop_Advert_Network::Has_Consent() const {
  const Key_Value_Store* store = Engine_.Service<Key_Value_Store>();
  // Tests for the key, not its value: after Set_Consent(false) the store holds 0 and this still
  // returns true.
  return store && store->Has(Consent_Key);
}

void Desktop_Advert_Network::Set_Consent(bool consent) {
  if (Key_Value_Store* store = Engine_.Service<Key_Value_Store>()) store->Set_Int(Consent_Key, consent ? 1 : 0);
}

void Desktop_Advert_Network::Set_Ccpa_Consent(bool consent) {
  if (Key_Value_Store* store = Engine_.Service<Key_Value_Store>()) store->Set_Int(Ccpa_Consent_Key, consent ? 1 : 0);
}

void Desktop_Advert_Network::Post(std::function<void()> event) { Platform_Event_Queue::Post_To(Engine_, std::move(event)); }

void Desktop_Advert_Network::Show_Interstitial() {
  if (!Is_Interstitial_Ready()) {
    Log::Warning("Adverts: an interstitial was asked for with none loaded; nothing is shown");
    return;
  }
  const Advert_Overlay_Texts texts = Texts();
  // One callback serves both the close button and the timeout, so listeners cannot tell which
  // ended the showing.
  auto closed = [this] { Post([this] { Interstitial_Closed.Emit(Advertiser); }); };
  Interstitial_.Open(texts.Interstitial_Title, "", {{Close_Button, texts.Close, closed}}, {}, Interstitial_Seconds, closed);
}

void Desktop_Advert_Network::Show_Rewarded() {
  if (!Is_Rewarded_Ready()) {
    Log::Warning("Adverts: a rewarded video was asked for with none loaded; nothing is shown");
    return;
  }
  // Builds one callback per button, with the flag captured by value: true for watching to the end,
  // false for skipping.
  auto finished = [this](bool watched) {
    return [this, watched] { Post([this, watched] { Rewarded_Finished.Emit(watched, Advertiser); }); };
  };
  const Advert_Overlay_Texts texts = Texts();
  Rewarded_.Open(texts.Rewarded_Title, "",
                {{Complete_Button, texts.Complete, finished(true)}, {Skip_Button, texts.Skip, finished(false)}});
}

}  // namespace wh
