// A display mannequin of the camp's shops: a cat model standing by the
// stalls, dressed once when it starts with the outfit it was placed with,
// one category a frame, and never changed afterwards. An outfit entry of 0
// leaves its category as the model was made (no model, the layer's own
// texture).
#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Engine;
class Scene_Object;

class Shop_Inventory_Dummy : public Component {
 public:
  // The outfit's entries.
  enum Entry : int {
    Headwear = 0, Glasses = 1, Collar = 2, Trail = 3, Skin = 4, Eyes = 5, Costume = 6, Footwear = 7, Backpack = 8
  };
  static constexpr int Outfit_Size = 9;

  Object_Ref Head_Bone, Eyes_Bone, Neck_Bone, Backpack_Bone;
  std::array<std::int32_t, Outfit_Size> Outfit{};
  std::int32_t Skin_Texture_ID = 0, Eyes_Texture_ID = 0, Costume_Texture_ID = 0, Footwear_Texture_ID = 0;

  void Start() override;
  // Dresses the mannequin over the next nine frames.
  void Dress_Dummy();

 private:
  Routine Dress_Dummy_Routine();
};

// The camp's mannequins: one on each mannequin point of the camp map
// ("Mannequin_0" ...), each with its own outfit.
void Place_Shop_Mannequins(Engine& engine);

}  // namespace wh
