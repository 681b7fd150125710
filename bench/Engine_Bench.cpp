// What the engine's frame costs: components updated per frame against a plain
// loop of virtual calls doing the same calls, routines started and resumed, and
// messages sent by name. Ratios are printed as counters so they can be read
// off a noisy machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

struct Trivial : Component {
  int Ticks = 0;
  void Fixed_Update() override { ++Ticks; }
  void Update() override { ++Ticks; }
  void Late_Update() override { ++Ticks; }
};

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_Frame_Of_Components(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine engine;
  engine.Mutable_Time().Fixed_Delta_Time = Frame;  // one fixed step per frame, as the plain loop does
  // The plain loop makes the same virtual calls on the same components, with
  // no engine around them: the ratio is what the engine's frame adds.
  std::vector<Component*> plain;
  for (int i = 0; i < n; ++i) plain.push_back(&engine.Create_Object("Object").Add_Component<Trivial>());
  engine.Step_Frames(2);  // starts done

  double engine_s = 0, plain_s = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine.Step_Frame(Frame);
    double e = Seconds_Since(t0);
    auto t1 = std::chrono::steady_clock::now();
    for (auto& p : plain) p->Fixed_Update();
    for (auto& p : plain) p->Update();
    for (auto& p : plain) p->Late_Update();
    benchmark::ClobberMemory();
    double p = Seconds_Since(t1);
    engine_s += e;
    plain_s += p;
    state.SetIterationTime(e);
  }
  state.counters["ratio_vs_plain_loop"] = engine_s / plain_s;
  state.counters["components"] = n;
}
BENCHMARK(BM_Frame_Of_Components)->Arg(1000)->Arg(10000)->UseManualTime();

struct Waiter : Component {
  Routine Once() {
    co_await Next_Frame();
  }
};

void BM_Routines_Start_Resume_Finish(benchmark::State& state) {
  const int n = 10000;
  Engine engine;
  auto& owner = engine.Create_Object("Owner").Add_Component<Waiter>();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) owner.Start_Routine(owner.Once());
    engine.Step_Frame(Frame);  // every routine resumes and finishes
    benchmark::DoNotOptimize(engine.Running_Routines());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Routines_Start_Resume_Finish);

struct Receiver : Component {
  int Hits = 0;
  void Awake() override {
    Register_Message("Update_Player_HP", [this](const Message_Arg& a) { Hits += Arg_Int(a); });
    Register_Message("Update_Player_Money", [this](const Message_Arg&) {});
  }
};

void BM_Messages_By_Name(benchmark::State& state) {
  const int n = 100000;
  Engine engine;
  Scene_Object& gui = engine.Create_Object("GUI");
  gui.Add_Component<Trivial>();
  auto& r = gui.Add_Component<Receiver>();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) gui.Send_Message("Update_Player_HP", 1);
    benchmark::DoNotOptimize(r.Hits);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Messages_By_Name);

// A scene's worth of objects made and destroyed within one frame, before any
// of them started (a load that is replaced at once, a burst of effects).
void BM_Create_And_Destroy_Unstarted(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Engine engine;
    std::vector<Scene_Object*> made;
    made.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
      Scene_Object& o = engine.Create_Object("o");
      o.Add_Component<Trivial>();
      made.push_back(&o);
    }
    for (Scene_Object* o : made) engine.Destroy(o);
    engine.Step_Frames(1);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Create_And_Destroy_Unstarted)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
