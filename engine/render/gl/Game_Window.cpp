/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the engine's input. Open
 * comes first; after that each frame calls Poll_Events, which empties the event queue, feeds
 * buttons, touches and mouse travel to Input, and collects pointer events and typed text for the
 * interface. Sticks are set once the queue is empty, from the state of whichever device spoke
 * last. The Push functions put made-up mouse events on the same queue, so they take the same path
 * as real ones at the next poll.
 */
#include "engine/render/gl/Game_Window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Input.h"
#include "engine/Log.h"

namespace wh {
namespace {

// Game pad sticks inside this much of their travel read as centred.
constexpr float Stick_Dead_Zone = 0.15f;
// Mouse travel that turns the camera as far as a full right stick does in
// one frame. [Units: pixels]
constexpr float Mouse_Pixels_Per_Full_Stick = 12;

// A variable that is set but empty counts as unset.
bool Has_Display() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// SDL reads these when it creates a window and its context, and starting the video system resets
// them, so both callers set them after the start and before SDL_CreateWindow.
void Set_Gl_Attributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

float Pad_Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  // SDL's axes run from -32768 to 32767, so full travel to the negative side comes out just below
  // -1 and needs the clamp. A reading of 4000 is 0.12 and counts as centred; 16384 passes as 0.5.
  // Values are not stretched beyond the dead zone: the first one let through is already about
  // 0.15.
  const float v = float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::abs(v) < Stick_Dead_Zone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// Null for a key that stands for no button; the caller then neither presses nor releases anything.
const char* Button_For_Key(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE: return "jump";
    case SDLK_j: case SDLK_f: return "attack";
    case SDLK_e: case SDLK_RETURN: return "action";
    case SDLK_ESCAPE: case SDLK_AC_BACK: return "back";
    default: return nullptr;
  }
}

const char* Button_For_Pad(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "jump";
    case SDL_CONTROLLER_BUTTON_X: return "attack";
    case SDL_CONTROLLER_BUTTON_Y: return "action";
    case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: return "back";
    default: return nullptr;
  }
}

}  // namespace

// Pointer events a frame usually brings at most; more grow the list once.
constexpr std::size_t Pointer_Events_Per_Frame = 64;

Game_Window::Game_Window() { Pointer_Events_.reserve(Pointer_Events_Per_Frame); }

// Tries the real thing, a hidden window with a context, and takes it all down again. Once the
// video system has started, success and failure both run through the same clean-up below, so
// nothing is left open for a later Open.
Result<void> Game_Window::Available() {
  if (!Has_Display()) return Failure{"no display (DISPLAY and WAYLAND_DISPLAY are unset)"};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure{std::string("no video: ") + SDL_GetError()};
  Set_Gl_Attributes();
  SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  bool ok = false;
  std::string reason;
  if (!probe) {
    // The reason is copied at once, as the clean-up calls that follow may replace SDL's last
    // error.
    reason = std::string("no window: ") + SDL_GetError();
  } else if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    ok = true;
    SDL_GL_DeleteContext(context);
  } else {
    reason = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
  }
  if (probe) SDL_DestroyWindow(probe);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!ok) return Failure{std::move(reason)};
  return {};
}

// On failure the members keep whatever was already made, and the destructor frees it.
bool Game_Window::Open(const Window_Options& options) {
  // Game pads keep working while another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("window: SDL does not start: ") + SDL_GetError());
    return false;
  }
  Set_Gl_Attributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  Window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                             options.Height, flags);
  if (!Window_) {
    Log::Error(std::string("window: cannot open: ") + SDL_GetError());
    return false;
  }
  Context_ = SDL_GL_CreateContext(Window_);
  if (!Context_) {
    Log::Error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    return false;
  }
  // Buffer swaps wait for the screen's refresh where the driver allows it.
  SDL_GL_SetSwapInterval(1);
  // SDL sends text events only while text input is on. It stays on, and Typing_ decides in
  // Poll_Events whether the text is kept.
  SDL_StartTextInput();
  // The size in pixels, which on a high-density screen can be larger than the size asked for.
  SDL_GL_GetDrawableSize(Window_, &Width_, &Height_);
  return true;
}

// The context goes before the window it was made for, and SDL_Quit comes last because the calls
// above still need SDL running.
Game_Window::~Game_Window() {
  if (Pad_) SDL_GameControllerClose(Pad_);
  if (Context_) SDL_GL_DeleteContext(Context_);
  if (Window_) SDL_DestroyWindow(Window_);
  if (Window_ || Context_) SDL_Quit();
}

bool Game_Window::Poll_Events(Input& input) {
  // Everything gathered here holds for one poll only, so callers must read it before the next one.
  // Looking_ and the pointer's position carry over.
  Pointer_Pressed_ = Pointer_Released_ = false;
  Pointer_Events_.clear();
  Typed_.clear();
  Erased_ = 0;
  float look_x = 0, look_y = 0;
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The rest of the queue is still handled; only the return value tells the caller to close.
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GL_GetDrawableSize(Window_, &Width_, &Height_);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        input.Set_Device(Input_Device::Keyboard_Mouse);
        // Counted ahead of the repeat test below, so a held backspace goes on erasing. The page
        // keys likewise go on paging.
        if (Typing_ && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) ++Erased_;
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_PAGEUP || e.key.keysym.sym == SDLK_PAGEDOWN))
          Add_Pointer_Event(e.key.keysym.sym == SDLK_PAGEUP ? UI_Pointer_Event::Kind::Page_Up
                                                            : UI_Pointer_Event::Kind::Page_Down,
                            Pointer_X_, Pointer_Y_, UI_Pointer::Mouse);
        // Key repeats must not press a button again while it is held.
        if (e.key.repeat) break;
        // While text is typed, letters such as j or e must not attack or act; Escape still works
        // as back.
        if (Typing_ && e.key.keysym.sym != SDLK_ESCAPE) break;
        if (const char* b = Button_For_Key(e.key.keysym.sym)) {
          if (e.type == SDL_KEYDOWN) input.Press(b); else input.Release(b);
        }
        break;
      case SDL_TEXTINPUT:
        if (Typing_) Typed_ += e.text.text;
        break;
      case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The finger cases below handle
        // them, and taking both would count each touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.Set_Device(Input_Device::Keyboard_Mouse);
        Pointer_X_ = float(e.motion.x);
        Pointer_Y_ = float(e.motion.y);
        // The engine's mouse counts y upwards from the bottom.
        input.Move_Mouse({Pointer_X_, float(Height_) - Pointer_Y_});
        // SDL's y grows downwards, hence the minus: moving the mouse up gives a positive delta.
        input.Add_Mouse_Delta({float(e.motion.xrel), -float(e.motion.yrel)});
        Add_Pointer_Event(UI_Pointer_Event::Kind::Move, Pointer_X_, Pointer_Y_, UI_Pointer::Mouse);
        if (Looking_) {
          look_x += float(e.motion.xrel);
          look_y -= float(e.motion.yrel);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        input.Set_Device(Input_Device::Keyboard_Mouse);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Pointer_X_ = float(e.button.x);
        Pointer_Y_ = float(e.button.y);
        input.Move_Mouse({Pointer_X_, float(Height_) - Pointer_Y_});
        // SDL numbers these buttons 1, 2 and 3, which become 0, 2 and 1 here. Extra side buttons
        // fall outside the range and are ignored.
        if (e.button.button >= SDL_BUTTON_LEFT && e.button.button <= SDL_BUTTON_RIGHT) {
          // SDL counts left, middle, right; the engine left, right, middle.
          const int engine_button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          if (down) input.Press(Input::Mouse_Button_Name(engine_button));
          else input.Release(Input::Mouse_Button_Name(engine_button));
        }
        if (e.button.button == SDL_BUTTON_LEFT) {
          (down ? Pointer_Pressed_ : Pointer_Released_) = true;
          Add_Pointer_Event(down ? UI_Pointer_Event::Kind::Down : UI_Pointer_Event::Kind::Up, Pointer_X_, Pointer_Y_,
                            UI_Pointer::Mouse);
        }
        // The mouse steers the camera only between the press and the release of the right button.
        if (e.button.button == SDL_BUTTON_RIGHT) Looking_ = down;
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        input.Set_Device(Input_Device::Touch);
        // SDL gives finger positions as shares of the window, so 0.5 across a width of 1280 is
        // 640.
        Pointer_X_ = e.tfinger.x * float(Width_);
        Pointer_Y_ = e.tfinger.y * float(Height_);
        // Touches count from the top left, as the on-screen stick's area does
        // (unlike the mouse).
        if (e.type == SDL_FINGERDOWN) {
          Pointer_Pressed_ = true;
          input.Touch_Down(int(e.tfinger.fingerId), {Pointer_X_, Pointer_Y_});
          Add_Pointer_Event(UI_Pointer_Event::Kind::Down, Pointer_X_, Pointer_Y_, int(e.tfinger.fingerId));
        } else if (e.type == SDL_FINGERUP) {
          Pointer_Released_ = true;
          input.Touch_Up(int(e.tfinger.fingerId));
          Add_Pointer_Event(UI_Pointer_Event::Kind::Up, Pointer_X_, Pointer_Y_, int(e.tfinger.fingerId));
        } else {
          input.Touch_Move(int(e.tfinger.fingerId), {Pointer_X_, Pointer_Y_});
          Add_Pointer_Event(UI_Pointer_Event::Kind::Move, Pointer_X_, Pointer_Y_, int(e.tfinger.fingerId));
        }
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        input.Set_Device(Input_Device::Keyboard_Mouse);
        // Some systems report scrolling reversed; flipping it back gives one direction for the
        // interface to handle.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The wheel event is placed at the last known pointer position.
        Add_Pointer_Event(UI_Pointer_Event::Kind::Wheel, Pointer_X_, Pointer_Y_, UI_Pointer::Mouse,
                          e.wheel.preciseY * flip);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Only one pad is used at a time, and another plugged in meanwhile is not opened. Here
        // `which` is a device index, whereas on removal it is an instance id, so the test below
        // has to ask the open pad for its own.
        if (!Pad_) Pad_ = SDL_GameControllerOpen(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (Pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pad_)) == e.cdevice.which) {
          SDL_GameControllerClose(Pad_);
          Pad_ = nullptr;
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        input.Set_Device(Input_Device::Game_Pad);
        if (const char* b = Button_For_Pad(e.cbutton.button)) {
          if (e.type == SDL_CONTROLLERBUTTONDOWN) input.Press(b); else input.Release(b);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        // Only the device is noted; Update_Sticks reads the axis values once the queue is empty.
        input.Set_Device(Input_Device::Game_Pad);
        break;
      default:
        break;
    }
  }
  // After the loop, so that the last device to send an event decides who steers this frame.
  Update_Sticks(input);
  // Mouse looking likewise turns the camera only while the mouse moves.
  const bool looked = input.Device() == Input_Device::Keyboard_Mouse && (look_x != 0 || look_y != 0);
  // Travel is summed over all motion events of the frame: 6 pixels give half a stick, 12 or more a
  // full one. The frame after the mouse stops centres the stick once, and then leaves it alone for
  // other code to set.
  if (looked)
    input.Set_Right_Stick({std::clamp(look_x / Mouse_Pixels_Per_Full_Stick, -1.0f, 1.0f),
                           std::clamp(look_y / Mouse_Pixels_Per_Full_Stick, -1.0f, 1.0f)});
  else if (Mouse_Looking_)
    input.Set_Right_Stick({});
  Mouse_Looking_ = looked;
  return open;
}

// A pad sets both sticks every frame, held keys only the left one, and with touch as the device
// nothing is written here.
void Game_Window::Update_Sticks(Input& input) {
  if (input.Device() == Input_Device::Game_Pad && Pad_) {
    // SDL's stick y is positive downwards and the engine's upwards, hence the minus.
    input.Set_Left_Stick({Pad_Axis(Pad_, SDL_CONTROLLER_AXIS_LEFTX), -Pad_Axis(Pad_, SDL_CONTROLLER_AXIS_LEFTY)});
    input.Set_Right_Stick({Pad_Axis(Pad_, SDL_CONTROLLER_AXIS_RIGHTX), -Pad_Axis(Pad_, SDL_CONTROLLER_AXIS_RIGHTY)});
    return;
  }
  if (input.Device() != Input_Device::Keyboard_Mouse) return;
  Vec2 keys_stick;
  // While typing, the stick made from the keys stays at zero, so a cat that was walking when
  // typing began is stopped once.
  if (!Typing_) {
    // The array belongs to SDL and is indexed by scancode, the key's place on the board, so W, A,
    // S and D keep their places on other keyboard layouts.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b] ? 1.0f : 0.0f; };
    // Opposite keys cancel out: D and A together give 0. W with D gives (1, 1), which is longer
    // than 1.
    keys_stick = {held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
                  held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
  }
  // The keys steer only while held, and centre the stick once when let go,
  // so a script's `stick` is not overwritten every frame.
  const bool steering = keys_stick.x != 0 || keys_stick.y != 0;
  if (steering || Keys_Steering_) input.Set_Left_Stick(keys_stick);
  // Remembered so that the frame after the last key is let go still writes one centred stick.
  Keys_Steering_ = steering;
}

// Moves merge only with a move of the same pointer directly before them. A press in between keeps
// them apart, so move, down, move stays three events and a drag keeps its order.
void Game_Window::Add_Pointer_Event(UI_Pointer_Event::Kind kind, float x, float y, int id, float notches) {
  // Only where a moving pointer ended matters, not every step on the way.
  if (kind == UI_Pointer_Event::Kind::Move && !Pointer_Events_.empty() &&
      Pointer_Events_.back().Type == UI_Pointer_Event::Kind::Move && Pointer_Events_.back().Id == id) {
    Pointer_Events_.back().X = x;
    Pointer_Events_.back().Y = y;
    return;
  }
  UI_Pointer_Event event;
  event.Type = kind;
  event.X = x;
  event.Y = y;
  event.Notches = notches;
  event.Id = id;
  Pointer_Events_.push_back(event);
}

void Game_Window::Present() { SDL_GL_SwapWindow(Window_); }

// Both halves wait in the queue, so a single Poll_Events normally sees the press and the release
// and sets both pointer flags.
void Game_Window::Push_Click(float x, float y) {
  Push_Mouse_Button(true, x, y);
  Push_Mouse_Button(false, x, y);
}

void Game_Window::Push_Mouse_Button(bool down, float x, float y) {
  // Zeroing also leaves `which` at 0, a plain mouse rather than the touch id that Poll_Events
  // skips.
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(Window_);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(x);
  e.button.y = int(y);
  SDL_PushEvent(&e);
}

void Game_Window::Push_Mouse_Motion(float x, float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(Window_);
  e.motion.x = int(x);
  e.motion.y = int(y);
  // Travel is counted from the pointer's place at the last poll: from 100 to 130 gives 30. Two
  // motions pushed before one poll are both measured from the same start.
  e.motion.xrel = int(x - Pointer_X_);
  e.motion.yrel = int(y - Pointer_Y_);
  SDL_PushEvent(&e);
}

void Game_Window::Push_Wheel(float x, float y, float notches) {
  // The motion goes first because Poll_Events places a wheel event where the pointer last was.
  Push_Mouse_Motion(x, y);
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = SDL_GetWindowID(Window_);
  // The whole number loses small turns, 0.4 becoming 0, but Poll_Events reads preciseY, which
  // keeps them.
  e.wheel.y = int(std::lround(notches));
  e.wheel.preciseY = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

// Expects rows packed without gaps, four bytes a pixel, so a picture of 2 by 2 needs 16 bytes; a
// longer buffer is accepted and its rest ignored.
bool Write_Png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // The size tests stand before the write, so a buffer that is too short is never read. The sides
  // are widened before they are multiplied, so a large picture does not overflow int in the size
  // test.
  if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4 ||
      !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace wh
