/*
 * Collects input as it is fed and lets Begin_Frame turn it into what one frame sees. Mouse
 * movement adds up in a pending delta, fingers are kept in a list from which the frame's touches
 * are rebuilt, and button changes are flagged Fresh so that the next Begin_Frame does not wipe
 * them. Axes simply hold their last value.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace wh {

// Uses find, so asking about an unknown name gives false and adds no entry.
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

// Pressing a button that is already held makes no new edge. A press and a release between two
// frames leave both Down and Up set, so a quick click is not lost.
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
  // An explicit release replaces the one a tap had waiting.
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

void Input::Move_Mouse(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  // Screen y grows downwards; the delta's y grows upwards, as a stick's does.
  Add_Mouse_Delta({position.x - Mouse_Position_.x, Mouse_Position_.y - position.y});
  Mouse_Position_ = position;
}

void Input::Add_Mouse_Delta(Vec2 delta) {
  // A single NaN would spoil the whole sum, so such deltas are dropped.
  if (std::isfinite(delta.x) && std::isfinite(delta.y)) Pending_Mouse_Delta_ = Pending_Mouse_Delta_ + delta;
}

// The pointer is good until the next Begin_Frame rebuilds the list.
const Touch* Input::Get_Touch(int index) const {
  if (index < 0 || index >= static_cast<int>(Touches_.size())) return nullptr;
  return &Touches_[static_cast<std::size_t>(index)];
}

void Input::Touch_Down(int finger, Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  for (const Finger& f : Fingers_)
    if (f.Id == finger && !f.Ended) return;
  Fingers_.push_back({finger, position, position});
}

void Input::Touch_Move(int finger, Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  for (Finger& f : Fingers_)
    if (f.Id == finger && !f.Ended) f.Position = position;
}

void Input::Touch_Up(int finger) {
  for (Finger& f : Fingers_)
    if (f.Id == finger && !f.Ended) f.Ended = true;
}

void Input::Begin_Touches() {
  // A finger whose lifting was seen last frame is gone now.
  Fingers_.erase(std::remove_if(Fingers_.begin(), Fingers_.end(), [](const Finger& f) { return f.Ended_Shown; }),
                 Fingers_.end());
  Touches_.clear();
  for (Finger& f : Fingers_) {
    Touch t;
    t.Finger_Id = f.Id;
    t.Position = f.Position;
    t.Delta = f.Began ? Vec2{} : f.Position - f.Frame_Position;
    // Began is tested before Ended: a finger that came down and lifted between two frames shows
    // Began in one frame and Ended in the next.
    if (f.Began) t.Phase = Touch_Phase::Began;
    else if (f.Ended) t.Phase = Touch_Phase::Ended;
    else if (t.Delta.x != 0 || t.Delta.y != 0) t.Phase = Touch_Phase::Moved;
    else t.Phase = Touch_Phase::Stationary;
    if (t.Phase == Touch_Phase::Ended) f.Ended_Shown = true;
    f.Began = false;
    f.Frame_Position = f.Position;
    Touches_.push_back(t);
  }
}

void Input::Begin_Frame() {
  Mouse_Delta_ = Pending_Mouse_Delta_;
  Pending_Mouse_Delta_ = {};
  Begin_Touches();
  Touch_Stick_.Step(Touches_);
  Touch_Buttons_.Enabled = Touch_Stick_.Enabled;
  // Runs before the loop below, so a press made through this call gets its edge in the frame now
  // starting.
  Touch_Buttons_.Step(Touches_, *this);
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
