/*
 * Turns a preview model about the vertical axis from input polled every frame, ignoring a pointer
 * the interface holds. The mouse version keeps a target yaw and eases the local rotation towards
 * it; the touch version keeps no target and turns the world rotation directly.
 */
#include "player/Rotate_Dummy.h"

#include "engine/Engine.h"

namespace wh {

// The interface's reset buttons call Reset_Position by name.
void Rotate_Dummy_By_Mouse::Awake() { Register_Message_Void("Reset_Position", [this] { Reset_Position(); }); }

void Rotate_Dummy_By_Mouse::Update() {
  const Input& input = Get_Engine().Get_Input();
  if (!input.Get_Mouse_Button(0) || input.Pointer_Held_By_Interface()) return;
  Target_Yaw += input.Mouse_Delta().x * Drag_Rate;
  Scene_Object& dummy = Object();
  // Easing runs only while the button is held. A 0.02 s frame covers 0.04 of the remaining turn,
  // and the clamp stops frames longer than half a second from overshooting.
  dummy.Set_Local_Rotation(
      Slerp(dummy.Local_Rotation(), Quat::Euler(0, Target_Yaw, 0), Mathf::Clamp01(Ease_Rate * Time().Delta_Time)));
}

void Rotate_Dummy_By_Mouse::Reset_Position() { Object().Set_Local_Rotation(Quat::Euler(0, Rest_Yaw, 0)); }

void Rotate_Dummy_With_Touch::Awake() { Register_Message_Void("Reset_Position", [this] { Reset_Position(); }); }

void Rotate_Dummy_With_Touch::Update() {
  const Input& input = Get_Engine().Get_Input();
  // Exactly one finger is required, so touch 0 exists below.
  if (input.Touch_Count() != 1 || input.Pointer_Held_By_Interface()) return;
  const Touch* touch = input.Get_Touch(0);
  if (touch->Phase == Touch_Phase::Moved) {
    Scene_Object& dummy = Object();
    dummy.Set_Rotation(Quat::Angle_Axis(touch->Delta.x * Drag_Rate, Vec3::Up()) * dummy.Rotation());
  } else if (touch->Phase == Touch_Phase::Ended) {
    Reset_Position();
  }
}

void Rotate_Dummy_With_Touch::Reset_Position() { Object().Set_Rotation(Quat::Euler(0, Rest_Yaw, 0)); }

}  // namespace wh
