// The cat models and the stand-ins that draw the looks until authored art
// exists: every cat is a low-poly figure of simple shapes (head with ears,
// eyes and muzzle, body, four legs with paws, a tail) on a skeleton whose
// joints carry the four attachment points. Its body mesh holds the material
// (the renderer's own instance) with the four texture layers, and every shape
// takes its colour from them: fur and its markings from the skin, the eyes
// from the eyes layer, the costume over the body and the footwear over the
// paws where those layers are not bare. Every texture is a flat colour with
// an optional marking and every worn item a simple coloured shape, so each
// look resolves and a window can draw it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Cat_Look.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {

class Engine;
class Scene_Object;

// A stand-in texture: a flat colour registered under its resource path, and
// for a fur the colour of its marking.
using Look_Texture = Layer_Texture;

// The markings a fur can have; each is drawn by shapes of its own on the cat.
enum class Fur_Marking : int { None = 0, Stripes = 1, Patches = 2, Points = 3 };

// What a window draws for an object until it has art: a shape of a size
// (metres, centred on the object) and a colour. The window's own shape
// renderer is that stand-in, so every one of them is drawn.
using Stand_In_Kind = Shape_Kind;
using Stand_In_Shape = Shape_Renderer;

// The body mesh of a cat: the first one found below a cat model carries the
// cat's material. The material is this renderer's own, so retexturing one cat
// never changes another.
class Cat_Mesh_Renderer : public Shape_Material {
 public:
  Cat_Mesh_Renderer();
  // Sets a layer by property id; false (one log line) for a property the
  // material does not have.
  bool Set_Texture(std::int32_t property_id, const Look_Texture& texture);
  // The path of the texture on a layer; empty when none was set.
  std::string Texture_Path(std::string_view property_name) const;
  const Look_Texture* Texture(std::int32_t property_id) const { return Layer(property_id); }
  // The layers the material has: skin, eyes, costume and footwear.
  static bool Has_Property(std::int32_t property_id);
};

struct Cat_Model_Style {
  float Scale = 1;  // kittens are smaller [Limit: > 0]
  Color Fur{0.6f, 0.5f, 0.4f, 1};  // the skin layer when no bare fur texture exists
};

// Builds a cat model: a root named `name`, the skeleton with every attachment
// point, the figure's shapes on its joints, the body mesh with its material
// layers set to the bare textures, and the pose that follows an animator.
Scene_Object& Build_Cat_Model(Engine& engine, const std::string& name, const Cat_Model_Style& style);

// The cat model of a catalogue path ("Prefabs/Cat/Kitten/Kitten_Grown_2"), at
// the catalogue's scale, renamed `name`; a plain grown cat (one log line)
// when the catalogue has no such model.
Scene_Object& Instantiate_Cat_Model(Engine& engine, std::string_view path, const std::string& name);

// How many shapes a cat is drawn with now (its worn items included).
int Drawn_Shape_Count(const Scene_Object& model);

// Finds a point below a model; null when the path names no object.
Scene_Object* Find_Cat_Point(Scene_Object& model, std::string_view path);

}  // namespace wh
