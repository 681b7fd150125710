/*
 * Stores a texture per layer id and mixes the layers a shape names into one colour. The
 * constructor fixes which ids exist; Set_Layer fills them, and Layered_Colour reads them back
 * through Layer and Colour_Of.
 */
#include "engine/render/Shape_Material.h"

#include <utility>

namespace wh {

Color Layer_Texture::Colour_Of(int marking) const {
  // Tested first, since a texture without a marking also holds 0 in Marking and would otherwise
  // give its marking colour for the ground.
  if (marking == 0) return Colour;
  return marking == Marking ? Marking_Colour : Color{0, 0, 0, 0};
}

Shape_Material::Shape_Material(std::vector<std::int32_t> layers) {
  Layers_.reserve(layers.size());
  // Entries start unset, so Layer can tell a known but empty layer from a filled one.
  for (std::int32_t id : layers) Layers_.push_back({id, false, {}});
}

bool Shape_Material::Has_Layer(std::int32_t id) const {
  for (const Entry& e : Layers_)
    if (e.Id == id) return true;
  return false;
}

bool Shape_Material::Set_Layer(std::int32_t id, const Layer_Texture& texture) {
  for (Entry& e : Layers_)
    if (e.Id == id) {
      e.Texture = texture;
      e.Set = true;
      return true;
    }
  return false;
}

// The pointer leads into the material's own entry: a later Set_Layer of the same id changes what
// it shows.
const Layer_Texture* Shape_Material::Layer(std::int32_t id) const {
  for (const Entry& e : Layers_)
    if (e.Id == id) return e.Set ? &e.Texture : nullptr;
  return nullptr;
}

Color Layered_Colour(const Shape_Material& material, const Material_Slot* slots, int count) {
  Color out{0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const Layer_Texture* texture = material.Layer(slots[i].Layer);
    const Color c = texture ? texture->Colour_Of(slots[i].Marking) : Color{0, 0, 0, 0};
    if (i == 0) {
      if (c.a <= 0) return {0, 0, 0, 0};
      out = c;
      continue;
    }
    // Red 0.2 under red 1.0 at alpha 0.5 becomes 0.6; a layer of alpha 0 changes nothing.
    out.r += (c.r - out.r) * c.a;
    out.g += (c.g - out.g) * c.a;
    out.b += (c.b - out.b) * c.a;
  }
  return out;
}

}  // namespace wh
