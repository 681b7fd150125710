// A sound emitter on a scene object: a clip with volume, pitch and looping,
// played, paused and stopped, and one-shot clips laid over it (an attack
// sound, a death cry). What is heard goes through the engine's audio system
// (Audio), which headless only records it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace wh {

class Audio_Source : public Component {
 public:
  Sound_Asset Clip;             // Path empty: no clip
  float Volume = 1.0f;          // [Limit: 0..1]
  float Pitch = 1.0f;           // playback rate [Limit: -3..3]; 0 holds the sound
  bool Loop = false;
  bool Mute = false;
  bool Play_On_Awake = false;

  void Play();
  void Stop();
  void Pause();
  void Un_Pause();
  // Plays `clip` once over whatever this source plays, at Volume × volume_scale.
  void Play_One_Shot(const Sound_Asset& clip, float volume_scale = 1.0f);
  bool Is_Playing() const;
  // Seconds into the clip [Units: s].
  float Play_Time() const { return static_cast<float>(Time_); }

  void Start() override;
  void On_Disable() override;

 private:
  friend class Audio;
  std::uint64_t Voice_ = 0;  // the audio system's voice of the clip, 0 when none
  double Time_ = 0;
  bool Paused_ = false;
};

}  // namespace wh
