// Merges the shapes below an object into static meshes that the window draws
// at once: every enabled shape renderer of the object's active children is
// baked where it stands, into one mesh holding all their colours (the
// multi-material mesh) or one mesh per colour. The combined children are then
// deactivated, or only their renderers switched off, or destroyed, as the
// options say. The merged meshes do not move with their object afterwards;
// they are for what stands still (fences, rocks, houses).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Component_List.h"
#include "engine/Resources.h"
#include "engine/render/Camera_View.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {

// One baked shape: its kind, its world placement (size included) and colour.
struct Combined_Part {
  Shape_Kind Kind = Shape_Kind::Box;
  Mat4 World{};
  Color Colour;
};

// A merged mesh on the combining object; the window builds its buffers once.
class Combined_Mesh : public Component, public List_Slot {
 public:
  std::vector<Combined_Part> Parts;
  bool See_Through() const { return !Parts.empty() && Parts.front().Colour.a < 1; }
  void On_Enable() override;
  void On_Disable() override;
};

using Combined_Mesh_List = Component_List<Combined_Mesh>;

class Mesh_Combiner : public Component {
 public:
  bool Create_Multi_Material_Mesh() const { return Multi_Material_; }
  bool Deactivate_Combined_Children() const { return Deactivate_Children_; }
  bool Deactivate_Combined_Children_Mesh_Renderers() const { return Deactivate_Renderers_; }
  bool Destroy_Combined_Children() const { return Destroy_Children_; }

  void Set_Create_Multi_Material_Mesh(bool on) { Multi_Material_ = on; }
  // Switching either deactivation on switches destroying off, so combined
  // children are then never destroyed.
  void Set_Deactivate_Combined_Children(bool on);
  void Set_Deactivate_Combined_Children_Mesh_Renderers(bool on);
  void Set_Destroy_Combined_Children(bool on) { Destroy_Children_ = on; }

  // Bakes the children's shapes into combined meshes on this object; with
  // `activate` the meshes are drawn at once. Returns the shapes combined.
  int Combine_Meshes(bool activate);

 private:
  bool Multi_Material_ = false;
  bool Deactivate_Children_ = false;
  bool Deactivate_Renderers_ = false;
  bool Destroy_Children_ = true;
};

}  // namespace wh
