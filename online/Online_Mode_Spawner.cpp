/*
 * Each frame, Update watches the cat spawner and the room, and turns what it sees into calls on
 * the mode's overrides. The first sight of the local cat leads once to After_Spawn, which hides
 * the cover, does the master's duty and checks the rules. Master_, Players_ and Duty_Objects_ hold
 * what was last seen, so that a difference from the room's present state counts as an event.
 * Cats() looks on this same object, so the cat spawner must sit beside this component.
 */
#include "online/Online_Mode_Spawner.h"

#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Interface.h"
#include "platform/rooms/Room_Client.h"

namespace wh {

Online_Cat_Spawner* Online_Mode_Spawner::Cats() const { return Get_Component<Online_Cat_Spawner>(); }

Room_Client* Online_Mode_Spawner::Client() const { return Get_Engine().Service<Room_Client>(); }

// The scene's own interface: the hub learns of it a little after the scene
// starts, when the cat may already be there.
Online_Interface* Online_Mode_Spawner::Interface() const {
  Manager_DB* hub = Hub.Get();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (auto* online = gui ? gui->Get_Component<Online_Interface>() : nullptr) return online;
  return Get_Engine().Find_Component<Online_Interface>();
}

int Online_Mode_Spawner::Rules_Panel() const {
  const Online_Interface* gui = Interface();
  return gui ? gui->Index.Rules : -1;
}

// Whoever is already in the room is noted here, so Update does not report them as joined.
void Online_Mode_Spawner::Start() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  if (Room_Client* client = Client(); client && client->In_Room()) {
    Master_ = client->Master_Actor();
    for (const Room_Player& p : client->Players()) Players_.insert(p.Actor);
  }
}

void Online_Mode_Spawner::On_Destroy() {
  for (auto& [view, object] : Duty_Objects_)
    if (Scene_Object* o = object.Get()) Get_Engine().Destroy(o);
  Duty_Objects_.clear();
}

// The room's events are read each frame rather than hooked: the cat spawner
// and the chat read the same ones, and polling keeps each reader on its own.
void Online_Mode_Spawner::Update() {
  // The cat is looked for before the room is tested, so the cover goes even when the client has
  // left the room.
  Online_Cat_Spawner* cats = Cats();
  if (!Spawned_ && cats && cats->Local_Player) {
    Spawned_ = true;
    Local_Player = cats->Local_Player;
    After_Spawn();
  }
  Mirror_Duty_Objects();
  Room_Client* client = Client();
  if (!client || !client->In_Room()) return;
  if (client->Master_Actor() != Master_) {
    Master_ = client->Master_Actor();
    Start_Routine(Retry_Master_Switch(Master_));
  }
  std::set<Actor_Id> now;
  for (const Room_Player& p : client->Players()) {
    now.insert(p.Actor);
    // The local actor is noted in the new set but never reported as a joining player.
    if (!Players_.contains(p.Actor) && p.Actor != client->Local_Actor()) On_Player_Joined(p);
  }
  Players_ = std::move(now);
}

// A master change that comes before the own cat waits for it, a frame at a time.
Routine Online_Mode_Spawner::Retry_Master_Switch(Actor_Id new_master) {
  while (!Local_Player) co_await Next_Frame();
  On_Master_Switched(new_master);
}

void Online_Mode_Spawner::After_Spawn() {
  if (Online_Interface* gui = Interface()) gui->Hide_Panel(Online_Interface::Panel_Cover);
  Master_Duty();
  Online_Rules_Check();
}

// A stored count below five lets this run pass silently: a count of 4 becomes 5 and no window
// opens, and the next run finds 5 and shows it. The accepted flag is tested first, so a later
// scene of the same run does not count again. With no key stored the window is shown at once.
void Online_Mode_Spawner::Online_Rules_Check() {
  Manager_DB* hub = Hub.Get();
  Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  if (store && store->Has(Rules_Key)) {
    if (status && status->Is_Online_Rules_Accepted) return;
    const int runs = store->Get_Int(Rules_Key);
    if (runs < Rules_Silent_Runs) {
      if (status) status->Is_Online_Rules_Accepted = true;
      store->Set_Int(Rules_Key, runs + 1);
      return;
    }
  }
  if (Online_Interface* gui = Interface()) {
    gui->Hide_Panel(Online_Interface::Panel_HUD);
    gui->Show_Panel(Rules_Panel());
  }
}

void Online_Mode_Spawner::Mirror_Duty_Objects() {
  Room_Client* client = Client();
  for (auto it = Duty_Objects_.begin(); it != Duty_Objects_.end();) {
    // The scene object may be gone while the room still lists its source; its entry is then
    // dropped here and the loop below makes a new one.
    const bool gone = !client || !client->Objects().contains(it->first) || !it->second;
    if (gone) {
      if (Scene_Object* o = it->second.Get()) Get_Engine().Destroy(o);
      it = Duty_Objects_.erase(it);
    } else {
      ++it;
    }
  }
  if (!client || !client->In_Room()) return;
  for (const auto& [view, room_object] : client->Objects()) {
    // The view is the key, so a room object gets at most one scene object however many frames it
    // is listed.
    if (Duty_Objects_.contains(view) || !Is_Duty_Template(room_object.Prefab)) continue;
    Scene_Object& object = Get_Engine().Create_Object(room_object.Prefab);
    object.Set_Position(room_object.Position);
    object.Set_Tag(std::string(Manager_Server_Tag));
    Make_Duty_Object(object, room_object);
    Duty_Objects_.emplace(view, Object_Ref(object));
  }
}

}  // namespace wh
