#include "player/Controlled_Cat.h"

#include <cstddef>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"

namespace wh {
namespace {

constexpr int Own_Cat = 0, Partner = 1, First_Kitten = 2, Last_Kitten = 4;

// The partner's and kittens' health and damage belong to the family manager
// (Partner_HP, Partner_HP_Cap, Kitten_HP, Kitten_HP_Cap, Partner_Min_Damage,
// Partner_Max_Damage, Kitten_Min_Damage, Kitten_Max_Damage, the kitten lists
// indexed by slot). The family is built in its own time: until its manager
// carries a field, the member reads as having none.
template <class Family>
int* Partner_HP(Family& f) {
  if constexpr (requires { f.Partner_HP; }) return &f.Partner_HP;
  else return nullptr;
}
template <class Family>
int Partner_HP_Cap(const Family& f) {
  if constexpr (requires { f.Partner_HP_Cap; }) return f.Partner_HP_Cap;
  else return 0;
}
template <class Family>
int* Kitten_HP(Family& f, std::size_t slot) {
  if constexpr (requires { f.Kitten_HP[slot]; }) return slot < f.Kitten_HP.size() ? &f.Kitten_HP[slot] : nullptr;
  else return nullptr;
}
template <class Family>
int Kitten_HP_Cap(const Family& f, std::size_t slot) {
  if constexpr (requires { f.Kitten_HP_Cap[slot]; })
    return slot < f.Kitten_HP_Cap.size() ? f.Kitten_HP_Cap[slot] : 0;
  else return 0;
}
template <class Family>
Damage_Range Partner_Damage(const Family& f) {
  if constexpr (requires { f.Partner_Min_Damage; f.Partner_Max_Damage; })
    return {f.Partner_Min_Damage, f.Partner_Max_Damage};
  else return {};
}
template <class Family>
Damage_Range Kitten_Damage(const Family& f, std::size_t slot) {
  if constexpr (requires { f.Kitten_Min_Damage[slot]; f.Kitten_Max_Damage[slot]; }) {
    if (slot < f.Kitten_Min_Damage.size() && slot < f.Kitten_Max_Damage.size())
      return {f.Kitten_Min_Damage[slot], f.Kitten_Max_Damage[slot]};
    return {};
  } else {
    return {};
  }
}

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
