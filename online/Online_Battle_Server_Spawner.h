// The battle server's spawner: the cat comes in at the arrivals, then the
// start-up cover goes, the master makes the room's boss spawner and arms
// the boss's return a second later (the other games find that spawner a
// second after), a player who joins hears from the master what the boss is
// now, and the online rules are checked.
#pragma once

#include "online/Online_Mode_Spawner.h"

namespace wh {

class Online_Battle_Server_Spawner : public Online_Mode_Spawner {
 public:
  static constexpr float Duty_Wait_S = 1;  // [Units: s]

 protected:
  void Master_Duty() override;
  void On_Master_Switched(Actor_Id new_master) override;
  void On_Player_Joined(const Room_Player& player) override;
  bool Is_Duty_Template(std::string_view prefab) const override;
  void Make_Duty_Object(Scene_Object& object, const Room_Object& room_object) override;

 private:
  void Make_Boss_Spawner();
  Routine Master_Activate_Boss_Later();
  Routine Find_Boss_Spawner_Later();
};

}  // namespace wh
