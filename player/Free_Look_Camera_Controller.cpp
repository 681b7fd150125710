#include "player/Free_Look_Camera_Controller.h"

#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Camera_Clearance.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

constexpr float Still_Stick_Squared = 1e-10f;  // a right stick below this is at rest

}  // namespace

void Free_Look_Camera_Controller::Start() {
  if (!Auto_Camera) Auto_Camera = Get_Component<Follow_Camera_Rig>();
  Search_ = Start_Routine(Find_Camera_Target(Search_Interval_S));
}

// Looks for the local cat once a second until one is found. It sets only the
// free look's target; the rig's follow target comes with Set_New_Target.
Routine Free_Look_Camera_Controller::Find_Camera_Target(double wait_s) {
  do {
    co_await Wait_Seconds(wait_s);
    if (!Target)
      if (Scene_Object* cat = Get_Engine().Find_With_Tag(Local_Player_Tag)) Target = cat;
  } while (!Target);
  Search_ = {};
}

void Free_Look_Camera_Controller::Set_New_Target(Scene_Object* target) {
  // A cat just placed is seen from behind at once, not after the rig has
  // swung round from wherever it was.
  if (Follow_Camera_Rig* rig = Auto_Camera.Get()) {
    rig->Set_Target(target);
    rig->Snap();
  }
  Target = target;
}

void Free_Look_Camera_Controller::Update() {
  Input& input = Get_Engine().Get_Input();
  if (input.Device() != Input_Device::Touch) input.Touch_Stick().Enabled = false;
  if (Is_Follow_Locked) return;
  Vec2 stick = input.Right_Stick();
  if (stick.x * stick.x + stick.y * stick.y < Still_Stick_Squared) return;
  Follow_Camera_Rig* rig = Auto_Camera.Get();
  if (rig && rig->Enabled()) rig->Set_Enabled(false);
  // Degrees per frame: the same turn at any frame rate.
  Look_Yaw += stick.x * Look_Rate;
  Look_Pitch = Mathf::Clamp(Look_Pitch + stick.y * Look_Rate, Lowest_Pitch, Highest_Pitch);
  Scene_Object* target = Target.Get();
  if (target && !(rig && rig->Enabled())) {
    Quat rotation = Quat::Euler(Look_Pitch, Look_Yaw, 0);
    Vec3 centre = target->Position();
    Object().Set_Position(centre + rotation * Vec3{0, 0, -Orbit_Distance});
    Object().Look_At(centre);
  }
}

Scene_Object& Add_Cat_Camera_Rig(Engine& engine) {
  // Where the camera sits on the rig, behind and above the cat, looking a
  // little over its back: a grown cat (about half a metre to the ear tips)
  // stands about a fifth of the screen high, a little below the middle. The
  // view's height is what the lens fixes, so this holds at 16:9, 4:3 and 21:9
  // alike; a wider screen only shows more to the sides. [Units: m, degrees]
  constexpr Vec3 Camera_Offset{0, 1.25f, -1.9f};
  constexpr float Camera_Pitch = 20.0f;  // downwards
  constexpr float Field_Of_View = 60.0f;  // vertical
  Scene_Object& rig = engine.Create_Object(std::string(Player_Controller_SP::Camera_Rig_Name));
  rig.Add_Component<Follow_Camera_Rig>();
  rig.Add_Component<Free_Look_Camera_Controller>();
  Scene_Object& camera = engine.Create_Object("Main_Camera", &rig);
  camera.Set_Tag(std::string(Camera::Main_Camera_Tag));
  camera.Set_Local_Position(Camera_Offset);
  camera.Set_Local_Rotation(Quat::Euler(Camera_Pitch, 0, 0));
  camera.Add_Component<Camera>().Field_Of_View = Field_Of_View;
  camera.Add_Component<Camera_Clearance>().Rest_Position = Camera_Offset;
  return rig;
}

}  // namespace wh
