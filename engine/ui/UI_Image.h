// A picture in the interface: a colour, an optional sprite found by resource
// path, and a fill amount for bars (a health bar is an image filled 0..1). A
// path that names no texture draws blank and is logged once per engine, so an
// image set every frame does not flood the log.
#pragma once

#include <optional>
#include <string>

#include "engine/Resources.h"
#include "engine/ui/Widgets.h"

namespace wh {

class UI_Image : public UI_Widget {
 public:
  explicit UI_Image(std::string sprite_path = {}, Color colour = {});
  Color Colour;
  // Empty: no sprite. Returns whether the path names a texture.
  bool Set_Sprite(std::string path);
  const std::string& Sprite_Path() const { return Sprite_Path_; }
  // The texture drawn, none when blank.
  const std::optional<Texture_Asset>& Sprite() const;
  float Fill_Amount() const { return Fill_Amount_; }
  // Clamped to 0..1; a value that is not a number is refused with a log line.
  void Set_Fill_Amount(float amount);
  void Awake() override { Resolve_Sprite(); }
  std::string Describe() const override;

 private:
  void Resolve_Sprite() const;
  std::string Sprite_Path_;
  mutable std::optional<Texture_Asset> Sprite_;
  mutable bool Resolved_ = false;
  float Fill_Amount_ = 1;  // [Limit: 0..1]
};

}  // namespace wh
