/*
 * Keeps a map entry for each playing sound and advances them on every update, with or without a
 * device. Audio_Source gets a voice id from Audio::Start and keeps it for its clip; Update_Step
 * then writes the clip's time back into the source and clears the id when the clip ends. An id of
 * 0 means no voice, which holds because ids count up from 1. One-shots get voices too, but the
 * source does not keep their ids, so pausing or replaying the clip leaves them running.
 */
#include "engine/audio/Audio.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/audio/Audio_Source.h"
#include "engine/physics/Installed_System.h"

namespace wh {
namespace {

// Infinity gives 0 here, not 1, because the finite test comes before the clamp.
float Sane_Volume(float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }
float Sane_Pitch(float p) { return std::isfinite(p) ? Mathf::Clamp(p, -3.0f, 3.0f) : 1.0f; }

}  // namespace

std::string Describe(const Played_Sound& s) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, " volume %.2f pitch %.2f", s.Volume, s.Pitch);
  std::string out = s.Clip + " from " + s.Source + numbers;
  if (s.Loop) out += " loop";
  if (s.One_Shot) out += " once";
  return out;
}

Audio::~Audio() { Engine_.Remove_System(this); }

Audio& Audio::Of(Engine& engine) { return Installed_System<Audio>(engine); }

void Audio::Set_Listener_Volume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("Audio: a listener volume that is not a number is ignored");
    return;
  }
  Listener_Volume_ = Mathf::Clamp01(volume);
}

// The swap empties the record, so a sound is handed over once. After 1005 starts without a read,
// the first 1000 come back and the warning counts 5.
std::vector<Played_Sound> Audio::Take_Played_Sounds() {
  if (Dropped_ > 0) {
    Log::Warning("Audio: " + std::to_string(Dropped_) + " sounds were not kept for the record");
    Dropped_ = 0;
  }
  std::vector<Played_Sound> out;
  out.swap(Record_);
  return out;
}

std::uint64_t Audio::Start(Audio_Source& source, const Sound_Asset& clip, float volume_scale, bool loop,
                           bool one_shot) {
  std::uint64_t id = Next_Voice_++;
  Voice v;
  v.Source = &source;
  v.Length = std::isfinite(clip.Length_S) && clip.Length_S > 0 ? clip.Length_S : 0;
  v.Volume_Scale = Sane_Volume(volume_scale);
  v.Loop = loop;
  v.One_Shot = one_shot;
  Played_Sound heard;
  heard.Time = Engine_.Time().Unscaled_Time;
  heard.Clip = clip.Path;
  heard.Source = source.Object().Path();
  // A source at 0.5, a one-shot scale of 0.5 and a listener at 0.8 are recorded as 0.2. Later
  // volume changes reach the device through Update_Step, not this record.
  heard.Volume = source.Mute ? 0.0f : Sane_Volume(source.Volume) * v.Volume_Scale * Listener_Volume_;
  heard.Pitch = Sane_Pitch(source.Pitch);
  heard.Loop = loop;
  heard.One_Shot = one_shot;
  // The device must get the sound before it is moved into the record below.
  if (Device_) Device_->Start_Voice(id, heard);
  if (Record_.size() < Max_Record) Record_.push_back(std::move(heard));
  else ++Dropped_;
  Voices_.emplace(id, std::move(v));
  return id;
}

void Audio::Stop(std::uint64_t voice) {
  // An id that has already ended erases nothing, so the device hears of a stop only for a voice
  // still in the map.
  if (Voices_.erase(voice) && Device_) Device_->Stop_Voice(voice);
}

void Audio::Stop_Source(const Audio_Source& source) {
  for (auto it = Voices_.begin(); it != Voices_.end();) {
    Audio_Source* s = it->second.Source.Get();
    // Voices whose source no longer exists are swept out in the same pass.
    if (s == &source || !s) {
      if (Device_) Device_->Stop_Voice(it->first);
      it = Voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void Audio::Update_Step(float) {
  // Sound runs on real time: a paused game (time scale 0) still finishes its sounds.
  double dt = Engine_.Time().Unscaled_Delta_Time;
  for (auto it = Voices_.begin(); it != Voices_.end();) {
    Voice& v = it->second;
    Audio_Source* s = v.Source.Get();
    if (!s) {  // its object is gone, and the sound with it
      if (Device_) Device_->Stop_Voice(it->first);
      it = Voices_.erase(it);
      continue;
    }
    // False for a one-shot, which therefore ignores Paused_ and never writes the source's clip
    // time.
    bool main_voice = s->Voice_ == it->first;
    bool paused = main_voice && s->Paused_;
    float pitch = Sane_Pitch(s->Pitch);
    // A negative pitch also moves time forward: pitch -2 over 0.1 s adds 0.2 s. At pitch 0 the
    // time stands still.
    if (!paused) v.Time += dt * std::fabs(pitch);
    bool over = !v.Loop && v.Time >= v.Length;
    // Without the length test, fmod by 0 would turn the time into NaN.
    if (v.Loop && v.Length > 0) v.Time = std::fmod(v.Time, v.Length);
    if (main_voice) s->Time_ = v.Time;
    if (over) {
      if (main_voice) {
        s->Voice_ = 0;
        s->Time_ = 0;
      }
      if (Device_) Device_->Stop_Voice(it->first);
      it = Voices_.erase(it);
      continue;
    }
    if (Device_) {
      float volume = s->Mute ? 0.0f : Sane_Volume(s->Volume) * v.Volume_Scale * Listener_Volume_;
      Device_->Set_Voice(it->first, volume, pitch, paused);
    }
    ++it;
  }
}

// --- source -------------------------------------------------------------------------

void Audio_Source::Start() {
  if (Play_On_Awake) Play();
}

void Audio_Source::Play() {
  if (!Is_Active_And_Enabled()) {
    Log::Warning("Audio source on \"" + Object().Path() + "\" is disabled; it cannot play");
    return;
  }
  Audio& audio = Audio::Of(Get_Engine());
  // Ends only the clip's earlier voice, so a source has at most one clip voice at a time.
  if (Voice_) audio.Stop(Voice_);
  Voice_ = 0;
  Time_ = 0;
  Paused_ = false;
  if (Clip.Path.empty()) return;  // nothing to play, as on an empty source
  Voice_ = audio.Start(*this, Clip, 1.0f, Loop, false);
}

void Audio_Source::Stop() {
  if (Voice_)
    if (Audio* audio = Get_Engine().Service<Audio>()) audio->Stop(Voice_);
  Voice_ = 0;
  Time_ = 0;
  Paused_ = false;
}

void Audio_Source::Pause() {
  if (Voice_) Paused_ = true;
}

void Audio_Source::Un_Pause() { Paused_ = false; }

void Audio_Source::Play_One_Shot(const Sound_Asset& clip, float volume_scale) {
  if (!Is_Active_And_Enabled()) {
    Log::Warning("Audio source on \"" + Object().Path() + "\" is disabled; it cannot play");
    return;
  }
  if (clip.Path.empty()) {
    Log::Warning("Audio source on \"" + Object().Path() + "\": a one-shot without a clip");
    return;
  }
  Audio::Of(Get_Engine()).Start(*this, clip, volume_scale, false, true);
}

bool Audio_Source::Is_Playing() const {
  if (!Voice_ || Paused_) return false;
  Audio* audio = Get_Engine().Service<Audio>();
  return audio && audio->Playing(Voice_);
}

void Audio_Source::On_Disable() {
  // Unlike Stop, this also ends the source's one-shots.
  if (Audio* audio = Get_Engine().Service<Audio>()) audio->Stop_Source(*this);
  Voice_ = 0;
  Time_ = 0;
  Paused_ = false;
}

}  // namespace wh
