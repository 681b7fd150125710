// What the cat can attack: a component on the target's object (the animals'
// behaviour model, a boss, the camp's daily chest) that says whether it still
// lives and takes the cat's hits. It lives with the hub so that the camp's
// targets, below the player's folder, can be struck too. The player's attack finds it on the objects its overlap query
// returns; the companions attack the same targets.
#pragma once

#include "core/Hit_Roll.h"
#include "engine/Component.h"

namespace wh {

class Attack_Target : public Component {
 public:
  // Alive targets are picked; a dead one still in the scene takes hits
  // without effect.
  virtual bool Is_Alive() const = 0;
  virtual void NPC_Set_Damage(int damage, int hit_kind) = 0;
  // The cat left combat: the target stops chasing it.
  virtual void NPC_Set_Stop_Chasing() = 0;
};

}  // namespace wh
