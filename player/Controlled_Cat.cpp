#include "player/Controlled_Cat.h"

#include <cstddef>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "player/Family_Fields.h"

namespace wh {
namespace {

constexpr int Own_Cat = 0, Partner = 1, First_Kitten = 2, Last_Kitten = 4;
using namespace family_fields;

std::size_t Kitten_Slot(int controlled) { return static_cast<std::size_t>(controlled - First_Kitten); }

}  // namespace

int Controlled_Character(const Manager_DB& hub) {
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  return f ? f->Controlled_Character : Own_Cat;
}

int* Current_HP(Manager_DB& hub, int controlled) {
  if (controlled == Own_Cat) {
    Manager_Character* c = hub.Manager_Character.Get();
    return c ? &c->HP : nullptr;
  }
  Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (!f) return nullptr;
  if (controlled == Partner) return Partner_HP(*f);
  if (controlled >= First_Kitten && controlled <= Last_Kitten) return Kitten_HP(*f, Kitten_Slot(controlled));
  return nullptr;
}

int HP_Cap(const Manager_DB& hub, int controlled) {
  if (controlled == Own_Cat) {
    const Manager_Character* c = hub.Manager_Character.Get();
    return c ? c->HP_Cap : 0;
  }
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (!f) return 0;
  if (controlled == Partner) return Partner_HP_Cap(*f);
  if (controlled >= First_Kitten && controlled <= Last_Kitten) return Kitten_HP_Cap(*f, Kitten_Slot(controlled));
  return 0;
}

Damage_Range Damage_Of(const Manager_DB& hub, int controlled) {
  const Manager_Cats_Family* f = hub.Manager_Cats_Family.Get();
  if (f && controlled == Partner) return Partner_Damage(*f);
  if (f && controlled >= First_Kitten && controlled <= Last_Kitten) return Kitten_Damage(*f, Kitten_Slot(controlled));
  const Manager_Character* c = hub.Manager_Character.Get();
  return c ? Damage_Range{c->Min_Damage, c->Max_Damage} : Damage_Range{};
}

}  // namespace wh
