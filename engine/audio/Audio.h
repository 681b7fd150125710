// The engine's sound: the voices that play (a source's clip or a one-shot),
// the listener volume over all of them, and the device that makes them heard.
// Headless there is no device and the system keeps a record of every sound
// started, which the driver prints; a windowed client hands it its device.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace wh {

class Audio_Source;

// What was started, for the record.
struct Played_Sound {
  double Time = 0;      // [Units: s] unscaled time since start when it began
  std::string Clip;     // the clip's path
  std::string Source;   // the emitting object's path
  float Volume = 1;     // as heard: source volume × one-shot scale × listener volume
  float Pitch = 1;
  bool Loop = false;
  bool One_Shot = false;
};

// "Cats/Meow_1 from Player/Cat volume 0.80 pitch 1.00 loop"
std::string Describe(const Played_Sound& sound);

// What a windowed client plays through (SDL2 audio); headless has none.
class Audio_Device {
 public:
  virtual ~Audio_Device() = default;
  virtual void Start_Voice(std::uint64_t voice, const Played_Sound& sound) = 0;
  virtual void Set_Voice(std::uint64_t voice, float volume, float pitch, bool paused) = 0;
  virtual void Stop_Voice(std::uint64_t voice) = 0;
};

class Audio : public Engine_System {
 public:
  explicit Audio(Engine& engine) : Engine_(engine) {}
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio& Of(Engine& engine);

  // Over every voice [Limit: 0..1].
  float Listener_Volume() const { return Listener_Volume_; }
  void Set_Listener_Volume(float volume);

  void Set_Device(std::shared_ptr<Audio_Device> device) { Device_ = std::move(device); }

  // Every sound started since the last call, oldest first (the driver's `print sounds`).
  std::vector<Played_Sound> Take_Played_Sounds();
  // Voices that are heard now.
  std::size_t Playing_Count() const { return Voices_.size(); }

  void Update_Step(float dt) override;

  // For sources.
  std::uint64_t Start(Audio_Source& source, const Sound_Asset& clip, float volume, bool loop, bool one_shot);
  void Stop(std::uint64_t voice);
  bool Playing(std::uint64_t voice) const { return Voices_.count(voice) != 0; }
  // Stops every voice of the source (its clip and its one-shots).
  void Stop_Source(const Audio_Source& source);

 private:
  struct Voice {
    Component_Ref<Audio_Source> Source;
    double Length = 0;   // [Units: s] of the clip; 0: unknown, heard until stopped
    double Time = 0;
    float Volume_Scale = 1;
    bool Loop = false;
    bool One_Shot = false;
  };
  static constexpr std::size_t Max_Record = 1000;  // sounds kept for the driver between reads

  Engine& Engine_;
  float Listener_Volume_ = 1.0f;
  std::shared_ptr<Audio_Device> Device_;
  std::map<std::uint64_t, Voice> Voices_;
  std::uint64_t Next_Voice_ = 1;
  std::vector<Played_Sound> Record_;
  std::size_t Dropped_ = 0;
};

}  // namespace wh
