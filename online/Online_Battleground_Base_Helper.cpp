#include "online/Online_Battleground_Base_Helper.h"

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "platform/Alerts.h"
#include "platform/rooms/Room_Client.h"

namespace wh {

void Online_Battleground_Base_Helper::On_Trigger_Enter(Scene_Object& other) {
  if (other.Tag() != Local_Player_Tag) return;
  if (Room_Client* client = Get_Engine().Service<Room_Client>(); client && client->In_Room()) client->Disconnect();
  if (Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine()); hub && hub->Manager_Scene)
    hub->Manager_Scene->Load_Level_Offline(std::string(Scene_Camp));
  if (Alerts* alerts = Get_Engine().Service<Alerts>())
    alerts->Show({std::string(Alert_Title), std::string(Alert_Text), {{std::string(Alert_Button), {}}}});
}

}  // namespace wh
