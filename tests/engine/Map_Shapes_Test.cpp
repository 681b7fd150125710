// The shapes the window draws for a map's entries: what each kind is drawn
// in, how the shape follows the collider, and that every shipped map file is
// seen without code of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {
namespace {

Map_Data Parse(const std::string& text) {
  auto map = Map_Data::Parse("map M\n" + text, "m.map");
  EXPECT_TRUE(map) << map.Error();
  return map ? *map : Map_Data{};
}

void Expect_Colour(Color got, Color want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

void Expect_Near(Vec3 got, Vec3 want, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Solid and wet things are drawn in their kind's colour unless the line gives
// one or says none; volumes for the game alone are drawn only when coloured.
TEST(Map_Shapes, EachKindIsDrawnInItsDefaultOrGivenColour) {
  struct Case {
    const char* line;
    bool drawn;
    bool default_colour;  // else red, or red at half alpha for the water
  };
  const Case cases[] = {
      {"ground E shape=box position=0,0,0 size=1,1,1", true, true},
      {"obstacle E shape=sphere position=0,0,0 radius=1", true, true},
      {"water E shape=box position=0,0,0 size=1,1,1", true, true},
      {"tree E shape=capsule position=0,0,0 radius=0.2 height=3", true, true},
      {"house E shape=box position=0,0,0 size=4,3,4", true, true},
      {"trigger E shape=box position=0,0,0 size=1,1,1", false, true},
      {"station E shape=box position=0,0,0 size=1,1,1", false, true},
      {"walkable E shape=box position=0,0,0 size=1,1,1", false, true},
      {"ground E shape=box position=0,0,0 size=1,1,1 colour=1,0,0", true, false},
      {"trigger E shape=box position=0,0,0 size=1,1,1 colour=1,0,0", true, false},
      {"station E shape=sphere position=0,0,0 radius=1 colour=1,0,0", true, false},
      {"water E shape=box position=0,0,0 size=1,1,1 colour=1,0,0,0.5", true, false},
      {"obstacle E shape=box position=0,0,0 size=1,1,1 colour=none", false, true},
      {"house E shape=box position=0,0,0 size=1,1,1 colour=none", false, true},
      {"prop E shape=box position=0,0,0 size=1,1,1", true, true},
      {"prop E shape=cone position=0,0,0 size=1,1,1 colour=1,0,0", true, false},
      {"prop E shape=cylinder position=0,0,0 size=1,1,1 colour=none", false, true},
  };
  for (const Case& c : cases) {
    Map_Data map = Parse(std::string(c.line) + "\n");
    ASSERT_EQ(map.Entries.size(), 1u) << c.line;
    const Map_Entry& e = map.Entries[0];
    EXPECT_EQ(e.Drawn, c.drawn) << c.line;
    EXPECT_EQ(Map_Builder::Stand_Ins(e).empty(), !c.drawn) << c.line;
    if (!c.drawn) continue;
    const bool water = e.Kind == Map_Entry_Kind::Water;
    Expect_Colour(e.Colour, c.default_colour ? Map_Default_Colours(e.Kind).Colour : Color{1, 0, 0, water ? 0.5f : 1},
                  c.line);
  }
  // The kinds told apart by their defaults; the water can be seen through.
  const Map_Entry_Kind drawn[] = {Map_Entry_Kind::Ground, Map_Entry_Kind::Obstacle, Map_Entry_Kind::Water,
                                  Map_Entry_Kind::Tree, Map_Entry_Kind::House};
  for (Map_Entry_Kind a : drawn)
    for (Map_Entry_Kind b : drawn)
      if (a != b) {
        EXPECT_NE(Map_Default_Colours(a).Colour, Map_Default_Colours(b).Colour);
      }
  EXPECT_LT(Map_Default_Colours(Map_Entry_Kind::Water).Colour.a, 1.0f);
  EXPECT_FALSE(Map_Default_Colours(Map_Entry_Kind::Spawn).Drawn);
  EXPECT_FALSE(Map_Default_Colours(Map_Entry_Kind::Point).Drawn);
}

TEST(Map_Shapes, TheShapeIsTheCollidersShapeAndSize) {
  struct Case {
    const char* line;
    Shape_Kind kind;
    Vec3 size;
    Vec3 centre;
  };
  const Case cases[] = {
      {"obstacle E shape=box position=3,1,2 size=4,2,0.5 rotation=0,30,0", Shape_Kind::Box, {4, 2, 0.5f}, {}},
      {"obstacle E shape=sphere position=0,0,0 radius=1.5", Shape_Kind::Sphere, {3, 3, 3}, {}},
      {"obstacle E shape=capsule position=0,0,0 radius=0.5 height=3", Shape_Kind::Capsule, {1, 3, 1}, {}},
      // A mesh is drawn as the box around its vertices, a flat one a little thick.
      {"obstacle E shape=mesh position=0,0,0 vertices=1,0,2,3,4,2,1,0,8 indices=0,1,2", Shape_Kind::Box,
       {2, 4, 6}, {2, 2, 5}},
      {"ground E shape=mesh position=0,0,0 vertices=0,1,0,4,1,0,0,1,2 indices=0,1,2", Shape_Kind::Box,
       {4, 0.02f, 2}, {2, 1, 1}},
      // A prop's cylinder and cone fill the box of their size.
      {"prop E shape=cylinder position=0,1,0 size=0.3,2,0.3 rotation=90,0,0", Shape_Kind::Cylinder,
       {0.3f, 2, 0.3f}, {}},
      {"prop E shape=cone position=0,1,0 size=2,1,3", Shape_Kind::Cone, {2, 1, 3}, {}},
      {"prop E shape=sphere position=0,0,0 radius=0.5", Shape_Kind::Sphere, {1, 1, 1}, {}},
  };
  for (const Case& c : cases) {
    Map_Data map = Parse(std::string(c.line) + "\n");
    const auto shapes = Map_Builder::Stand_Ins(map.Entries[0]);
    ASSERT_EQ(shapes.size(), 1u) << c.line;
    EXPECT_EQ(shapes[0].Kind, c.kind) << c.line;
    Expect_Near(shapes[0].Size, c.size, c.line);
    Expect_Near(shapes[0].Position, c.centre, c.line);
    EXPECT_EQ(shapes[0].Rotation, Quat{}) << c.line;
  }
}

TEST(Map_Shapes, ATreeHasACrownAboveItsTrunkAndAHouseARoofOnItsWalls) {
  Map_Data map = Parse(
      "tree T shape=capsule position=0,2,0 radius=0.25 height=4 crown=0.1,0.6,0.1\n"
      "house H shape=box position=0,1.5,0 size=6,3,4 colour=0.9,0.9,0.8 roof=0.5,0.1,0.1\n");
  const auto tree = Map_Builder::Stand_Ins(*map.Find("T"));
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].Kind, Shape_Kind::Capsule);
  Expect_Colour(tree[0].Colour, Map_Default_Colours(Map_Entry_Kind::Tree).Colour, "trunk");
  EXPECT_EQ(tree[1].Kind, Shape_Kind::Cone);
  Expect_Colour(tree[1].Colour, {0.1f, 0.6f, 0.1f, 1}, "crown");
  // The crown is wider than the trunk and reaches above it.
  EXPECT_GT(tree[1].Size.x, 0.5f);
  EXPECT_GT(tree[1].Position.y + tree[1].Size.y / 2, 2.0f);
  EXPECT_GT(tree[1].Position.y - tree[1].Size.y / 2, -2.0f);

  const auto house = Map_Builder::Stand_Ins(*map.Find("H"));
  ASSERT_EQ(house.size(), 2u);
  // Walls and roof fill the house's box between them, the roof on top.
  const Map_Stand_In& walls = house[0];
  const Map_Stand_In& roof = house[1];
  Expect_Colour(walls.Colour, {0.9f, 0.9f, 0.8f, 1}, "walls");
  Expect_Colour(roof.Colour, {0.5f, 0.1f, 0.1f, 1}, "roof");
  EXPECT_NEAR(walls.Position.y - walls.Size.y / 2, -1.5f, 1e-5f);
  EXPECT_NEAR(walls.Position.y + walls.Size.y / 2, roof.Position.y - roof.Size.y / 2, 1e-5f);
  EXPECT_NEAR(roof.Position.y + roof.Size.y / 2, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(walls.Size.x, 6);
  EXPECT_FLOAT_EQ(roof.Size.z, 4);
}

// A tile's corners as the window draws them, in the entry's frame.
Vec3 Corner(const Map_Stand_In& tile, float sx, float sz) {
  return tile.Position + tile.Rotation * Vec3{sx * tile.Size.x / 2, 0, sz * tile.Size.z / 2};
}

TEST(Map_Shapes, AHeightFieldIsDrawnAsTilesLyingOnItsSlopes) {
  // A ramp rising 0.5 a metre along x and 0.25 along z: every tile lies in it.
  std::string heights;
  for (int z = 0; z < 4; ++z)
    for (int x = 0; x < 5; ++x) heights += (heights.empty() ? "" : ",") + std::to_string(0.5 * x + 0.25 * z);
  Map_Data map = Parse("ground G shape=height_field position=0,0,0 samples=5,4 cell=2 heights=" + heights + "\n");
  const auto tiles = Map_Builder::Stand_Ins(map.Entries[0]);
  ASSERT_EQ(tiles.size(), 12u);  // 4 by 3 cells
  auto ramp = [](Vec3 p) { return 0.5f * p.x / 2 + 0.25f * p.z / 2; };
  float low_x = 1e9f, high_x = -1e9f, low_z = 1e9f, high_z = -1e9f;
  for (const Map_Stand_In& t : tiles) {
    EXPECT_EQ(t.Kind, Shape_Kind::Plane);
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const Vec3 c = Corner(t, sx, sz);
        EXPECT_NEAR(c.y, ramp(c), 1e-3f) << c.x << "," << c.z;
        low_x = std::min(low_x, c.x), high_x = std::max(high_x, c.x);
        low_z = std::min(low_z, c.z), high_z = std::max(high_z, c.z);
      }
  }
  // Together they cover the field from its first sample to its last.
  EXPECT_NEAR(low_x, 0, 0.05f);
  EXPECT_NEAR(high_x, 8, 0.05f);
  EXPECT_NEAR(low_z, 0, 0.05f);
  EXPECT_NEAR(high_z, 6, 0.05f);

  // A large field merges cells so as to stay within the tile budget, and
  // still covers all of it.
  const int n = 101;
  Collider_Geometry big = Collider_Geometry::Height_Field(n, n, 1, std::vector<float>(std::size_t(n * n), 2.0f));
  Map_Entry e;
  e.Kind = Map_Entry_Kind::Ground;
  e.Shape = big;
  e.Drawn = true;
  const auto merged = Map_Builder::Stand_Ins(e);
  EXPECT_LE(merged.size(), std::size_t(Map_Builder::Max_Height_Field_Tiles));
  EXPECT_GT(merged.size(), std::size_t(Map_Builder::Max_Height_Field_Tiles / 4));
  float area = 0;
  for (const Map_Stand_In& t : merged) {
    area += t.Size.x * t.Size.z;
    EXPECT_NEAR(t.Position.y, 2, 1e-5f);
  }
  EXPECT_NEAR(area, float((n - 1) * (n - 1)), 1.0f);
}

TEST(Map_Shapes, TheBuilderGivesTheDrawnEntriesTheirRenderers) {
  Map_Data map = Parse(
      "ground Floor shape=box position=0,-0.5,0 size=20,1,20\n"
      "obstacle Rock shape=sphere position=3,0.5,0 radius=0.5 colour=0.5,0.5,0.5\n"
      "obstacle Invisible_Wall shape=box position=0,1,9 size=20,2,0.2 colour=none\n"
      "tree Oak shape=capsule position=-5,2,5 radius=0.3 height=4\n"
      "water Pond shape=box position=5,0,5 size=4,0.1,4\n"
      "ground Hill shape=height_field position=-10,0,-10 samples=3,3 cell=1 heights=0,0,0,0,1,0,0,0,0\n"
      "trigger Zone shape=box position=0,1,0 size=2,2,2\n"
      "trigger Marked_Zone shape=box position=0,1,4 size=2,2,2 colour=0,1,0,0.4\n"
      "prop Awning shape=box position=0,2.5,4 size=3,0.2,3 rotation=10,0,0 colour=1,0,0\n"
      "prop Pole shape=cylinder position=1.4,1.2,2.6 size=0.15,2.4,0.15\n"
      "prop Counter shape=box position=0,0.45,-2 size=2.4,0.9,0.5 rotation=0,30,0 solid=yes\n"
      "prop Post shape=cylinder position=-3,1.2,-2 size=0.2,2.4,0.2 solid=yes colour=0.4,0.3,0.2\n"
      "spawn Start position=0,0,-5\n"
      "point Look position=0,1,5\n");
  Engine engine;
  ASSERT_TRUE(Map_Builder::Build(engine, map));
  auto renderers = [&](const char* name) {
    Scene_Object* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->Get_Components_In_Children<Shape_Renderer>(true) : std::vector<Shape_Renderer*>{};
  };
  struct Want {
    const char* name;
    std::size_t shapes;
  };
  const Want wants[] = {{"Floor", 1}, {"Rock", 1},        {"Invisible_Wall", 0}, {"Oak", 2},    {"Pond", 1},
                        {"Hill", 4},  {"Zone", 0},        {"Marked_Zone", 1},    {"Start", 0},  {"Look", 0},
                        {"Awning", 1}, {"Pole", 1},       {"Counter", 1},        {"Post", 1}};
  std::size_t total = 0;
  for (const Want& w : wants) {
    EXPECT_EQ(renderers(w.name).size(), w.shapes) << w.name;
    total += w.shapes;
  }
  EXPECT_EQ(Render_List::Of(engine).Items().size(), total);

  // The floor's shape is its collider's box, where the collider is.
  Shape_Renderer* floor = renderers("Floor").at(0);
  EXPECT_EQ(floor->Kind, Shape_Kind::Box);
  EXPECT_EQ(floor->Size, Vec3(20, 1, 20));
  EXPECT_EQ(floor->Offset, Vec3{});
  EXPECT_EQ(floor->Object().Get_Component<Collider>()->Geometry().Size, floor->Size);
  // The pond is water: a trigger the window draws; the hill's tiles sit on
  // children tilted with its slopes.
  EXPECT_TRUE(engine.Find("Pond")->Get_Component<Collider>()->Is_Trigger());
  for (Shape_Renderer* tile : renderers("Hill")) {
    EXPECT_NE(&tile->Object(), engine.Find("Hill"));
    EXPECT_EQ(tile->Object().Parent(), engine.Find("Hill"));
    EXPECT_NE(tile->Object().Rotation(), Quat{});
  }
  // A hidden wall still blocks.
  EXPECT_NE(engine.Find("Invisible_Wall")->Get_Component<Collider>(), nullptr);
  // Props are drawn where the file puts them, tilted with their entry, and
  // nothing of them is solid or a trigger: a cat walks through the pole and
  // under the awning into the zone.
  for (const char* name : {"Awning", "Pole"}) {
    EXPECT_EQ(engine.Find(name)->Get_Components_In_Children<Collider>(true).size(), 0u) << name;
  }
  EXPECT_EQ(renderers("Pole").at(0)->Kind, Shape_Kind::Cylinder);
  EXPECT_EQ(engine.Find("Awning")->Rotation(), Quat::Euler(10, 0, 0));
  Physics_World& physics = Physics_World::Of(engine);
  physics.Sync_Transforms();
  for (Scene_Object* o : physics.Overlap_Sphere({1.4f, 1.2f, 2.6f}, 0.3f, All_Layers, Trigger_Query::Collide))
    EXPECT_NE(o->Name(), "Pole");
  // Solid props stand in the way: a static collider of their shape where the
  // prop stands, turned with it, a cylinder's the box of its size.
  struct Solid_Case {
    const char* name;
    Vec3 size;
    Vec3 inside;  // a point within the prop, not within its unturned box
  };
  const Solid_Case solids[] = {{"Counter", {2.4f, 0.9f, 0.5f}, {0.866f, 0.45f, -2.5f}},
                               {"Post", {0.2f, 2.4f, 0.2f}, {-3, 2.2f, -2}}};
  for (const Solid_Case& c : solids) {
    const Collider* solid = engine.Find(c.name)->Get_Component<Collider>();
    ASSERT_NE(solid, nullptr) << c.name;
    EXPECT_FALSE(solid->Is_Trigger()) << c.name;
    EXPECT_FALSE(solid->Is_Kinematic()) << c.name;
    EXPECT_EQ(solid->Geometry().Shape, Collider_Shape::Box) << c.name;
    Expect_Near(solid->Geometry().Size, c.size, c.name);
    bool touched = false;
    for (Scene_Object* o : physics.Overlap_Sphere(c.inside, 0.05f, All_Layers, Trigger_Query::Ignore))
      touched = touched || o->Name() == c.name;
    EXPECT_TRUE(touched) << c.name;
  }
}

TEST(Map_Shapes, WaterTreesAndHousesShapeTheNavigationMeshAsObstacles) {
  Map_Data map = Parse(
      "ground Floor shape=box position=0,-0.5,0 size=20,1,20\n"
      "house H shape=box position=0,1,0 size=2,2,2\n"
      "tree T shape=capsule position=5,2,0 radius=0.3 height=4\n"
      "water W shape=box position=-5,0.1,0 size=2,0.2,2\n"
      "water Deep shape=box position=-5,0.1,5 size=2,0.2,2 navigation=yes\n");
  const Map_Entry* water = map.Find("W");
  EXPECT_FALSE(water->Navigation);
  EXPECT_TRUE(map.Find("Deep")->Navigation);
  // The house, the tree and the deep water add an obstacle box each; the
  // shallow water is left out.
  Map_Data without = map;
  std::erase_if(without.Entries, [](const Map_Entry& e) { return e.Kind != Map_Entry_Kind::Ground; });
  const std::size_t floor_only = without.Navigation_Geometry().Triangle_Count();
  EXPECT_EQ(map.Navigation_Geometry().Triangle_Count(), floor_only + 3 * 12);
  // A prop standing in the way adds nothing: it is drawn, not walked round;
  // a solid one adds its box (a cylinder's and a cone's too), unless it says
  // navigation=no.
  struct Prop_Case {
    const char* line;
    std::size_t boxes;
  };
  const Prop_Case props[] = {
      {"prop P shape=box position=0,1,5 size=4,2,4\n", 0},
      {"prop P shape=box position=0,1,5 size=4,2,4 solid=yes\n", 1},
      {"prop P shape=cylinder position=0,1,5 size=0.2,2,0.2 solid=yes\n", 1},
      {"prop P shape=cone position=0,1,5 size=1,1,1 solid=yes\n", 1},
      {"prop P shape=box position=0,1,5 size=4,2,4 solid=yes navigation=no\n", 0},
  };
  for (const Prop_Case& c : props) {
    Map_Data with_prop = map;
    with_prop.Entries.push_back(Parse(c.line).Entries.at(0));
    EXPECT_EQ(with_prop.Navigation_Geometry().Triangle_Count(), map.Navigation_Geometry().Triangle_Count() + 12 * c.boxes)
        << c.line;
  }
}

// Every map file shipped draws its ground and everything solid on it.
TEST(Map_Shapes, EveryShippedMapIsSeen) {
  int maps = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::string(WH_SOURCE_DIR) + "/assets/maps")) {
    if (file.path().extension() != ".map") continue;
    ++maps;
    auto map = Map_Data::Load_File(file.path().string());
    ASSERT_TRUE(map) << map.Error();
    bool has_ground = false;
    for (const Map_Entry& e : map->Entries) {
      if (e.Kind == Map_Entry_Kind::Ground) has_ground = true;
      if (e.Solid && e.Drawn) {
        EXPECT_FALSE(Map_Builder::Stand_Ins(e).empty()) << file.path() << " " << e.Name;
      }
    }
    EXPECT_TRUE(has_ground) << file.path();
    Engine engine;
    Map_Builder::Build(engine, *map);
    EXPECT_FALSE(Render_List::Of(engine).Items().empty()) << file.path();
  }
  EXPECT_GE(maps, 2);
}

}  // namespace
}  // namespace wh
