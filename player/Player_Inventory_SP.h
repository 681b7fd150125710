// The wardrobe of every cat model in the offline scenes (the own cat, the
// partner, each kitten). Its nine operations re-dress the cat they are called
// on with the look of the family member the player steers, after a shop or
// the barbershop stored a new choice. The spawners dress each cat from that
// cat's own stored look through Dress_Stored_Look.
#pragma once

#include "player/Cat_Wardrobe.h"

namespace wh {

class Player_Inventory_SP : public Cat_Wardrobe {
 public:
  void Start() override;

  // One category per frame: skin, eyes, costume and footwear, then headwear,
  // glasses, collar, trail and backpack, each replacing what the cat wore;
  // only the skin when `skin_only` (a kitten just born in the camp).
  Routine Dress_Stored_Look(Wearer whose, bool skin_only = false);

 protected:
  std::optional<Wearer> Choose_Wearer() override;
};

}  // namespace wh
