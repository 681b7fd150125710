#include "app/game/Window_Frame.h"

#include "engine/effects/Camera.h"
#include "engine/render/Camera_View.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {
namespace {

// Behind and above the steered cat. [Units: world units]
constexpr Vec3 Follow_Offset{0, 3, -6};

// The view of the scene: the main camera's, else behind the steered cat.
Camera_View Current_View(Engine& engine) {
  if (const Camera* camera = Camera::Main(engine)) return camera->View();
  Camera_View view;
  if (Scene_Object* cat = engine.Find_With_Tag("Player_Local")) {
    const Vec3 target = cat->Position() + Vec3{0, 1, 0};
    view.Position = cat->Position() + cat->Rotation() * Follow_Offset;
    view.Rotation = Quat::Look_Rotation((target - view.Position).Normalized(), Vec3::Up());
  } else {
    view.Rotation = Quat::Look_Rotation(Vec3{0, -0.45f, 1}.Normalized(), Vec3::Up());
  }
  return view;
}

}  // namespace

bool Window_Frame::Open(const Window_Options& options) {
  Open_ = Window_.Open(options) && Scene_.Init();
  if (Open_ && Interface_.Init())
    Layout_.Set_Text_Measure([this](std::string_view text) { return Interface_.Text_Width(text); });
  return Open_;
}

void Window_Frame::Late_Step(float) {
  if (!Open_) return;
  Window_.Set_Typing(Pointer_.Focus() != nullptr);
  if (!Window_.Poll_Events(Engine_.Get_Input())) {
    Open_ = false;
    return;
  }
  // The interface as it was drawn last frame takes the pointer.
  if (Window_.Pointer_Pressed()) Pointer_.Press(Layout_, Window_.Pointer_X(), Window_.Pointer_Y());
  if (!Window_.Typed_Text().empty()) Pointer_.Type(Window_.Typed_Text());
  for (int i = 0; i < Window_.Erased(); ++i) Pointer_.Erase_Last();

  Scene_.Draw(Render_List::Of(Engine_), Current_View(Engine_), Window_.Width(), Window_.Height());
  Layout_.Compute(Engine_, float(Window_.Width()), float(Window_.Height()));
  Interface_.Draw(Layout_, Window_.Width(), Window_.Height(), Pointer_.Focus());
  Window_.Present();
}

bool Window_Frame::Screenshot(const std::string& path, bool* blank) {
  // The back buffer holds nothing after a present; draw the frame again.
  Scene_.Draw(Render_List::Of(Engine_), Current_View(Engine_), Window_.Width(), Window_.Height());
  Interface_.Draw(Layout_, Window_.Width(), Window_.Height(), Pointer_.Focus());
  const auto pixels = Scene_.Read_Pixels(Window_.Width(), Window_.Height());
  if (blank) {
    *blank = true;
    for (std::size_t i = 4; i + 3 < pixels.size() && *blank; i += 4)
      if (pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2]) *blank = false;
  }
  return Write_Png(path, Window_.Width(), Window_.Height(), pixels);
}

void Window_Frame::Push_Click(float x, float y) { Window_.Push_Click(x, y); }

}  // namespace wh
