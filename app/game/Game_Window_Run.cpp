// The windowed game: the same engine and frame order as the headless run,
// stepped in real time at the target frame rate and drawn every frame.

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/game/Game_App.h"
#include "core/Game.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Camera_View.h"
#include "engine/render/Shape_Renderer.h"
#include "engine/render/gl/Game_Window.h"
#include "engine/render/gl/Gl_Renderer.h"
#include "engine/render/gl/Ui_Renderer.h"
#include "engine/ui/UI_Layout.h"
#include "engine/ui/UI_Pointer.h"

namespace wh {
namespace {

// With a screenshot asked for, frames are stepped at this fixed length so
// that the picture shows the same moment every time. [Units: s]
constexpr float Screenshot_Frame = 1.0f / 30.0f;
// Behind and above the steered cat. [Units: world units]
constexpr Vec3 Follow_Offset{0, 3, -6};

// The view of the scene: behind the steered cat when there is one.
Camera_View Current_View(Engine& engine) {
  Camera_View view;
  if (Scene_Object* cat = engine.Find_With_Tag("Player_Local")) {
    const Vec3 target = cat->Position() + Vec3{0, 1, 0};
    view.Position = cat->Position() + cat->Rotation() * Follow_Offset;
    view.Rotation = Quat::Look_Rotation((target - view.Position).Normalized(), Vec3::Up());
  } else {
    view.Rotation = Quat::Look_Rotation(Vec3{0, -0.45f, 1}.Normalized(), Vec3::Up());
  }
  return view;
}

}  // namespace

bool Game_App::Can_Open_Window(std::string* why) { return Game_Window::Available(why); }

int Game_App::Run_Window(std::ostream& out) {
  // The log goes to a file in the data directory, not over the picture.
  auto log_file = std::make_shared<std::ofstream>(Options_.Data_Dir + "/whiskerholt.log", std::ios::app);
  if (*log_file)
    Log::Set_Sink([log_file](const Log_Line& line) {
      *log_file << Log_Level_Name(line.Level) << ": " << line.Text << '\n';
      log_file->flush();
    });

  Game_Window window;
  Window_Options options;
  options.Fullscreen = Options_.Fullscreen;
  if (!window.Open(options)) {
    out << "No window could be opened; see " << Options_.Data_Dir << "/whiskerholt.log\n";
    Log::Set_Sink(&Log::Print_To_Stderr);
    return 1;
  }
  Gl_Renderer renderer;
  if (!renderer.Init()) {
    out << "OpenGL 3.3 drawing could not start; see " << Options_.Data_Dir << "/whiskerholt.log\n";
    Log::Set_Sink(&Log::Print_To_Stderr);
    return 1;
  }

  Ui_Renderer interface;
  interface.Init();
  UI_Layout layout;
  UI_Pointer pointer;

  Engine_->Load_First_Scene(First_Scene);
  const bool screenshot = !Options_.Screenshot.empty();
  const int frames = screenshot ? (Options_.Frames > 0 ? Options_.Frames : 1) : Options_.Frames;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    window.Set_Typing(pointer.Focus() != nullptr);
    if (!window.Poll_Events(Engine_->Get_Input())) break;
    // The interface as it was drawn last frame takes the pointer first.
    if (window.Pointer_Pressed()) pointer.Press(layout, window.Pointer_X(), window.Pointer_Y());
    if (!window.Typed_Text().empty()) pointer.Type(window.Typed_Text());
    for (int i = 0; i < window.Erased(); ++i) pointer.Erase_Last();
    const auto now = Clock::now();
    const float real_dt = screenshot ? Screenshot_Frame : std::chrono::duration<float>(now - last).count();
    last = now;
    Engine_->Step_Frame(real_dt);
    renderer.Draw(Render_List::Of(*Engine_), Current_View(*Engine_), window.Width(), window.Height());
    layout.Compute(*Engine_, float(window.Width()), float(window.Height()));
    interface.Draw(layout, window.Width(), window.Height(), pointer.Focus());
    if (screenshot && frame + 1 == frames) {
      const bool ok = Write_Png(Options_.Screenshot, window.Width(), window.Height(),
                                renderer.Read_Pixels(window.Width(), window.Height()));
      out << (ok ? "screenshot " : "screenshot failed ") << Options_.Screenshot << '\n';
    }
    window.Present();
    if (!screenshot) {
      // Keeps to the target frame rate when the display does not pace us.
      const auto frame_length = std::chrono::duration<float>(1.0f / float(std::max(1, Engine_->Time().Target_Frame_Rate)));
      const auto spent = Clock::now() - now;
      if (spent < frame_length) std::this_thread::sleep_for(frame_length - spent);
    }
  }
  Log::Set_Sink(&Log::Print_To_Stderr);
  return 0;
}

}  // namespace wh
