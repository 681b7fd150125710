/*
 * Gathers the directional lights and the sky of a scene into one value, built afresh at each call.
 * Lighting_Of walks the engine's light list once, inserting each lit one into a small array kept
 * sorted by strength, then lets the sky controller set the ambient share. With neither a light nor
 * a sky it returns Fixed_Sun instead.
 */
#include "engine/render/Scene_Lighting.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/effects/Light.h"
#include "engine/effects/Sky_Controller.h"

namespace wh {
namespace {

// The light faces get from the sky alone, by night and by full day.
constexpr float Night_Ambient = 0.12f, Day_Ambient = 0.45f;

float Strength(const Color& c) { return c.r + c.g + c.b; }

}  // namespace

Scene_Lighting Scene_Lighting::Fixed_Sun() {
  Scene_Lighting l;
  l.Lights[0] = {Vec3{0.4f, 0.8f, -0.45f}.Normalized(), {1, 1, 1, 1}};
  l.Light_Count = 1;
  return l;
}

Scene_Lighting Lighting_Of(Engine& engine) {
  Scene_Lighting out;
  bool any_light = false;
  for (Light* light : Light_List::Of(engine).Items()) {
    if (light->Kind != Light_Kind::Directional || !light->Object().Active_In_Hierarchy()) continue;
    // Set before the strength test, so a scene whose active lights are all dimmed to zero does not
    // get the fixed sun back.
    any_light = true;
    const float i = std::max(0.0f, light->Intensity);
    const Scene_Light l{-light->Object().Forward(), {light->Colour.r * i, light->Colour.g * i, light->Colour.b * i, 1}};
    if (Strength(l.Colour) <= 0) continue;
    // Keep the strongest few, strongest first.
    int at = out.Light_Count;
    // With strengths 3, 2, 1.5 and 1 kept, a newcomer of 2.5 pushes out the 1 and lands second;
    // one that only equals the weakest is turned away.
    if (at == Scene_Lighting::Max_Lights) {
      if (Strength(l.Colour) <= Strength(out.Lights[at - 1].Colour)) continue;
      --at;
    } else {
      ++out.Light_Count;
    }
    while (at > 0 && Strength(out.Lights[at - 1].Colour) < Strength(l.Colour)) {
      out.Lights[at] = out.Lights[at - 1];
      --at;
    }
    out.Lights[at] = l;
  }
  // The sky of the scene tells the light every face gets.
  if (const Sky_Controller* sky = Sky_Controller::Of(engine)) {
    out.Sky.Shown = true;
    out.Sky.Zenith = sky->Zenith_Colour();
    out.Sky.Glow = sky->Horizon_Glow();
    out.Sky.Sun = sky->Sun_Direction();
    out.Sky.Moon = sky->Moon_Direction();
    // Half daylight gives 0.285 for red and green and about 0.31 for blue.
    const float a = Mathf::Lerp(Night_Ambient, Day_Ambient, sky->Daylight());
    out.Ambient = {a, a, a * 1.1f, 1};
    any_light = true;
  }
  return any_light ? out : Scene_Lighting::Fixed_Sun();
}

}  // namespace wh
