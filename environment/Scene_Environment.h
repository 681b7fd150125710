// What the world environment gives a scene built from its map: the sun light
// on the point tagged "Directional_Light", the sky on the point tagged
// "Manager_Sky_System", a still camera with fog on a point tagged
// "MainCamera" (for scenes without a cat to follow yet), surfaces, colour
// and splashes on every water entry, and a weather effect with its random
// loop on a point tagged "Weather_Snow" or "Weather_Rain", and a tumbling
// decoration on a point tagged "Turning_Decoration", and a bobbing float
// that bubbles while under water on a point tagged "Bubbles". The map's obstacles,
// trees and houses are gathered under one object whose shapes are merged
// into one mesh once the scene runs. The managers then find the light and
// the sky by their tags after the load.
#pragma once

#include <string_view>

namespace wh {

class Camera;
class Engine;
class Map_Data;

inline constexpr std::string_view Snow_Weather_Tag = "Weather_Snow";
inline constexpr std::string_view Rain_Weather_Tag = "Weather_Rain";
inline constexpr std::string_view Turning_Decoration_Tag = "Turning_Decoration";
// The water's splashes, for scripts to count.
inline constexpr std::string_view Splash_Tag = "Splash";

void Set_Up_Scene_Environment(Engine& engine, const Map_Data& map);

// The scenes' fog and far plane on a camera (the still one, or a cat's).
void Give_Scene_Fog(Camera& camera);

// The templates the environment spawns (the water's splash).
void Register_Environment_Resources(Engine& engine);

}  // namespace wh
