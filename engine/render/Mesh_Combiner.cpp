/*
 * Collects the enabled shape renderers below an object, bakes their world placement into
 * Combined_Mesh components on that object, then retires the sources as the options say. Each
 * Combined_Mesh enters or leaves a shared list as it is enabled or disabled.
 */
#include "engine/render/Mesh_Combiner.h"

#include <algorithm>

#include "engine/Engine.h"

namespace wh {

void Combined_Mesh::On_Enable() { Combined_Mesh_List::Of(Get_Engine()).Add(*this); }
void Combined_Mesh::On_Disable() { Combined_Mesh_List::Of(Get_Engine()).Remove(*this); }

void Mesh_Combiner::Set_Deactivate_Combined_Children(bool on) {
  Deactivate_Children_ = on;
  if (on) Destroy_Children_ = false;
}

void Mesh_Combiner::Set_Deactivate_Combined_Children_Mesh_Renderers(bool on) {
  Deactivate_Renderers_ = on;
  if (on) Destroy_Children_ = false;
}

int Mesh_Combiner::Combine_Meshes(bool activate) {
  std::vector<Shape_Renderer*> found;
  // The search starts at the children, so a renderer on the combining object itself is not baked.
  for (Scene_Object* child : Object().Children())
    for (Shape_Renderer* r : child->Get_Components_In_Children<Shape_Renderer>())
      if (r->Enabled()) found.push_back(r);
  if (found.empty()) return 0;

  // One mesh for every colour, or one per colour in the order first seen.
  std::vector<std::vector<Combined_Part>> meshes;
  std::vector<Color> colours;
  for (const Shape_Renderer* r : found) {
    const Scene_Object& o = r->Object();
    const Vec3 scale = o.Lossy_Scale();
    const Vec3 size{r->Size.x * scale.x, r->Size.y * scale.y, r->Size.z * scale.z};
    const Combined_Part part{r->Kind, Mat4_Transform(o.Transform_Point(r->Offset), o.Rotation(), size), r->Colour};
    std::size_t slot = 0;
    if (!Multi_Material_) {
      // Colours red, blue, red get slots 0, 1, 0; an unseen colour gets the next free slot.
      slot = static_cast<std::size_t>(std::find(colours.begin(), colours.end(), r->Colour) - colours.begin());
      if (slot == colours.size()) colours.push_back(r->Colour);
    }
    if (slot >= meshes.size()) meshes.resize(slot + 1);
    meshes[slot].push_back(part);
  }
  for (auto& parts : meshes) {
    Combined_Mesh& mesh = Object().Add_Component<Combined_Mesh>();
    mesh.Parts = std::move(parts);
    mesh.Set_Enabled(activate);
  }

  // What was combined no longer draws itself.
  std::vector<Scene_Object*> holders;
  for (Shape_Renderer* r : found) {
    if (Deactivate_Renderers_) r->Set_Enabled(false);
    // An object with several renderers is listed once, so it is deactivated or destroyed only
    // once.
    if (std::find(holders.begin(), holders.end(), &r->Object()) == holders.end()) holders.push_back(&r->Object());
  }
  for (Scene_Object* holder : holders) {
    // Deactivation wins over destruction, and destruction needs both deactivate options off, even
    // if Destroy_Children_ was switched on last.
    if (Deactivate_Children_) holder->Set_Active(false);
    else if (Destroy_Children_ && !Deactivate_Renderers_) Get_Engine().Destroy(holder);
  }
  return static_cast<int>(found.size());
}

}  // namespace wh
