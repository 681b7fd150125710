#include "environment/Manager_Day_And_Night_Cycle.h"

#include "core/Manager_Settings.h"
#include "engine/Engine.h"
#include "engine/effects/Camera.h"
#include "engine/effects/Light.h"
#include "environment/Day_Phases.h"

namespace wh {
namespace {

// The sun's path: its pitch turns a full circle a day, from 110 degrees below
// the horizon line at midnight. [Units: degrees]
constexpr float Pitch_At_Midnight = -110, Sun_Yaw = -30;
// Dawn: dark up to 0.23 of the day, full from 0.25; dusk: full up to 0.82,
// dark from 0.821.
constexpr float Dawn_Start = 0.23f, Dawn_Rise = 50, Dawn_End = 0.25f;
constexpr float Dusk_Start = 0.82f, Dark_From = 0.821f;

}  // namespace

float Manager_Day_And_Night_Cycle::Sun_Intensity_Factor(float f) {
  if (f <= Dawn_Start || f >= Dark_From) return 0;
  if (f <= Dawn_End) return Mathf::Clamp01((f - Dawn_Start) * Dawn_Rise);
  if (f <= Dusk_Start) return 1;
  // The last thousandth of the dusk falls in a straight line.
  return Mathf::Clamp01((Dark_From - f) / (Dark_From - Dusk_Start));
}

void Manager_Day_And_Night_Cycle::Start() {
  Object().Dont_Destroy_On_Load();
  Get_Engine().Add_Scene_Loaded_Listener([this](const std::string&) { Find_Directional_Light(); }, this);
  Day_Fraction = Day_Fraction_Of(Get_Engine().Local_Time().Seconds_Since_Midnight(), Day_Length);
  if (!(Day_Fraction >= 0 && Day_Fraction < 1)) Day_Fraction = 0;
  Refreshes_ = Start_Routine(Refresh_Day_Night_After(First_Refresh));
}

void Manager_Day_And_Night_Cycle::Restart_From_Clock() {
  Stop_Routine(Refreshes_);
  Day_Fraction = Day_Fraction_Of(Get_Engine().Local_Time().Seconds_Since_Midnight(), Day_Length);
  if (!(Day_Fraction >= 0 && Day_Fraction < 1)) Day_Fraction = 0;
  Refreshes_ = Start_Routine(Refresh_Day_Night_After(First_Refresh));
}

void Manager_Day_And_Night_Cycle::Update() {
  if (!(Day_Length > 0)) return;
  Day_Fraction += Time().Delta_Time / Day_Length;
  if (Day_Fraction >= 1) Day_Fraction = 0;
}

void Manager_Day_And_Night_Cycle::Find_Directional_Light() {
  Phase_Name = No_Phase;
  if (Sun_Light.Get()) return;
  Scene_Object* holder = Get_Engine().Find_With_Tag(Sun_Light_Tag);
  Light* light = holder ? holder->Get_Component<Light>() : nullptr;
  Sun_Light = Component_Ref<Light>(light);
  if (light) Base_Intensity = light->Intensity;
}

bool Manager_Day_And_Night_Cycle::Day_Night_On() const {
  const Manager_Settings* settings = Settings.Get();
  return settings && settings->Day_Night_Cycle == Manager_Settings::On;
}

// One endless chain: the first wait, then a step every period, whatever the
// setting says, so that a change of the setting shows at the next step.
Routine Manager_Day_And_Night_Cycle::Refresh_Day_Night_After(float wait_s) {
  for (;;) {
    co_await Wait_Seconds(wait_s);
    Refresh_Day_Night();
    wait_s = Refresh_Period;
  }
}

void Manager_Day_And_Night_Cycle::Refresh_Day_Night() {
  Light* light = Sun_Light.Get();
  if (!light) return;
  if (Day_Night_On()) {
    Update_Sun_Light();
    Update_Fog_And_Sky_Color();
    return;
  }
  light->Intensity = Fixed_Daytime::Sun_Intensity;
  Sun_Euler = {Fixed_Daytime::Sun_Pitch, Fixed_Daytime::Sun_Yaw, Fixed_Daytime::Sun_Roll};
  light->Object().Set_Local_Rotation(Quat::Euler(Sun_Euler));
  if (Camera* camera = Camera::Main(Get_Engine())) {
    camera->Fog_Color = Fixed_Daytime::Colour;
    camera->Background_Color = Fixed_Daytime::Colour;
  }
  Phase_Name = No_Phase;
}

void Manager_Day_And_Night_Cycle::Update_Sun_Light() {
  Light* light = Sun_Light.Get();
  if (!light) return;
  Sun_Euler = {Day_Fraction * 360 + Pitch_At_Midnight, Sun_Yaw, 0};
  light->Object().Set_Local_Rotation(Quat::Euler(Sun_Euler));
  light->Intensity = Sun_Intensity_Factor(Day_Fraction) * Base_Intensity;
}

void Manager_Day_And_Night_Cycle::Update_Fog_And_Sky_Color() {
  const Day_Phase* phase = Day_Phase_Of(Day_Fraction);
  if (!phase || Phase_Name == phase->Name) return;
  Phase_Name = phase->Name;
  // Our fog belongs to the camera that sees it: the main camera carries both.
  if (Camera* camera = Camera::Main(Get_Engine())) {
    camera->Fog_Color = phase->Colour;
    camera->Background_Color = phase->Colour;
  }
}

}  // namespace wh
