// The safe zones of the battle server and the battleground: while the local
// cat stands in one, the attack button is off and, when it is hurt, it is
// healed to the steered member's cap after 10 s, once per stay. The battle
// server's zone also makes the cat invulnerable for everybody, blocks its
// attacks and becomes its way back after a knock-out; the battleground's
// zone only heals. Each game handles only its own cat.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace wh {

class Engine;
class Online_Interface;
class Player_Controller_MP;
class Player_Initialization_MP;
struct Vec3;

class Online_Safe_Zone_Trigger : public Component {
 public:
  static constexpr float Healing_Delay_S = 10;  // [Units: s]

  explicit Online_Safe_Zone_Trigger(bool battle_server) : Battle_Server(battle_server) {}
  const bool Battle_Server;
  float Healing_Countdown = Healing_Delay_S;
  bool Healing_Pending = false;
  // The zone's reach from its centre, as its trigger volume. [Units: m]
  float Radius = 0;

  void On_Trigger_Enter(Scene_Object& other) override;
  void On_Trigger_Stay(Scene_Object& other) override;
  void On_Trigger_Exit(Scene_Object& other) override;

  // Whether a point lies in a zone of this scene (a battle server's, when
  // asked), give or take `slack`: a cat's place as another game last heard it.
  static bool Holds(Engine& engine, Vec3 point, bool battle_only, float slack);
  // "Healing in: " and the seconds left, rounded half to even.
  static std::string Countdown_Text(Engine& engine, float seconds);

 private:
  Online_Interface* Interface() const;
  void Show_Countdown(Online_Interface& gui) const;
  void Cancel_Punch(Player_Controller_MP& controller);
};

class Online_Battle_Server_Safe_Zone_Trigger : public Online_Safe_Zone_Trigger {
 public:
  Online_Battle_Server_Safe_Zone_Trigger() : Online_Safe_Zone_Trigger(true) {}
};

class Online_Battleground_Safe_Zone_Trigger : public Online_Safe_Zone_Trigger {
 public:
  Online_Battleground_Safe_Zone_Trigger() : Online_Safe_Zone_Trigger(false) {}
};

}  // namespace wh
