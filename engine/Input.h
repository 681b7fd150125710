// What the player is pressing: the left and right sticks, named buttons and
// axes, mouse movement and buttons, the fingers on the screen, the back key,
// the on-screen stick and the active device kind. The windowed client's
// devices and the headless driver's `stick`, `look`, `press`, `release`,
// `tap` feed the same state.
//
// What is fed between two frames belongs to the frame that begins next:
// edges (a press, a release, a touch beginning or ending) and movements
// (mouse and touch deltas) are seen for exactly that frame.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/On_Screen_Buttons.h"
#include "engine/On_Screen_Stick.h"

namespace wh {

enum class Input_Device { Keyboard_Mouse, Game_Pad, Touch };

enum class Touch_Phase { Began, Moved, Stationary, Ended };

struct Touch {
  int Finger_Id = 0;
  Vec2 Position;  // [Units: pixels] from the screen's top left
  Vec2 Delta;     // [Units: pixels] moved since the last frame
  Touch_Phase Phase = Touch_Phase::Began;
};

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

  // The back key (escape on a keyboard, back on a phone or a pad) is the
  // button of this name; the window's key table calls it "back", which
  // counts the same.
  static constexpr std::string_view Back_Button = "Back";
  static constexpr std::string_view Window_Back_Button = "back";
  bool Back_Pressed() const { return Get_Button_Down(Back_Button) || Get_Button_Down(Window_Back_Button); }

  // --- mouse
  // Buttons 0 (left), 1 (right), 2 (middle) are the buttons "Mouse_0".. "Mouse_2".
  static std::string Mouse_Button_Name(int button) { return "Mouse_" + std::to_string(button); }
  bool Get_Mouse_Button(int button) const { return Get_Button(Mouse_Button_Name(button)); }
  Vec2 Mouse_Position() const { return Mouse_Position_; }
  // Movement during the last frame [Units: pixels], x right and y up.
  Vec2 Mouse_Delta() const { return Mouse_Delta_; }
  void Move_Mouse(Vec2 position);
  void Add_Mouse_Delta(Vec2 delta);
  // The mouse button or finger held down now was taken by the interface (a
  // slider being dragged, a list being scrolled, a button being pressed), so
  // dragging it must not also turn the cat or the camera. Set by the window.
  bool Pointer_Held_By_Interface() const { return Pointer_Held_By_Interface_; }
  void Set_Pointer_Held_By_Interface(bool held) { Pointer_Held_By_Interface_ = held; }

  // --- touch: fingers in the order they came down
  int Touch_Count() const { return static_cast<int>(Touches_.size()); }
  const Touch* Get_Touch(int index) const;
  const std::vector<Touch>& Touches() const { return Touches_; }
  // A finger comes down, moves or lifts; an unknown or repeated id is ignored.
  void Touch_Down(int finger, Vec2 position);
  void Touch_Move(int finger, Vec2 position);
  void Touch_Up(int finger);

  // The stick drawn on the screen, steered by a finger.
  On_Screen_Stick& Touch_Stick() { return Touch_Stick_; }
  const On_Screen_Stick& Touch_Stick() const { return Touch_Stick_; }
  // The round action buttons beside it.
  On_Screen_Buttons& Touch_Buttons() { return Touch_Buttons_; }
  const On_Screen_Buttons& Touch_Buttons() const { return Touch_Buttons_; }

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
  struct Finger {
    int Id;
    Vec2 Position, Frame_Position;
    bool Began = true, Ended = false;
    bool Ended_Shown = false;  // its Ended frame has been seen: it goes next frame
  };
  void Begin_Touches();
  Vec2 Left_, Right_;
  Vec2 Mouse_Position_, Mouse_Delta_, Pending_Mouse_Delta_;
  bool Pointer_Held_By_Interface_ = false;
  std::vector<Finger> Fingers_;
  std::vector<Touch> Touches_;
  On_Screen_Stick Touch_Stick_;
  On_Screen_Buttons Touch_Buttons_;
  std::map<std::string, Button, std::less<>> Buttons_;
  std::map<std::string, float, std::less<>> Axes_;
  Input_Device Device_ = Input_Device::Game_Pad;
};

}  // namespace wh
