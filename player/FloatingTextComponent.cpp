#include "player/FloatingTextComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/UI_World_Anchor.h"
#include "engine/ui/Widgets.h"

namespace wh {

void FloatingTextComponent::Awake() { Find_Parts(); }

void FloatingTextComponent::Find_Parts() {
  if (!text) text = Object().Get_Component_In_Children<UI_Text>(true);
  if (!icon) icon = Object().Get_Component_In_Children<UI_Image>(true);
  if (!anchor) anchor = Object().Get_Component<UI_World_Anchor>();
}

// The interface stands the text at its place, or its share of the screen,
// raised by the rise (which goes up the screen while the screen's y goes down).
void FloatingTextComponent::Place_Anchor() {
  UI_World_Anchor* a = anchor.Get();
  if (!a) return;
  a->Follow.Reset();
  a->World_Point = Stored_Position_;
  if (Screen_Fixed_ && Camera_.Screen_Size.x > 0 && Camera_.Screen_Size.y > 0)
    a->Screen_Share = Vec2{Stored_Position_.x / Camera_.Screen_Size.x, Stored_Position_.y / Camera_.Screen_Size.y};
  else
    a->Screen_Share.reset();
  a->Screen_Offset = {Text_Offset_.x, -Text_Offset_.y};
}

void FloatingTextComponent::Initialize(const Floating_Text_Style& style, Vec3 position, std::string_view shown,
                                       const Floating_Text_Camera& camera) {
  Find_Parts();
  Outline_Enabled = style.Use_Outline;
  Outline_Colour = style.Outline_Colour;
  Outline_Distance = style.Outline_Distance;
  Font = style.Font;
  if (UI_Image* image = icon.Get()) {
    image->Set_Enabled(style.Use_Icon);
    if (style.Use_Icon) {
      image->Object().Set_Local_Position({style.Icon_Position.x, style.Icon_Position.y, 0});
      image->Object().Set_Local_Scale({style.Icon_Size.x, style.Icon_Size.y, 1});
      image->Set_Sprite(style.Icon_Sprite);
    }
  }
  Start_Size_ = style.Font_Size;
  End_Size_ = style.Font_Size + style.Size_Increase;
  Font_Size = Start_Size_;
  // Copies into storage the pool has used before for this style: a text
  // shown again allocates nothing.
  Size_Curve_ = style.Size_Curve;
  Horizontal_Curve_ = style.Horizontal_Curve;
  Vertical_Curve_ = style.Vertical_Curve;
  Gradient_ = style.Colour_Gradient;
  Lifetime_ = std::max(Horizontal_Curve_.Length(), Vertical_Curve_.Length());
  Camera_ = camera;
  Direction_ = style.Direction;
  Screen_Fixed_ = style.Screen_Fixed;
  Stored_Position_ = Screen_Fixed_ ? Vec3{style.Screen_Position.x * camera.Screen_Size.x,
                                          style.Screen_Position.y * camera.Screen_Size.y, 1}
                                   : position;
  Screen_Point_ = Screen_Fixed_ ? Stored_Position_ : Camera_.Project(Stored_Position_);
  Elapsed_ = 0;
  Text_Offset_ = {};
  Place_Anchor();
  if (UI_Text* t = text.Get()) {
    t->Text.assign(shown.data(), shown.size());
    t->Colour = Gradient_.Evaluate(0);
    t->Size_Px = static_cast<float>(Font_Size);
    // The style's outline: a number over the sky or the snow reads on either.
    if (style.Use_Outline) t->Outline = style.Outline_Colour;
    else t->Outline.reset();
    t->Outline_Px = std::max(std::abs(style.Outline_Distance.x), std::abs(style.Outline_Distance.y));
    t->Set_Enabled(true);
  }
  if (Animation_) Stop_Routine(Animation_);
  Object().Set_Active(true);
  Animating_ = true;
  Animation_ = Start_Routine(Animate());
}

Routine FloatingTextComponent::Animate() {
  while (Elapsed_ < Lifetime_) {
    float h = Horizontal_Curve_.Evaluate(Elapsed_);
    float v = Vertical_Curve_.Evaluate(Elapsed_);
    if (End_Size_ != 0) {
      float f = Mathf::Clamp01(Size_Curve_.Evaluate(Elapsed_));
      Font_Size = static_cast<int>(static_cast<float>(Start_Size_) +
                                   static_cast<float>(End_Size_ - Start_Size_) * f);
    }
    Color c = Gradient_.Evaluate(Elapsed_);
    UI_Text* t = text.Get();
    if (t) {
      t->Colour = c;
      // The layout draws it at the style's size as it swells and settles.
      t->Size_Px = static_cast<float>(Font_Size);
    }
    if (UI_Image* image = icon.Get(); image && image->Enabled()) image->Colour.a = c.a;
    // A text whose place went behind the camera last frame ends at once.
    if (Screen_Point_.z < 0) break;
    Screen_Point_ = Screen_Fixed_ ? Stored_Position_ : Camera_.Project(Stored_Position_);
    Object().Set_Local_Position({Screen_Point_.x, Screen_Point_.y, 0});
    Text_Offset_ = {Mathf::Lerp(0, Direction_.x, h), Mathf::Lerp(0, Direction_.y, v)};
    if (t) t->Object().Set_Local_Position({Text_Offset_.x, Text_Offset_.y, 0});
    Place_Anchor();
    Elapsed_ += Time().Delta_Time;
    co_await Next_Frame();
  }
  Finish();
}

void FloatingTextComponent::Finish() {
  Animating_ = false;
  Animation_ = {};
  if (UI_Text* t = text.Get()) {
    t->Set_Enabled(false);
    t->Object().Set_Local_Position({});
  }
  Text_Offset_ = {};
  Object().Set_Active(false);
}

}  // namespace wh
