// Places the player's cat at the tutorial lane's start, as the adventure
// spawner places it on a map: the cat tagged "Player_Local" on the steered
// layer with its body, animator, controls, set-up and wardrobe, the camera
// put on it, and one frame later the cat made the controlled character and
// dressed from its stored look. The placed cat is the spawner's
// Main_Cat_Object.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace wh {

class Tutorial_Cat_Spawner : public Component {
 public:
  static constexpr int Steered_Layer = 10;
  static constexpr float Cat_Radius = 0.25f, Cat_Height = 0.6f;  // [Units: world units]

  void Start() override;

 private:
  Routine Init_Next_Frame();
};

}  // namespace wh
