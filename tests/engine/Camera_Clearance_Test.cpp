// The follow camera drawn in before what stands still between it and the cat
// it circles: where it stands with a wall, an awning post or nothing in the
// way, and how it moves back out.
#include "engine/effects/Camera_Clearance.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Shape_Renderer.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr Vec3 Rest{0, 1.25f, -1.9f};

// A rig at the origin facing +z with its camera behind and above, and the
// scene's standing shapes merged under one object as the map scenes do.
struct Clearance_Scene {
  Engine engine;
  Scene_Object& rig = engine.Create_Object("Rig");
  Scene_Object& camera = engine.Create_Object("Camera", &rig);
  Camera_Clearance& clearance = camera.Add_Component<Camera_Clearance>();
  Scene_Object& statics = engine.Create_Object("Statics");

  Clearance_Scene() {
    camera.Set_Local_Position(Rest);
    clearance.Rest_Position = Rest;
  }
  void Stand(Shape_Kind kind, Vec3 position, Vec3 size, Vec3 euler = {}) {
    Scene_Object& o = engine.Create_Object("Shape_" + std::to_string(statics.Children().size()), &statics);
    o.Set_Position(position);
    o.Set_Rotation(Quat::Euler(euler));
    o.Add_Component<Shape_Renderer>(kind, size, Color{0.5f, 0.4f, 0.3f, 1});
  }
  void Merge() {
    Mesh_Combiner& combiner = statics.Add_Component<Mesh_Combiner>();
    combiner.Set_Create_Multi_Material_Mesh(true);
    combiner.Set_Deactivate_Combined_Children_Mesh_Renderers(true);  // the shapes' objects stay, as in a map
    combiner.Combine_Meshes(true);
  }
  // How far the camera stands from the circled point, along its resting line.
  float Distance_Out() const {
    return Distance(camera.Local_Position(), Vec3{0, clearance.Pivot_Height, 0});
  }
  float Full() const { return Distance(Rest, Vec3{0, clearance.Pivot_Height, 0}); }
};

TEST(Camera_Clearance, TheCameraStandsBeforeTheFirstShapeAcrossItsLine) {
  struct Case {
    const char* what;
    Shape_Kind kind;
    Vec3 position, size, euler;
    bool drawn_in;
  };
  const Case cases[] = {
      {"a wall right behind the cat", Shape_Kind::Box, {0, 1, -1}, {4, 2, 0.2f}, {}, true},
      {"a post on the line", Shape_Kind::Cylinder, {0, 0.9f, -1.2f}, {0.2f, 1.8f, 0.2f}, {}, true},
      {"a wall turned across the line", Shape_Kind::Box, {0, 1, -1.3f}, {4, 2, 0.2f}, {0, 60, 0}, true},
      {"a post beside the line", Shape_Kind::Cylinder, {0.8f, 0.9f, -1.2f}, {0.2f, 1.8f, 0.2f}, {}, false},
      {"an awning high over the camera", Shape_Kind::Box, {0, 2.4f, -1}, {3, 0.2f, 3}, {}, false},
      {"a stall the cat stands in", Shape_Kind::Box, {0, 1, 0}, {2.5f, 2, 2.5f}, {}, false},
      {"a wall beyond the camera", Shape_Kind::Box, {0, 1, -3}, {4, 2, 0.2f}, {}, false},
  };
  for (const Case& c : cases) {
    Clearance_Scene s;
    s.Stand(c.kind, c.position, c.size, c.euler);
    s.Merge();
    s.engine.Step_Frame(Frame);
    if (!c.drawn_in) {
      EXPECT_NEAR(s.Distance_Out(), s.Full(), 1e-4f) << c.what;
      continue;
    }
    EXPECT_LT(s.Distance_Out(), s.Full() - 0.5f) << c.what;
    EXPECT_GE(s.Distance_Out(), s.clearance.Nearest - 1e-4f) << c.what;
    // Outside the shape, on the cat's side of it.
    const Vec3 camera = s.camera.Position();
    const Vec3 local = s.statics.Children()[0]->Inverse_Transform_Point(camera);
    EXPECT_TRUE(std::abs(local.x) > c.size.x / 2 || std::abs(local.y) > c.size.y / 2 ||
                std::abs(local.z) > c.size.z / 2)
        << c.what << ": the camera is inside it";
    EXPECT_GT(camera.z, c.position.z - 0.3f) << c.what;
  }
}

TEST(Camera_Clearance, ShapesNotYetMergedOrMovingAreNoPartOfIt) {
  // The cats and anything else drawn on its own move about: only what the
  // scene merged as standing still draws the camera in.
  Clearance_Scene s;
  s.Stand(Shape_Kind::Box, {0, 1, -1}, {4, 2, 0.2f});
  s.engine.Step_Frame(Frame);
  EXPECT_NEAR(s.Distance_Out(), s.Full(), 1e-4f);
}

TEST(Camera_Clearance, TheCameraPullsInAtOnceAndEasesBackOut) {
  Clearance_Scene s;
  s.Stand(Shape_Kind::Cylinder, {0, 0.9f, -1.2f}, {0.2f, 1.8f, 0.2f});
  s.Merge();
  s.engine.Step_Frame(Frame);
  const float drawn_in = s.Distance_Out();
  ASSERT_LT(drawn_in, s.Full() - 0.5f);
  // The rig turns so that the post no longer lies behind: one frame later
  // the camera is a step further out, not back at once.
  s.rig.Set_Rotation(Quat::Euler(0, 90, 0));
  s.engine.Step_Frame(Frame);
  EXPECT_GT(s.Distance_Out(), drawn_in);
  EXPECT_LT(s.Distance_Out(), s.Full() - 0.1f);
  s.engine.Step_Frames(30);
  EXPECT_NEAR(s.Distance_Out(), s.Full(), 1e-4f);
  // Turned back, it is drawn in again in the same frame.
  s.rig.Set_Rotation(Quat::Identity());
  s.engine.Step_Frame(Frame);
  EXPECT_NEAR(s.Distance_Out(), drawn_in, 1e-3f);
}

}  // namespace
}  // namespace wh
