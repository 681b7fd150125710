/*
 * Covers scene loading and the resource registry. The fixture registers three scenes of two
 * objects each, records every scene-loaded call and starts in A. Load_Scene only requests a load,
 * which then takes several frames, so tests step until the engine is idle before they look at the
 * objects, the active scene and the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

struct Scene_Fixture : ::testing::Test {
  std::vector<std::string> Loaded;
  Engine engine;
  void SetUp() override {
    for (std::string name : {"A", "B", "C"}) {
      // The name is captured by value, since the builder runs long after the loop variable is
      // gone.
      engine.Register_Scene(name, [name](Engine& e) {
        e.Create_Object(name + "_Ground");
        e.Create_Object(name + "_Spawn");
      });
    }
    // Added before the first load, so "A" is recorded too.
    engine.Add_Scene_Loaded_Listener([this](const std::string& s) { Loaded.push_back(s); });
    engine.Load_First_Scene("A");
  }
  void Step_Until_Idle() {
    // The limit of 20 frames lets a load that never finishes fail the test instead of hanging it.
    for (int i = 0; i < 20 && engine.Is_Loading(); ++i) engine.Step_Frame(Frame);
  }
};

TEST_F(Scene_Fixture, LoadReplacesSceneOverFramesAndKeepsPersistentObjects) {
  Scene_Object& hub = engine.Create_Object("Hub");
  hub.Dont_Destroy_On_Load();
  Object_Ref hub_ref(hub), ground(engine.Find("A_Ground"));
  ASSERT_TRUE(engine.Load_Scene("B"));
  engine.Step_Frame(Frame);
  EXPECT_EQ(engine.Active_Scene(), "A");  // not in one frame
  EXPECT_TRUE(engine.Is_Loading());
  Step_Until_Idle();
  EXPECT_EQ(engine.Active_Scene(), "B");
  EXPECT_FALSE(ground);
  EXPECT_TRUE(hub_ref);
  EXPECT_NE(engine.Find("B_Ground"), nullptr);
  // The hub plus B's ground and spawn; A's two objects are gone.
  EXPECT_EQ(engine.Object_Count(), 3u);
  EXPECT_EQ(Loaded, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Scene_Fixture, LoadDuringLoadIsQueuedNeverInterleaved) {
  engine.Load_Scene("B");
  engine.Step_Frame(Frame);
  // B is still loading here. C waits its turn, so B completes and is announced before C replaces
  // it.
  engine.Load_Scene("C");
  Step_Until_Idle();
  EXPECT_EQ(Loaded, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(engine.Object_Count(), 2u);
  EXPECT_EQ(engine.Find("B_Ground"), nullptr);
}

TEST_F(Scene_Fixture, UnknownSceneLogsAndKeepsCurrentScene) {
  Log_Capture capture;
  EXPECT_FALSE(engine.Load_Scene("99_Nowhere"));
  Step_Until_Idle();
  EXPECT_EQ(engine.Active_Scene(), "A");
  EXPECT_NE(engine.Find("A_Ground"), nullptr);
  EXPECT_TRUE(capture.Contains("99_Nowhere"));
}

struct Listener_Owner : Component {
  int* Calls;
  explicit Listener_Owner(int* calls) : Calls(calls) {}
  void Awake() override {
    // Passing this as the owner ties the listener to the component; the lambda uses this, so it
    // must not be called after the component's death.
    Get_Engine().Add_Scene_Loaded_Listener([this](const std::string&) { ++*Calls; }, this);
  }
};

TEST_F(Scene_Fixture, ListenerOwnedByADestroyedComponentIsNotCalled) {
  int calls = 0;
  engine.Create_Object("Scene_Local").Add_Component<Listener_Owner>(&calls);
  engine.Load_Scene("B");  // destroys the owner before B is built
  Step_Until_Idle();
  EXPECT_EQ(calls, 0);
}

TEST(Resources, MissingPathIsEmptyWithOneLogLine) {
  Engine engine;
  engine.Get_Resources().Register("Cats/Skins/Skin_2", Texture_Asset{"Cats/Skins/Skin_2", 64, 64});
  engine.Get_Resources().Register_Template("Effects/Level_Up", [](Engine& e) -> Scene_Object& {
    return e.Create_Object("Level_Up");
  });
  ASSERT_NE(engine.Get_Resources().Load<Texture_Asset>("Cats/Skins/Skin_2"), nullptr);
  Log_Capture capture;
  EXPECT_EQ(engine.Get_Resources().Load<Texture_Asset>("Cats/Skins/Skin_99"), nullptr);
  // The path exists but holds a texture, and asking for another type counts as a miss as well.
  EXPECT_EQ(engine.Get_Resources().Load<Sound_Asset>("Cats/Skins/Skin_2"), nullptr);
  EXPECT_EQ(engine.Get_Resources().Instantiate(engine, "Effects/Nothing"), nullptr);
  // One line for each of the three misses.
  EXPECT_EQ(capture.Lines().size(), 3u);
  Scene_Object* fx = engine.Get_Resources().Instantiate(engine, "Effects/Level_Up", {1, 2, 3});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace wh
