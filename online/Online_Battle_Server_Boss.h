// The boss of the online battle server, fought by every player of the room.
// Until online play is built it only keeps its health and notes the hits it
// is sent.
#pragma once

#include <string>

#include "core/Call_Record.h"
#include "engine/Component.h"

namespace wh {

class Online_Battle_Server_Boss : public Component {
 public:
  int HP = 0;
  int HP_Cap = 0;
  // A player's hit (damage 0..255, hit kind), applied on every client.
  void Damage_RPC(int damage, int kind) { Calls.Add("Damage_RPC " + std::to_string(damage) + " " + std::to_string(kind)); }
  Call_Record Calls;
};

}  // namespace wh
