// What one drawn frame costs in the window at 1280x720: the main menu (the
// privacy question over the sky) and the tutorial lane (ground, fences, rocks,
// triggers, the cat and the rooster, with the heads-up display), each split
// into the scene and the interface, with the GL work waited for so the
// software renderer's time is counted too. Allocations per drawn frame are
// counted on the drawing thread by the replaced global operator new, the
// interface's layout apart from its drawing, and the game's own frame apart
// from both, as it is not drawing; and a long list scrolled by the wheel
// every frame, its interface alone; and cats, the own one alone and among 16
// others, with the shapes each is drawn with. Run it under
// xvfb-run (Mesa's software renderer); with no display it says so and skips.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/Bench_Game.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/animation/Animator.h"
#include "engine/effects/Follow_Camera_Rig.h"
#include "engine/render/Scene_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Canvas.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"
#include "engine/ui/UI_Scroll_View.h"
#include "engine/ui/Widgets.h"
#include "game/Game.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Model.h"
#include "player/Cat_Steering.h"
#include "player/Free_Look_Camera_Controller.h"
#include "player/Look_Catalogue.h"
#include "player/Player_Controller_SP.h"

#include "bench/Counting_Allocator.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
constexpr int Width = 1280, Height = 720;  // [Units: pixels]
// Frames drawn before measuring, so shaders are compiled and buffers grown.
constexpr int Warm_Up_Frames = 30;
// Frames the game waits at most for a scene to be shown.
constexpr int Max_Load_Frames = 600;

double Seconds_Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

using bench_allocations::Count_Allocations;

// The game on an engine with a window, drawn the way the windowed client
// draws it.
struct Drawn_Game {
  std::unique_ptr<Engine> Game = std::make_unique<Engine>();
  Game_Window Window;
  Gl_Renderer Scene;
  Ui_Renderer Interface;
  UI_Layout Layout;
  std::string Error;

  // Opens the window only; a benchmark then builds what it draws.
  Drawn_Game() { Open_Window(); }

  explicit Drawn_Game(const std::string& scene) {
    if (!Open_Window()) return;
    Make_Bench_Game(*Game, std::make_shared<Memory_Key_Value_Store>());
    Game->Load_First_Scene(First_Scene);
    Wait_For("01_Main_Menu");
    if (Error.empty() && scene != "01_Main_Menu") {
      if (!Game->Load_Scene(scene)) Error = "the scene " + scene + " was refused";
      Wait_For(scene);
    }
  }

  bool Open_Window() {
    Log::Set_Min_Level(Log_Level::Error);
    const Result<void> available = Game_Window::Available();
    if (!available) {
      Error = "no window can be opened here (" + available.Error() + "); run under xvfb-run";
      return false;
    }
    Window_Options options;
    options.Width = Width;
    options.Height = Height;
    if (!Window.Open(options) || !Scene.Init() || !Interface.Init()) {
      Error = "the window or its OpenGL 3.3 drawing did not start";
      return false;
    }
    Layout.Set_Text_Measure([this](std::string_view text) { return Interface.Text_Width(text); });
    return true;
  }

  void Wait_For(const std::string& scene) {
    for (int i = 0; i < Max_Load_Frames && (Game->Active_Scene() != scene || Game->Is_Loading()); ++i)
      Game->Step_Frame(Frame);
    if (Game->Active_Scene() != scene) Error = "the game did not reach " + scene;
  }

  void Draw_Scene() {
    Scene.Draw(Render_List::Of(*Game), Scene_View(*Game), Window.Width(), Window.Height());
    Gl_Renderer::Finish();
  }
  void Lay_Out() { Layout.Compute(*Game, float(Window.Width()), float(Window.Height())); }
  void Draw_Interface() {
    Interface.Draw(Layout, Window.Width(), Window.Height(), nullptr);
    Gl_Renderer::Finish();
  }
};

void Draw_Frames(benchmark::State& state, const std::string& scene) {
  Drawn_Game game(scene);
  if (!game.Error.empty()) {
    std::fprintf(stderr, "render benchmark skipped: %s\n", game.Error.c_str());
    state.SkipWithError(game.Error.c_str());
    return;
  }
  for (int i = 0; i < Warm_Up_Frames; ++i) {
    game.Game->Step_Frame(Frame);
    game.Draw_Scene();
    game.Lay_Out();
    game.Draw_Interface();
    game.Window.Present();
  }

  double scene_s = 0, interface_s = 0;
  long scene_allocations = 0, layout_allocations = 0, interface_allocations = 0, game_allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    game.Window.Poll_Events(game.Game->Get_Input());
    game_allocations += Count_Allocations([&] { game.Game->Step_Frame(Frame); });
    const auto t0 = std::chrono::steady_clock::now();
    scene_allocations += Count_Allocations([&] { game.Draw_Scene(); });
    const double s = Seconds_Since(t0);
    const auto t1 = std::chrono::steady_clock::now();
    layout_allocations += Count_Allocations([&] { game.Lay_Out(); });
    interface_allocations += Count_Allocations([&] { game.Draw_Interface(); });
    const double u = Seconds_Since(t1);
    game.Window.Present();
    scene_s += s;
    interface_s += u;
    ++frames;
    state.SetIterationTime(s + u);
  }
  if (frames == 0) return;
  const double n = double(frames);
  state.counters["scene_ms"] = scene_s / n * 1e3;
  state.counters["interface_ms"] = interface_s / n * 1e3;
  state.counters["scene_share"] = scene_s / (scene_s + interface_s);
  if (bench_allocations::Counts_Allocations) {
    state.counters["scene_allocs_per_frame"] = double(scene_allocations) / n;
    state.counters["layout_allocs_per_frame"] = double(layout_allocations) / n;
    state.counters["interface_allocs_per_frame"] = double(interface_allocations) / n;
    state.counters["game_step_allocs_per_frame"] = double(game_allocations) / n;
  }
  state.counters["shapes"] = game.Scene.Last_Stats().Instances;
  state.counters["widgets"] = double(game.Layout.Items().size());
}

// A list of rows, each a button with its label, scrolled by the wheel every
// frame: the layout clips the rows to the list and the pointer scrolls it,
// both without allocating once the first frames are drawn.
void BM_Scroll_List(benchmark::State& state) {
  constexpr int Rows = 60;
  constexpr int Frames_Per_Sweep = 40;  // wheel notches one way before turning
  Drawn_Game game;
  if (!game.Error.empty()) {
    std::fprintf(stderr, "render benchmark skipped: %s\n", game.Error.c_str());
    state.SkipWithError(game.Error.c_str());
    return;
  }
  Engine& e = *game.Game;
  Scene_Object& canvas = e.Create_Object("Canvas");
  canvas.Add_Component<UI_Canvas>();
  Scene_Object& list = e.Create_Object("Friends", &canvas);
  auto& view = list.Add_Component<UI_Scroll_View>();
  view.View_Height = 400;
  for (int i = 0; i < Rows; ++i) {
    Scene_Object& row = e.Create_Object("Friend_Row_" + std::to_string(i), &list);
    row.Add_Component<UI_Button>("Join_Friend", i);
    e.Create_Object("Label", &row).Add_Component<UI_Text>("<b>Friend</b> number " + std::to_string(i));
  }
  e.Step_Frame(Frame);
  UI_Pointer pointer;
  const auto frame = [&](int i, long* layout_allocations, long* interface_allocations) {
    const long l = Count_Allocations([&] {
      const UI_Box* box = game.Layout.Box_Of(view);
      if (box) pointer.Wheel(game.Layout, box->Centre_X(), box->Centre_Y(), (i / Frames_Per_Sweep) % 2 ? 1.0f : -1.0f);
      game.Lay_Out();
    });
    const long d = Count_Allocations([&] { game.Draw_Interface(); });
    if (layout_allocations) *layout_allocations += l;
    if (interface_allocations) *interface_allocations += d;
  };
  game.Lay_Out();
  // One sweep down and back, so every row the list shows has been drawn once.
  constexpr int List_Warm_Up_Frames = 2 * Frames_Per_Sweep;
  for (int i = 0; i < List_Warm_Up_Frames; ++i) {
    frame(i, nullptr, nullptr);
    game.Window.Present();
  }
  double interface_s = 0;
  long layout_allocations = 0, interface_allocations = 0, frames = 0;
  for (auto _ : state) {
    game.Window.Poll_Events(e.Get_Input());
    const auto t = std::chrono::steady_clock::now();
    frame(List_Warm_Up_Frames + int(frames), &layout_allocations, &interface_allocations);
    const double u = Seconds_Since(t);
    game.Window.Present();
    interface_s += u;
    ++frames;
    state.SetIterationTime(u);
  }
  if (frames == 0) return;
  const double n = double(frames);
  state.counters["interface_ms"] = interface_s / n * 1e3;
  if (bench_allocations::Counts_Allocations) {
    state.counters["layout_allocs_per_frame"] = double(layout_allocations) / n;
    state.counters["interface_allocs_per_frame"] = double(interface_allocations) / n;
  }
  state.counters["widgets"] = double(game.Layout.Items().size());
}

// What cats cost to draw: the own cat seen by the follow camera, alone and
// with 16 other players' cats around it (as many as a full room shows),
// each dressed, walking and posed every frame. It prints the shapes one cat
// is drawn with, the shapes and draw calls of the whole frame, and the
// frame's scene time, its allocations while drawing and in the game's step
// (which poses every cat).
void BM_Draw_Cats(benchmark::State& state) {
  const int others = int(state.range(0));
  Drawn_Game game;
  if (!game.Error.empty()) {
    std::fprintf(stderr, "render benchmark skipped: %s\n", game.Error.c_str());
    state.SkipWithError(game.Error.c_str());
    return;
  }
  Engine& e = *game.Game;
  Register_Look_Catalogue(e);
  const auto make_cat = [&](const char* model, const std::string& name, Vec3 at, int look) {
    Scene_Object& cat = Instantiate_Cat_Model(e, model, name);
    cat.Set_Position(at);
    Apply_Look_Texture(cat, Look_Category::Skin, look % 21, name);
    Apply_Look_Texture(cat, Look_Category::Costume, look % 28, name);
    Apply_Look_Texture(cat, Look_Category::Footwear, look % 22, name);
    Animator& animator = cat.Add_Component<Animator>(Cat_Animator_Controller());
    animator.Set_Bool(Cat_Steering::Moving_Parameter, true);
    animator.Set_Float(Cat_Steering::Blend_Parameter, float(look % 3) / 2);
    return &cat;
  };
  Scene_Object* own = make_cat("Prefabs/Cat/Player_Male_Offline", "Player_Cat", {0, 0, 0}, 3);
  own->Set_Tag(std::string(Local_Player_Tag));
  int other_shapes = 0;
  std::vector<Scene_Object*> online;
  for (int i = 0; i < others; ++i) {
    // Around and ahead of the own cat, where the camera sees them.
    const Vec3 at{float(i % 4) * 0.9f - 1.35f, 0, 1.5f + float(i / 4) * 0.9f};
    online.push_back(make_cat(i % 2 ? "Cat/Player_Female_Online" : "Cat/Player_Male_Online",
                              "Online_Cat_" + std::to_string(i), at, i + 1));
  }
  Scene_Object& rig = Add_Cat_Camera_Rig(e);
  rig.Get_Component<Follow_Camera_Rig>()->Set_Target(own);
  rig.Get_Component<Follow_Camera_Rig>()->Snap();
  for (int i = 0; i < Warm_Up_Frames; ++i) {
    e.Step_Frame(Frame);
    game.Draw_Scene();
    game.Window.Present();
  }
  for (Scene_Object* cat : online) other_shapes += Drawn_Shape_Count(*cat);

  double scene_s = 0;
  long scene_allocations = 0, game_allocations = 0, frames = 0;
  for (auto _ : state) {
    game.Window.Poll_Events(e.Get_Input());
    game_allocations += Count_Allocations([&] { e.Step_Frame(Frame); });
    const auto t = std::chrono::steady_clock::now();
    scene_allocations += Count_Allocations([&] { game.Draw_Scene(); });
    const double s = Seconds_Since(t);
    game.Window.Present();
    scene_s += s;
    ++frames;
    state.SetIterationTime(s);
  }
  if (frames == 0) return;
  const double n = double(frames);
  state.counters["own_cat_shapes"] = Drawn_Shape_Count(*own);
  state.counters["online_cat_shapes"] = others ? double(other_shapes) / others : 0;
  state.counters["frame_shapes"] = game.Scene.Last_Stats().Instances;
  state.counters["draw_calls"] = game.Scene.Last_Stats().Draw_Calls;
  state.counters["scene_ms"] = scene_s / n * 1e3;
  if (bench_allocations::Counts_Allocations) {
    state.counters["scene_allocs_per_frame"] = double(scene_allocations) / n;
    state.counters["game_step_allocs_per_frame"] = double(game_allocations) / n;
  }
}

void BM_Draw_Main_Menu(benchmark::State& state) { Draw_Frames(state, "01_Main_Menu"); }
void BM_Draw_Tutorial(benchmark::State& state) { Draw_Frames(state, "02_Tutorial"); }
// The camp from the spawn, every station's structure in view or behind.
void BM_Draw_Camp(benchmark::State& state) { Draw_Frames(state, "03_Camp_Offline"); }
BENCHMARK(BM_Draw_Main_Menu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_Tutorial)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_Camp)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll_List)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw_Cats)->Arg(0)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wh
