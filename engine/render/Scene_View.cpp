#include "engine/render/Scene_View.h"

#include "engine/Engine.h"
#include "engine/effects/Camera.h"

namespace wh {
namespace {

// Behind and above the steered cat. [Units: world units]
constexpr Vec3 Follow_Offset{0, 3, -6};

// The first active object tagged as the main camera usually carries it; the
// full search (which lists every object) serves only when it does not.
const Camera* Main_Camera(const Engine& engine) {
  const Scene_Object* tagged = engine.Find_With_Tag(Camera::Main_Camera_Tag);
  if (!tagged) return nullptr;
  if (const Camera* camera = tagged->Get_Component<Camera>(); camera && camera->Enabled()) return camera;
  return Camera::Main(engine);
}

}  // namespace

Camera_View Scene_View(const Engine& engine) {
  if (const Camera* camera = Main_Camera(engine)) return camera->View();
  Camera_View view;
  const std::string& followed = engine.Followed_Tag;
  if (const Scene_Object* cat = followed.empty() ? nullptr : engine.Find_With_Tag(followed)) {
    const Vec3 target = cat->Position() + Vec3{0, 1, 0};
    view.Position = cat->Position() + cat->Rotation() * Follow_Offset;
    view.Rotation = Quat::Look_Rotation((target - view.Position).Normalized(), Vec3::Up());
  } else {
    view.Rotation = Quat::Look_Rotation(Vec3{0, -0.45f, 1}.Normalized(), Vec3::Up());
  }
  return view;
}

}  // namespace wh
