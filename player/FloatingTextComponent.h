// One pooled rising text: it takes a style, a place and a string, then
// animates itself (rises along the style's curves, grows, changes colour) and
// goes back to its pool by deactivating its object when the curves end or
// when its place falls behind the camera. The interface draws it where it
// rises through the object's UI_World_Anchor: at its place in the scene (or
// its share of the screen), moved up by the rise.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "player/FloatingText.h"
#include "player/Floating_Text_Style.h"

namespace wh {

class UI_Image;
class UI_Text;
class UI_World_Anchor;

class FloatingTextComponent : public Component {
 public:
  Component_Ref<UI_Text> text;  // a child's text when not set
  Component_Ref<UI_Image> icon; // a child's image when not set
  Component_Ref<UI_World_Anchor> anchor;  // its object's when not set; none: drawn where the layout flows it
  // The outline as the style asks for it.
  bool Outline_Enabled = false;
  Color Outline_Colour;
  Vec2 Outline_Distance;
  std::string Font;
  int Font_Size = 0;  // [Units: px] the size drawn now

  void Awake() override;

  // Sets up the text and starts its animation.
  void Initialize(const Floating_Text_Style& style, Vec3 position, std::string_view shown,
                  const Floating_Text_Camera& camera);

  // What the animation is doing, for the tests and the driver.
  bool Animating() const { return Animating_; }
  float Lifetime() const { return Lifetime_; }
  float Elapsed() const { return Elapsed_; }
  // The screen point the text follows and the text's offset from it.
  Vec3 Screen_Point() const { return Screen_Point_; }
  Vec2 Text_Offset() const { return Text_Offset_; }

 private:
  Routine Animate();
  void Find_Parts();
  void Place_Anchor();
  void Finish();

  int Start_Size_ = 0, End_Size_ = 0;
  Vec3 Stored_Position_;  // world position, or screen position when screen-fixed
  Text_Curve Size_Curve_, Horizontal_Curve_, Vertical_Curve_;
  Text_Gradient Gradient_;
  float Lifetime_ = 0;  // [Units: s]
  float Elapsed_ = 0;   // [Units: s]
  Floating_Text_Camera Camera_;
  Vec2 Direction_;
  bool Screen_Fixed_ = false;
  bool Animating_ = false;
  Vec3 Screen_Point_;
  Vec2 Text_Offset_;
  Routine_Id Animation_;
};

}  // namespace wh
