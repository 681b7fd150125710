/*
 * Plays sounds from one Audio_Source on an object named "Boar" and compares what the source says
 * about itself, what the engine's Audio has recorded and what reaches a device. Time passes only
 * when a test steps the engine, so a clip started without a step after it is still playing.
 * Take_Played_Sounds empties the record as it reads, so each check covers the starts since the
 * last read.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio_Source.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

// Counts what a windowed device would be told.
struct Counting_Device : Audio_Device {
  std::vector<std::string> Calls;
  // Only starts and stops are kept, without voice ids. Volume and pitch updates through Set_Voice
  // leave no trace, so the list can be compared exactly.
  void Start_Voice(std::uint64_t, const Played_Sound& s) override { Calls.push_back("start " + s.Clip); }
  void Set_Voice(std::uint64_t, float, float, bool) override {}
  void Stop_Voice(std::uint64_t) override { Calls.push_back("stop"); }
};

class Audio_Fixture : public ::testing::Test {
 protected:
  Audio_Fixture() {
    Scene_Object& o = engine.Create_Object("Boar");
    source = &o.Add_Component<Audio_Source>();
    // The clip is one second long, which the step lengths below rely on.
    source->Clip = {"Animals/Boar_Grunt", 1.0f};
  }
  Engine engine;
  Audio_Source* source;
};

TEST_F(Audio_Fixture, RecordsEverySoundStartedSinceTheLastRead) {
  Audio& audio = Audio::Of(engine);
  audio.Set_Listener_Volume(0.5f);
  source->Volume = 0.8f;
  source->Pitch = 1.2f;
  source->Play();
  source->Play_One_Shot({"Animals/Boar_Bite", 0.3f}, 0.5f);
  std::vector<Played_Sound> heard = audio.Take_Played_Sounds();
  ASSERT_EQ(heard.size(), 2u);
  // The listener's and the source's volumes multiply: 0.5 * 0.8 = 0.40. The one shot's own scale
  // comes on top, 0.5 * 0.8 * 0.5 = 0.20, and it takes the source's pitch.
  EXPECT_EQ(Describe(heard[0]), "Animals/Boar_Grunt from Boar volume 0.40 pitch 1.20");
  EXPECT_EQ(Describe(heard[1]), "Animals/Boar_Bite from Boar volume 0.20 pitch 1.20 once");
  EXPECT_TRUE(audio.Take_Played_Sounds().empty());  // read once
  EXPECT_EQ(audio.Playing_Count(), 2u);
}

TEST_F(Audio_Fixture, ClipsEndAfterTheirLengthAtTheirPitchAndLoopsGoOn) {
  source->Play();
  EXPECT_TRUE(source->Is_Playing());
  engine.Step_Seconds(0.9);
  EXPECT_TRUE(source->Is_Playing());
  engine.Step_Seconds(0.2);
  EXPECT_FALSE(source->Is_Playing());

  source->Pitch = 2.0f;  // twice as fast: half a second
  source->Play();
  engine.Step_Seconds(0.6);
  EXPECT_FALSE(source->Is_Playing());

  source->Pitch = 1.0f;
  source->Loop = true;
  source->Play();
  // Three full turns and a half, so the play time has wrapped round to 0.5.
  engine.Step_Seconds(3.5);
  EXPECT_TRUE(source->Is_Playing());
  EXPECT_NEAR(source->Play_Time(), 0.5f, 0.05f);
  std::vector<Played_Sound> heard = Audio::Of(engine).Take_Played_Sounds();
  ASSERT_EQ(heard.size(), 3u);  // a loop is one sound, not one a turn
  EXPECT_TRUE(heard[2].Loop);

  // Sound keeps real time while the game is paused.
  source->Loop = false;
  source->Play();
  engine.Set_Time_Scale(0);
  // If sound followed game time, the clip would not move at all here.
  engine.Step_Seconds(1.1);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Fixture, PauseStopDisableAndDestroyEndTheSound) {
  auto device = std::make_shared<Counting_Device>();
  Audio& audio = Audio::Of(engine);
  audio.Set_Device(device);
  source->Play();
  source->Pause();
  EXPECT_FALSE(source->Is_Playing());
  // Twice the clip's length: a clock still running would have ended the sound before Un_Pause.
  engine.Step_Seconds(2);
  source->Un_Pause();
  EXPECT_TRUE(source->Is_Playing());  // paused time does not count
  source->Stop();
  EXPECT_FALSE(source->Is_Playing());

  source->Play();
  source->Play_One_Shot({"Animals/Boar_Bite", 5.0f});
  source->Set_Enabled(false);
  EXPECT_EQ(audio.Playing_Count(), 0u);
  {
    Log_Capture log;
    source->Play();
    EXPECT_TRUE(log.Contains("is disabled; it cannot play"));
  }
  source->Set_Enabled(true);
  source->Play();
  engine.Destroy(&source->Object());
  engine.Step_Frame(Frame);
  engine.Step_Frame(Frame);
  EXPECT_EQ(audio.Playing_Count(), 0u);
  // Pause and Un_Pause add no entry, and neither does the refused Play. The two stops in a row are
  // the clip and its one shot, both ended by disabling the source.
  EXPECT_EQ(device->Calls, (std::vector<std::string>{"start Animals/Boar_Grunt", "stop", "start Animals/Boar_Grunt",
                                                     "start Animals/Boar_Bite", "stop", "stop",
                                                     "start Animals/Boar_Grunt", "stop"}));
}

TEST_F(Audio_Fixture, OddValuesAreMadeSafe) {
  Audio& audio = Audio::Of(engine);
  {
    Log_Capture log;
    audio.Set_Listener_Volume(std::nanf(""));
    EXPECT_TRUE(log.Contains("not a number"));
  }
  EXPECT_FLOAT_EQ(audio.Listener_Volume(), 1.0f);
  audio.Set_Listener_Volume(3);
  EXPECT_FLOAT_EQ(audio.Listener_Volume(), 1.0f);
  source->Volume = std::nanf("");
  source->Pitch = 40;
  source->Mute = false;
  source->Play();
  Played_Sound s = audio.Take_Played_Sounds().at(0);
  // A source volume that is not a number becomes silence, yet the sound still starts and is
  // recorded. Pitch 40 is cut to 3.
  EXPECT_FLOAT_EQ(s.Volume, 0);
  EXPECT_FLOAT_EQ(s.Pitch, 3);
  source->Clip = {};
  source->Play();  // an empty source plays nothing
  EXPECT_TRUE(audio.Take_Played_Sounds().empty());
  // No time has passed since the grunt began, so it is the Play with an empty clip that leaves the
  // source silent.
  EXPECT_FALSE(source->Is_Playing());
}

}  // namespace
}  // namespace wh
