// The wardrobe's preview cat: a cat model of the camp scene, with the skeleton
// and four-layer body material of the live cats, hidden until a shop window
// shows it. While shown it stands before the camera where the wardrobe window
// leaves room for it, turned three-quarters towards the player, so it is seen
// whatever the camp's camera is doing.
#pragma once

#include "engine/Math.h"

namespace wh {

class Engine;
class Scene_Object;

// The preview's model in the look catalogue.
inline constexpr const char* Preview_Cat_Model = "Prefabs/Cat/Shop_Preview";

// Where the preview cat stands on the screen: its feet, in pixels of the
// 1280x720 reference screen from the screen's middle (the wardrobe window's
// preview area, assets/ui/camp-wardrobe.ui), and how far before the camera.
inline constexpr Vec2 Preview_Feet_Offset{-334, 190};  // [Units: reference pixels]
inline constexpr float Preview_Distance = 1.7f;        // [Units: m] [Limit: > the camera's near clip]
inline constexpr float Preview_Turn = 25;              // [Units: degrees] from facing the camera

// Builds the preview cat, hidden, named "Preview_Cat".
Scene_Object& Build_Preview_Cat(Engine& engine);

// Stands the cat before the main camera; nothing without one.
void Stand_Preview_Cat(const Engine& engine, Scene_Object& cat);

}  // namespace wh
