// A water surface the window draws: a flat rectangle facing up, of its size
// in the object's frame, in its material's colours (alpha its see-through),
// rippled by two scrolling texture layers, a main and a detail one, each
// with its scale (repeats across the surface) and offset. Surfaces may share
// a material; one that gets a copy of its own can be tinted and scrolled
// alone. Enabled surfaces keep themselves on the engine's water list.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Component_List.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace wh {

struct Texture_Layer {
  Vec2 Scale{1, 1};  // repeats across the surface
  Vec2 Offset;       // in repeats; 1 is one whole repeat
};

// The colour seen is the layers' own colour times the tint, doubled, so a
// mid-grey tint (0.5) shows the layers as they are; the tint's alpha is the
// surface's.
struct Surface_Material {
  Color Colour{0.5f, 0.5f, 0.5f, 0.6f};         // the tint
  Color Texture_Colour{0.2f, 0.45f, 0.7f, 1};   // the layers' own
  Texture_Layer Main, Detail;
};

class Water_Surface : public Component, public List_Slot {
 public:
  Water_Surface() = default;
  Water_Surface(Vec2 size, std::shared_ptr<Surface_Material> material)
      : Size(size), Material(std::move(material)) {}

  Vec2 Size{1, 1};  // along x and z [Units: world units]
  std::shared_ptr<Surface_Material> Material;  // none: not drawn

  void On_Enable() override;
  void On_Disable() override;
};

using Water_List = Component_List<Water_Surface>;

}  // namespace wh
