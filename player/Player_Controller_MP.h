// The online cat's attack: on the copy the local player owns, the attack
// animation's hit frame rolls the damage of the steered family member and
// sends it to everybody as a remote call on the target cat, at most once per
// cooldown; a target with the target's own verified dodge chance may dodge.
// The copies of other players' cats never attack. Moving and turning follow
// the offline controller's rules and are not part of this component yet.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Manager_DB;
class Player_Initialization_MP;

class Player_Controller_MP : public Component {
 public:
  static constexpr float Hit_Distance_Squared = 2.105f;  // [Units: m²] a hit lands up to this
  static constexpr float Critical_Multiplier = 1.751f;
  static constexpr float Attack_Cooldown_S = 0.53f;  // [Units: s] between two sent hits
  static constexpr float Cooldown_Ready = 0.01f;     // [Units: s] at or below: a hit may go
  static constexpr int Hit_Quest_Kind = 4;
  // The highest damage one hit can carry.
  static constexpr int Max_Hit_Damage = 255;

  Component_Ref<Manager_DB> Hub;
  Object_Ref Target;
  float Attack_Cooldown = 0;
  // With the game pad's named axes attacks start only while this holds; a
  // safe zone clears it while the cat stands inside.
  bool Is_Attack_Allowed = true;
  // The emote the animator plays; 0 none.
  int Action = 0;

  void Start() override;
  void Update() override;

  // The attack animation's hit frame.
  void Animation_Event_Attack();
  void Action_Stop() {
    if (Action > 0) Action = 0;
  }

  struct Hit {
    int Damage = 0;
    int Kind = 0;  // 0 normal, 3 critical
  };
  // One hit on a player: dodged when the dodge roll is below the target's
  // chance (0..100), else critical when the critical roll is at most the
  // attacker's chance (the damage multiplied, halves to even).
  static Hit Roll_Hit(int damage, int critical_roll, int dodge_roll, int critical_chance, int target_dodge);

  int Hits_Sent = 0;

 private:
  bool Is_Mine() const;
};

}  // namespace wh
