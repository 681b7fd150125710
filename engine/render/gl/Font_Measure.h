// How wide the interface font draws a text, without a window: the same font
// files the renderer draws with, read into a font atlas of their own, so a
// headless run can hold its screens to the widths a player would see.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wh {

class Font_Measure {
 public:
  // False (one log line) when the font file cannot be read; Width then
  // estimates 10 pixels a byte.
  bool Load(const std::string& font_path);
  Font_Measure();
  ~Font_Measure();
  Font_Measure(const Font_Measure&) = delete;
  Font_Measure& operator=(const Font_Measure&) = delete;
  // [Units: pixels] at the layout's measuring size
  float Width(std::string_view text) const;

 private:
  struct Atlas;
  std::unique_ptr<Atlas> Atlas_;
};

}  // namespace wh
