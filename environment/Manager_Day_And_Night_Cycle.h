// Keeps the scene's sun in step with the local clock: it turns the light
// tagged "Directional_Light" with the time of day, fades it in at dawn and
// cuts it at dusk, and colours the fog and the main camera's background by
// the phase of the day. The day fraction is read from the clock once, at
// start, and then runs on with the frame time; the light and colours follow
// it in steps, every 5 seconds. With the day-and-night setting off every
// scene gets one fixed daytime look instead. It lives on the persistent
// manager object and finds each scene's light again after every load;
// nothing else calls it.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"

namespace wh {

class Light;
class Manager_Settings;

class Manager_Day_And_Night_Cycle : public Component {
 public:
  static constexpr std::string_view Sun_Light_Tag = "Directional_Light";
  static constexpr std::string_view No_Phase = "None";
  // The first refresh after the start, then the steps. [Units: s]
  static constexpr float First_Refresh = 1, Refresh_Period = 5;

  Component_Ref<Manager_Settings> Settings;  // set when the managers are made
  std::string Phase_Name{No_Phase};
  Component_Ref<Light> Sun_Light;
  float Day_Length = 86400;  // [Units: s] [Limit: > 0]
  float Day_Fraction = 0;    // [Limit: 0 <= f < 1]
  float Base_Intensity = 1;  // the light's own intensity when it was found
  // The sun light's local rotation as last set, in degrees as given.
  Vec3 Sun_Euler;

  void Start() override;
  void Update() override;

  void Find_Directional_Light();
  void Update_Sun_Light();
  void Update_Fog_And_Sky_Color();
  // The day fraction taken from the clock again and the refreshes started
  // over, as at start (a script setting the clock).
  void Restart_From_Clock();

  // The share of the sun light's own intensity at a day fraction [0..1].
  static float Sun_Intensity_Factor(float day_fraction);

 private:
  Routine Refresh_Day_Night_After(float wait_s);
  void Refresh_Day_Night();
  bool Day_Night_On() const;
  Routine_Id Refreshes_;
};

}  // namespace wh
