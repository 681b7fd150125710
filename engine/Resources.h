// Resources by path: textures, materials, sounds and templates (builders of
// ready-made objects) registered under a path such as "Cats/Hats/Hat_3". A
// missing path yields empty and one log line, never a crash.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace wh {

class Engine;
class Scene_Object;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};
struct Texture_Asset {
  Texture_Asset() = default;
  Texture_Asset(std::string path, int width, int height) : Path(std::move(path)), Width(width), Height(height) {}
  std::string Path;
  int Width = 0, Height = 0;
  // The picture drawn for it until there is art: a simple shape in a colour
  // of its own ("disc", "diamond", "square", "ring", "triangle"; empty: none)
  // and a glyph of the interface font over it (UTF-8; empty: none).
  std::string Shape;
  std::string Glyph;
  Color Colour;
  Color Glyph_Colour;
  bool Drawn() const { return !Shape.empty() || !Glyph.empty(); }
};
struct Material_Asset {
  std::string Path;
  Color Tint;
  std::string Texture;
};
struct Sound_Asset {
  std::string Path;
  float Length_S = 0;
};

// Builds a ready-made object (and its children) in the current scene.
using Template_Builder = std::function<Scene_Object&(Engine&)>;

class Resources {
 public:
  void Register_Template(std::string path, Template_Builder builder);
  void Register(std::string path, std::any asset);
  bool Has(std::string_view path) const;

  // Null when missing or of another kind (one log line).
  template <class T>
  const T* Load(std::string_view path) const {
    auto it = Assets_.find(path);
    if (it == Assets_.end()) {
      Log_Missing(path);
      return nullptr;
    }
    const T* p = std::any_cast<T>(&it->second);
    if (!p) Log_Wrong_Kind(path);
    return p;
  }

  // Builds the template at a place; null when the path has no template.
  Scene_Object* Instantiate(Engine& engine, std::string_view path, Vec3 position = {},
                            Quat rotation = {}) const;

 private:
  static void Log_Missing(std::string_view path);
  static void Log_Wrong_Kind(std::string_view path);
  std::map<std::string, std::any, std::less<>> Assets_;
  std::map<std::string, Template_Builder, std::less<>> Templates_;
};

}  // namespace wh
