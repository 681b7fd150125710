// How the window lights a scene this frame: the enabled directional lights
// (the sun, the sky's bodies), the light every face gets regardless, and the
// sky drawn behind everything when the scene has one. A scene without any
// light keeps the one fixed sun that every scene had before lights existed,
// so scenes that place none look as they always did.
#pragma once

#include <array>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace wh {

class Engine;

struct Scene_Light {
  Vec3 Towards;  // unit vector from the scene to the light
  Color Colour;  // its colour times its intensity
};

struct Scene_Sky {
  bool Shown = false;
  Color Zenith;     // straight up; the horizon takes the camera's background colour
  Color Glow;       // over the horizon at dawn and dusk, alpha its strength
  Vec3 Sun, Moon;   // unit vectors towards the bodies
};

struct Scene_Lighting {
  static constexpr int Max_Lights = 4;
  // The strongest first: it alone casts the shadow.
  std::array<Scene_Light, Max_Lights> Lights{};
  int Light_Count = 0;
  Color Ambient{0.45f, 0.45f, 0.45f, 1};
  Scene_Sky Sky;

  // One white sun up and to the side, no sky: a scene that places no light.
  static Scene_Lighting Fixed_Sun();
};

// The lighting of the engine's scene, found without allocating.
Scene_Lighting Lighting_Of(Engine& engine);

}  // namespace wh
