// A material of texture layers for the stand-in shapes, each layer a flat
// colour with an optional marking (the ground of a fur and its stripes, say).
// A shape renderer that names layers of a material takes its colour from them
// every time it is drawn, so setting a layer is all it takes for every shape
// that shows it to change in the next frame; nothing keeps a second copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace wh {

// A stand-in texture: the colour of its ground and, when it has one, of its
// marking. Shapes ask for the ground (marking 0) or for one marking by its
// number; a marking the texture does not have reads as see-through, and so
// does a layer meant to be bare (alpha 0).
struct Layer_Texture {
  std::string Path;
  Color Colour;
  int Marking = 0;  // 0: none; else the number of the marking it has
  Color Marking_Colour{0, 0, 0, 0};

  Color Colour_Of(int marking) const;
};

// One layer a shape shows, and which part of it.
struct Material_Slot {
  std::int32_t Layer = 0;  // the layer's property id
  int Marking = 0;         // 0 the ground
};

class Shape_Material : public Component {
 public:
  // The layers this material has, by property id; setting any other fails.
  explicit Shape_Material(std::vector<std::int32_t> layers = {});
  bool Has_Layer(std::int32_t id) const;
  // False for a layer the material does not have.
  bool Set_Layer(std::int32_t id, const Layer_Texture& texture);
  // Null for a layer the material does not have or that was never set.
  const Layer_Texture* Layer(std::int32_t id) const;

 private:
  struct Entry {
    std::int32_t Id;
    bool Set = false;
    Layer_Texture Texture;
  };
  std::vector<Entry> Layers_;
};

// Lays the colours of a shape's slots over each other, bottom first, each by
// its alpha; the result keeps the bottom layer's alpha, so a shape whose
// bottom layer is see-through is not drawn at all.
Color Layered_Colour(const Shape_Material& material, const Material_Slot* slots, int count);

}  // namespace wh
