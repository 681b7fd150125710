/*
 * Looks up an image's sprite lazily and keeps the result until the path changes. Paths that gave
 * no texture are remembered in a service shared by the images of one engine, so later images skip
 * both the lookup and the warning.
 */
#include "engine/ui/UI_Image.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

// The sprite paths of one engine that named no texture and were logged.
struct Unresolved_Sprites {
  std::set<std::string, std::less<>> Paths;
};

// The set is made and handed to the engine on first use.
Unresolved_Sprites& Unresolved(Engine& engine) {
  if (auto* s = engine.Service<Unresolved_Sprites>()) return *s;
  auto made = std::make_shared<Unresolved_Sprites>();
  engine.Provide(made);
  return *made;
}

}  // namespace

UI_Image::UI_Image(std::string sprite_path, Color colour)
    : Colour(colour), Sprite_Path_(std::move(sprite_path)) {}

bool UI_Image::Set_Sprite(std::string path) {
  Sprite_Path_ = std::move(path);
  // The old result is dropped first; otherwise the resolve below would return at once and keep the
  // previous texture.
  Resolved_ = false;
  Sprite_.reset();
  if (Serial() != 0) Resolve_Sprite();  // not yet on an object: resolved when it wakes
  return Sprite_.has_value() || Sprite_Path_.empty();
}

const std::optional<Texture_Asset>& UI_Image::Sprite() const {
  if (!Resolved_ && Serial() != 0) Resolve_Sprite();
  return Sprite_;
}

void UI_Image::Resolve_Sprite() const {
  if (Resolved_) return;
  // Marked before the lookup, so a failed path is not tried again at every read.
  Resolved_ = true;
  Sprite_.reset();
  if (Sprite_Path_.empty()) return;
  Engine& engine = Get_Engine();
  Unresolved_Sprites& unresolved = Unresolved(engine);
  if (unresolved.Paths.count(Sprite_Path_)) return;
  const Resources& resources = engine.Get_Resources();
  // Resources logs a wrong kind itself; a missing path is logged here, once.
  const Texture_Asset* texture = resources.Has(Sprite_Path_) ? resources.Load<Texture_Asset>(Sprite_Path_) : nullptr;
  if (texture) {
    Sprite_ = *texture;
    return;
  }
  if (!resources.Has(Sprite_Path_))
    Log::Warning("Image \"" + Log_Name() + "\": no texture at \"" + Sprite_Path_ + "\"; drawn blank");
  // Reached for a missing path and for one of the wrong kind, so neither is looked up again.
  unresolved.Paths.insert(Sprite_Path_);
}

void UI_Image::Set_Fill_Amount(float amount) {
  // NaN compares false with both limits and would pass the clamp unchanged.
  if (std::isnan(amount)) {
    Log::Warning("Image \"" + Log_Name() + "\": fill amount is not a number; ignored");
    return;
  }
  Fill_Amount_ = amount < 0 ? 0 : amount > 1 ? 1 : amount;
}

std::string UI_Image::Describe() const {
  std::string out = "image";
  if (!Sprite_Path_.empty()) out += " " + Sprite_Path_ + (Sprite() ? "" : " (blank)");
  if (Fill_Amount_ < 1) {
    char fill[16];
    // Two decimals round, so 0.999 is written as "fill 1.00".
    std::snprintf(fill, sizeof fill, " fill %.2f", static_cast<double>(Fill_Amount_));
    out += fill;
  }
  return out;
}

}  // namespace wh
