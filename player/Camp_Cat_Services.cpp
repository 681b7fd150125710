/*
 * Carries the camp's requests to two places: bonuses and skills sit on the character's object,
 * reached through the hub, while digging and animation speeds act on the body passed in. Nothing
 * is cached, so each call looks its components up again, and without a hub or character the food
 * and skill calls change nothing.
 */
#include "player/Camp_Cat_Services.h"

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "player/Cat_Steering.h"
#include "player/Food_Bonus.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

// Adds the food's bonus to the character's object, or starts the one there
// over at the campfire's current level with its full time.
template <class Bonus>
void Start_Bonus(Scene_Object& holder) {
  if (auto* bonus = holder.Get_Component<Bonus>()) bonus->Set_Reactivate_Bonus();
  else holder.Add_Component<Bonus>();
}

}  // namespace

void Camp_Cat_Services::Start_Food_Bonus(int food) {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  if (!character) return;
  Scene_Object& holder = character->Object();
  // Each food has its own component type, so different foods run side by side while a repeated one
  // renews its bonus instead of stacking. Other numbers are ignored.
  switch (food) {
    case 0: Start_Bonus<Food_Bonus_Damage>(holder); break;
    case 1: Start_Bonus<Food_Bonus_Health>(holder); break;
    case 2: Start_Bonus<Food_Bonus_Move_Speed>(holder); break;
    case 3: Start_Bonus<Food_Bonus_XP>(holder); break;
    default: break;
  }
}

bool Camp_Cat_Services::Reactivate_Skill(int skill) {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Manager_Character* character = hub ? hub->Manager_Character.Get() : nullptr;
  if (!character) return false;
  // The search stops at the first skill with this trainer index. False means that no skill matched
  // or that there was no character.
  for (Passive_Skill* p : character->Object().Get_Components<Passive_Skill>())
    if (p->Rule().Trainer_Index == skill) {
      p->Set_Reactivate_Skill();
      return true;
    }
  return false;
}

void Camp_Cat_Services::Refresh_Animation_Speeds(Scene_Object& body) {
  if (auto* controller = body.Get_Component<Player_Controller_SP>()) controller->Animator_Parameters_Update();
}

void Camp_Cat_Services::Play_Dig(Scene_Object& body, bool digging) {
  if (Animator* animator = body.Get_Component_In_Children<Animator>())
    animator->Play(digging ? Dig_State : Cat_Steering::Idle_State);
}

}  // namespace wh
