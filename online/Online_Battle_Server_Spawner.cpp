#include "online/Online_Battle_Server_Spawner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_Boss_Spawner.h"
#include "online/Online_Battle_Server_GUI.h"
#include "platform/rooms/Room_Client.h"

namespace wh {
namespace {

Online_Battle_Server_Boss_Spawner* Masters_Spawner(Engine& engine) {
  for (auto* spawner : engine.Find_Components<Online_Battle_Server_Boss_Spawner>())
    if (spawner->Is_Masters()) return spawner;
  return nullptr;
}

}  // namespace

void Online_Battle_Server_Spawner::Make_Boss_Spawner() {
  Room_Client* client = Client();
  if (!client || client->Instantiate(std::string(Online_Battle_Server_Boss_Spawner::Template), Duty_Place, Quat{}) ==
                     No_View)
    Log::Warning("Battle server: the boss spawner could not be made");
}

void Online_Battle_Server_Spawner::Master_Duty() {
  Room_Client* client = Client();
  if (client && client->Is_Master()) {
    Make_Boss_Spawner();
    Start_Routine(Master_Activate_Boss_Later());
  } else {
    Start_Routine(Find_Boss_Spawner_Later());
  }
}

void Online_Battle_Server_Spawner::On_Master_Switched(Actor_Id new_master) {
  Room_Client* client = Client();
  if (client && new_master == client->Local_Actor()) {
    Make_Boss_Spawner();
    Start_Routine(Master_Activate_Boss_Later());
  } else {
    Start_Routine(Find_Boss_Spawner_Later());
  }
}

void Online_Battle_Server_Spawner::On_Player_Joined(const Room_Player& player) {
  if (Online_Battle_Server_Boss_Spawner* spawner = Masters_Spawner(Get_Engine())) spawner->Send_Boss_State(player.Actor);
}

Routine Online_Battle_Server_Spawner::Master_Activate_Boss_Later() {
  co_await Wait_Seconds(Duty_Wait_S);
  Room_Client* client = Client();
  if (!client || !client->In_Room() || !client->Is_Master()) co_return;
  if (Online_Battle_Server_Boss_Spawner* spawner = Masters_Spawner(Get_Engine())) spawner->Boss_Activate_By_Master();
}

Routine Online_Battle_Server_Spawner::Find_Boss_Spawner_Later() {
  co_await Wait_Seconds(Duty_Wait_S);
  Online_Battle_Server_Boss_Spawner* spawner = Masters_Spawner(Get_Engine());
  Online_Interface* gui = Interface();
  if (auto* battle = gui ? gui->Get_Component<Online_Battle_Server_GUI>() : nullptr)
    battle->Boss_Spawner_Object = spawner ? Object_Ref(spawner->Object()) : Object_Ref();
  if (spawner) spawner->Boss_Activate_By_Master();
}

bool Online_Battle_Server_Spawner::Is_Duty_Template(std::string_view prefab) const {
  return prefab == Online_Battle_Server_Boss_Spawner::Template;
}

void Online_Battle_Server_Spawner::Make_Duty_Object(Scene_Object& object, const Room_Object& room_object) {
  auto& spawner = object.Add_Component<Online_Battle_Server_Boss_Spawner>();
  spawner.View = room_object.View;
  spawner.Owner = room_object.Owner;
  Room_Client* client = Client();
  if (client && room_object.Owner == client->Local_Actor()) {
    Online_Interface* gui = Interface();
    if (auto* battle = gui ? gui->Get_Component<Online_Battle_Server_GUI>() : nullptr)
      battle->Boss_Spawner_Object = Object_Ref(object);
  }
}

}  // namespace wh
