// How far a scene load is, as a loading screen shows it: every load is two
// steps (unload, then build), a frame each, and loads queued behind it count;
// systems hear of each build just before it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace wh {
namespace {

struct Build_Listener final : Engine_System {
  explicit Build_Listener(Engine& engine) : E(engine) {}
  void On_Scene_Building(const std::string& scene) override {
    Heard.push_back(scene + " after " + E.Active_Scene() + " at " + std::to_string(E.Load_Progress()));
  }
  Engine& E;
  std::vector<std::string> Heard;
};

TEST(Load_Progress, CountsTheStepsOfEveryLoadAskedFor) {
  Engine engine;
  for (const char* name : {"A", "B", "C"}) engine.Register_Scene(name, [](Engine& e) { e.Create_Object("Thing"); });
  Build_Listener listener(engine);
  engine.Add_System(&listener);
  engine.Load_First_Scene("A");
  EXPECT_FALSE(engine.Is_Loading());
  EXPECT_EQ(engine.Load_Steps(), 0);
  EXPECT_EQ(engine.Load_Progress(), 1.0f);

  struct Frame {
    int Steps;
    float Progress;
  };
  engine.Load_Scene("B");
  engine.Load_Scene("C");  // queued behind B
  const std::vector<Frame> frames = {{4, 0.0f}, {4, 0.25f}, {4, 0.5f}, {4, 0.75f}, {0, 1.0f}};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(engine.Load_Steps(), frames[i].Steps) << "frame " << i;
    EXPECT_FLOAT_EQ(engine.Load_Progress(), frames[i].Progress) << "frame " << i;
    EXPECT_EQ(engine.Is_Loading(), frames[i].Steps > 0) << "frame " << i;
    engine.Step_Frame(1.0f / 30);
  }
  EXPECT_EQ(engine.Active_Scene(), "C");
  EXPECT_FALSE(engine.Is_Loading());
  EXPECT_EQ(listener.Heard, (std::vector<std::string>{"B after A at 0.250000", "C after B at 0.750000"}));

  // The next load counts from nothing again.
  engine.Load_Scene("A");
  EXPECT_EQ(engine.Load_Steps(), 2);
  EXPECT_FLOAT_EQ(engine.Load_Progress(), 0.0f);
  engine.Step_Frame(1.0f / 30);
  EXPECT_FLOAT_EQ(engine.Load_Progress(), 0.5f);
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(engine.Load_Steps(), 0);
  engine.Remove_System(&listener);
}

TEST(Load_Progress, AnUnknownSceneStartsNoLoad) {
  Engine engine;
  engine.Register_Scene("A", [](Engine&) {});
  engine.Load_First_Scene("A");
  EXPECT_FALSE(engine.Load_Scene("Nowhere"));
  EXPECT_EQ(engine.Load_Steps(), 0);
  EXPECT_EQ(engine.Load_Progress(), 1.0f);
}

}  // namespace
}  // namespace wh
