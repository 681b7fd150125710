/*
 * Turns the number of the steered family member into the manager fields that hold its stats. The
 * own cat's health is looked up without touching the family manager, so it works where there is no
 * family. For health, a missing manager or an unknown number gives null or 0, whereas damage falls
 * back to the own cat's range.
 */
#include "player/Controlled_Cat.h"

#include <cstddef>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"

namespace wh {
namespace {

constexpr int Own_Cat = 0, Partner = 1, First_Kitten = 2, Last_Kitten = 4;

bool Is_Kitten(int controlled) { return controlled >= First_Kitten && controlled <= Last_Kitten; }
// Check Is_Kitten first: 2 to 4 give slots 0 to 2, but 1 would give -1, a huge index once
// unsigned.
std::size_t Kitten_Slot(int controlled) { return static_cast<std::size_t>(controlled - First_Kitten); }

}  // namespace

int Controlled_Character(const Manager_DB& hub) {
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  return f ? f->Controlled_Character : Own_Cat;
}

// The pointer leads into the manager's own field, so writing through it changes the stored health,
// and it must not be kept beyond the manager's life.
int* Current_HP(Manager_DB& hub, int controlled) {
  if (controlled == Own_Cat) {
    Manager_Character* c = hub.Manager_Character.Get();
    return c ? &c->HP : nullptr;
  }
  Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (!f) return nullptr;
  if (controlled == Partner) return &f->Partner_HP;
  if (Is_Kitten(controlled)) return &f->Kitten_HP[Kitten_Slot(controlled)];
  return nullptr;
}

int HP_Cap(const Manager_DB& hub, int controlled) {
  if (controlled == Own_Cat) {
    const Manager_Character* c = hub.Manager_Character.Get();
    return c ? c->HP_Cap : 0;
  }
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (!f) return 0;
  if (controlled == Partner) return f->Partner_HP_Cap;
  if (Is_Kitten(controlled)) return f->Kitten_HP_Cap[Kitten_Slot(controlled)];
  return 0;
}

Damage_Range Damage_Of(const Manager_DB& hub, int controlled) {
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (f && controlled == Partner) return {f->Partner_Min_Damage, f->Partner_Max_Damage};
  if (f && Is_Kitten(controlled)) {
    std::size_t slot = Kitten_Slot(controlled);
    return {f->Kitten_Min_Damage[slot], f->Kitten_Max_Damage[slot]};
  }
  const Manager_Character* c = hub.Manager_Character.Get();
  return c ? Damage_Range{c->Min_Damage, c->Max_Damage} : Damage_Range{};
}

}  // namespace wh
