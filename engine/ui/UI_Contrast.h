// How well a text's colour stands out from what is behind it, and the halo
// that makes a colour the player chose (a name colour) readable on a panel
// of nearly the same tone: black on the dark chat window, white on a light
// card. The measure is the usual one for screen text: relative luminance of
// the sRGB colours and their contrast ratio, 1 (the same) to 21 (black on
// white).
#pragma once

#include <optional>

#include "engine/Resources.h"

namespace wh {

// [Limit: 0..1] of an sRGB colour (alpha ignored).
float Relative_Luminance(Color c);
// [Limit: 1..21] the same whichever colour comes first.
float Contrast_Ratio(Color a, Color b);

// Below this ratio small text is hard to read on its background.
inline constexpr float Readable_Contrast = 4.5f;
// Letters inside a halo are shaped by the halo's edge on the background; the
// letters themselves need only stand out from the halo as a drawn shape does.
inline constexpr float Halo_Letter_Contrast = 3.0f;

// The halo drawn around the letters of a `text` coloured text on
// `background`: none when the text reads on its own; otherwise white or a
// near-black, whichever parts the letters from the background better: the
// tone opposite the background, unless the letters are of that tone too.
std::optional<Color> Halo_For(Color text, Color background);

}  // namespace wh
