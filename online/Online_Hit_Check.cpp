#include "online/Online_Hit_Check.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "online/Player_Initialization_MP.h"

namespace wh {

// Only the hitting player's own cat, close enough and not faster than its
// cooldown, lands a hit; every copy checks the same, so all agree.
Online_Hit_Check::Verdict Online_Hit_Check::Check(const Engine& engine, Actor_Id attacker, Vec3 target, int damage,
                                                  double now) {
  const Player_Initialization_MP* cat = Player_Initialization_MP::Cat_Of_Player(engine, attacker);
  if (!cat) return {"the attacker has no cat here", 0};
  const Vec3 d = cat->Object().Position() - target;
  const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
  const float reach =
      std::sqrt(Player_Initialization_MP::Hit_Distance_Squared) + Player_Initialization_MP::Hit_Reach_Slack;
  if (d2 > reach * reach) return {"the attacker's cat is out of reach", 0};
  auto it = Last_Hit_At_.find(attacker);
  if (it != Last_Hit_At_.end() && now - it->second < Player_Initialization_MP::Min_Hit_Interval_S)
    return {"the attacker's cooldown has not passed", 0};
  Last_Hit_At_[attacker] = now;
  // No more than the attacker's own stats can deal.
  const int cap = cat->Max_Hit >= 0 ? cat->Max_Hit : Player_Initialization_MP::Default_Max_Hit;
  if (damage > cap) {
    Log::Warning("Online: a hit of " + std::to_string(damage) + " from player " + std::to_string(attacker) +
                 " is held to its highest hit " + std::to_string(cap));
    damage = cap;
  }
  return {nullptr, damage};
}

}  // namespace wh
