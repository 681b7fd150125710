// The game's desktop window: SDL2 with an OpenGL 3.3 core context. It turns
// the keyboard, the mouse, game pads and touch into the engine's input (the
// same sticks and named buttons the headless driver sets), presents frames
// and writes screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/ui/UI_Pointer.h"

struct SDL_Window;
typedef struct _SDL_GameController SDL_GameController;

namespace wh {

class Input;

struct Window_Options {
  std::string Title = "Whiskerholt";
  int Width = 1280, Height = 720;  // [Units: pixels]
  bool Fullscreen = false;
};

class Game_Window {
 public:
  Game_Window();
  ~Game_Window();
  Game_Window(const Game_Window&) = delete;
  Game_Window& operator=(const Game_Window&) = delete;

  // A display is set and an OpenGL 3.3 core context can be made on it; a
  // failure says why not.
  static Result<void> Available();

  // False with a log line when no window or context can be made.
  bool Open(const Window_Options& options);
  // Feeds this frame's events to the input; false once the player closed the window.
  bool Poll_Events(Input& input);
  void Present();
  // Queues a left-button press and release at a pixel, as a real click would
  // arrive (for scripted play and tests).
  void Push_Click(float x, float y);
  // Queue the left button going down or up, the mouse moving to a pixel, and
  // the wheel turned over a pixel [Units: notches, positive away from the
  // player], as the window system sends them.
  void Push_Mouse_Button(bool down, float x, float y);
  void Push_Mouse_Motion(float x, float y);
  void Push_Wheel(float x, float y, float notches);
  int Width() const { return Width_; }
  int Height() const { return Height_; }
  // Pointer position in pixels (origin top left) and whether its button went
  // down or up since the last poll.
  float Pointer_X() const { return Pointer_X_; }
  float Pointer_Y() const { return Pointer_Y_; }
  bool Pointer_Pressed() const { return Pointer_Pressed_; }
  bool Pointer_Released() const { return Pointer_Released_; }
  // What the left mouse button, the fingers, the wheel and Page Up/Down did
  // since the last poll, in order, for the interface.
  const std::vector<UI_Pointer_Event>& Pointer_Events() const { return Pointer_Events_; }
  // Text typed since the last poll (UTF-8) and how many characters were erased.
  const std::string& Typed_Text() const { return Typed_; }
  int Erased() const { return Erased_; }
  // While a field has the focus, letter keys type instead of steering the cat.
  void Set_Typing(bool typing) { Typing_ = typing; }

 private:
  void Update_Sticks(Input& input);
  void Add_Pointer_Event(UI_Pointer_Event::Kind kind, float x, float y, int id, float notches = 0);

  SDL_Window* Window_ = nullptr;
  void* Context_ = nullptr;
  SDL_GameController* Pad_ = nullptr;
  int Width_ = 0, Height_ = 0;
  float Pointer_X_ = 0, Pointer_Y_ = 0;
  bool Pointer_Pressed_ = false, Pointer_Released_ = false;
  bool Looking_ = false;  // right mouse button held: the mouse turns the camera
  bool Typing_ = false;
  bool Keys_Steering_ = false;  // movement keys held at the last poll
  bool Mouse_Looking_ = false;  // the mouse turned the camera at the last poll
  std::string Typed_;
  int Erased_ = 0;
  std::vector<UI_Pointer_Event> Pointer_Events_;
};

// Writes RGBA pixels (top row first) as a PNG; false with a log line on failure.
bool Write_Png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace wh
