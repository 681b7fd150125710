// How one kind of rising text looks and moves: its offset and spread, the
// curves that carry it sideways and upwards, its size, colour and outline, an
// optional icon, or a fixed place on the screen. The list of sixteen styles is
// fixed by use: the style number tells what a text means (damage, critical,
// dodge, coins, gems, meat, fruit, resources, VIP, seed).
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace wh {

// A piecewise linear curve through keys sorted by time; flat before the first
// key and after the last.
class Text_Curve {
 public:
  struct Key {
    float Time = 0;   // [Units: s]
    float Value = 0;
  };
  Text_Curve() = default;
  Text_Curve(std::vector<Key> keys);  // NOLINT: a curve from its keys reads naturally
  float Evaluate(float time) const;
  // Time of the last key; 0 without keys.
  float Length() const;

 private:
  std::vector<Key> Keys_;
};

// Colours over time, blended linearly between keys.
class Text_Gradient {
 public:
  struct Key {
    float Time = 0;  // [Units: s]
    Color Colour;
  };
  Text_Gradient() = default;
  Text_Gradient(std::vector<Key> keys);  // NOLINT
  Color Evaluate(float time) const;

 private:
  std::vector<Key> Keys_;
};

struct Floating_Text_Style {
  std::string Name;
  bool Use_Icon = false;
  std::string Icon_Sprite;     // resource path of the icon's texture
  Vec2 Icon_Position;          // [Units: px] from the text's origin
  Vec2 Icon_Size{32, 32};      // [Units: px]
  Vec2 Offset;                 // [Units: world units] added to the asked position
  Vec2 Random_Min, Random_Max; // spread added to the offset, drawn per text
  bool Screen_Fixed = false;
  Vec2 Screen_Position;        // fractions of the screen width and height
  Vec2 Direction{0, 80};       // [Units: px] the offset reached at curve value 1
  Text_Curve Horizontal_Curve;
  Text_Curve Vertical_Curve;
  std::string Font = "DejaVuSans";
  int Font_Size = 28;          // [Units: px]
  int Size_Increase = 0;       // [Units: px] end size = Font_Size + Size_Increase
  Text_Curve Size_Curve;
  Text_Gradient Colour_Gradient;
  bool Use_Outline = false;
  Color Outline_Colour{0, 0, 0, 1};
  Vec2 Outline_Distance{1, -1};  // [Units: px]
};

// Style numbers by what they show.
enum Floating_Text_Style_Number : int {
  Style_Hit = 0,
  Style_Hit_Kind_1 = 1,
  Style_Hit_Kind_2 = 2,
  Style_Critical = 3,
  Style_Miss = 4,
  Style_Dodged = 5,
  Style_Coins = 6,
  Style_Gems = 7,
  Style_Meat = 8,
  Style_Fruit_0 = 9,
  Style_Fruit_1 = 10,
  Style_Fruit_2 = 11,
  Style_Currency_3 = 12,
  Style_Currency_4 = 13,
  Style_VIP_Point = 14,
  Style_Seed = 15,
};
inline constexpr int Floating_Text_Style_Count = 16;

// The game's sixteen styles, in style-number order.
std::vector<Floating_Text_Style> Default_Floating_Text_Styles();

}  // namespace wh
