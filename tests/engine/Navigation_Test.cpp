/*
 * Drives Navigation through an Engine: each test loads maps by name and then checks path status,
 * readiness and whether the mesh came from disk. The cache directory has to be set before
 * Load_Map, since the map's name picks the file inside it. The last test goes through scene
 * loading instead, where a mesh lives no longer than its scene.
 */
#include "engine/navigation/Navigation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

Nav_Geometry Floor() {
  Nav_Geometry g;
  g.Add_Box({0, -0.5f, 0}, {}, {20, 1, 20}, true);
  return g;
}

TEST(Navigation, AMapsCachedMeshIsLoadedByItsName) {
  testing_support::Scratch_Dir dir;
  Engine engine;
  Navigation& nav = Navigation::Of(engine);
  nav.Set_Cache_Directory(dir.Path());
  // A build as the cache would keep it (only slow builds are written on their own).
  Nav_Mesh built;
  ASSERT_TRUE(built.Build(Floor()));
  // The file is named after the map, so Load_Map("Yard") can find it.
  ASSERT_TRUE(built.Save(dir.File("Yard.navmesh")));
  ASSERT_TRUE(nav.Load_Map("Yard", Floor()));
  EXPECT_TRUE(nav.Loaded_From_Cache());
  EXPECT_EQ(nav.Find_Path({-5, 0, -5}, {5, 0, 5}).Status, Nav_Path_Status::Complete);

  // Another geometry under the same name is built, not taken from the stale file.
  Nav_Geometry bigger = Floor();
  // The added box spans x = 10 to 30 and meets the floor's edge at x = 10. A goal at x = 25 is
  // thus reachable only if the mesh was rebuilt.
  bigger.Add_Box({20, -0.5f, 0}, {}, {20, 1, 20}, true);
  ASSERT_TRUE(nav.Load_Map("Yard", bigger));
  EXPECT_FALSE(nav.Loaded_From_Cache());
  EXPECT_EQ(nav.Find_Path({-5, 0, -5}, {25, 0, 5}).Status, Nav_Path_Status::Complete);
}

TEST(Navigation, ANameThatIsNoFileNameIsNotCachedAndAnEmptyMapIsRefused) {
  testing_support::Scratch_Dir dir;
  std::filesystem::create_directories(dir.File("cache"));
  Engine engine;
  Navigation& nav = Navigation::Of(engine);
  nav.Set_Cache_Directory(dir.File("cache"));
  Log_Capture log;
  ASSERT_TRUE(nav.Load_Map("../Escape", Floor()));
  EXPECT_TRUE(log.Contains("is no file name"));
  // From "cache", the name "../Escape" would lead to this path one directory up.
  EXPECT_FALSE(std::filesystem::exists(dir.File("Escape.navmesh")));

  EXPECT_FALSE(nav.Load_Map("Void", Nav_Geometry{}));
  EXPECT_FALSE(nav.Ready());
  EXPECT_EQ(nav.Find_Path({0, 0, 0}, {1, 0, 1}).Status, Nav_Path_Status::Invalid);
}

TEST(Navigation, ASceneLoadClearsTheMesh) {
  Engine engine;
  engine.Register_Scene("A", [](Engine& e) { Navigation::Of(e).Load_Map("A", Floor()); });
  engine.Register_Scene("B", [](Engine&) {});
  engine.Load_First_Scene("A");
  EXPECT_TRUE(Navigation::Of(engine).Ready());
  engine.Load_Scene("B");
  engine.Step_Frames(3);
  EXPECT_FALSE(Navigation::Of(engine).Ready());
}

}  // namespace
}  // namespace wh
