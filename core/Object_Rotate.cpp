/*
 * Turns the object each frame by Speed times the frame time, multiplied on the right so the axis
 * is its own.
 */
#include "core/Object_Rotate.h"

#include "engine/Engine.h"

namespace wh {

void Object_Rotate::Late_Update() {
  Vec3 axis;
  if (Axis == "X") axis = Vec3::Right();
  else if (Axis == "Y") axis = Vec3::Up();
  else if (Axis == "Z") axis = Vec3::Forward();
  else return;
  Scene_Object& o = Object();
  o.Set_Local_Rotation(o.Local_Rotation() * Quat::Angle_Axis(Speed * Time().Delta_Time, axis));
}

}  // namespace wh
