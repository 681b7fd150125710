// The player's view on the scene's camera rig: while the cat moves, the
// automatic follow rig keeps the camera behind it; while the cat stands still,
// the right stick orbits the camera round it. The stick turns the view by a
// fixed angle per frame, not per second, whatever the frame time.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"

namespace wh {

class Follow_Camera_Rig;

class Free_Look_Camera_Controller : public Component {
 public:
  static constexpr float Look_Rate = 10;      // [Units: degrees per frame at full stick]
  static constexpr float Lowest_Pitch = -25;  // [Units: degrees]
  static constexpr float Highest_Pitch = 30;  // [Units: degrees]
  static constexpr float Orbit_Distance = 0.1f;  // [Units: m] the rig's distance behind the target
  static constexpr double Search_Interval_S = 1;  // [Units: s] between looks for the local cat

  Component_Ref<Follow_Camera_Rig> Auto_Camera;
  Object_Ref Target;  // the cat the free look orbits
  bool Is_Follow_Locked = false;  // set by the player controller while the cat moves
  float Look_Yaw = 0;    // [Units: degrees]
  float Look_Pitch = 0;  // [Units: degrees] within Lowest_Pitch..Highest_Pitch

  void Start() override;
  void Update() override;

  // The rig and the free look follow this cat from now on (a spawn, or a
  // switch to another family member).
  void Set_New_Target(Scene_Object* target);

 private:
  Routine Find_Camera_Target(double wait_s);
  Routine_Id Search_;
};

// The camera rig every scene with a steered cat has: the follow rig with the
// free look on it, and the main camera behind and above the cat, looking
// down a little, drawn in before whatever stands still in the way.
Scene_Object& Add_Cat_Camera_Rig(Engine& engine);

}  // namespace wh
