// What the camp's shop windows do to the widgets their builders handed them:
// a widget the scene lacks (an empty reference) is skipped, so a window short
// of a part still works.
#pragma once

#include <string>

#include "engine/Object_Ref.h"
#include "engine/Resources.h"

namespace wh::shop_parts {

void Set_Text(const Object_Ref& label, const std::string& text);
void Set_Text_Colour(const Object_Ref& label, Color colour);
void Set_Fill(const Object_Ref& bar, float fill);
void Set_Sprite(const Object_Ref& image, const std::string& sprite);
void Show(const Object_Ref& o, bool shown);
bool Shown(const Object_Ref& o);

// Sent to the camp's interface after a payment: it rewrites the coins and
// gems of its heads-up display.
inline constexpr const char* Shop_Money_Message = "Update_Player_Money";

// The engine's named green and red of a level line.
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Red{1, 0, 0, 1};

}  // namespace wh::shop_parts
