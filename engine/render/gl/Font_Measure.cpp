/*
 * Measures text with an ImGui font atlas that needs no window or graphics context. Load must
 * succeed first for real widths; until then Width falls back to an estimate from the byte count.
 */
#include "engine/render/gl/Font_Measure.h"

#include <imgui.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/ui/UI_Layout.h"

namespace wh {

struct Font_Measure::Atlas {
  ImFontAtlas Fonts;
  ImFont* Font = nullptr;
};

Font_Measure::Font_Measure() : Atlas_(std::make_unique<Atlas>()) {}
// Defined here because the unique_ptr can delete an Atlas only where that type is complete.
Font_Measure::~Font_Measure() = default;

bool Font_Measure::Load(const std::string& font_path) {
  // Pairs of first and last code point, ended by a zero.
  static const ImWchar Ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F, 0};
  std::error_code ec;
  if (std::filesystem::exists(font_path, ec))
    Atlas_->Font = Atlas_->Fonts.AddFontFromFileTTF(font_path.c_str(), UI_Layout::Measure_Px, nullptr, Ranges);
  // Build runs only when a font was added.
  if (!Atlas_->Font || !Atlas_->Fonts.Build()) {
    Log::Error("interface: font " + font_path + " cannot be read; text widths are estimated");
    Atlas_->Font = nullptr;
    return false;
  }
  return true;
}

float Font_Measure::Width(std::string_view text) const {
  // Bytes, not letters: a Cyrillic letter takes two in UTF-8 and counts as 20 pixels.
  if (!Atlas_->Font) return float(text.size()) * 10;
  return Atlas_->Font->CalcTextSizeA(UI_Layout::Measure_Px, 1e9f, 0, text.data(), text.data() + text.size()).x;
}

}  // namespace wh
