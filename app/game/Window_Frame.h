// One window's share of every frame: after the game's late updates it reads
// the player's keyboard, mouse, pad and touch, hands what the pointer did
// (presses, drags, the wheel, Page Up/Down) and typing to the interface,
// draws the scene and the interface, and presents.
// The interactive game and windowed scripts both run through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"

namespace wh {

class Window_Frame final : public Engine_System {
 public:
  explicit Window_Frame(Engine& engine) : Engine_(engine) {}
  // Opens the window and starts drawing; false with a log line when it cannot.
  bool Open(const Window_Options& options);
  void Late_Step(float dt) override;
  // False once the player closed the window.
  bool Is_Open() const { return Open_; }
  // The last drawn frame as a PNG; false when it cannot be written.
  bool Screenshot(const std::string& path, bool* blank);
  // The frame drawn again as it stands, its pixels (top row first, four
  // bytes a pixel) and the view the scene was seen from.
  std::vector<std::uint8_t> Frame_Pixels(Camera_View* view);
  // A press and release of the mouse at a pixel, as the window system sends it.
  void Push_Click(float x, float y);
  // The layout as last drawn, laid out again first when anything it points
  // at may have been freed since.
  const UI_Layout& Layout();
  // The quality setting's real-time shadows.
  void Set_Shadows(bool on) { Scene_.Set_Shadows(on); }
  Game_Window& Window() { return Window_; }

 private:
  // The on-screen stick while the player steers by touch, else null.
  const On_Screen_Stick* Shown_Stick() const;
  void Refresh_Stale_Layout();
  // The widgets, and the stick and action buttons while the player steers by touch.
  void Draw_Interface();

  Engine& Engine_;
  Game_Window Window_;
  Gl_Renderer Scene_;
  Ui_Renderer Interface_;
  UI_Layout Layout_;
  UI_Pointer Pointer_;
  bool Open_ = false;
};

}  // namespace wh
