#include "engine/Input.h"

namespace wh {

bool Input::Get_Button(std::string_view name) const {
  auto it = Buttons_.find(name);
  return it != Buttons_.end() && it->second.Held;
}

bool Input::Get_Button_Down(std::string_view name) const {
  auto it = Buttons_.find(name);
  return it != Buttons_.end() && it->second.Down;
}

bool Input::Get_Button_Up(std::string_view name) const {
  auto it = Buttons_.find(name);
  return it != Buttons_.end() && it->second.Up;
}

void Input::Press(std::string_view name) {
  auto& b = Buttons_[std::string(name)];
  if (!b.Held) {
    b.Held = true;
    b.Down = true;
    b.Fresh = true;
  }
}

void Input::Release(std::string_view name) {
  auto& b = Buttons_[std::string(name)];
  if (b.Held) {
    b.Held = false;
    b.Up = true;
    b.Fresh = true;
  }
  b.Tapped = false;
}

void Input::Tap(std::string_view name) {
  Press(name);
  Buttons_[std::string(name)].Tapped = true;
}

float Input::Get_Axis(std::string_view name) const {
  auto it = Axes_.find(name);
  return it == Axes_.end() ? 0.0f : it->second;
}

void Input::Set_Axis(std::string_view name, float value) { Axes_[std::string(name)] = value; }

void Input::Begin_Frame() {
  for (auto& [name, b] : Buttons_) {
    if (b.Fresh) {
      // Changed between frames: the edge belongs to the frame starting now.
      b.Fresh = false;
      continue;
    }
    b.Down = false;
    b.Up = false;
    if (b.Tapped) {
      b.Tapped = false;
      b.Held = false;
      b.Up = true;
      b.Fresh = true;
    }
  }
}

}  // namespace wh
