/*
 * Looks up values on keyed curves and colour ramps and builds the default list of rising-text
 * styles. Both key containers sort their keys once on construction, and Evaluate relies on that
 * order for its binary search. The styles are layered: Rising fills in a one-second text, Reward
 * starts from that result and replaces the icon, spread and timing, and
 * Default_Floating_Text_Styles adjusts two finished styles before adding them. A caller finds a
 * style by its position in the list, so the order of the push_back calls is part of the contract.
 */
#include "player/Floating_Text_Style.h"

#include <algorithm>

namespace wh {

// The stable sort keeps keys with equal times in the order given, which allows a jump: with {1, 0}
// followed by {1, 1}, the curve arrives at 0 just before 1 s and reads 1 from 1 s on.
Text_Curve::Text_Curve(std::vector<Key> keys) : Keys_(std::move(keys)) {
  std::stable_sort(Keys_.begin(), Keys_.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

float Text_Curve::Evaluate(float time) const {
  if (Keys_.empty()) return 0;
  if (time <= Keys_.front().Time) return Keys_.front().Value;
  if (time >= Keys_.back().Time) return Keys_.back().Value;
  // The two early returns leave a time strictly between the first and last key, so next is neither
  // begin nor end, and both *next and *(next - 1) exist. On the critical style's size curve, 0.275
  // s falls between {0.15, 1} and {0.4, 0.4}, halfway, and gives 0.7.
  auto next = std::upper_bound(Keys_.begin(), Keys_.end(), time,
                               [](float t, const Key& k) { return t < k.Time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.Time - a.Time;
  if (span <= 0) return b.Value;
  return a.Value + (b.Value - a.Value) * ((time - a.Time) / span);
}

float Text_Curve::Length() const { return Keys_.empty() ? 0 : Keys_.back().Time; }

Text_Gradient::Text_Gradient(std::vector<Key> keys) : Keys_(std::move(keys)) {
  std::stable_sort(Keys_.begin(), Keys_.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

Color Text_Gradient::Evaluate(float time) const {
  if (Keys_.empty()) return {};
  if (time <= Keys_.front().Time) return Keys_.front().Colour;
  if (time >= Keys_.back().Time) return Keys_.back().Colour;
  auto next = std::upper_bound(Keys_.begin(), Keys_.end(), time,
                               [](float t, const Key& k) { return t < k.Time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.Time - a.Time;
  float f = span <= 0 ? 1 : (time - a.Time) / span;
  // Alpha is blended like the other channels, and that is what fades a text out: in Rising, 0.83 s
  // is halfway between the keys at 0.66 s and 1 s, so alpha is half the starting one.
  return {a.Colour.r + (b.Colour.r - a.Colour.r) * f, a.Colour.g + (b.Colour.g - a.Colour.g) * f,
          a.Colour.b + (b.Colour.b - a.Colour.b) * f, a.Colour.a + (b.Colour.a - a.Colour.a) * f};
}

namespace {

// A text that rises over one second and fades out in its last third.
Floating_Text_Style Rising(std::string name, Color colour, int font_size) {
  Floating_Text_Style s;
  s.Name = std::move(name);
  s.Offset = {0, 1.2f};
  s.Random_Min = {-0.25f, -0.1f};
  s.Random_Max = {0.25f, 0.1f};
  s.Horizontal_Curve = Text_Curve({{0, 0}, {1, 0}});
  s.Vertical_Curve = Text_Curve({{0, 0}, {1, 1}});
  s.Font_Size = font_size;
  // The last key keeps the red, green and blue of the text and drops alpha alone, so the fade does
  // not shift the hue.
  Color clear = colour;
  clear.a = 0;
  s.Colour_Gradient = Text_Gradient({{0, colour}, {0.66f, colour}, {1, clear}});
  s.Use_Outline = true;
  return s;
}

// A reward: it rises beside its currency icon.
Floating_Text_Style Reward(std::string name, Color colour, std::string icon) {
  Floating_Text_Style s = Rising(std::move(name), colour, 30);
  s.Use_Icon = true;
  s.Icon_Sprite = std::move(icon);
  s.Icon_Position = {-36, 0};
  s.Random_Min = {-0.1f, 0};
  s.Random_Max = {0.1f, 0};
  // The rise now takes 1.5 s, so the gradient below is rebuilt to match; the one from Rising would
  // have the reward invisible from 1 s on.
  s.Vertical_Curve = Text_Curve({{0, 0}, {1.5f, 1}});
  Color clear = colour;
  clear.a = 0;
  s.Colour_Gradient = Text_Gradient({{0, colour}, {1.0f, colour}, {1.5f, clear}});
  return s;
}

}  // namespace

std::vector<Floating_Text_Style> Default_Floating_Text_Styles() {
  const Color White{1, 1, 1, 1}, Grey{0.75f, 0.75f, 0.75f, 1}, Orange{1, 0.55f, 0.1f, 1},
      Yellow{1, 0.85f, 0.2f, 1}, Sky{0.45f, 0.8f, 1, 1}, Gold{1, 0.8f, 0.15f, 1}, Violet{0.75f, 0.45f, 1, 1},
      Meat{0.9f, 0.35f, 0.3f, 1}, Green{0.45f, 0.9f, 0.35f, 1}, Brown{0.7f, 0.5f, 0.3f, 1};

  std::vector<Floating_Text_Style> styles;
  styles.reserve(Floating_Text_Style_Count);
  // The order must follow Floating_Text_Style_Number: Critical is pushed fourth and so gets index
  // 3, Style_Critical.
  styles.push_back(Rising("Hit", White, 30));
  styles.push_back(Rising("Hit_Kind_1", White, 30));
  styles.push_back(Rising("Hit_Kind_2", White, 30));
  Floating_Text_Style critical = Rising("Critical", Orange, 34);
  critical.Size_Increase = 14;  // a critical hit swells, then settles
  critical.Size_Curve = Text_Curve({{0, 0}, {0.15f, 1}, {0.4f, 0.4f}});
  styles.push_back(critical);
  styles.push_back(Rising("Miss", Grey, 28));
  styles.push_back(Rising("Dodged", Sky, 30));
  styles.push_back(Reward("Coins", Gold, "UI/Icons/Coin"));
  styles.push_back(Reward("Gems", Violet, "UI/Icons/Gem"));
  styles.push_back(Reward("Meat", Meat, "UI/Icons/Meat"));
  styles.push_back(Reward("Fruit_0", Green, "UI/Icons/Fruit_0"));
  styles.push_back(Reward("Fruit_1", Green, "UI/Icons/Fruit_1"));
  styles.push_back(Reward("Fruit_2", Green, "UI/Icons/Fruit_2"));
  styles.push_back(Reward("Currency_3", Brown, "UI/Icons/Currency_3"));
  styles.push_back(Reward("Currency_4", Brown, "UI/Icons/Currency_4"));
  Floating_Text_Style vip = Reward("VIP_Point", Yellow, "UI/Icons/VIP");
  vip.Screen_Fixed = true;  // a purchase reward shows in the middle of the screen
  vip.Screen_Position = {0.5f, 0.5f};
  styles.push_back(vip);
  styles.push_back(Reward("Seed", Green, "UI/Icons/Seed"));
  return styles;
}

}  // namespace wh
