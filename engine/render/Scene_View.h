// Where the window sees the scene from this frame: the main camera's view,
// else a view from behind and above the steered cat, else a look down over
// the scene's middle. Found without allocating, as it is asked every frame.
#pragma once

#include "engine/render/Camera_View.h"

namespace wh {

class Engine;

Camera_View Scene_View(const Engine& engine);

}  // namespace wh
