/*
 * A single repeating routine, tracked by Running_, copies the camera's orientation onto the object
 * until the camera is gone or the object is inactive.
 */
#include "core/Object_Rotate_To_Camera.h"

#include "core/Tags.h"
#include "engine/Engine.h"

namespace wh {

void Object_Rotate_To_Camera::Start() {
  Camera = Object_Ref(Find_With_Tag(Main_Camera_Tag));
  Started_ = true;
  Start_Facing();
}

// Enabled again later: facing resumes. One routine at a time.
void Object_Rotate_To_Camera::On_Enable() {
  if (Started_) Start_Facing();
}

void Object_Rotate_To_Camera::On_Disable() {
  if (Running_) Stop_Routine(Running_);
  Running_ = {};
}

void Object_Rotate_To_Camera::Start_Facing() {
  if (!Running_) Running_ = Start_Routine(Face_Camera());
}

Routine Object_Rotate_To_Camera::Face_Camera() {
  while (true) {
    co_await Wait_Seconds(Turn_Interval);
    Scene_Object* camera = Camera.Get();
    if (!camera || !Object().Active_In_Hierarchy()) break;
    // Uses the camera's own directions, not the line towards it, so the object stays parallel to
    // the view.
    Object().Set_Rotation(Quat::Look_Rotation(camera->Forward(), camera->Up()));
  }
  Running_ = {};
}

}  // namespace wh
