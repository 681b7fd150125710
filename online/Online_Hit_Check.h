// The check a target in an online room (a cat, the boss) makes of a hit that
// another player's game says its cat dealt, kept apart so that both targets
// hold attackers to the same rules.
#pragma once

#include <map>

#include "engine/Math.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Engine;

// Whether a hit that another player's game says its cat dealt lands here:
// only from a player whose cat is in this scene, within reach of the target,
// not faster than its cooldown, and no harder than its published highest hit.
// Each target (a cat, the boss) keeps one, for the attackers' last hit times.
class Online_Hit_Check {
 public:
  struct Verdict {
    const char* Refusal = nullptr;  // why not, or null when the hit lands
    int Damage = 0;                 // what lands: the damage held to the highest hit
  };
  Verdict Check(const Engine& engine, Actor_Id attacker, Vec3 target, int damage, double now);

 private:
  std::map<Actor_Id, double> Last_Hit_At_;
};

}  // namespace wh
