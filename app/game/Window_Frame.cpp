#include "app/game/Window_Frame.h"

#include "engine/effects/Camera.h"
#include "engine/effects/Particle_System.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Scene_Lighting.h"
#include "engine/render/Water_Surface.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {

bool Window_Frame::Open(const Window_Options& options) {
  Open_ = Window_.Open(options) && Scene_.Init();
  Scene_.Set_Particles(&Particle_List::Of(Engine_));
  Scene_.Set_Water(&Water_List::Of(Engine_));
  Scene_.Set_Combined(&Combined_Mesh_List::Of(Engine_));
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
  // The interface as it was drawn last frame takes the pointer, unless a
  // scene change or a closed panel freed some of it since.
  Refresh_Stale_Layout();
  for (const UI_Pointer_Event& event : Window_.Pointer_Events()) Pointer_.Handle(Layout_, event);
  Engine_.Get_Input().Set_Pointer_Held_By_Interface(Pointer_.Holding());
  if (!Window_.Typed_Text().empty()) Pointer_.Type(Window_.Typed_Text());
  for (int i = 0; i < Window_.Erased(); ++i) Pointer_.Erase_Last();

  // The scene's camera projects onto the window as it is now (floating
  // texts, framing by the screen's shape).
  if (Scene_Object* o = Engine_.Find_With_Tag(Camera::Main_Camera_Tag))
    if (Camera* camera = o->Get_Component<Camera>()) {
      camera->Pixel_Width = Window_.Width();
      camera->Pixel_Height = Window_.Height();
    }
  Scene_.Set_Lighting(Lighting_Of(Engine_));
  Scene_.Draw(Render_List::Of(Engine_), Scene_View(Engine_), Window_.Width(), Window_.Height());
  Layout_.Compute(Engine_, float(Window_.Width()), float(Window_.Height()));
  Draw_Interface();
  Window_.Present();
}

std::vector<std::uint8_t> Window_Frame::Frame_Pixels(Camera_View* view) {
  // The back buffer holds nothing after a present; draw the frame again,
  // laid out as the scene is now: a script command since the last frame may
  // have opened or filled a window.
  Layout_.Compute(Engine_, float(Window_.Width()), float(Window_.Height()));
  Scene_.Set_Lighting(Lighting_Of(Engine_));
  const Camera_View seen = Scene_View(Engine_);
  if (view) *view = seen;
  Scene_.Draw(Render_List::Of(Engine_), seen, Window_.Width(), Window_.Height());
  Draw_Interface();
  return Scene_.Read_Pixels(Window_.Width(), Window_.Height());
}

bool Window_Frame::Screenshot(const std::string& path, bool* blank) {
  const auto pixels = Frame_Pixels(nullptr);
  if (blank) {
    *blank = true;
    for (std::size_t i = 4; i + 3 < pixels.size() && *blank; i += 4)
      if (pixels[i] != pixels[0] || pixels[i + 1] != pixels[1] || pixels[i + 2] != pixels[2]) *blank = false;
  }
  return Write_Png(path, Window_.Width(), Window_.Height(), pixels);
}

const On_Screen_Stick* Window_Frame::Shown_Stick() const {
  const Input& input = Engine_.Get_Input();
  return input.Device() == Input_Device::Touch && input.Touch_Stick().Enabled ? &input.Touch_Stick() : nullptr;
}

void Window_Frame::Draw_Interface() {
  const On_Screen_Stick* stick = Shown_Stick();
  Interface_.Draw(Layout_, Window_.Width(), Window_.Height(), Pointer_.Focus(), stick,
                  stick ? &Engine_.Get_Input().Touch_Buttons() : nullptr, &Engine_.Get_Resources());
}

void Window_Frame::Refresh_Stale_Layout() {
  if (Layout_.Is_Stale(Engine_)) Layout_.Compute(Engine_, float(Window_.Width()), float(Window_.Height()));
}

const UI_Layout& Window_Frame::Layout() {
  Refresh_Stale_Layout();
  return Layout_;
}

void Window_Frame::Push_Click(float x, float y) { Window_.Push_Click(x, y); }

}  // namespace wh
