// What the steered cats cost: a frame of the tutorial's lane with the player's
// cat, the partner and three kittens running and fighting among animals, each
// with its controller, animator and set-up (combat check, regeneration). The
// same frame with the cats moved by a bare loop making the same physics calls
// (moves and sphere overlaps) is the world layer's share; the difference is
// the share of the game's own code. Ratios are counters, read off a noisy
// machine as they are.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Managers.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/animation/Animator.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "core/Attack_Target.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr int Cats = 5;           // the player's cat, the partner, three kittens
constexpr int Animals_Per_Cat = 2;
constexpr int Measured_Frames = 600;

struct Bench_Animal : Attack_Target {
  int Damage_Taken = 0;
  bool Is_Alive() const override { return true; }
  void NPC_Set_Damage(int damage, int) override { Damage_Taken += damage; }
  void NPC_Set_Stop_Chasing() override {}
};

// What the game's cats asked of the physics in each frame: the move of each
// cat and whether it searched for a target.
struct Recording {
  std::vector<std::array<Vec3, Cats>> Moves;
  std::vector<std::array<bool, Cats>> Searched;
};

// The same physics work as a cat's controller, with none of its rules: it
// replays the recorded move and target search of its cat, frame by frame.
struct Bare_Mover : Component {
  Character_Controller* Body = nullptr;
  const Recording* Replay = nullptr;
  int Cat = 0;
  std::size_t Frame_Index = 0;
  void Update() override {
    if (Frame_Index >= Replay->Moves.size()) return;
    Body->Move(Replay->Moves[Frame_Index][static_cast<std::size_t>(Cat)]);
    if (Replay->Searched[Frame_Index][static_cast<std::size_t>(Cat)])
      benchmark::DoNotOptimize(
          Physics_World::Of(Get_Engine()).Overlap_Sphere(Object().Position(), 1.2f, Layer_Bit(11)).size());
    ++Frame_Index;
  }
};

std::string Tutorial_Map() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "maps" / "tutorial.map").string();
}

struct Fight_Scene {
  Engine engine;
  std::vector<Scene_Object*> Cat_Objects;
  // With no replay the cats play by the game's rules; with one they replay it.
  explicit Fight_Scene(const Recording* replay = nullptr) {
    bool game_rules = replay == nullptr;
    engine.Provide<Key_Value_Store>(std::make_shared<Memory_Key_Value_Store>());
    Manager_DB& hub = Ensure_Managers(engine);
    if (!hub.Manager_Character) hub.Manager_Character = &hub.Object().Add_Component<Manager_Character>();
    engine.Step_Frames(4);
    Manager_Character& c = *hub.Manager_Character.Get();
    c.Level = 5;
    c.Calculate_Character_Damage();
    c.Calculate_Character_HP_Cap();
    c.Calculate_Character_Move_Speed();
    c.Calculate_Character_Jump_Height();
    auto map = Map_Data::Load_File(Tutorial_Map());
    if (!map) {
      Log::Error("Player bench: " + map.Error());
      return;
    }
    Map_Builder::Build(engine, *map);
    for (int i = 0; i < Cats; ++i) {
      Vec3 at{-6.0f + 3.0f * static_cast<float>(i), 0.02f, -30};
      Scene_Object& cat = engine.Create_Object("Cat_" + std::to_string(i));
      Cat_Objects.push_back(&cat);
      cat.Set_Layer(10);
      cat.Set_Position(at);
      auto& body = cat.Add_Component<Character_Controller>(0.25f, 0.6f);
      cat.Add_Component<Animator>(Cat_Animator_Controller());
      if (game_rules) {
        cat.Add_Component<Player_Controller_SP>();
        cat.Add_Component<Player_Initialization_SP>().Init_Main_Character();
      } else {
        auto& mover = cat.Add_Component<Bare_Mover>();
        mover.Body = &body;
        mover.Replay = replay;
        mover.Cat = i;
      }
      for (int a = 0; a < Animals_Per_Cat; ++a) {
        Scene_Object& animal = engine.Create_Object("Animal");
        animal.Set_Layer(11);
        animal.Set_Position(at + Vec3{0.6f * static_cast<float>(a + 1), 0.3f, 0.5f});
        animal.Add_Component<Sphere_Collider>(0.2f).Set_Is_Kinematic(true);
        animal.Add_Component<Bench_Animal>();
      }
    }
    // The cats run in circles and attack on every grounded frame.
    engine.Get_Input().Set_Left_Stick({0.5f, 1});
    engine.Get_Input().Set_Axis(Player_Controller_SP::Attack_Axis, 1);
  }
  // One frame, noting what each cat asked of the physics.
  void Step_Recorded(Recording& out) {
    std::array<bool, Cats> searched{};
    for (int i = 0; i < Cats; ++i)
      searched[static_cast<std::size_t>(i)] = Cat_Objects[static_cast<std::size_t>(i)]
                                                  ->Get_Component<Character_Controller>()
                                                  ->Is_Grounded();
    engine.Step_Frame(Frame);
    std::array<Vec3, Cats> moves{};
    for (int i = 0; i < Cats; ++i)
      moves[static_cast<std::size_t>(i)] =
          Cat_Objects[static_cast<std::size_t>(i)]->Get_Component<Player_Controller_SP>()->Move_Velocity * Frame;
    out.Moves.push_back(moves);
    out.Searched.push_back(searched);
  }
};

constexpr int Warm_Up_Frames = 30;

double Seconds_Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Family_Fight_Frame(benchmark::State& state) {
  Log::Set_Min_Level(Log_Level::Error);
  Fight_Scene scene;
  scene.engine.Step_Frames(Warm_Up_Frames);
  for (auto _ : state) scene.engine.Step_Frame(Frame);
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_Family_Fight_Frame)->Unit(benchmark::kMicrosecond);

void BM_Family_Fight_Share(benchmark::State& state) {
  Log::Set_Min_Level(Log_Level::Error);
  double with_rules = 0, libraries = 0;
  for (auto _ : state) {
    Recording recording;
    Fight_Scene game;
    for (int i = 0; i < Warm_Up_Frames; ++i) game.Step_Recorded(recording);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Measured_Frames; ++i) game.Step_Recorded(recording);
    with_rules = Seconds_Since(start) / Measured_Frames;

    Fight_Scene bare(&recording);
    bare.engine.Step_Frames(Warm_Up_Frames);
    start = std::chrono::steady_clock::now();
    bare.engine.Step_Frames(Measured_Frames);
    libraries = Seconds_Since(start) / Measured_Frames;
  }
  state.counters["game_frame_us"] = with_rules * 1e6;
  state.counters["bare_frame_us"] = libraries * 1e6;
  state.counters["ratio_game_to_bare"] = libraries > 0 ? with_rules / libraries : 0;
  state.counters["own_code_share"] = with_rules > 0 ? (with_rules - libraries) / with_rules : 0;
}
BENCHMARK(BM_Family_Fight_Share)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wh
