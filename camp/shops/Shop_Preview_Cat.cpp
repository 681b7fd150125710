#include "camp/shops/Shop_Preview_Cat.h"

#include <algorithm>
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
  // Upright in the world, facing back along the camera's view, turned a little.
  Vec3 towards_camera = camera->Object().Forward() * -1.0f;
  towards_camera.y = 0;
  if (towards_camera.Length() < 1e-4f) towards_camera = Vec3{0, 0, -1};
  cat.Set_Rotation(Quat::Angle_Axis(Preview_Turn, Vec3::Up()) * Quat::Look_Rotation(towards_camera.Normalized()));
}

}  // namespace wh
