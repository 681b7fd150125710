/*
 * Works out where an anchored widget lands on a screen of a given size. Point gives the world
 * position and Project_Anchor takes it through the camera, unless a screen share replaces both.
 * The result starts hidden, so each early return leaves it so, though Depth and Distance may
 * already be filled in.
 */
#include "engine/ui/UI_World_Anchor.h"

#include <cmath>

#include "engine/Scene_Object.h"
#include "engine/effects/Camera.h"

namespace wh {
namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<Vec3> UI_World_Anchor::Point() const {
  // A handle that was never set has generation 0; one that was set and reads
  // empty now followed an object that has been destroyed.
  if (Follow.Id().Generation == 0) return World_Point;
  const Scene_Object* followed = Follow.Get();
  if (!followed || !followed->Active_In_Hierarchy() || followed->Destroy_Pending()) return std::nullopt;
  return followed->Position() + World_Point;
}

UI_Anchor_Point Project_Anchor(const UI_World_Anchor& anchor, const Camera* camera, float width, float height) {
  UI_Anchor_Point out;
  if (anchor.Screen_Share) {
    out.Shown = std::isfinite(anchor.Screen_Share->x) && std::isfinite(anchor.Screen_Share->y);
    out.Screen = {anchor.Screen_Share->x * width, anchor.Screen_Share->y * height};
    return out;
  }
  const std::optional<Vec3> point = anchor.Point();
  if (!camera || !point || !Finite(*point)) return out;
  const Vec3 seen = camera->World_To_Screen_Point(*point);
  out.Depth = seen.z;
  out.Distance = (*point - camera->Object().Position()).Length();
  // The negated >= also turns away a NaN depth, which seen.z < Near_Clip would let through.
  if (!(seen.z >= camera->Near_Clip) || seen.z > camera->Far_Clip) return out;
  if (anchor.Max_Distance > 0 && out.Distance > anchor.Max_Distance) return out;
  // A camera 1280 pixels wide and a width of 1920 give 1.5, so x = 100 lands at 150.
  const float sx = camera->Pixel_Width > 0 ? width / float(camera->Pixel_Width) : 1;
  const float sy = camera->Pixel_Height > 0 ? height / float(camera->Pixel_Height) : 1;
  out.Screen = {seen.x * sx, seen.y * sy};
  out.Shown = std::isfinite(out.Screen.x) && std::isfinite(out.Screen.y);
  return out;
}

}  // namespace wh
