/*
 * Picks the colour and finds the world-space box of a drawn shape, and keeps the enabled shapes on
 * a list held by their engine. Enabling and disabling a renderer adds it to and removes it from
 * that list. Each renderer remembers its own index there, so removal needs no search, and Add and
 * Remove must keep that index true.
 */
#include "engine/render/Shape_Renderer.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Scene_Object.h"

namespace wh {

namespace {
constexpr std::size_t No_Slot = static_cast<std::size_t>(-1);
}

void Shape_Renderer::Show_Layers(Shape_Material& material, std::initializer_list<Material_Slot> slots) {
  Material = Component_Ref<Shape_Material>(&material);
  // Starting from zero makes a new call replace the earlier slots rather than add to them.
  Slot_Count = 0;
  for (const Material_Slot& slot : slots)
    if (Slot_Count < Max_Slots) Slots[static_cast<std::size_t>(Slot_Count++)] = slot;
}

Color Shape_Renderer::Drawn_Colour() const {
  if (Slot_Count == 0) return Colour;
  const Shape_Material* material = Material.Get();
  return material ? Layered_Colour(*material, Slots.data(), Slot_Count) : Colour;
}

void Shape_Renderer::On_Enable() { Render_List::Of(Get_Engine()).Add(*this); }
void Shape_Renderer::On_Disable() { Render_List::Of(Get_Engine()).Remove(*this); }

void Render_List::Add(Shape_Renderer& r) {
  // A renderer already listed is left where it is, so it cannot be drawn twice.
  if (r.List_Slot_ != No_Slot) return;
  r.List_Slot_ = Items_.size();
  Items_.push_back(&r);
}

void Render_List::Remove(Shape_Renderer& r) {
  const std::size_t slot = r.List_Slot_;
  if (slot == No_Slot || slot >= Items_.size() || Items_[slot] != &r) return;
  // The last item fills the gap, which changes the order. The removed renderer's index is cleared
  // last: when it is itself the last item, the line that updates the moved item writes to it too.
  Items_[slot] = Items_.back();
  Items_[slot]->List_Slot_ = slot;
  Items_.pop_back();
  r.List_Slot_ = No_Slot;
}

std::array<Vec3, 8> Shape_Corners(const Shape_Renderer& r, bool outline) {
  // How far in a round shape's outline stands of its box's corners. [Units: share]
  constexpr float Round_Outline = 0.75f;
  const Scene_Object& o = r.Object();
  const Vec3 scale = o.Lossy_Scale();
  const bool round = r.Kind != Shape_Kind::Box && r.Kind != Shape_Kind::Plane;
  // A sphere 2 wide at scale 1 reaches 1 from its centre, or 0.75 with the outline.
  const Vec3 half = Vec3{r.Size.x * scale.x, r.Size.y * scale.y, r.Size.z * scale.z} *
                    (outline && round ? Round_Outline / 2 : 0.5f);
  const Vec3 centre = o.Transform_Point(r.Offset);
  const Quat rotation = o.Rotation() * r.Turn;
  std::array<Vec3, 8> corners;
  // Bits 0, 1 and 2 of i choose the side along x, y and z: corner 5 lies at +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    corners[std::size_t(i)] =
        centre + rotation * Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
  return corners;
}

bool Shape_Bounds(const Scene_Object& root, Vec3* low, Vec3* high) {
  bool any = false;
  for (const Shape_Renderer* r : root.Get_Components_In_Children<Shape_Renderer>(true))
    for (const Vec3& p : Shape_Corners(*r)) {
      // The first corner seeds both ends; without any shape, low and high stay untouched.
      if (!any) *low = *high = p;
      *low = {std::min(low->x, p.x), std::min(low->y, p.y), std::min(low->z, p.z)};
      *high = {std::max(high->x, p.x), std::max(high->y, p.y), std::max(high->z, p.z)};
      any = true;
    }
  return any;
}

Render_List& Render_List::Of(Engine& engine) {
  if (auto* list = engine.Service<Render_List>()) return *list;
  auto list = std::make_shared<Render_List>();
  engine.Provide<Render_List>(list);
  return *list;
}

}  // namespace wh
