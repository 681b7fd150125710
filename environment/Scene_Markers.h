// Components that only carry data or mark an object, with no behaviour of
// their own: the renderer of the surface seen from under water, and the mark
// of an object whose transform the scene's author changes by hand.
#pragma once

#include "engine/Component.h"
#include "engine/Object_Ref.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {

class Underwarter_Effect : public Component {
 public:
  Component_Ref<Shape_Renderer> Renderer;  // set when the object is made; read by nothing
};

class TransformChange : public Component {};

}  // namespace wh
