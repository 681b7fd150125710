/*
 * Passes a chain of early returns, then asks for a rating and stores the asked flag last, so a
 * call turned back on the way leaves the flag unset and a later call can still ask.
 */
#include "services/Manager_Rate_Game.h"

#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "platform/services/Game_Services.h"

namespace wh {

void Manager_Rate_Game::Show_Rate_Us_Dialog() {
  Calls.Add("Show_Rate_Us_Dialog");
  Manager_DB* hub = Get_Component<Manager_DB>();
  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (!hub || !store) return;
  const auto* account = hub->Manager_Account_Status.Get();
  // A hub without an account manager counts as one with no reward waiting, so the request goes on.
  if (account && account->Is_Reward_Available) return;
  if (store->Get_Int(Permission_Key, 0) == 0) return;
  if (store->Get_Int(Asked_Key, 0) != 0) return;
  if (hub->Is_Store_Without_Game_Services) {
    Scene_Object* gui = hub->Scene_GUI.Get();
    if (!gui) return;
    gui->Send_Message("Show_Rating_Panel", {}, Message_Need::Optional);
  } else if (Store_Review* review = Get_Engine().Service<Store_Review>()) {
    review->Request_Review();
  } else {
    Log::Warning("Rating: no store review on this device");
  }
  store->Set_Int(Asked_Key, 1);
  store->Save();
}

}  // namespace wh
