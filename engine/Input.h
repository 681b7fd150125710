// What the player is pressing: the left and right sticks, named buttons and
// axes, and the active device kind. The windowed client's devices and the
// headless driver's `stick`, `press`, `tap` feed the same state.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace wh {

enum class Input_Device { Keyboard_Mouse, Game_Pad, Touch };

class Input {
 public:
  Vec2 Left_Stick() const { return Left_; }
  Vec2 Right_Stick() const { return Right_; }
  void Set_Left_Stick(Vec2 v) { Left_ = Clamp_Stick(v); }
  void Set_Right_Stick(Vec2 v) { Right_ = Clamp_Stick(v); }

  // Held down now.
  bool Get_Button(std::string_view name) const;
  // Went down / up in this frame.
  bool Get_Button_Down(std::string_view name) const;
  bool Get_Button_Up(std::string_view name) const;
  void Press(std::string_view name);
  void Release(std::string_view name);
  // Down for exactly one frame: released when the next frame begins.
  void Tap(std::string_view name);

  float Get_Axis(std::string_view name) const;
  void Set_Axis(std::string_view name, float value);

  Input_Device Device() const { return Device_; }
  void Set_Device(Input_Device d) { Device_ = d; }

  // The engine calls this at the start of each frame: edges of the last frame
  // end and taps are released.
  void Begin_Frame();

 private:
  struct Button {
    bool Held = false;
    bool Down = false;   // pressed since the frame began
    bool Up = false;     // released since the frame began
    bool Tapped = false; // release when the next frame begins
    bool Fresh = false;  // changed before this frame's Begin_Frame ran
  };
  static Vec2 Clamp_Stick(Vec2 v) {
    return {Mathf::Clamp(v.x, -1.0f, 1.0f), Mathf::Clamp(v.y, -1.0f, 1.0f)};
  }
  Vec2 Left_, Right_;
  std::map<std::string, Button, std::less<>> Buttons_;
  std::map<std::string, float, std::less<>> Axes_;
  Input_Device Device_ = Input_Device::Game_Pad;
};

}  // namespace wh
