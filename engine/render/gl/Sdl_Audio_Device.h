// The windowed game's sound through SDL2: each voice the engine starts is
// heard until it is stopped. The game ships no recorded sounds, so every clip
// is a stand-in tone of its own (its pitch taken from the clip's path, times
// the voice's pitch) that chimes once a second while it plays.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/Audio.h"

namespace wh {

class Sdl_Audio_Device final : public Audio_Device {
 public:
  // Samples per second of the output. [Units: Hz]
  static constexpr int Sample_Rate = 48000;

  Sdl_Audio_Device() = default;
  ~Sdl_Audio_Device() override;
  Sdl_Audio_Device(const Sdl_Audio_Device&) = delete;
  Sdl_Audio_Device& operator=(const Sdl_Audio_Device&) = delete;

  // Opens the system's default output; false with a log line when there is
  // none (the game then plays silently).
  bool Open();

  void Start_Voice(std::uint64_t voice, const Played_Sound& sound) override;
  void Set_Voice(std::uint64_t voice, float volume, float pitch, bool paused) override;
  void Stop_Voice(std::uint64_t voice) override;

  // Adds the next `frames` samples of every voice to `out` (the output's
  // callback does this; tests call it directly).
  void Mix(float* out, int frames);
  std::size_t Voice_Count() const;

 private:
  struct Voice {
    float Frequency = 440;  // [Units: Hz] at pitch 1
    float Volume = 1, Pitch = 1;
    bool Paused = false;
    double Phase = 0, Time = 0;  // [Units: cycles, s]
  };
  class Lock;
  std::uint32_t Device_ = 0;
  std::map<std::uint64_t, Voice> Voices_;
};

}  // namespace wh
