// The wardrobe of the player's own cat in the online scenes. It always wears
// the own cat's look and dresses itself once as it starts (headwear, glasses,
// collar, trail, costume and footwear, one per frame); the backpack, skin and
// eyes change only through their operations. Nothing here is sent to the
// other players.
#pragma once

#include "player/Cat_Wardrobe.h"

namespace wh {

class Player_Inventory_MP : public Cat_Wardrobe {
 public:
  void Start() override;

 protected:
  std::optional<Wearer> Choose_Wearer() override;

 private:
  Routine Dress_On_Start();
};

}  // namespace wh
