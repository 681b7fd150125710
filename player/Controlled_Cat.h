// Where the stats of the steered cat live. The player steers the own cat, the
// partner or a kitten (the family's controlled character: 0 own cat, 1
// partner, 2 to 4 kittens 1 to 3); health and damage come from the character
// manager for the own cat and from the family manager for the others. Every
// read of them goes through here, so the table is written once.
#pragma once

namespace wh {

class Manager_DB;

// The family member the player steers; 0 without a family manager.
int Controlled_Character(const Manager_DB& hub);

// The controlled character's current health, to read and change; null for a
// number outside 0 to 4 or a member the managers do not hold.
int* Current_HP(Manager_DB& hub, int controlled);
// Its health cap; 0 when there is none.
int HP_Cap(const Manager_DB& hub, int controlled);

struct Damage_Range {
  int Min = 0, Max = 0;
};
// 1 the partner's, 2 to 4 kitten 1 to 3's, anything else the own cat's.
Damage_Range Damage_Of(const Manager_DB& hub, int controlled);

}  // namespace wh
