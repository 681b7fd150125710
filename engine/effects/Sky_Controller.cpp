#include "engine/effects/Sky_Controller.h"

#include <cmath>

#include "engine/Component_List.h"
#include "engine/Engine.h"
#include "engine/effects/Light.h"

namespace wh {
namespace {

constexpr float Two_Pi = 6.28318531f;
// How far the bodies' arcs lean towards the south. [Units: degrees]
constexpr float Arc_Tilt = 30.0f;
constexpr Color Night_Zenith{0.02f, 0.03f, 0.09f, 1};
constexpr Color Day_Zenith{0.24f, 0.48f, 0.88f, 1};
constexpr Color Glow{0.95f, 0.5f, 0.22f, 1};
// The sun's height (sine of its elevation) over which night turns to day.
constexpr float Dark_Below = -0.12f, Bright_Above = 0.25f;

float Smooth_Step(float edge0, float edge1, float x) {
  const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Sky_Controller::On_Enable() { Component_List<Sky_Controller>::Of(Get_Engine()).Add(*this); }
void Sky_Controller::On_Disable() { Component_List<Sky_Controller>::Of(Get_Engine()).Remove(*this); }

const Sky_Controller* Sky_Controller::Of(Engine& engine) {
  const auto& items = Component_List<Sky_Controller>::Of(engine).Items();
  return items.empty() ? nullptr : items.front();
}

Vec3 Sky_Controller::Direction_Of(float sky_time) {
  // Below the horizon at midnight, east at sunrise, highest at noon.
  const float angle = (sky_time - 0.25f) * Two_Pi;
  const float tilt = Arc_Tilt * Deg_To_Rad;
  const Vec3 east{1, 0, 0};
  const Vec3 overhead = Vec3{0, std::cos(tilt), -std::sin(tilt)};
  return (east * std::cos(angle) + overhead * std::sin(angle)).Normalized();
}

void Sky_Controller::Awake() {
  Engine& engine = Get_Engine();
  auto body = [&](const char* name, float intensity, Color colour, bool on) {
    Scene_Object& o = engine.Create_Object(name, &Object());
    Light& light = o.Add_Component<Light>(intensity, colour);
    light.Set_Enabled(on);
    return Component_Ref<Light>(&light);
  };
  Sun_ = body("Sun", Sun_Light_Intensity, Sun_Light_Colour, true);
  Moon_ = body("Moon", Moon_Light_Intensity, Moon_Light_Colour, false);
  Place_Bodies();
}

void Sky_Controller::Set_Sky_Time(float time) {
  if (!std::isfinite(time)) return;
  time -= std::floor(time);
  Time_ = time >= 1 ? 0 : time;
  Place_Bodies();
}

Light* Sky_Controller::Sun_Light() const { return Sun_.Get(); }
Light* Sky_Controller::Moon_Light() const { return Moon_.Get(); }

// Each light shines from its body towards the scene.
void Sky_Controller::Place_Bodies() {
  const Vec3 sun = Sun_Direction();
  const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  if (Light* light = Sun_.Get()) light->Object().Set_Rotation(Quat::Look_Rotation(-sun, up));
  if (Light* light = Moon_.Get()) light->Object().Set_Rotation(Quat::Look_Rotation(sun, up));
}

float Sky_Controller::Daylight() const { return Smooth_Step(Dark_Below, Bright_Above, Sun_Direction().y); }

Color Sky_Controller::Zenith_Colour() const { return Mix(Night_Zenith, Day_Zenith, Daylight()); }

Color Sky_Controller::Horizon_Glow() const {
  // Strongest with the sun at the horizon, gone a little above and below it.
  const float height = Sun_Direction().y;
  Color glow = Glow;
  glow.a = std::max(0.0f, 1 - std::abs(height) / 0.2f) * 0.8f;
  return glow;
}

}  // namespace wh
