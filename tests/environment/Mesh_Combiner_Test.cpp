// Merging the shapes below an object: when the helper sets the options and
// combines (the end of the frame after its start), what becomes of the
// combined children, and how many meshes come out.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Mesh_Combiner.h"
#include "engine/render/Shape_Renderer.h"
#include "environment/MeshCombinerHelper.h"

namespace wh {
namespace {

struct Fence {
  Engine engine;
  Scene_Object* Root = nullptr;
  Mesh_Combiner* Combiner = nullptr;
  std::vector<Scene_Object*> Posts;

  explicit Fence(bool keep_children_active, bool multi_material = false) {
    Root = &engine.Create_Object("Fence");
    Combiner = &Root->Add_Component<Mesh_Combiner>();
    for (int i = 0; i < 6; ++i) {
      Scene_Object& post = engine.Create_Object("Post_" + std::to_string(i), Root);
      post.Set_Local_Position({float(i), 0.5f, 0});
      const Color colour = i % 2 ? Color{0.5f, 0.3f, 0.2f, 1} : Color{0.4f, 0.4f, 0.4f, 1};
      post.Add_Component<Shape_Renderer>(Shape_Kind::Box, Vec3{0.2f, 1, 0.2f}, colour);
      Posts.push_back(&post);
    }
    MeshCombinerHelper& helper = Root->Add_Component<MeshCombinerHelper>();
    helper.Keep_Children_Active = keep_children_active;
    helper.Multi_Material = multi_material;
  }
  int Meshes() const { return static_cast<int>(Root->Get_Components<Combined_Mesh>().size()); }
};

TEST(Mesh_Combiner, TheHelperCombinesAtTheEndOfTheFrameAfterItsStart) {
  for (bool keep : {false, true}) {
    Fence f(keep);
    f.engine.Step_Frame(1.0f / 30);  // starts; at its end the options are set
    EXPECT_EQ(f.Meshes(), 0) << keep;
    EXPECT_FALSE(f.Combiner->Destroy_Combined_Children()) << keep;
    EXPECT_EQ(f.Combiner->Deactivate_Combined_Children(), !keep);
    EXPECT_EQ(f.Combiner->Deactivate_Combined_Children_Mesh_Renderers(), keep);
    EXPECT_TRUE(f.Posts[0]->Active_Self());
    f.engine.Step_Frame(1.0f / 30);  // combined at the end of this one
    EXPECT_EQ(f.Meshes(), 2) << keep;  // two colours, one mesh each
    for (Scene_Object* post : f.Posts) {
      EXPECT_FALSE(post->Destroy_Pending());
      EXPECT_EQ(post->Active_Self(), keep) << keep;
      if (keep) EXPECT_FALSE(post->Get_Component<Shape_Renderer>()->Enabled());
    }
  }
}

TEST(Mesh_Combiner, AMultiMaterialMeshHoldsEveryColourAndTheShapesWhereTheyStood) {
  Fence f(true, true);
  f.engine.Step_Frames(3);
  ASSERT_EQ(f.Meshes(), 1);
  const Combined_Mesh& mesh = *f.Root->Get_Component<Combined_Mesh>();
  ASSERT_EQ(mesh.Parts.size(), 6u);
  // The last post's box, baked in world space: its centre in the matrix.
  EXPECT_FLOAT_EQ(mesh.Parts[5].World[12], 5);
  EXPECT_FLOAT_EQ(mesh.Parts[5].World[13], 0.5f);
  EXPECT_EQ(mesh.Parts[5].Colour, (Color{0.5f, 0.3f, 0.2f, 1}));
  EXPECT_TRUE(mesh.Enabled());
  // Nothing left to combine the second time.
  EXPECT_EQ(f.Combiner->Combine_Meshes(true), 0);
}

TEST(Mesh_Combiner, WithDestroyingLeftOnTheCombinedChildrenGo) {
  Fence f(false);
  Scene_Object& fence = *f.Root;
  fence.Get_Component<MeshCombinerHelper>()->Set_Enabled(false);
  f.engine.Step_Frame(1.0f / 30);
  ASSERT_TRUE(f.Combiner->Destroy_Combined_Children());
  EXPECT_EQ(f.Combiner->Combine_Meshes(true), 6);
  f.engine.Step_Frame(1.0f / 30);
  EXPECT_TRUE(fence.Children().empty());
  EXPECT_EQ(f.Meshes(), 2);
}

}  // namespace
}  // namespace wh
