/*
 * Passes a changed stat on to the managers that recalculate the values derived from it, reached
 * through the hub's references. Each manager is checked separately, so when one is null the other
 * still does its part.
 */
#include "player/Stat_Recalculation.h"

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"

namespace wh::Stat_Recalculation {

void Damage(Manager_DB& hub) {
  if (auto* c = hub.Manager_Character.Get()) c->Calculate_Character_Damage();
  if (auto* f = hub.Manager_Cats_Family.Get()) {
    f->Calculate_Damage_Partner();
    f->Calculate_Damage_Kitten();
  }
}

void Health(Manager_DB& hub) {
  if (auto* c = hub.Manager_Character.Get()) c->Calculate_Character_HP_Cap();
  if (auto* f = hub.Manager_Cats_Family.Get()) {
    f->Calculate_Partner_HP_Cap();
    f->Calculate_Kitten_HP_Cap();
  }
}

// Does nothing without a character manager; the family manager is not consulted here or in the two
// functions below.
void Move_Speed(Manager_DB& hub) {
  if (auto* c = hub.Manager_Character.Get()) c->Calculate_Character_Move_Speed();
}

void Attack_Speed(Manager_DB& hub) {
  if (auto* c = hub.Manager_Character.Get()) c->Calculate_Character_Attack_Speed();
}

void Jump_Height(Manager_DB& hub) {
  if (auto* c = hub.Manager_Character.Get()) c->Calculate_Character_Jump_Height();
}

}  // namespace wh::Stat_Recalculation
