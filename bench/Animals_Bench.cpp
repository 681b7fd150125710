// What the animals cost a player: one game frame of an open map as the
// animals grow from 10 to 200, wandering, sensing twice a second and chasing
// the cat that walks through them, against the same frame with bare agents
// walking to random points (the world layer alone); and the tutorial played
// headless from its script, in game seconds per wall second. Ratios are
// counters, so they can be read off a noisy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Zev_AI.h"
#include "ai/Zev_Profiles.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Managers.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/driver/Script.h"
#include "engine/driver/Script_Runner.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/navigation/Nav_Agent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "game/Game.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr int Warm_Up_Frames = 40;  // the profiles write their records
constexpr int Measured_Frames = 120;
constexpr float Field_Half = 50.0f;  // [Units: world units]

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string Source_Folder() { return std::filesystem::path(__FILE__).parent_path().parent_path().string(); }

constexpr const char* Field_Map = R"(map Bench_Field
ground   Ground   shape=box position=0,-0.5,0 size=100,1,100
obstacle Rock_0   shape=sphere position=-20,0.6,-15 radius=2
obstacle Rock_1   shape=sphere position=18,0.6,22 radius=2.5
obstacle Wall_0   shape=box position=0,1,10 size=20,2,0.5
obstacle Wall_1   shape=box position=-25,1,25 size=0.5,2,15
)";

// One field with the managers, a cat walking a wide circle through it, and
// `n` animals (or bare agents) scattered over it.
struct Field_Scene {
  Engine engine;
  Scene_Object* cat = nullptr;
  std::vector<Nav_Agent*> bare;
  float angle = 0;

  Field_Scene(int n, bool animals) {
    Log::Set_Min_Level(Log_Level::Error);
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    Manager_DB& hub = Ensure_Managers(engine);
    engine.Step_Frames(4);
    hub.Manager_Scene->Area_Tier = 2;
    auto map = Map_Data::Parse(Field_Map, "bench_field.map");
    Map_Builder::Build(engine, *map);
    Scene_Object& c = engine.Create_Object("Cat");
    c.Set_Tag(std::string(Local_Player_Tag));
    c.Set_Layer(Zev_AI::Player_Layer);
    c.Add_Component<Sphere_Collider>(0.3f).Set_Is_Kinematic(true);
    cat = &c;
    Random rng(7);
    for (int i = 0; i < n; ++i) {
      Vec3 at{rng.Range_Float(-45, 45), 0, rng.Range_Float(-45, 45)};
      Scene_Object& o = engine.Create_Object("Animal");
      o.Set_Layer(11);
      o.Set_Position(at);
      Nav_Agent& agent = o.Add_Component<Nav_Agent>();
      agent.Radius = 0.35f;
      agent.Stopping_Distance = 0.5f;
      o.Add_Component<Sphere_Collider>(0.35f).Set_Is_Kinematic(true);
      if (animals) {
        o.Add_Component<Zev_AI>();
        // Alternate a chasing kind with a timid and a neutral one.
        switch (i % 3) {
          case 0: o.Add_Component<Zev_AI_Viper>(); break;
          case 1: o.Add_Component<Zev_AI_Hare>(); break;
          default: o.Add_Component<Zev_AI_Deer>(); break;
        }
      } else {
        bare.push_back(&agent);
      }
    }
    for (int i = 0; i < Warm_Up_Frames; ++i) Step();
  }

  void Step() {
    // The cat walks a circle of 30 units at a trot, through the animals.
    angle += 0.1f * Frame;
    cat->Set_Position({30 * std::cos(angle), 0, 30 * std::sin(angle)});
    if (!bare.empty()) {
      // Bare agents walk to a new random point once they arrive.
      for (Nav_Agent* a : bare)
        if (a->Remaining_Distance() <= a->Stopping_Distance) {
          Vec3 goal;
          if (Navigation::Of(engine).Random_Point_In_Radius(a->Object().Position(), 12, &goal)) a->Set_Destination(goal);
        }
    }
    engine.Step_Frame(Frame);
  }

  double Time_Frames() {
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < Measured_Frames; ++i) Step();
    return Seconds_Since(t) / Measured_Frames;
  }
};

std::map<int, double> Animal_Frame_By_Count;

void BM_Animals_Frame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Field_Scene animals(n, true);
  Field_Scene bare(n, false);
  double animal_s = 0, bare_s = 0;
  int rounds = 0;
  for (auto _ : state) {
    double a = animals.Time_Frames();
    double b = bare.Time_Frames();
    animal_s += a;
    bare_s += b;
    ++rounds;
    state.SetIterationTime(a);
  }
  double per_frame = animal_s / rounds;
  Animal_Frame_By_Count[n] = per_frame;
  state.counters["ms_per_frame"] = per_frame * 1e3;
  state.counters["bare_agents_ms_per_frame"] = bare_s / rounds * 1e3;
  state.counters["ratio_vs_bare_agents"] = bare_s > 0 ? animal_s / bare_s : 0;
  state.counters["animals"] = n;
  if (auto it = Animal_Frame_By_Count.find(10); it != Animal_Frame_By_Count.end() && n != 10)
    state.counters["per_animal_vs_10"] = (per_frame / n) / (it->second / 10);
}
BENCHMARK(BM_Animals_Frame)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// The tutorial script played headless, as the play-through test plays it.
void BM_Tutorial_Playthrough(benchmark::State& state) {
  std::ifstream file(Source_Folder() + "/tests/play/tutorial.script");
  std::stringstream text;
  text << file.rdbuf();
  double game_s = 0, wall_s = 0;
  int failures = 0;
  for (auto _ : state) {
    Log::Set_Min_Level(Log_Level::Error);
    Engine engine;
    engine.Rng().Seed(1);
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    Register_Game(engine);
    std::ostringstream out;
    Script_Runner runner(engine, out);
    Register_Driver(runner);
    auto script = Script::Parse(text.str(), runner.Extra_Specs());
    const Script_Error& error = script.Error();
    if (!script) {
      state.SkipWithError(("the tutorial script does not parse: " + error.Message).c_str());
      return;
    }
    auto t = std::chrono::steady_clock::now();
    engine.Load_First_Scene(First_Scene);
    failures += runner.Run(*script);
    double w = Seconds_Since(t);
    wall_s += w;
    game_s += engine.Time().Time;
    state.SetIterationTime(w);
  }
  state.counters["game_s_per_wall_s"] = wall_s > 0 ? game_s / wall_s : 0;
  state.counters["game_s"] = game_s / static_cast<double>(state.iterations());
  state.counters["failed_expectations"] = failures;
}
BENCHMARK(BM_Tutorial_Playthrough)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wh
