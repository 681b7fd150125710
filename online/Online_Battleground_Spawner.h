// The battleground's spawner: the local player joins the smaller team (the
// blue one when they are even), its game turns off the guards of its own base
// and makes the cat at that base, able to be hurt. The master client makes
// the room's score handler and, after a master change or a join, sends the
// scores last shown, so a match goes on where it was. The master also keeps
// the teams even: a player whose own choice leaves one team two or more
// ahead is moved to the other, and that player's game takes its cat to its
// new base.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "online/Online_Mode_Spawner.h"

namespace wh {

class Online_Battleground_GUI;

class Online_Battleground_Spawner : public Online_Mode_Spawner {
 public:
  // The guards of the bases: places 0 and 2 keep team 0's, 1 and 3 team 1's.
  std::array<Object_Ref, 4> Team_Base_Colliders;
  // The teams as read a second after the scene started.
  std::vector<Actor_Id> Red_Team_Players, Blue_Team_Players;
  // The team this player plays in; 2 until chosen.
  int Team = 2;
  // The waits of the team choice. [Units: s]
  static constexpr float Read_Wait_S = 1, Join_Wait_S = 1, Spawn_Wait_S = 0.5f, Duty_Wait_S = 1;
  // How often the master looks whether the teams are even. [Units: s]
  static constexpr double Balance_Check_S = 1;

  // The team a newcomer joins: the smaller, the blue one (1) on a tie.
  static int Smaller_Team(std::size_t red, std::size_t blue) { return red < blue ? 0 : 1; }

  void Start() override;
  void Update() override;

 protected:
  bool Spawns_At_Start() const override { return false; }
  void Master_Duty() override;
  void On_Master_Switched(Actor_Id new_master) override;
  void On_Player_Joined(const Room_Player& player) override;
  bool Is_Duty_Template(std::string_view prefab) const override;
  void Make_Duty_Object(Scene_Object& object, const Room_Object& room_object) override;

 private:
  Routine Read_Team_Members(float wait);
  Routine Join_Smaller_Team(float wait);
  Routine Spawn_Team_Player(int team, float wait);
  Routine Master_Resend_Scores_Later();
  Routine Find_Score_Handler_Later();
  void Set_Own_Base_Colliders(int team, bool enabled);
  void Keep_Teams_Even();
  void Follow_Own_Team();
  Online_Battleground_GUI* Battleground_Interface() const;
  double Next_Balance_Check_ = 0;
};

}  // namespace wh
