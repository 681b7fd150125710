// Drives the scene's sky: sets its time of day from the local clock and
// switches the lights of its sun and moon bodies by the phase of the day.
// The sky is the time-of-day controller on the object tagged
// "Manager_Sky_System", found again after every scene load; a refresh
// follows 0.1 s after each load and then every 300 s while the
// day-and-night setting is on (every 0.1 s while the scene has no sky yet).
// With the setting off the sky stands at its fixed daytime and its moon is
// dark. The main menu calls Update_Light_Settings when the player changes
// the setting.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Manager_Settings;
class Sky_Controller;

class Manager_Sky_System : public Component {
 public:
  static constexpr std::string_view Sky_Tag = "Manager_Sky_System";
  // [Units: s]
  static constexpr float First_Refresh = 0.1f, Refresh_Period = 300, Search_Period = 0.1f;

  Component_Ref<Manager_Settings> Settings;  // set when the managers are made
  Component_Ref<wh::Sky_Controller> Sky_Controller;
  float Day_Fraction = 0;    // re-read from the clock at each use
  float Day_Length = 86400;  // [Units: s] [Limit: > 0]

  void Start() override;

  void Find_Time_Of_Day_Controller();
  void Update_Light_Settings();
  void Switch_Sun_And_Moon_Lights();
  // Whether a refresh is waiting.
  bool Refresh_Pending() const { return static_cast<bool>(Pending_Refresh_); }

 private:
  Routine Refresh_Sky_After(float wait_s);
  void Start_Refresh(float wait_s);
  void Stop_Pending_Refresh();
  void Read_Clock();
  bool Day_Night_On() const;
  wh::Sky_Controller* Look_Up_Controller() const;
  Routine_Id Pending_Refresh_;
};

}  // namespace wh
