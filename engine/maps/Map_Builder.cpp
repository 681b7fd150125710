/*
 * Turns map data into scene objects, colliders, drawn shapes and a navigation mesh. Build walks
 * the entries in order, gives each object a collider chosen by its kind, and attaches the shapes
 * that Stand_Ins works out from the entry alone. The navigation mesh comes last and is made from
 * the map's own geometry, not from the colliders placed. Register_Scene reads a map file once and
 * leaves the engine a function that runs Build on that data, then the scene's own set-up.
 */
#include "engine/maps/Map_Builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"

namespace wh {
namespace {

// A mesh flat on an axis is still drawn this thick. [Units: world units]
constexpr float Min_Thickness = 0.02f;
// A tree's crown: a cone as tall as the trunk, rising from its upper part and
// at least three trunks wide. A house's roof: the top fifth of its box.
constexpr float Crown_Base = 0.3f;       // below the trunk's top, of its height
constexpr float Crown_Width = 3.0f;      // of the trunk's width
constexpr float Crown_Min_Width = 0.5f;  // of the trunk's height
constexpr float Roof_Share = 0.2f;

struct Bounds {
  Vec3 Min, Max;
  Vec3 Size() const { return Max - Min; }
  Vec3 Centre() const { return (Min + Max) * 0.5f; }
};

// The bounds are in the shape's own frame. Boxes, spheres and capsules are centred on the origin,
// but a mesh lies wherever its vertices are, and a height field starts at its corner and grows
// towards +x and +z.
Bounds Local_Bounds(const Collider_Geometry& g) {
  switch (g.Shape) {
    case Collider_Shape::Box: return {g.Size * -0.5f, g.Size * 0.5f};
    case Collider_Shape::Sphere: return {Vec3::One() * -g.Radius, Vec3::One() * g.Radius};
    case Collider_Shape::Capsule: {
      const Vec3 half{g.Radius, g.Height / 2, g.Radius};
      return {-half, half};
    }
    case Collider_Shape::Mesh: {
      if (g.Vertices.empty()) return {};
      // Starting from the first vertex, not from zero, keeps the origin out of the box of a mesh
      // that lies away from it.
      Bounds b{g.Vertices[0], g.Vertices[0]};
      for (const Vec3& v : g.Vertices) {
        b.Min = {std::min(b.Min.x, v.x), std::min(b.Min.y, v.y), std::min(b.Min.z, v.z)};
        b.Max = {std::max(b.Max.x, v.x), std::max(b.Max.y, v.y), std::max(b.Max.z, v.z)};
      }
      return b;
    }
    case Collider_Shape::Height_Field: {
      float low = 0, high = 0;
      if (!g.Heights.empty()) {
        const auto [lo, hi] = std::minmax_element(g.Heights.begin(), g.Heights.end());
        low = *lo;
        high = *hi;
      }
      // N samples span N - 1 cells: 5 samples with a cell size of 2 reach 8 units.
      return {{0, low, 0}, {float(std::max(0, g.Samples_X - 1)) * g.Cell_Size, high,
                            float(std::max(0, g.Samples_Z - 1)) * g.Cell_Size}};
    }
  }
  return {};
}

// The field as tilted planes, each over a square of cells, following the
// mean slope of its corners.
void Add_Height_Field_Tiles(const Collider_Geometry& g, Color colour, std::vector<Map_Stand_In>& out) {
  const int cells_x = g.Samples_X - 1, cells_z = g.Samples_Z - 1;
  // A field needs two samples each way to have a cell. The count of heights is checked here
  // because the lookup below indexes without a check.
  if (cells_x < 1 || cells_z < 1 ||
      g.Heights.size() < static_cast<std::size_t>(g.Samples_X) * static_cast<std::size_t>(g.Samples_Z))
    return;
  int stride = 1;
  // Tiles needed when each covers s by s cells, rounded up. The stride grows until they fit the
  // limit: 100 by 100 cells need 1156 tiles at stride 3 and 625 at stride 4, so 4 is used.
  auto tiles = [&](int s) { return long((cells_x + s - 1) / s) * long((cells_z + s - 1) / s); };
  while (tiles(stride) > Map_Builder::Max_Height_Field_Tiles) ++stride;
  auto height = [&](int x, int z) { return g.Heights[std::size_t(z) * std::size_t(g.Samples_X) + std::size_t(x)]; };
  out.reserve(out.size() + std::size_t(tiles(stride)));
  for (int z0 = 0; z0 < cells_z; z0 += stride)
    for (int x0 = 0; x0 < cells_x; x0 += stride) {
      // The last tile of a row or column may be narrower: 10 cells at stride 4 give tiles over
      // 0-4, 4-8 and 8-10.
      const int x1 = std::min(x0 + stride, cells_x), z1 = std::min(z0 + stride, cells_z);
      const float h00 = height(x0, z0), h10 = height(x1, z0), h01 = height(x0, z1), h11 = height(x1, z1);
      const float wide = float(x1 - x0) * g.Cell_Size, deep = float(z1 - z0) * g.Cell_Size;
      // The mean rise of the two opposite edges, divided by their run on the ground.
      const float slope_x = ((h10 - h00) + (h11 - h01)) / 2 / wide;
      const float slope_z = ((h01 - h00) + (h11 - h10)) / 2 / deep;
      // Forward climbs along z only, and up is the normal of the plane with both slopes, so the
      // two are perpendicular. A tilted tile looks shorter from above, hence the divisions in its
      // size: with slope_z 0.75, forward.z is 0.8, and a depth of 4 needs a tile 5 long.
      const Vec3 forward = Vec3{0, slope_z, 1}.Normalized();
      const Vec3 up = Vec3{-slope_x, 1, -slope_z}.Normalized();
      const Vec3 right = Cross(up, forward).Normalized();
      Map_Stand_In tile;
      tile.Kind = Shape_Kind::Plane;
      tile.Rotation = Quat::Look_Rotation(forward, up);
      // Sized so that the tile covers its cells seen from above.
      tile.Size = {wide / right.x, 1, deep / forward.z};
      // The centre takes the mean height of the corners, so a tile whose corners do not lie in one
      // plane passes between them.
      tile.Position = {float(x0 + x1) / 2 * g.Cell_Size, (h00 + h10 + h01 + h11) / 4, float(z0 + z1) / 2 * g.Cell_Size};
      tile.Colour = colour;
      out.push_back(tile);
    }
}

// The collider's own shape and size.
void Add_Collider_Shape(const Collider_Geometry& g, Color colour, std::vector<Map_Stand_In>& out) {
  Map_Stand_In s;
  s.Colour = colour;
  switch (g.Shape) {
    case Collider_Shape::Box: s.Kind = Shape_Kind::Box; s.Size = g.Size; break;
    case Collider_Shape::Sphere: s.Kind = Shape_Kind::Sphere; s.Size = Vec3::One() * (2 * g.Radius); break;
    case Collider_Shape::Capsule: s.Kind = Shape_Kind::Capsule; s.Size = {2 * g.Radius, g.Height, 2 * g.Radius}; break;
    case Collider_Shape::Mesh: {
      const Bounds b = Local_Bounds(g);
      const Vec3 size = b.Size();
      s.Kind = Shape_Kind::Box;
      // A level floor mesh has no height of its own, so each side is raised to the minimum
      // thickness.
      s.Size = {std::max(size.x, Min_Thickness), std::max(size.y, Min_Thickness), std::max(size.z, Min_Thickness)};
      s.Position = b.Centre();
      break;
    }
    // The tiles are already in the list; going on to the push_back below would add a stray default
    // box.
    case Collider_Shape::Height_Field: Add_Height_Field_Tiles(g, colour, out); return;
  }
  out.push_back(s);
}

}  // namespace

std::vector<Map_Stand_In> Map_Builder::Stand_Ins(const Map_Entry& e) {
  std::vector<Map_Stand_In> out;
  if (!e.Drawn || !e.Shape) return out;
  const Collider_Geometry& g = *e.Shape;
  // Walls and roof together fill the collider's box exactly. For a height of 10 the roof is 2: the
  // walls span -5 to 3 around their centre at -1, and the roof spans 3 to 5 around 4.
  if (e.Kind == Map_Entry_Kind::House && g.Shape == Collider_Shape::Box) {
    const float roof = g.Size.y * Roof_Share;
    out.push_back({Shape_Kind::Box, {g.Size.x, g.Size.y - roof, g.Size.z}, {0, -roof / 2, 0}, {}, e.Colour});
    out.push_back({Shape_Kind::Box, {g.Size.x, roof, g.Size.z}, {0, (g.Size.y - roof) / 2, 0}, {}, e.Second_Colour});
    return out;
  }
  if (e.Drawn_As != Map_Drawn_Shape::As_Shape) {
    out.push_back({e.Drawn_As == Map_Drawn_Shape::Cylinder ? Shape_Kind::Cylinder : Shape_Kind::Cone,
                   Local_Bounds(g).Size(), {}, {}, e.Colour});
    return out;
  }
  Add_Collider_Shape(g, e.Colour, out);
  if (e.Kind == Map_Entry_Kind::Tree) {
    const Bounds trunk = Local_Bounds(g);
    const Vec3 size = trunk.Size();
    // The trunk's height sets a lower limit, so a thin tree still gets a visible crown. A trunk
    // 0.4 wide and 4 high gets max(1.2, 2) = 2. If that trunk is centred on its object, its top is
    // at 2 and the cone reaches from 0.8 to 4.8.
    const float width = std::max(Crown_Width * std::max(size.x, size.z), Crown_Min_Width * size.y);
    const Vec3 centre = trunk.Centre();
    out.push_back({Shape_Kind::Cone,
                   {width, size.y, width},
                   {centre.x, trunk.Max.y - Crown_Base * size.y + size.y / 2, centre.z},
                   {},
                   e.Second_Colour});
  }
  return out;
}

bool Map_Builder::Build(Engine& engine, const Map_Data& map) {
  for (const Map_Entry& e : map.Entries) {
    Scene_Object& o = engine.Create_Object(e.Name);
    o.Set_Position(e.Position);
    o.Set_Rotation(e.Rotation());
    o.Set_Layer(e.Layer);
    if (!e.Tag.empty()) o.Set_Tag(e.Tag);
    // An entry without a shape stays an empty object that others can find by name; it gets neither
    // a collider nor anything drawn.
    if (!e.Shape) continue;
    switch (e.Kind) {
      case Map_Entry_Kind::Ground:
      case Map_Entry_Kind::Obstacle:
      case Map_Entry_Kind::Tree:
      case Map_Entry_Kind::House: o.Add_Component<Collider>(*e.Shape); break;
      case Map_Entry_Kind::Water:
      case Map_Entry_Kind::Trigger:
      case Map_Entry_Kind::Station:
      case Map_Entry_Kind::Pickup:
      case Map_Entry_Kind::Quest_Item: o.Add_Component<Collider>(*e.Shape).Set_Is_Trigger(true); break;
      case Map_Entry_Kind::Prop:
        // A prop that is not solid gets no collider but is still drawn below.
        if (e.Solid) o.Add_Component<Collider>(*e.Shape);
        break;
      default: break;  // walkable areas are for the navigation mesh alone
    }
    // Shapes in the entry's own frame sit on its object; tilted ones on a
    // child of their own.
    for (const Map_Stand_In& s : Stand_Ins(e)) {
      Scene_Object* holder = &o;
      // The shape's position is applied once: as the child's local position when tilted, otherwise
      // as the renderer's offset. Untilted shapes share the entry's object, so a drawn tree or
      // box-shaped house can carry two renderers.
      if (!(s.Rotation == Quat{})) {
        holder = &engine.Create_Object("Shape", &o);
        holder->Set_Local_Position(s.Position);
        holder->Set_Local_Rotation(s.Rotation);
      }
      Shape_Renderer& r = holder->Add_Component<Shape_Renderer>(s.Kind, s.Size, s.Colour);
      if (holder == &o) r.Offset = s.Position;
    }
  }
  return Navigation::Of(engine).Load_Map(map.Name, map.Navigation_Geometry());
}

bool Map_Builder::Register_Scene(Engine& engine, std::string scene, const std::string& map_path, Scene_Set_Up then) {
  Result<Map_Data> map = Map_Data::Load_File(map_path);
  if (!map) {
    Log::Error("Map of scene \"" + scene + "\" does not load: " + map.Error());
    return false;
  }
  // The registered function runs after this call has returned, so it shares ownership of the map.
  // The data is const, so each run builds from the same entries without reading the file again.
  auto shared = std::make_shared<const Map_Data>(std::move(*map));
  engine.Register_Scene(std::move(scene), [shared, then = std::move(then)](Engine& e) {
    // Build comes first because the set-up looks for the objects it creates.
    Build(e, *shared);
    if (then) then(e, *shared);
  });
  return true;
}

}  // namespace wh
