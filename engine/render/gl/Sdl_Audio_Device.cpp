/*
 * Turns the engine's voices into sound by synthesis, with no sample data read. Start_Voice,
 * Set_Voice and Stop_Voice edit the shared voice map on the caller's thread, while SDL's audio
 * thread calls Fill, which has Mix add each audible voice into the output. Every access to the map
 * outside Mix holds the device lock. With no device open the map is still kept, but nothing pulls
 * samples from it.
 */
#include "engine/render/gl/Sdl_Audio_Device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace wh {
namespace {

constexpr double Two_Pi = 6.283185307179586;
// The stand-in tones lie between these. [Units: Hz]
constexpr float Lowest_Tone = 220, Highest_Tone = 880;
// How loud a tone at full volume is, leaving room for several at once. [Limit: 0..1]
constexpr float Tone_Level = 0.2f;
// A chime fades by e^-Fade each second and sounds again every Chime_Every.
constexpr double Fade = 6, Chime_Every = 1;  // [Units: 1/s, s]
constexpr int Buffer_Frames = 1024;

// The same clip gets the same tone on each run, though two clips may share one. A remainder of 500
// gives 220 + 660 * 0.5 = 550 Hz.
float Tone_Of(const std::string& clip) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : clip) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return Lowest_Tone + (Highest_Tone - Lowest_Tone) * float(hash % 1000) / 1000.0f;
}

// SDL2 hands over the buffer uninitialised and Mix only adds to it, so it is zeroed first.
void Fill(void* self, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / int(sizeof(float));
  std::fill(out, out + frames, 0.0f);
  static_cast<Sdl_Audio_Device*>(self)->Mix(out, frames);
}

}  // namespace

// Holds the output's callback off while the voices change.
class Sdl_Audio_Device::Lock {
 public:
  explicit Lock(std::uint32_t device) : Device_(device) {
    // Device 0 means none is open, so no callback can be running.
    if (Device_) SDL_LockAudioDevice(Device_);
  }
  ~Lock() {
    if (Device_) SDL_UnlockAudioDevice(Device_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  std::uint32_t Device_;
};

bool Sdl_Audio_Device::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("sound: no audio: ") + SDL_GetError() + "; the game plays silently");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = Sample_Rate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = Buffer_Frames;
  want.callback = &Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The final 0 allows no format changes: SDL converts if the hardware differs, so Fill can rely
  // on mono floats.
  Device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!Device_) {
    Log::Warning(std::string("sound: no output device: ") + SDL_GetError() + "; the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; the callback starts only here.
  SDL_PauseAudioDevice(Device_, 0);
  return true;
}

Sdl_Audio_Device::~Sdl_Audio_Device() {
  if (!Device_) return;
  SDL_CloseAudioDevice(Device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Sdl_Audio_Device::Start_Voice(std::uint64_t voice, const Played_Sound& sound) {
  Voice v;
  v.Frequency = Tone_Of(sound.Clip);
  v.Volume = sound.Volume;
  v.Pitch = sound.Pitch;
  Lock lock(Device_);
  Voices_[voice] = v;
}

void Sdl_Audio_Device::Set_Voice(std::uint64_t voice, float volume, float pitch, bool paused) {
  Lock lock(Device_);
  auto it = Voices_.find(voice);
  if (it == Voices_.end()) return;
  it->second.Volume = volume;
  it->second.Pitch = pitch;
  it->second.Paused = paused;
}

void Sdl_Audio_Device::Stop_Voice(std::uint64_t voice) {
  Lock lock(Device_);
  Voices_.erase(voice);
}

std::size_t Sdl_Audio_Device::Voice_Count() const {
  Lock lock(Device_);
  return Voices_.size();
}

// Runs on the output's own thread (under its lock) or in a test.
void Sdl_Audio_Device::Mix(float* out, int frames) {
  const double step = 1.0 / Sample_Rate;
  for (auto& [id, v] : Voices_) {
    // A skipped voice keeps its Phase and Time, so it resumes where it left off.
    if (v.Paused || v.Volume <= 0) continue;
    const double cycles = double(v.Frequency) * std::fabs(double(v.Pitch)) * step;
    for (int i = 0; i < frames; ++i) {
      const double envelope = std::exp(-Fade * std::fmod(v.Time, Chime_Every));
      out[i] += float(std::sin(Two_Pi * v.Phase) * envelope) * v.Volume * Tone_Level;
      // Advancing a stored phase keeps the wave continuous when the pitch changes between buffers.
      v.Phase = std::fmod(v.Phase + cycles, 1.0);
      v.Time += step;
    }
  }
  // Five voices at full volume can just reach 5 * 0.2 = 1; louder sums are cut off here.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace wh
