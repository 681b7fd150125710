/*
 * Filters the trigger event once in the base class and passes the interface to the derived
 * station's Entered, so a station class just picks the Camp_Offline_GUI operation to call.
 */
#include "camp/Camp_Station_Triggers.h"

#include "camp/Camp_Offline_GUI.h"
#include "core/Tags.h"
#include "engine/Scene_Object.h"
#include "engine/animation/Animator.h"

namespace wh {

void Camp_Station_Trigger::On_Trigger_Enter(Scene_Object& other) {
  if (!other.Compare_Tag(Local_Player_Tag)) return;
  // With Camp_GUI empty the event is dropped here, which lets Entered take a reference and need no
  // null check.
  if (Camp_Offline_GUI* gui = Camp_GUI.Get()) Entered(*gui);
}

void Trigger_Camp_Offline_Singleplayer::Entered(Camp_Offline_GUI& gui) { gui.Singleplayer_Station_Entered(); }
void Trigger_Camp_Offline_Multiplayer::Entered(Camp_Offline_GUI& gui) { gui.Multiplayer_Station_Entered(); }
// Both shops share one operation; the argument alone tells them apart, 0 here and 1 for the next
// station.
void Trigger_Camp_Offline_IAP_Coins::Entered(Camp_Offline_GUI& gui) { gui.IAP_Station_Entered(0); }
void Trigger_Camp_Offline_IAP_Gems::Entered(Camp_Offline_GUI& gui) { gui.IAP_Station_Entered(1); }
void Trigger_Camp_Offline_Currency_Exchange::Entered(Camp_Offline_GUI& gui) { gui.Currency_Exchange_Station_Entered(); }
void Trigger_Camp_Offline_Leaderboard::Entered(Camp_Offline_GUI& gui) { gui.Leaderboard_Station_Entered(); }
void Trigger_Camp_Offline_Helper::Entered(Camp_Offline_GUI& gui) { gui.Helper_Station_Entered(); }

void Trigger_Camp_Offline_Helper::Start() {
  if (Animator* animator = Helper_Animator.Get()) animator->Play(Idle_State);
}

}  // namespace wh
