// The windowed game: the same engine and frame order as the headless run,
// stepped in real time at the target frame rate and drawn every frame.

#include <SDL2/SDL.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "app/game/Game_App.h"
#include "app/game/Window_Frame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Log_File.h"
#include "engine/audio/Audio.h"
#include "engine/render/gl/Sdl_Audio_Device.h"
#include "game/Game.h"
#include "localisation/Text_Tables.h"
#include "platform/Engine_Settings.h"
#include "platform/Loading_Panel.h"
#include "platform/Window_Alerts.h"

namespace wh {
namespace {

// With a screenshot asked for, frames are stepped at this fixed length so
// that the picture shows the same moment every time. [Units: s]
constexpr float Screenshot_Frame = 1.0f / 30.0f;

// The player's quality options reach the window: level 1 and up draws the
// sun's shadows. (The view distances reach the camera itself.)
class Window_Engine_Settings final : public Engine_Settings {
 public:
  explicit Window_Engine_Settings(Window_Frame& frame) : Frame_(frame) {}
  void Set_Quality_Level(int level) override { Frame_.Set_Shadows(level >= 1); }
  void Set_View_Distances(const View_Distances&) override {}

 private:
  Window_Frame& Frame_;
};

}  // namespace

Result<void> Game_App::Can_Open_Window() { return Game_Window::Available(); }

void Game_App::Close_Window_Now(Window_Frame& window) {
  // The request the window system sends when the player closes the window.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  for (int i = 0; i < 10 && window.Is_Open(); ++i) Engine_->Step_Frame(Screenshot_Frame);
  if (window.Is_Open()) Log::Error("close window: the window did not take the close request");
  Finish_Saves();
}

void Game_App::Press_Back_Key_Now() {
  for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
    SDL_Event key{};
    key.type = type;
    key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
  }
  Engine_->Step_Frames(1);
}

int Game_App::Show_Refusal(Window_Frame& frame) {
  if (Window_Alerts_) {
    Engine_->Add_System(Window_Alerts_.get());
    bool answered = false;
    // Short enough for the dialog; stderr has the whole sentence with the folder.
    Window_Alerts_->Show(Alert{"Whiskerholt is already running",
                               "Close the other game, then start this one again.",
                               {{"OK", [&answered] { answered = true; }}}});
    const bool screenshot = !Options_.Screenshot.empty();
    const int frames = screenshot ? std::max(1, Options_.Frames) : -1;
    for (int i = 0; (frames < 0 || i < frames) && frame.Is_Open() && !answered; ++i) {
      Engine_->Step_Frame(Screenshot_Frame);
      if (!screenshot) std::this_thread::sleep_for(std::chrono::duration<float>(Screenshot_Frame));
    }
    if (screenshot) frame.Screenshot(Options_.Screenshot, nullptr);
    Engine_->Remove_System(Window_Alerts_.get());
  }
  return Refuse();
}

int Game_App::Run_Window(std::ostream& out) {
  if (!Refusal_.empty()) {
    // Nothing is written to the data directory, not even the log.
    Window_Frame frame(*Engine_);
    if (!frame.Open(Window_Options{})) return Refuse();
    Engine_->Add_System(&frame);
    const int code = Show_Refusal(frame);
    Engine_->Remove_System(&frame);
    return code;
  }
  Window_Frame frame(*Engine_);
  Window_Options options;
  options.Fullscreen = Options_.Fullscreen;
  if (!frame.Open(options)) {
    out << "No window could be opened; see " << (Log_File_ ? Log_File_->Path() : std::string("the lines above")) << '\n';
    return 1;
  }
  Engine_->Add_System(&frame);
  // After the window's share of the frame: the dialog reads what the window
  // has just read from the player's devices.
  if (Window_Alerts_) Engine_->Add_System(Window_Alerts_.get());
  // The loading screen; before a long build the window draws it at once.
  Loading_Panel loading(*Engine_);
  loading.Set_Present([&frame] { frame.Late_Step(0); });
  loading.Set_Label([this] { return Text(*Engine_, Table::Texts_Main_Menu, 0); });  // "Loading level..."
  Engine_->Add_System(&loading);
  // Replaces the recording stand-in, keeping what the game told it so far.
  if (auto* before = dynamic_cast<Recording_Engine_Settings*>(Engine_->Service<Engine_Settings>()))
    frame.Set_Shadows(before->Quality_Level >= 1);
  Engine_->Provide<Engine_Settings>(std::make_shared<Window_Engine_Settings>(frame));
  // The sound goes to the system's output when it has one, else nowhere.
  auto sound = std::make_shared<Sdl_Audio_Device>();
  if (sound->Open()) Audio::Of(*Engine_).Set_Device(sound);
  struct Remove_Frame {
    Engine& E;
    Window_Frame& F;
    Engine_System* Dialogs;
    Engine_System* Loading;
    ~Remove_Frame() {
      Audio::Of(E).Set_Device(nullptr);
      E.Remove_System(Loading);
      if (Dialogs) E.Remove_System(Dialogs);
      E.Remove_System(&F);
      // Nothing may reach the window once it is gone.
      E.Provide<Engine_Settings>(std::make_shared<Recording_Engine_Settings>());
    }
  } remove_frame{*Engine_, frame, Window_Alerts_.get(), &loading};

  if (!Options_.Script.empty()) return Run_Script(out, &frame);

  Engine_->Load_First_Scene(First_Scene);
  const bool screenshot = !Options_.Screenshot.empty();
  const int frames = screenshot ? (Options_.Frames > 0 ? Options_.Frames : 1) : Options_.Frames;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int i = 0; (frames < 0 || i < frames) && frame.Is_Open() && !Quit_Requested(); ++i) {
    const auto now = Clock::now();
    const float real_dt = screenshot ? Screenshot_Frame : std::chrono::duration<float>(now - last).count();
    last = now;
    Engine_->Step_Frame(real_dt);
    if (screenshot) continue;
    // Keeps to the target frame rate when the display does not pace us.
    const auto frame_length =
        std::chrono::duration<float>(1.0f / float(std::max(1, Engine_->Time().Target_Frame_Rate)));
    const auto spent = Clock::now() - now;
    if (spent < frame_length) std::this_thread::sleep_for(frame_length - spent);
  }
  if (!screenshot) Finish_Saves();
  if (screenshot) {
    bool blank = false;
    const bool ok = frame.Screenshot(Options_.Screenshot, &blank);
    out << (ok ? "screenshot " : "screenshot failed ") << Options_.Screenshot << (blank ? " (blank)" : "") << '\n';
    return ok ? 0 : 1;
  }
  return 0;
}

}  // namespace wh
