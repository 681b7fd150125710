/*
 * Walks up the parents, starting with the object itself, so an inner canvas's order wins over an
 * outer one's.
 */
#include "engine/ui/UI_Canvas.h"

#include "engine/Scene_Object.h"

namespace wh {

std::string UI_Canvas::Describe() const { return "canvas " + std::to_string(Sort_Order); }

int Canvas_Sort_Order(const Scene_Object& object) {
  for (const Scene_Object* o = &object; o; o = o->Parent())
    if (const UI_Canvas* c = o->Get_Component<UI_Canvas>()) return c->Sort_Order;
  return 0;
}

}  // namespace wh
