// The window's sound: the voices the engine starts are mixed until they stop,
// each at its own tone, following their volume, pitch and pause.
#include "engine/render/gl/Sdl_Audio_Device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wh {
namespace {

constexpr int Frames = 4800;  // a tenth of a second

Played_Sound Sound(std::string clip, float volume = 1, float pitch = 1) {
  Played_Sound s;
  s.Clip = std::move(clip);
  s.Volume = volume;
  s.Pitch = pitch;
  return s;
}

struct Heard {
  float Loudest = 0;
  int Crossings = 0;  // how often the wave crosses zero: twice its cycles
};

Heard Listen(Sdl_Audio_Device& device) {
  std::vector<float> out(Frames, 0.0f);
  device.Mix(out.data(), Frames);
  Heard h;
  for (int i = 0; i < Frames; ++i) {
    h.Loudest = std::max(h.Loudest, std::fabs(out[i]));
    if (i > 0 && (out[i - 1] < 0) != (out[i] < 0)) ++h.Crossings;
  }
  return h;
}

TEST(Sdl_Audio_Device, VoicesSoundUntilStoppedFollowingVolumePitchAndPause) {
  Sdl_Audio_Device device;  // not opened: mixed by hand
  EXPECT_EQ(Listen(device).Loudest, 0.0f);

  device.Start_Voice(1, Sound("Cats/Meow_1"));
  const Heard first = Listen(device);
  EXPECT_GT(first.Loudest, 0.05f);
  EXPECT_LE(first.Loudest, 1.0f);

  device.Set_Voice(1, 0.5f, 2.0f, false);
  const Heard higher = Listen(device);
  EXPECT_NEAR(double(higher.Crossings), 2.0 * first.Crossings, first.Crossings * 0.1 + 2);
  EXPECT_LT(higher.Loudest, first.Loudest);

  device.Set_Voice(1, 0.5f, 2.0f, true);
  EXPECT_EQ(Listen(device).Loudest, 0.0f);
  device.Set_Voice(1, 0.0f, 1.0f, false);
  EXPECT_EQ(Listen(device).Loudest, 0.0f);

  device.Set_Voice(7, 1, 1, false);  // a voice never started changes nothing
  EXPECT_EQ(device.Voice_Count(), 1u);
  device.Stop_Voice(1);
  EXPECT_EQ(device.Voice_Count(), 0u);
  EXPECT_EQ(Listen(device).Loudest, 0.0f);
}

TEST(Sdl_Audio_Device, ClipsHaveTonesOfTheirOwnAndManyVoicesStayInRange) {
  Sdl_Audio_Device a, b;
  a.Start_Voice(1, Sound("Cats/Meow_1"));
  b.Start_Voice(1, Sound("Animals/Rooster_Attack"));
  EXPECT_NE(Listen(a).Crossings, Listen(b).Crossings);

  Sdl_Audio_Device crowd;
  for (std::uint64_t v = 1; v <= 20; ++v) crowd.Start_Voice(v, Sound("Same"));
  const Heard h = Listen(crowd);
  EXPECT_LE(h.Loudest, 1.0f);
  EXPECT_GT(h.Loudest, 0.9f);
}

}  // namespace
}  // namespace wh
