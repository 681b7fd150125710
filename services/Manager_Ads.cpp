/*
 * Turns the game's advert requests into calls on the advertising network, and the network's events
 * into messages for the scene's interface. A request and its outcome are separate steps: the show
 * methods return at once, and the subscriptions made in On_Enable bring the result later. The
 * finished event carries no kind, so Rewarded_Ad_Kind, set at the request, links a watched video
 * to its reward. Two kinds of routine keep the time: one endless countdown for interstitials and a
 * cooldown for each watched kind that has a ready flag.
 */
#include "services/Manager_Ads.h"

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "platform/services/Advert_Network.h"

namespace wh {
namespace {

// The main menu asks for the privacy notice again when this is gone.
constexpr const char* Privacy_Key = "Privacy_Policy";
constexpr int No_Rewarded_Video_Row = 66;

}  // namespace

// Looked up afresh on each call and null where the service is not there, so callers test the
// result before using it.
Advert_Network* Manager_Ads::Network() const { return Get_Engine().Service<Advert_Network>(); }

void Manager_Ads::Start() {
  Object().Dont_Destroy_On_Load();
  Ads_Removed = false;
  Rewarded_Coins_Ready = Rewarded_Gems_Ready = Rewarded_Resurrection_Ready = true;
  Interstitial_Countdown = 0;
  Rewarded_Ad_Kind = -1;
  Advert_Network* network = Network();
  // With consent on record the network starts here. Without it the start is left to
  // Initialize_Ads, and the privacy key goes so that the notice comes up again.
  if (network && network->Has_Consent()) {
    network->Initialize();
  } else if (Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>(); store && store->Has(Privacy_Key)) {
    store->Delete_Key(Privacy_Key);
  }
  // This routine has no exit of its own, so a second start would make the countdown fall twice as
  // fast.
  Start_Routine(Interstitial_Ad_Countdown());
}

void Manager_Ads::On_Enable() {
  Advert_Network* network = Network();
  if (!network) return;
  // The handlers capture this, so the subscriptions must not outlive the component's active time;
  // On_Disable releases them.
  Closed_ = Platform_Subscription(network->Interstitial_Closed,
                                  [this](std::string advertiser) { On_Interstitial_Ad_Closed(advertiser); });
  Finished_ = Platform_Subscription(network->Rewarded_Finished, [this](bool completed, std::string advertiser) {
    Complete_Rewarded_Video_Method(completed, advertiser);
  });
}

void Manager_Ads::On_Disable() {
  Closed_.Reset();
  Finished_.Reset();
}

Routine Manager_Ads::Interstitial_Ad_Countdown() {
  for (;;) {
    co_await Wait_Seconds(1);
    // Interstitial_Due accepts a countdown of 1 or less, so the 60 set after a close is due after
    // 59 ticks, and the 5 set after a failed show after 4. While Ads_Removed is true the value
    // stands still.
    if (!Ads_Removed && Interstitial_Countdown > 0) Interstitial_Countdown -= 1;
  }
}

void Manager_Ads::Initialize_Ads(bool att_allowed) {
  Calls.Add(std::string("Initialize_Ads ") + (att_allowed ? "true" : "false"));
  Advert_Network* network = Network();
  if (!network) return;
  // A consent already given is not overwritten by a later answer. The network is initialised below
  // whatever the answer was.
  if (!network->Has_Consent()) {
    network->Set_Consent(att_allowed);
    if (att_allowed) network->Set_Ccpa_Consent(true);
  }
  network->Initialize();
}

void Manager_Ads::Revoke_User_Consent() {
  Calls.Add("Revoke_User_Consent");
  if (Advert_Network* network = Network()) {
    network->Set_Consent(false);
    network->Set_Ccpa_Consent(false);
  }
}

void Manager_Ads::Interstitial_Ad_Show() {
  Calls.Add("Interstitial_Ad_Show");
  Advert_Network* network = Network();
  if (!network || !network->Is_Interstitial_Ready()) {
    // The interface gets the same close message as after a real advert, so a scene change that
    // waits for it goes on.
    On_Interstitial_Ad_Not_Loaded();
    return;
  }
  network->Show_Interstitial();
}

void Manager_Ads::On_Interstitial_Ad_Not_Loaded() {
  Send_To_Interface("Interstitial_Ad_Close");
  Interstitial_Countdown = Retry_After_No_Interstitial;
}

// Run as a routine because the close may have to wait for the end of a frame before it is passed
// on.
void Manager_Ads::On_Interstitial_Ad_Closed(const std::string&) { Start_Routine(On_Interstitial_Ad_Close_Thread()); }

Routine Manager_Ads::On_Interstitial_Ad_Close_Thread() {
  // The interface may be between scenes when the advert closes: it is
  // found again before it hears the close.
  if (Manager_DB* hub = Get_Component<Manager_DB>(); hub && !hub->Scene_GUI.Get()) {
    hub->Scene_GUI = Object_Ref(Get_Engine().Find_With_Tag(GUI_Tag));
    co_await Wait_End_Of_Frame();
  }
  Send_To_Interface("Interstitial_Ad_Close");
  Interstitial_Countdown = Interstitial_Pause_S;
}

bool Manager_Ads::Rewarded_Ready(int kind) const {
  switch (kind) {
    case Rewarded_Coins: return Rewarded_Coins_Ready;
    case Rewarded_Gems: return Rewarded_Gems_Ready;
    case Rewarded_Resurrection: return Rewarded_Resurrection_Ready;
    // Takes in the daily quest change, which has no cooldown, and any number outside the enum.
    default: return true;
  }
}

void Manager_Ads::Rewarded_Video_Ad_Show(int kind) {
  Calls.Add("Rewarded_Video_Ad_Show " + std::to_string(kind));
  // Stored before the video is shown, because Complete_Rewarded_Video_Method reads it when the
  // outcome arrives.
  Rewarded_Ad_Kind = kind;
  Advert_Network* network = Network();
  if (network && network->Is_Rewarded_Ready()) {
    network->Show_Rewarded();
    return;
  }
  Tell_No_Rewarded_Video();
}

void Manager_Ads::Tell_No_Rewarded_Video() {
  Manager_DB* hub = Get_Component<Manager_DB>();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) gui = Get_Engine().Find_With_Tag(GUI_Tag);
  if (!gui) return;
  const Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  // The camp's loading panel was up for the video; an adventure keeps its
  // death panel under the message.
  if (scenes && scenes->Current_Scene_Name == Scene_Camp)
    gui->Send_Message("Hide_Loading_Indicator", {}, Message_Need::Optional);
  gui->Send_Message("Show_Message_Panel", Text(Get_Engine(), Table::Texts_Interface, No_Rewarded_Video_Row), Message_Need::Optional);
}

void Manager_Ads::Complete_Rewarded_Video_Method(bool completed, const std::string&) {
  if (!completed) {
    Send_To_Interface("Rewarded_Ad_Closed", Skipped);
    return;
  }
  // Reached only for a video watched to the end, so a skipped one starts no cooldown. Kind 1, for
  // example, sends "success_gems" and lowers Rewarded_Gems_Ready for 300 seconds; the starting
  // value -1 falls to the default and earns nothing.
  switch (Rewarded_Ad_Kind) {
    case Rewarded_Resurrection:
      Send_To_Interface("Rewarded_Ad_Closed", Success_Resurrection);
      Start_Routine(Rewarded_Ad_Cooldown(&Manager_Ads::Rewarded_Resurrection_Ready, Rewarded_Cooldown_S));
      break;
    case Rewarded_Gems:
      Send_To_Interface("Rewarded_Ad_Closed", Success_Gems);
      Start_Routine(Rewarded_Ad_Cooldown(&Manager_Ads::Rewarded_Gems_Ready, Rewarded_Cooldown_S));
      break;
    case Rewarded_Coins:
      Send_To_Interface("Rewarded_Ad_Closed", Success_Coins);
      Start_Routine(Rewarded_Ad_Cooldown(&Manager_Ads::Rewarded_Coins_Ready, Rewarded_Cooldown_S));
      break;
    case Rewarded_Daily_Quest:
      Send_To_Interface("Rewarded_Ad_Closed", Success_Daily_Quest);
      break;
    default:
      Send_To_Interface("Rewarded_Ad_Closed", Skipped);
      break;
  }
}

// The pointer to member picks which flag to lower and raise, so one routine serves the three kinds
// and their cooldowns run independently.
Routine Manager_Ads::Rewarded_Ad_Cooldown(bool Manager_Ads::*ready, double wait_s) {
  this->*ready = false;
  co_await Wait_Seconds(wait_s);
  this->*ready = true;
}

void Manager_Ads::Send_To_Interface(const char* message, const std::string& text) {
  // Recorded before the interface is looked for, so Calls also holds messages that found no
  // listener.
  Calls.Add(std::string(message) + (text.empty() ? "" : " " + text));
  Manager_DB* hub = Get_Component<Manager_DB>();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) gui = Get_Engine().Find_With_Tag(GUI_Tag);
  if (!gui) {
    Log::Warning(std::string("Adverts: no interface in this scene to hear ") + message);
    return;
  }
  if (text.empty())
    gui->Send_Message(message);
  else
    gui->Send_Message(message, text);
}

}  // namespace wh
