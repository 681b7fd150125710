// What is worked out again once a bonus or a trained skill has changed one of
// the cat's stats: every cat whose value derives from it, each by its own
// manager. The campfire's food bonuses and the passive skills share these.
#pragma once

namespace wh {

class Manager_DB;

namespace Stat_Recalculation {

// The own cat's, the partner's and the kittens' damage.
void Damage(Manager_DB& hub);
// The own cat's, the partner's and the kittens' health caps.
void Health(Manager_DB& hub);
// Speeds, attack speed and jump height are the own cat's alone: the partner
// and the kittens keep theirs.
void Move_Speed(Manager_DB& hub);
void Attack_Speed(Manager_DB& hub);
void Jump_Height(Manager_DB& hub);

}  // namespace Stat_Recalculation
}  // namespace wh
