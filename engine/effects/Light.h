// A light of the scene: the sun and the sky's bodies are directional lights,
// shining along their object's forward from infinitely far. The window lights
// the shapes with the enabled directional lights, each by its colour times its
// intensity; a disabled light gives nothing. Enabled lights keep themselves on
// the engine's light list, so the renderer finds them without searching.
#pragma once

#include "engine/Component.h"
#include "engine/Component_List.h"
#include "engine/Resources.h"

namespace wh {

enum class Light_Kind { Directional, Point };

class Light : public Component, public List_Slot {
 public:
  Light() = default;
  explicit Light(float intensity, Color colour = {}) : Colour(colour), Intensity(intensity) {}

  Light_Kind Kind = Light_Kind::Directional;
  Color Colour;
  float Intensity = 1.0f;  // [Limit: >= 0] 1 lights a face turned to it fully

  void On_Enable() override;
  void On_Disable() override;
};

// The enabled lights of one engine.
using Light_List = Component_List<Light>;

}  // namespace wh
