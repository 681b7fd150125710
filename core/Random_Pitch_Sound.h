// Gives a sound a little variety: as it starts, its source plays at a random
// pitch between 0.7 and 1 (footsteps, hits, meows).
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Audio_Source;

class Random_Pitch_Sound : public Component {
 public:
  // The pitch range drawn from, both ends included.
  static constexpr float Lowest_Pitch = 0.7f;
  static constexpr float Highest_Pitch = 1.0f;
  // Taken from the same object when unset.
  Component_Ref<Audio_Source> Source;
  void Start() override;
};

}  // namespace wh
