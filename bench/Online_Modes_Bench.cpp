// What the battle server's boss and the chat cost a game frame in a full
// room: the game's cat stands beside the boss with 15 other players round
// it, each streaming its pose, hitting once a second and sending a chat line
// once a second, while the boss scans, fights and strikes the game's cat;
// against the same frame with the boss away and nobody chatting (the others
// hit the game's cat instead, so the calls a frame takes are as many). A
// game frame is the game's room client step and its engine step, paced at
// 30 a second of wall time as in bench_online.
//
// The two take turns, five seconds each, in one room. Counters: p50_ms and
// p99_ms of the boss-and-chat frames, plain_p50_ms and plain_p99_ms of the
// others, p50_vs_plain and p99_vs_plain; boss_blows (the boss's strikes on the
// game's cat), chat_lines_kept (the chat's history, 27 at most) and
// refused_calls, to show the traffic did what it should. WH_BENCH_LOG=1 shows
// the game's warnings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/Online_Bench_Scene.h"
#include "online/Online_Battle_Server_Boss.h"

namespace wh {
namespace {

using namespace online_bench;

constexpr int Others = 15;
// A cat that outlasts the boss's blows through a round. [Units: level]
constexpr int Cat_Level = 100;
// Beside the boss: in its reach, and the others' walk round it too. [Units: m]
constexpr float Beside_Boss = 1.0f;

double Percentile(std::vector<double> v, int pct) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(pct) / 100)];
}

Online_Battle_Server_Boss* Boss_Of(Online_Room_Scene& scene) {
  return scene.Game.engine->Find_Component<Online_Battle_Server_Boss>();
}

// The two kinds of frame take turns, a round each, in one room, so that both
// meet the same machine (a shared one's load swings from minute to minute).
void BM_Battle_Frame_Boss_And_Chat(benchmark::State& state) {
  Online_Room_Scene scene;
  scene.With_Bare = false;
  scene.Cat_Level = Cat_Level;
  scene.Mix.Hit_Every_S = 1;
  scene.Mix.Balloon_Every_S = 0;
  scene.Before_Others = [](Online_Room_Scene& s) {
    Online_Battle_Server_Boss* boss = Boss_Of(s);
    // The boss's calls travel on the master's boss spawner, made a moment after the cat.
    if (!boss || !s.Pump([&] { return boss->View != No_View; }))
      return (s.Error = "no boss with its spawner in the battle scene"), false;
    Scene_Object& cat = *s.Spawner()->Local_Player.Get();
    cat.Set_Position(boss->Object().Position() + Vec3(Beside_Boss, 0, 0));
    return true;
  };
  if (!scene.Set_Up(Others)) {
    state.SkipWithError(scene.Error.c_str());
    scene.Tear_Down();
    return;
  }
  Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(*scene.Game.engine);
  Online_Chat* chat = scene.Game.engine->Find_Component<Online_Chat>();
  Online_Battle_Server_Boss* boss = Boss_Of(scene);
  if (!own || !chat || !boss) {
    state.SkipWithError("no own cat, chat or boss");
    scene.Tear_Down();
    return;
  }
  const View_Id cat_view = own->View, boss_view = boss->View;
  std::vector<double> frames[2];
  int blows = 0, round = 0;
  for (auto _ : state) {
    const bool boss_and_chat = round++ % 2 == 1;
    // The boss fights and the others hit it and chat, or it is away and they
    // hit the game's cat instead.
    if (boss_and_chat)
      boss->Show();
    else
      boss->Hide();
    for (auto& o : scene.Game_Others) {
      o->Target = boss_and_chat ? boss_view : cat_view;
      o->Mix.Chat_Every_S = boss_and_chat ? 1 : 0;
      o->Next_Chat = scene.Now();
    }
    // Whole again before each round, so the boss's blows never knock it out.
    own->Current_HP = own->HP_Cap;
    boss->Calls.Clear();
    double round_s = 0;
    for (int i = 0; i < Measured_Frames; ++i) {
      const auto t = Clock::now();
      scene.Game_Client->Step();
      scene.Game.engine->Step_Frame(Frame);
      const double s = Seconds_Since(t);
      frames[boss_and_chat ? 1 : 0].push_back(s);
      round_s += s;
      scene.Wait_For_Next_Frame();
    }
    if (boss_and_chat) blows += boss->Calls.Count("Attack_Motion");
    state.SetIterationTime(round_s / Measured_Frames);
  }
  const int chat_lines = static_cast<int>(chat->Chat_Lines.size());
  int refused = chat->Refused_Calls + boss->Refused_Calls;
  for (auto* cat : scene.Game.engine->Find_Components<Player_Initialization_MP>()) refused += cat->Refused_Calls;
  scene.Tear_Down();

  const double plain_p50 = Percentile(frames[0], 50) * 1e3, plain_p99 = Percentile(frames[0], 99) * 1e3;
  const double p50 = Percentile(frames[1], 50) * 1e3, p99 = Percentile(frames[1], 99) * 1e3;
  state.counters["plain_p50_ms"] = plain_p50;
  state.counters["plain_p99_ms"] = plain_p99;
  state.counters["p50_ms"] = p50;
  state.counters["p99_ms"] = p99;
  if (plain_p50 > 0) state.counters["p50_vs_plain"] = p50 / plain_p50;
  if (plain_p99 > 0) state.counters["p99_vs_plain"] = p99 / plain_p99;
  state.counters["boss_blows"] = blows;
  state.counters["chat_lines_kept"] = chat_lines;
  state.counters["refused_calls"] = refused;
}
BENCHMARK(BM_Battle_Frame_Boss_And_Chat)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(12);

}  // namespace
}  // namespace wh
