// Draws the laid-out interface over the scene through Dear ImGui's draw lists
// (our own widget tree, not ImGui's widgets): panels, images and filled bars,
// texts with their colour and bold markup, buttons, fields, toggles, sliders
// and scroll views (their content clipped to them), in Latin and Cyrillic.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wh {

class UI_Layout;
class UI_Input_Field;
class On_Screen_Stick;
class On_Screen_Buttons;
class Resources;

class Ui_Renderer {
 public:
  Ui_Renderer();
  ~Ui_Renderer();
  Ui_Renderer(const Ui_Renderer&) = delete;
  Ui_Renderer& operator=(const Ui_Renderer&) = delete;

  // Needs a current OpenGL 3.3 context. A missing font file is logged and the
  // built-in Latin font serves instead.
  bool Init(const std::string& font_path = Default_Font, const std::string& bold_font_path = Default_Bold_Font);
  // Draws the on-screen stick and the round action buttons (their icons
  // found in the resources) over the widgets when they are given (a player
  // steering by touch).
  void Draw(const UI_Layout& layout, int width, int height, const UI_Input_Field* focus,
            const On_Screen_Stick* stick = nullptr, const On_Screen_Buttons* buttons = nullptr,
            const Resources* resources = nullptr);
  // How wide the interface font draws a text. [Units: pixels]
  float Text_Width(std::string_view text) const;

  static inline const std::string Default_Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static inline const std::string Default_Bold_Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  struct Scratch;
  std::unique_ptr<Scratch> Scratch_;
  bool Started_ = false;
  void* Regular_ = nullptr;  // ImFont*
  void* Bold_ = nullptr;
};

}  // namespace wh
