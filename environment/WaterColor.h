// Tints a water object's two surfaces and scrolls their two texture layers:
// each surface gets a material of its own at wake-up, in its tint, with its
// layers repeating by the tiling times the object's width and depth; every
// frame the main layer drifts one way and the detail layer another. The
// offsets are kept within one repeat, which looks the same (the layers
// repeat whole) and keeps their precision however long the water is seen.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"

namespace wh {

class Water_Surface;

class WaterColor : public Component {
 public:
  // How far each layer drifts. [Units: repeats per second]
  static constexpr Vec2 Main_Drift{0.01f, 0.02f};
  static constexpr Vec2 Detail_Drift{-0.02f, -0.015f};
  // [Limit] what the tiling may give a layer's scale
  static constexpr float Min_Scale = 0.001f, Max_Scale = 1000;

  WaterColor() = default;
  WaterColor(Water_Surface* first, Water_Surface* second) : First_Surface(first), Second_Surface(second) {}

  Color First_Tint{0.55f, 0.55f, 0.55f, 0.44f};
  Color Second_Tint{0.55f, 0.55f, 0.45f, 0.56f};
  float Tiling = 1;  // repeats per unit of the object's scale
  // Either may be absent; an absent one is passed over.
  Component_Ref<Water_Surface> First_Surface;
  Component_Ref<Water_Surface> Second_Surface;
  Vec2 Main_Offset;
  Vec2 Detail_Offset;

  // Gives each surface its own tinted material, then the tiling.
  void Awake() override;
  void Update() override;
  // The layers' scale from the tiling and the object's scale (also when the
  // tiling is changed while the scene is being made).
  void Apply_Tiling();

  static Vec2 Tiling_Scale(float tiling, Vec3 local_scale);
  // An offset moved on by `drift` for `dt` seconds, within [0, 1).
  static Vec2 Scroll(Vec2 offset, Vec2 drift, float dt);
};

}  // namespace wh
