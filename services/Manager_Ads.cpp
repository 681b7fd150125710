#include "services/Manager_Ads.h"

#include "core/Manager_DB.h"
#include "core/Tags.h"
#include "engine/Engine.h"

namespace wh {

void Manager_Ads::Interstitial_Ad_Show() {
  Calls.Add("Interstitial_Ad_Show");
  Interstitial_Countdown = Retry_After_No_Interstitial;
  Manager_DB* hub = Get_Component<Manager_DB>();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) gui = Get_Engine().Find_With_Tag(GUI_Tag);
  if (gui) gui->Send_Message("Interstitial_Ad_Close");
}

}  // namespace wh
