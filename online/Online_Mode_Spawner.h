// What the three online modes' spawners share, on top of the cat spawner
// beside them: once the local cat exists they hide the interface's start-up
// cover, do their mode's master-client duty and check the online rules; they
// follow the room's master and its players, and give every room object of
// the master's duty (the score handler, the boss spawner) a scene object of
// its own, tagged "Manager_Server".
#pragma once

#include <map>
#include <set>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Manager_DB;
class Online_Cat_Spawner;
class Online_Interface;
class Room_Client;

class Online_Mode_Spawner : public Component {
 public:
  static constexpr std::string_view Manager_Server_Tag = "Manager_Server";
  // The key of the rules count, and how many runs pass before the rules
  // are shown again.
  static constexpr std::string_view Rules_Key = "Is_Online_Rules_Accepted";
  static constexpr int Rules_Silent_Runs = 5;
  // Where the master's duty objects are made. [Units: m]
  static constexpr Vec3 Duty_Place{0, 50, 0};

  Component_Ref<Manager_DB> Hub;
  // The local player's cat (the cat spawner's), once it exists.
  Object_Ref Local_Player;

  void Start() override;
  void Update() override;
  void On_Destroy() override;

  // The online rules check: the rules window, or a silent count of this run.
  void Online_Rules_Check();

 protected:
  // The window index of the online rules in this mode's interface.
  virtual int Rules_Panel() const;
  // After the cat exists: the mode's master duty.
  virtual void Master_Duty() {}
  virtual void On_Master_Switched(Actor_Id /*new_master*/) {}
  virtual void On_Player_Joined(const Room_Player& /*player*/) {}
  // Whether a room object's template is one of this mode's duty objects,
  // and the components its scene object gets here.
  virtual bool Is_Duty_Template(std::string_view /*prefab*/) const { return false; }
  virtual void Make_Duty_Object(Scene_Object& /*object*/, const Room_Object& /*room_object*/) {}
  // Whether the cat spawner makes the cat at once (the battleground first
  // chooses a team).
  virtual bool Spawns_At_Start() const { return true; }

  Online_Cat_Spawner* Cats() const;
  Online_Interface* Interface() const;
  Room_Client* Client() const;

 private:
  void After_Spawn();
  void Mirror_Duty_Objects();
  Routine Retry_Master_Switch(Actor_Id new_master);
  bool Spawned_ = false;
  Actor_Id Master_ = No_Actor;
  std::set<Actor_Id> Players_;
  std::map<View_Id, Object_Ref> Duty_Objects_;
};

}  // namespace wh
