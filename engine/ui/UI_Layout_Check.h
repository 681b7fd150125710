// What a laid-out screen is held to before a player sees it: no visible
// widget outside the screen; no two visible siblings overlapping unless one of
// them is marked as an overlay; no text overflowing its box even at the small
// size; no button without words or an icon; and over a play view, nothing but
// modal windows in the middle 40% by 40% of the screen, where the cat and its
// opponent are. Widgets that stand in the scene (UI_World_Anchor) keep only
// the rules of their own boxes: they go past the edges and over the play view
// and each other with the things they stand on.
#pragma once

#include <string>
#include <vector>

namespace wh {

class Engine;
class UI_Layout;

struct UI_Layout_Problem {
  std::string Widget;  // its path
  std::string What;
  bool operator==(const UI_Layout_Problem&) const = default;
};

// The share of each side of the screen, about its middle, kept clear over a play view.
constexpr float Play_View_Clear_Share = 0.4f;

// The problems of a layout computed for a screen of this size.
std::vector<UI_Layout_Problem> Check_Layout(const UI_Layout& layout, float width, float height);

// The widgets drawn over a part of the screen (a box around a cat as the
// camera shows it), by path; texts that float in the world without a canvas
// and widgets standing in the scene (damage numbers, speech balloons, station
// labels) may.
struct UI_Box;
std::vector<std::string> Widgets_Covering(const UI_Layout& layout, const UI_Box& box);

// A name for what the screen shows: the interface drawn on top and its
// window drawn last ("Tutorial_GUI/Hint_Window").
std::string Screen_Name(const UI_Layout& layout);

}  // namespace wh
