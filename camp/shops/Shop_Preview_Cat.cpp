#include "camp/shops/Shop_Preview_Cat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/effects/Camera.h"

namespace wh {
namespace {

// The reference screen the window layouts are authored on.
constexpr float Reference_Short_Side = 720;  // [Units: pixels]

}  // namespace

Scene_Object& Build_Preview_Cat(Engine& engine) {
  Scene_Object* cat = engine.Get_Resources().Instantiate(engine, Preview_Cat_Model);
  if (!cat) {
    Log::Error(std::string("Wardrobe: no preview cat model \"") + Preview_Cat_Model + "\"; items are shown on nothing");
    cat = &engine.Create_Object("Preview_Cat");
  }
  cat->Set_Name("Preview_Cat");
  cat->Set_Active(false);
  return *cat;
}

void Stand_Preview_Cat(const Engine& engine, Scene_Object& cat) {
  const Camera* camera = Camera::Main(engine);
  if (!camera) return;
  const float w = static_cast<float>(camera->Pixel_Width), h = static_cast<float>(camera->Pixel_Height);
  const float scale = std::min(w, h) / Reference_Short_Side;
  const Vec3 screen{w / 2 + Preview_Feet_Offset.x * scale, h / 2 + Preview_Feet_Offset.y * scale, Preview_Distance};
  cat.Set_Position(camera->Screen_To_World_Point(screen));
  // Upright in the world, facing the camera (the line to it, not the camera's
  // own axis: the cat stands off the middle of the view), turned a little to
  // show its side. The cat models face +z.
  Vec3 to_camera = camera->Object().Position() - cat.Position();
  const float yaw_to_camera = std::atan2(to_camera.x, to_camera.z) * Rad_To_Deg;
  cat.Set_Rotation(Quat::Euler(0, yaw_to_camera + Preview_Turn, 0));
}

}  // namespace wh
