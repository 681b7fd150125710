#include "engine/render/Shape_Renderer.h"

#include <memory>

#include "engine/Engine.h"

namespace wh {

namespace {
constexpr std::size_t No_Slot = static_cast<std::size_t>(-1);
}

void Shape_Renderer::On_Enable() { Render_List::Of(Get_Engine()).Add(*this); }
void Shape_Renderer::On_Disable() { Render_List::Of(Get_Engine()).Remove(*this); }

void Render_List::Add(Shape_Renderer& r) {
  if (r.List_Slot_ != No_Slot) return;
  r.List_Slot_ = Items_.size();
  Items_.push_back(&r);
}

void Render_List::Remove(Shape_Renderer& r) {
  const std::size_t slot = r.List_Slot_;
  if (slot == No_Slot || slot >= Items_.size() || Items_[slot] != &r) return;
  Items_[slot] = Items_.back();
  Items_[slot]->List_Slot_ = slot;
  Items_.pop_back();
  r.List_Slot_ = No_Slot;
}

Render_List& Render_List::Of(Engine& engine) {
  if (auto* list = engine.Service<Render_List>()) return *list;
  auto list = std::make_shared<Render_List>();
  engine.Provide<Render_List>(list);
  return *list;
}

}  // namespace wh
