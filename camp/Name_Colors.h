// The one palette of name colours (index 1 to 12) and what index 0 or an
// index past the palette gives in each place a name is drawn: dark grey on
// the screen interfaces, white over a cat's head online.
#pragma once

#include <initializer_list>
#include <optional>

#include "engine/Resources.h"

namespace wh {

class Manager_DB;
class UI_Text;

enum class Name_Palette { Interface, Over_Head };

Color Name_Color_Of(int index, Name_Palette variant);

// The name colour index of the controlled family member; none for a
// controlled character outside 0 to 4 (the label keeps its colour).
std::optional<int> Controlled_Name_Color_Index(const Manager_DB& hub);

// Colours each label (empty ones skipped) with the controlled member's name
// colour in the interface variant. The text is left as it is; a controlled
// character outside 0 to 4 leaves the labels' colour. The camp's and the
// adventure's name labels are coloured this way, and kept readable on the
// panel behind them whatever the colour.
void Color_Controlled_Name(const Manager_DB& hub, std::initializer_list<UI_Text*> labels);

}  // namespace wh
