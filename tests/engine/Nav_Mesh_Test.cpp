#include "engine/navigation/Nav_Mesh.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

// A 20 by 20 floor with a wall across its middle (a gap at the +x end), and
// a separate island 10 m east of the floor.
Nav_Geometry Walled_Floor() {
  Nav_Geometry g;
  g.Add_Box({0, -0.5f, 0}, {}, {20, 1, 20}, true);
  g.Add_Box({-2, 1, 0}, {}, {16, 2, 1}, false);
  g.Add_Box({25, -0.5f, 0}, {}, {6, 1, 6}, true);
  return g;
}

class Nav_Mesh_Fixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mesh.Build(Walled_Floor())); }
  Nav_Mesh mesh;
};

TEST_F(Nav_Mesh_Fixture, PathGoesAroundTheWall) {
  Vec3 from{-5, 0, -5}, to{-5, 0, 5};
  Nav_Path path = mesh.Find_Path(from, to);
  ASSERT_EQ(path.Status, Nav_Path_Status::Complete);
  ASSERT_GE(path.Corners.size(), 3u);
  EXPECT_NEAR(path.Corners.front().x, from.x, 0.3f);
  EXPECT_NEAR(path.Corners.back().z, to.z, 0.3f);
  // The wall ends at x = 6: the way round it is much longer than straight through.
  EXPECT_GT(path.Length(), 20.0f);
  bool passes_gap = false;
  for (Vec3 c : path.Corners) passes_gap = passes_gap || c.x > 6;
  EXPECT_TRUE(passes_gap);
}

TEST_F(Nav_Mesh_Fixture, UnreachableIsPartialAndOffTheMeshIsInvalid) {
  Nav_Path island = mesh.Find_Path({0, 0, -5}, {25, 0, 0});
  EXPECT_EQ(island.Status, Nav_Path_Status::Partial);
  ASSERT_FALSE(island.Corners.empty());
  EXPECT_LT(island.Corners.back().x, 10.1f);  // ends at the floor's edge nearest the island

  struct Case {
    const char* name;
    Vec3 from, to;
  };
  const Case cases[] = {
      {"goal in the air far away", {0, 0, -5}, {0, 50, 0}},
      {"goal beyond every edge", {0, 0, -5}, {60, 0, 60}},
      {"start off the mesh", {60, 0, 60}, {0, 0, -5}},
      {"goal not a number", {0, 0, -5}, {std::nanf(""), 0, 0}},
  };
  for (const Case& c : cases) {
    Nav_Path p = mesh.Find_Path(c.from, c.to);
    EXPECT_EQ(p.Status, Nav_Path_Status::Invalid) << c.name;
    EXPECT_TRUE(p.Corners.empty()) << c.name;
  }

  // A goal a little off the mesh (here beside the floor's edge) leads to the nearest point on it.
  Nav_Path near_edge = mesh.Find_Path({0, 0, -5}, {0, 0, -14});
  EXPECT_EQ(near_edge.Status, Nav_Path_Status::Complete);
  EXPECT_LT(near_edge.Corners.back().z, -9.0f);
}

TEST_F(Nav_Mesh_Fixture, SamplesAndRandomPointsLieOnTheMeshWithinReach) {
  Vec3 on;
  ASSERT_TRUE(mesh.Sample_Position({3, 1.5f, 3}, 2, &on));
  EXPECT_NEAR(on.y, 0, 0.2f);
  EXPECT_FALSE(mesh.Sample_Position({3, 10, 3}, 2, &on));
  EXPECT_FALSE(mesh.Sample_Position({3, 0, 3}, -1, &on));

  Random a(7), b(7);
  for (int i = 0; i < 50; ++i) {
    Vec3 p, q;
    ASSERT_TRUE(mesh.Random_Point_In_Radius({0, 0, -5}, 4, a, &p));
    ASSERT_TRUE(mesh.Random_Point_In_Radius({0, 0, -5}, 4, b, &q));
    EXPECT_EQ(p, q);  // the same seed gives the same points
    Vec3 flat = p - Vec3{0, 0, -5};
    flat.y = 0;
    EXPECT_LE(flat.Length(), 4.0f);
    EXPECT_TRUE(mesh.Sample_Position(p, 0.5f, nullptr));
  }
  Vec3 unused;
  EXPECT_FALSE(mesh.Random_Point_In_Radius({0, 40, 0}, 1, a, &unused));
}

TEST(Nav_Mesh, GeometryWithoutGroundFailsWithALogLine) {
  Log_Capture log;
  Nav_Mesh mesh;
  EXPECT_FALSE(mesh.Build(Nav_Geometry{}));
  Nav_Geometry only_walls;
  only_walls.Add_Box({0, 1, 0}, {}, {4, 2, 4}, false);
  EXPECT_FALSE(mesh.Build(only_walls));
  Nav_Geometry broken;
  broken.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  broken.Indices = {0, 1, 7};
  broken.Walkable = {1};
  EXPECT_FALSE(mesh.Build(broken));
  EXPECT_FALSE(mesh.Ready());
  EXPECT_EQ(log.Count("Navigation mesh"), 3u);
  EXPECT_EQ(mesh.Find_Path({0, 0, 0}, {1, 0, 1}).Status, Nav_Path_Status::Invalid);
}

TEST(Nav_Mesh, CacheLoadsTheSameMeshAndRefusesStaleOrDamagedFiles) {
  testing_support::Scratch_Dir dir;
  std::string file = dir.File("maps/walled.navmesh");
  Nav_Mesh built;
  ASSERT_TRUE(built.Build(Walled_Floor()));
  ASSERT_TRUE(built.Save(file));

  Nav_Mesh loaded;
  ASSERT_TRUE(loaded.Load(file, built.Key()));
  EXPECT_EQ(loaded.Poly_Count(), built.Poly_Count());
  EXPECT_EQ(loaded.Find_Path({-5, 0, -5}, {-5, 0, 5}).Corners, built.Find_Path({-5, 0, -5}, {-5, 0, 5}).Corners);

  // Another map's key: out of date, quietly rebuilt.
  EXPECT_FALSE(loaded.Load(file, built.Key() + 1));

  // Build_Or_Load takes the cache when its key matches.
  Nav_Geometry g = Walled_Floor();
  bool from_cache = false;
  Nav_Mesh again;
  ASSERT_TRUE(again.Build_Or_Load(g, {}, file, &from_cache));
  EXPECT_TRUE(from_cache);

  // A flipped byte in the tile, and a cut file, are refused with a line.
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  Log_Capture log;
  std::string flipped = bytes;
  flipped[flipped.size() / 2] ^= 0x5a;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << flipped;
  EXPECT_FALSE(loaded.Load(file, built.Key()));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 10);
  EXPECT_FALSE(loaded.Load(file, built.Key()));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a mesh";
  EXPECT_FALSE(loaded.Load(file, built.Key()));
  EXPECT_EQ(log.Count("Navigation mesh cache"), 3u);
  // A damaged cache is built again.
  ASSERT_TRUE(again.Build_Or_Load(g, {}, file, &from_cache));
  EXPECT_FALSE(from_cache);
  EXPECT_EQ(again.Poly_Count(), built.Poly_Count());
}

TEST(Nav_Mesh, HashFollowsGeometryAndSettings) {
  Nav_Geometry a = Walled_Floor(), b = Walled_Floor();
  EXPECT_EQ(a.Hash(), b.Hash());
  b.Vertices[0].x += 0.01f;
  EXPECT_NE(a.Hash(), b.Hash());
  Nav_Build_Settings s, t;
  t.Agent_Radius = 0.4f;
  EXPECT_EQ(s.Hash(), Nav_Build_Settings{}.Hash());
  EXPECT_NE(s.Hash(), t.Hash());
}

}  // namespace
}  // namespace wh
