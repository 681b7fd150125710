// The first scene, "00_Intro": a picture fades in and out while the camera
// drifts slowly forward, and 3 seconds after it starts the main menu is
// loaded. The persistent managers are made with this scene and outlive it.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace wh {

class Engine;
class Manager_Scene;
class UI_Image;

class Intro : public Component {
 public:
  // How long the intro shows before the main menu is asked for. [Units: s]
  static constexpr double Wait_Time = 3.0;
  // When the picture starts fading out. [Units: s]
  static constexpr double Fade_Out_After = 1.2;
  // Alpha gained per second while fading in, and lost per second after.
  static constexpr float Fade_In_Rate = 0.9f;
  static constexpr float Fade_Out_Rate = 0.5f;
  // How fast the camera drifts along its own forward axis. [Units: m/s]
  static constexpr float Camera_Drift_Speed = 0.05f;

  Component_Ref<wh::Manager_Scene> Manager_Scene;
  // The camera that drifts; may be unset.
  Object_Ref Camera;
  // The picture; taken from this object at start when unset.
  Component_Ref<UI_Image> Sprite;
  // The alpha is not clamped here: it overshoots 1 while fading in, and the
  // renderer clamps it for display.
  Color Current_Colour{1, 1, 1, 0};
  int Fading_Out = 0;

  void Start() override;
  void Update() override;

 private:
  Routine Intro_Wait(double wait_s);
  Routine Intro_Fade_Out_Timer(double wait_s);
};

// Builds "00_Intro": the manager object (once), the camera and the picture.
void Build_Intro_Scene(Engine& engine);

}  // namespace wh
