#include "engine/ui/UI_Contrast.h"

#include <algorithm>
#include <cmath>

namespace wh {
namespace {

constexpr Color Light_Halo{1, 1, 1, 1};
constexpr Color Dark_Halo{0.06f, 0.06f, 0.08f, 1};

float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float Relative_Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float Contrast_Ratio(Color a, Color b) {
  const float la = Relative_Luminance(a), lb = Relative_Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::optional<Color> Halo_For(Color text, Color background) {
  if (Contrast_Ratio(text, background) >= Readable_Contrast) return std::nullopt;
  // The halo must part the letters from the panel: of the two, the one whose
  // weaker edge (letters to halo, halo to panel) stands out more.
  const auto weaker_edge = [&](Color halo) {
    return std::min(Contrast_Ratio(text, halo), Contrast_Ratio(halo, background));
  };
  return weaker_edge(Light_Halo) >= weaker_edge(Dark_Halo) ? Light_Halo : Dark_Halo;
}

}  // namespace wh
