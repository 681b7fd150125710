/*
 * Gives two water surfaces their own tinted materials and moves the texture offsets on them each
 * frame. Awake has to make the materials before the tiling and the scrolling write to them; a
 * surface that is absent or has no material is skipped.
 */
#include "environment/WaterColor.h"

#include <cmath>
#include <memory>

#include "engine/render/Water_Surface.h"

namespace wh {
namespace {

float Wrap(float v) {
  const float w = v - std::floor(v);
  // A tiny negative v, such as -1e-9, gives 1 after rounding, which would break the range [0, 1);
  // it becomes 0 instead.
  return w >= 1 ? 0 : w;
}

}  // namespace

Vec2 WaterColor::Tiling_Scale(float tiling, Vec3 local_scale) {
  auto clamp = [](float v) { return std::isfinite(v) ? Mathf::Clamp(v, Min_Scale, Max_Scale) : Min_Scale; };
  // A tiling of 0.25 on an object 40 wide gives 10 repeats; a product that is not finite falls
  // back to Min_Scale.
  return {clamp(tiling * local_scale.x), clamp(tiling * local_scale.z)};
}

Vec2 WaterColor::Scroll(Vec2 offset, Vec2 drift, float dt) {
  return {Wrap(offset.x + drift.x * dt), Wrap(offset.y + drift.y * dt)};
}

void WaterColor::Awake() {
  for (auto [surface, tint] : {std::pair{First_Surface.Get(), First_Tint}, std::pair{Second_Surface.Get(), Second_Tint}}) {
    if (!surface) continue;
    // Both surfaces may come with the same material, so each takes a copy; otherwise the second
    // tint would overwrite the first.
    auto own = surface->Material ? std::make_shared<Surface_Material>(*surface->Material)
                                 : std::make_shared<Surface_Material>();
    own->Colour = tint;
    surface->Material = std::move(own);
  }
  Apply_Tiling();
}

void WaterColor::Apply_Tiling() {
  const Vec2 scale = Tiling_Scale(Tiling, Object().Local_Scale());
  for (Water_Surface* surface : {First_Surface.Get(), Second_Surface.Get()})
    if (surface && surface->Material) {
      surface->Material->Main.Scale = scale;
      surface->Material->Detail.Scale = scale;
    }
}

void WaterColor::Update() {
  const float dt = Time().Delta_Time;
  Main_Offset = Scroll(Main_Offset, Main_Drift, dt);
  Detail_Offset = Scroll(Detail_Offset, Detail_Drift, dt);
  for (Water_Surface* surface : {First_Surface.Get(), Second_Surface.Get()})
    if (surface && surface->Material) {
      surface->Material->Main.Offset = Main_Offset;
      surface->Material->Detail.Offset = Detail_Offset;
    }
}

}  // namespace wh
