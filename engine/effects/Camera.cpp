/*
 * Projects points between world and screen, tests visibility, grades fog by distance and packs the
 * camera's state for the renderer. World_To_Screen_Point and Screen_To_World_Point share one lens
 * model, so they undo each other while pose, pixel size and field of view stay the same. Nothing
 * is cached: a changed field counts from the next call.
 */
#include "engine/effects/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace wh {
namespace {

float Tan_Half_Fov(float fov_deg) {
  // At 0 degrees the tangent would be zero and the projection would divide by it; towards 180 it
  // grows without bound. 60 degrees gives about 0.577.
  float fov = std::isfinite(fov_deg) ? Mathf::Clamp(fov_deg, 1.0f, 179.0f) : 60.0f;
  return std::tan(fov * 0.5f * Deg_To_Rad);
}

}  // namespace

float Camera::Aspect() const {
  // 1280 by 720 gives about 1.78; an empty screen gives 1, so dividing by the aspect stays finite.
  return Pixel_Width > 0 && Pixel_Height > 0 ? static_cast<float>(Pixel_Width) / static_cast<float>(Pixel_Height) : 1.0f;
}

Vec3 Camera::World_To_Screen_Point(Vec3 world) const {
  const Scene_Object& o = Object();
  Vec3 local = o.Rotation().Inverse() * (world - o.Position());
  float t = Tan_Half_Fov(Field_Of_View);
  // Points behind the camera mirror through it, as a projection does; callers check z.
  float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
  float ndc_x = local.x / (z * t * Aspect());
  float ndc_y = local.y / (z * t);
  // Pixel rows grow downwards, so ndc_y = 1 (the top edge) lands on row 0. The z handed back is
  // the true one, whose sign still tells front from behind.
  return {(ndc_x + 1) * 0.5f * static_cast<float>(Pixel_Width), (1 - ndc_y) * 0.5f * static_cast<float>(Pixel_Height),
          local.z};
}

Vec3 Camera::Screen_To_World_Point(Vec3 screen) const {
  float t = Tan_Half_Fov(Field_Of_View);
  float ndc_x = Pixel_Width > 0 ? screen.x / static_cast<float>(Pixel_Width) * 2 - 1 : 0;
  float ndc_y = Pixel_Height > 0 ? 1 - screen.y / static_cast<float>(Pixel_Height) * 2 : 0;
  // Multiplying by the depth undoes the division of the projection: at 60 degrees and 10 m the top
  // edge lies 5.77 m above the axis.
  Vec3 local{ndc_x * t * Aspect() * screen.z, ndc_y * t * screen.z, screen.z};
  return Object().Position() + Object().Rotation() * local;
}

bool Camera::Is_Visible(Vec3 world) const {
  Vec3 s = World_To_Screen_Point(world);
  // With Near_Clip above zero, the z test also turns away the mirrored points behind the camera.
  return s.z >= Near_Clip && s.z <= Far_Clip && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(Pixel_Width) &&
         s.y <= static_cast<float>(Pixel_Height);
}

float Camera::Fog_Amount(float distance) const {
  if (!Fog || !(distance > 0)) return 0;
  switch (Fog_Kind) {
    case Fog_Mode::Linear:
      // A fog band without width becomes a hard step, which avoids dividing by zero.
      if (Fog_End <= Fog_Start) return distance >= Fog_End ? 1.0f : 0.0f;
      return Mathf::Clamp01((distance - Fog_Start) / (Fog_End - Fog_Start));
    case Fog_Mode::Exponential: return Mathf::Clamp01(1 - std::exp(-std::max(0.0f, Fog_Density) * distance));
    case Fog_Mode::Exponential_Squared: {
      // With density 0.01, 50 m gives d = 0.5 and hides 22 percent, where the plain exponential
      // hides 39.
      float d = std::max(0.0f, Fog_Density) * distance;
      return Mathf::Clamp01(1 - std::exp(-d * d));
    }
  }
  return 0;
}

Camera_View Camera::View() const {
  // Distance at which exponential fog hides 95 percent: e^-3 is about 0.05.
  constexpr float Thick_Exponent = 3.0f;
  Camera_View v;
  v.Position = Object().Position();
  v.Rotation = Object().Rotation();
  v.Field_Of_View = Field_Of_View;
  v.Near_Clip = Near_Clip;
  v.Far_Clip = Far_Clip;
  v.Fog = Fog;
  v.Fog_Colour = Fog_Color;
  v.Sky_Colour = Background_Color;
  // The floor keeps the divisions below finite when the density is zero.
  float density = std::max(1e-6f, Fog_Density);
  switch (Fog_Kind) {
    case Fog_Mode::Linear:
      v.Fog_Start = Fog_Start;
      v.Fog_End = Fog_End;
      break;
    case Fog_Mode::Exponential:
      v.Fog_Start = 0;
      // Density 0.01 puts the end at 300 m; the squared mode reaches the same exponent at about
      // 173 m.
      v.Fog_End = Thick_Exponent / density;
      break;
    case Fog_Mode::Exponential_Squared:
      v.Fog_Start = 0;
      v.Fog_End = std::sqrt(Thick_Exponent) / density;
      break;
  }
  return v;
}

Camera* Camera::Main(const Engine& engine) {
  return engine.Find_Component_If<Camera>(
      [](const Camera& c) { return c.Enabled() && c.Object().Compare_Tag(Main_Camera_Tag); });
}

}  // namespace wh
