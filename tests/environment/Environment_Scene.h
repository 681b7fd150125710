// A small world for the environment's tests: a persistent manager object
// with the settings, the sky and the day-and-night cycle, and scenes that
// hold (or lack) the tagged sun light, the tagged sky and a main camera. The
// local clock is set by hand.
#pragma once

#include <memory>
#include <string>

#include "core/Manager_Settings.h"
#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Light.h"
#include "engine/effects/Sky_Controller.h"
#include "environment/Manager_Day_And_Night_Cycle.h"
#include "environment/Manager_Sky_System.h"

namespace wh::testing_support {

struct Environment_Scene {
  Engine engine;
  std::shared_ptr<Manual_Local_Clock> Clock = std::make_shared<Manual_Local_Clock>(0);
  Manager_Settings* Settings = nullptr;
  Manager_Sky_System* Sky_System = nullptr;
  Manager_Day_And_Night_Cycle* Cycle = nullptr;

  // "Full": light, sky and camera; "Bare": none of them.
  explicit Environment_Scene(double seconds_since_midnight = 0, bool day_night = true) {
    Clock->Set(seconds_since_midnight);
    engine.Set_Local_Clock(Clock);
    engine.Register_Scene("Full", [](Engine& e) {
      Scene_Object& sun = e.Create_Object("Sun");
      sun.Set_Tag(std::string(Manager_Day_And_Night_Cycle::Sun_Light_Tag));
      sun.Add_Component<Light>(0.9f);
      e.Create_Object("Sky").Set_Tag(std::string(Manager_Sky_System::Sky_Tag));
      e.Find("Sky")->Add_Component<Sky_Controller>();
      Scene_Object& camera = e.Create_Object("Camera");
      camera.Set_Tag(std::string(Camera::Main_Camera_Tag));
      camera.Add_Component<Camera>();
    });
    engine.Register_Scene("Bare", [](Engine& e) { e.Create_Object("Nothing"); });
    Scene_Object& managers = engine.Create_Object("Managers");
    managers.Dont_Destroy_On_Load();
    Settings = &managers.Add_Component<Manager_Settings>();
    Sky_System = &managers.Add_Component<Manager_Sky_System>();
    Sky_System->Settings = Settings;
    Cycle = &managers.Add_Component<Manager_Day_And_Night_Cycle>();
    Cycle->Settings = Settings;
    engine.Step_Frame(1.0f / 30);  // the managers start and the settings settle
    Settings->Day_Night_Cycle = day_night ? "True" : "False";
  }

  void Load(const std::string& scene) {
    engine.Load_Scene(scene);
    for (int i = 0; i < 10 && (engine.Is_Loading() || engine.Active_Scene() != scene); ++i) engine.Step_Frame(1.0f / 30);
  }
  void Step_Seconds(double s) { engine.Step_Seconds(s); }
  Sky_Controller* Sky() const { return Sky_System->Sky_Controller.Get(); }
  Light* Sun() const { return Cycle->Sun_Light.Get(); }
  Camera* Main_Camera() { return Camera::Main(engine); }
};

}  // namespace wh::testing_support
