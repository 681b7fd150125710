// What the windowed client draws of a scene object: a simple lit shape of a
// size and colour, standing in for the authored models the game does not
// have. The colour is its own or comes from layers of a material (a cat's fur
// under its costume), read each time it is drawn. Enabled renderers keep
// themselves on the engine's draw list, so the renderer walks exactly what is
// visible without searching the scene.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Resources.h"
#include "engine/render/Shape_Material.h"

namespace wh {

class Engine;

// Each kind fills the box of its size, centred on the object: a capsule and
// a cylinder stand along y (Size.y their length, Size.x and Size.z their
// diameters), a cone points up y, a plane lies flat facing up, and a ribbon is
// a flat band along z that waves up and down within Size.y.
enum class Shape_Kind { Box, Sphere, Capsule, Cylinder, Plane, Cone, Ribbon };
inline constexpr int Shape_Kind_Count = 7;

class Shape_Renderer : public Component {
 public:
  Shape_Renderer() = default;
  Shape_Renderer(Shape_Kind kind, Vec3 size, Color colour) : Kind(kind), Size(size), Colour(colour) {}

  Shape_Kind Kind = Shape_Kind::Box;
  // The shape's extent before the object's scale. [Units: world units]
  Vec3 Size = Vec3::One();
  Vec3 Offset;  // of the shape's centre from the object, in its local space
  Color Colour;  // drawn when no material layer is named
  // Where a rotation of the shape (not of its object) turns it; identity: none.
  Quat Turn;

  // The layers of a material that colour the shape, bottom first; with none
  // (or the material gone) the shape is drawn in its own colour.
  static constexpr int Max_Slots = 3;
  Component_Ref<Shape_Material> Material;
  std::array<Material_Slot, Max_Slots> Slots{};
  int Slot_Count = 0;
  // Colours the shape from a material's layers (at most Max_Slots of them).
  void Show_Layers(Shape_Material& material, std::initializer_list<Material_Slot> slots);
  // The colour the shape is drawn in now; alpha 0: not drawn.
  Color Drawn_Colour() const;

  void On_Enable() override;
  void On_Disable() override;

 private:
  friend class Render_List;
  std::size_t List_Slot_ = static_cast<std::size_t>(-1);
};

// The eight corners in the world of the box a shape fills. With `outline`,
// a round shape's corners are drawn in to about its outline (the corners of
// its box stand well outside it), for framing what is seen of it.
std::array<Vec3, 8> Shape_Corners(const Shape_Renderer& shape, bool outline = false);

// The box in the world around the shapes of an object and its children,
// hidden ones too (the colour does not matter); false when it has none.
bool Shape_Bounds(const Scene_Object& root, Vec3* low, Vec3* high);

// The enabled shape renderers of one engine, in no particular order.
class Render_List {
 public:
  const std::vector<Shape_Renderer*>& Items() const { return Items_; }
  void Add(Shape_Renderer& r);
  void Remove(Shape_Renderer& r);
  // The list of an engine, made the first time it is asked for.
  static Render_List& Of(Engine& engine);

 private:
  std::vector<Shape_Renderer*> Items_;
};

}  // namespace wh
