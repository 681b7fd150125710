#include "online/Online_Battle_Server_Boss_Spawner.h"

#include <algorithm>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battle_Server_Boss.h"
#include "online/Online_Battle_Server_GUI.h"
#include "platform/rooms/Room_Client.h"

namespace wh {
namespace {

bool Is_Int(const Room_Value& v) { return v.Get_Type() == Room_Value::Type::Int; }

}  // namespace

void Online_Battle_Server_Boss_Spawner::Start() {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Scene_Object* gui_object = hub ? hub->Scene_GUI.Get() : Get_Engine().Find_With_Tag("GUI");
  if (auto* gui = gui_object ? gui_object->Get_Component<Online_Battle_Server_GUI>() : nullptr; gui && !gui->Boss_Spawner_Object)
    gui->Boss_Spawner_Object = Object_Ref(Object());
  Boss_Object = Object_Ref(Get_Engine().Find_With_Tag(Online_Battle_Server_Boss::Boss_Tag));
  // The boss's calls travel on the master's spawner.
  if (Online_Battle_Server_Boss* boss = Boss(); boss && Is_Masters()) boss->View = View;
  Calls_.Open(*this, View, [this](const Remote_Call& call) { Receive_Call(call); });
  Start_Routine(Boss_Respawn_Timer_Init());
}

void Online_Battle_Server_Boss_Spawner::On_Destroy() {
  Calls_.Close();
}

bool Online_Battle_Server_Boss_Spawner::Is_Masters() const {
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  return client && client->In_Room() && Owner != No_Actor && Owner == client->Master_Actor();
}

Online_Battle_Server_Boss* Online_Battle_Server_Boss_Spawner::Boss() const {
  Scene_Object* boss = Boss_Object.Get();
  return boss ? boss->Get_Component<Online_Battle_Server_Boss>() : nullptr;
}

Routine Online_Battle_Server_Boss_Spawner::Boss_Respawn_Timer_Init() {
  co_await Wait_End_Of_Frame();
  Respawn_Delay = Get_Engine().Rng().Range_Float(Respawn_Min_S, Respawn_Max_S);
}

void Online_Battle_Server_Boss_Spawner::Boss_Activate_By_Master() {
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->Is_Master() || Respawn_Delay < Respawn_Drawn_Floor_S) return;
  if (Pending_Activation_) Stop_Routine(Pending_Activation_);
  Pending_Activation_ = Start_Routine(Boss_Activate_After(Respawn_Delay));
}

Routine Online_Battle_Server_Boss_Spawner::Boss_Activate_After(float wait) {
  co_await Wait_Seconds(wait);
  Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->Is_Master()) co_return;
  if (!Boss_Object) Boss_Object = Object_Ref(Get_Engine().Find_With_Tag(Online_Battle_Server_Boss::Boss_Tag));
  Online_Battle_Server_Boss* boss = Boss();
  // A boss that stands stays as it is.
  if (!boss || boss->Is_Alive()) co_return;
  if (!client->Call(View, std::string(Activate_Call), Rpc_Target::All_Via_Server, {0}))
    Log::Warning("Boss: its return could not be sent");
}

void Online_Battle_Server_Boss_Spawner::Boss_Activate_RPC() {
  if (!Boss_Object) Boss_Object = Object_Ref(Get_Engine().Find_With_Tag(Online_Battle_Server_Boss::Boss_Tag));
  if (Online_Battle_Server_Boss* boss = Boss()) boss->Show();
}

void Online_Battle_Server_Boss_Spawner::Send_Boss_State(Actor_Id to) {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  Online_Battle_Server_Boss* boss = Boss();
  if (!client || !client->Is_Master() || !boss) return;
  client->Call(View, std::string(State_Call), Rpc_Target::Player, {boss->Is_Alive() ? 1 : 0, boss->Boss_HP}, to);
}

void Online_Battle_Server_Boss_Spawner::Refuse(const Remote_Call& call, std::string_view why) {
  ++Refused_Calls;
  Log::Warning("Boss spawner: \"" + call.Method + "\" from player " + std::to_string(call.Sender) + " dropped: " +
               std::string(why));
}

void Online_Battle_Server_Boss_Spawner::Receive_Call(const Remote_Call& call) {
  Online_Battle_Server_Boss* boss = Boss();
  if (call.Method == Online_Battle_Server_Boss::Damage_Call || call.Method == Online_Battle_Server_Boss::Prize_Call) {
    if (!boss) return Refuse(call, "no boss in this scene");
    boss->Receive_Call(call);
    return;
  }
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  const bool from_master = client && call.Sender != No_Actor && call.Sender == client->Master_Actor() &&
                           call.Sender == Owner;
  if (call.Method == Activate_Call) {
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one byte");
    if (!from_master) return Refuse(call, "only the master's own spawner brings the boss back");
    Boss_Activate_RPC();
    return;
  }
  if (call.Method == State_Call) {
    if (call.Args.size() != 2 || !Is_Int(call.Args[0]) || !Is_Int(call.Args[1])) return Refuse(call, "wants two numbers");
    if (!from_master) return Refuse(call, "only the master's own spawner tells the boss's state");
    const std::int64_t alive = call.Args[0].As_Int(), hp = call.Args[1].As_Int();
    if ((alive != 0 && alive != 1) || !boss) return Refuse(call, "no such state");
    if (alive == 1) {
      boss->Show();
      boss->Boss_HP = static_cast<int>(std::clamp<std::int64_t>(hp, 1, boss->Boss_Max_HP));
    } else {
      boss->Hide();
      boss->Boss_HP = boss->Boss_Max_HP;
    }
    return;
  }
  Refuse(call, "no such call on the boss spawner");
}

}  // namespace wh
