// Keeps its object facing the main camera (name plates, speech balloons),
// ten times a second rather than every frame.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Object_Rotate_To_Camera : public Component {
 public:
  // Between two turns towards the camera. [Units: s]
  static constexpr double Turn_Interval = 0.1;
  // The main camera's object, taken at start.
  Object_Ref Camera;

  void Start() override;
  void On_Enable() override;
  void On_Disable() override;

 private:
  Routine Face_Camera();
  void Start_Facing();
  Routine_Id Running_;
  bool Started_ = false;
};

}  // namespace wh
