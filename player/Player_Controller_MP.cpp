/*
 * Turns the attack animation's hit frame into a remote call on the target cat. The event handler
 * checks ownership, reach and cooldown, and passes its random rolls to Roll_Hit, which depends on
 * its arguments alone, so equal rolls give an equal hit. Update only runs the cooldown down, and
 * only on the owned copy.
 */
#include "player/Player_Controller_MP.h"

#include <algorithm>
#include <cmath>

#include "adventure/Manager_Quests.h"
#include "core/Manager_DB.h"
#include "core/Math_Func.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/rooms/Room_Client.h"
#include "player/Controlled_Cat.h"
#include "player/Passive_Skill.h"
#include "player/Player_Initialization_MP.h"

namespace wh {

// The dodge is decided first, so a dodged hit has 0 damage and the normal kind even on a critical
// roll. With a dodge chance of 30, a roll of 29 dodges and 30 does not. A critical hit of 200
// becomes 350.2, is rounded to 350 and then capped at 255.
Player_Controller_MP::Hit Player_Controller_MP::Roll_Hit(int damage, int critical_roll, int dodge_roll,
                                                         int critical_chance, int target_dodge) {
  if (dodge_roll < std::clamp(target_dodge, 0, 100)) return {0, Player_Initialization_MP::Hit_Normal};
  Hit hit{damage, Player_Initialization_MP::Hit_Normal};
  if (critical_roll <= critical_chance) {
    hit.Damage = static_cast<int>(Math_Func::Rounding(static_cast<float>(damage) * Critical_Multiplier, 0));
    hit.Kind = Player_Initialization_MP::Hit_Critical;
  }
  hit.Damage = std::clamp(hit.Damage, 0, Max_Hit_Damage);
  return hit;
}

bool Player_Controller_MP::Is_Mine() const {
  const auto* presence = Get_Component<Player_Initialization_MP>();
  return presence && presence->Is_Mine();
}

void Player_Controller_MP::Start() {
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  Register_Message_Void("Animation_Event_Attack", [this] { Animation_Event_Attack(); });
}

void Player_Controller_MP::Update() {
  if (!Is_Mine()) return;
  if (Attack_Cooldown > 0) Attack_Cooldown -= static_cast<float>(Time().Delta_Time);
}

void Player_Controller_MP::Animation_Event_Attack() {
  if (!Is_Mine()) return;
  Manager_DB* hub = Hub.Get();
  Scene_Object* target = Target.Get();
  auto* presence = target ? target->Get_Component<Player_Initialization_MP>() : nullptr;
  // Both sides are squared, which avoids a square root: 2.105 m² is a reach of about 1.45 m.
  if (target && presence && (target->Position() - Object().Position()).Length_Squared() <= Hit_Distance_Squared) {
    const Damage_Range range = hub ? Damage_Of(*hub, Controlled_Character(*hub)) : Damage_Range{};
    Random& rng = Get_Engine().Rng();
    const int damage = rng.Range_Int(range.Min, range.Max + 1);
    const int critical_roll = rng.Range_Int(1, 101);
    const int dodge_roll = rng.Range_Int(1, 101);
    // The cooldown starts before the call goes out, so a call that fails still uses it up;
    // Hits_Sent counts only the calls the client accepted.
    if (Attack_Cooldown <= Cooldown_Ready) {
      Attack_Cooldown = Attack_Cooldown_S;
      const Hit hit = Roll_Hit(damage, critical_roll, dodge_roll, hub ? Critical_Chance(*hub) : 0,
                               presence->Dodge_Chance);
      Room_Client* client = Get_Engine().Service<Room_Client>();
      if (client && client->Call(presence->View, std::string(Player_Initialization_MP::Damage_Call), Rpc_Target::All,
                                 {hit.Damage, hit.Kind}))
        ++Hits_Sent;
    }
  } else if (target) {
    // A target out of reach, or one without the online cat's component, is dropped rather than
    // kept for the next hit frame.
    Target = Object_Ref();
  }
  if (hub)
    if (auto* quests = hub->Manager_Quests.Get()) quests->Quest_Daily_Add_Progress(1, Hit_Quest_Kind);
}

}  // namespace wh
