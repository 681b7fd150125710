// The ambient sound through the game's own scene loads, a short clip list,
// and the weather loops' table, rolls and periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game_Fixture.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Audio_Source.h"
#include "engine/effects/Particle_System.h"
#include "environment/Manager_Ambient.h"
#include "environment/Random_Weather.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Runs the real game from its main menu, so the clips checked come from the game's own scene loads
// and not from calls made by the test.
class Ambient : public ::testing::Test, public Game_Fixture {
 protected:
  // The clips started since the last call.
  std::vector<std::string> Started() {
    std::vector<std::string> clips;
    // Taking the sounds empties the engine's list, so sounds outside the Ambient/ folder are
    // dropped here too and cannot turn up in a later call.
    for (const Played_Sound& s : Audio::Of(*engine).Take_Played_Sounds())
      if (s.Clip.rfind("Ambient/", 0) == 0) clips.push_back(s.Clip);
    return clips;
  }
};

TEST_F(Ambient, EachSceneStartsItsClipOnlyWhenItIsNotPlayingAlready) {
  Start_At_Main_Menu();
  // Throws away what the menu started, so the first row counts only its own load.
  Started();
  const struct {
    const char* Scene;
    std::vector<std::string> Started;
  } loads[] = {
      // The menu started clip 0; the tutorial and the suburb list it and keep it.
      {"02_Tutorial", {}},
      {"04_Suburb_1_Offline", {}},
      {"03_Camp_Offline", {"Ambient/Ambient_0"}},
      {"04_Forest_1_Offline", {"Ambient/Ambient_0"}},
      {"04_Beach_1_Offline", {"Ambient/Ambient_4"}},
      {"04_Beach_1_Offline", {}},
      {"04_Farm_1_Offline", {"Ambient/Ambient_1"}},
      {"04_Flooded_Town_1_Offline", {"Ambient/Ambient_0"}},
      {"04_Flooded_Town_1_Offline", {"Ambient/Ambient_0"}},
  };
  // The rows run in one game and depend on their order: each expectation rests on the clip the row
  // before left playing. The beach starts clip 4 on its first load and nothing on its second.
  for (const auto& l : loads) {
    ASSERT_TRUE(Load(l.Scene)) << l.Scene;
    EXPECT_EQ(Started(), l.Started) << l.Scene;
  }
}

TEST(Ambient_Clips, AMissingClipIsSkippedWithOneLineAndNeverReadPastTheList) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("Managers");
  o.Add_Component<Audio_Source>().Loop = true;
  Manager_Ambient& ambient = o.Add_Component<Manager_Ambient>();
  // The last valid index is 1, while the beach asks for clip 4 and the snowland for clip 3.
  ambient.Clips = {Sound_Asset{"Ambient/Ambient_0", 0}, Sound_Asset{"Ambient/Ambient_1", 0}};
  engine.Step_Frame(1.0f / 30);
  // Marked after the first frame, so lines logged while the components start are not counted.
  const std::uint64_t mark = Log::Last_Sequence();
  ambient.Update_Ambient("04_Beach_1_Offline");
  ambient.Update_Ambient("04_Beach_1_Offline");
  ambient.Update_Ambient("04_Snowland_1_Offline");
  // Clip 4 and clip 3 are missing: one line each, however often asked.
  EXPECT_EQ(Log::Lines_Since(mark).size(), 2u);
  EXPECT_TRUE(ambient.Source->Clip.Path.empty());
  // Clip 1 is the last one in the list; it must still play after the skipped ones.
  ambient.Update_Ambient("04_Farm_1_Offline");
  EXPECT_EQ(ambient.Source->Clip.Path, "Ambient/Ambient_1");
  EXPECT_TRUE(ambient.Source->Is_Playing());
}

TEST(Weather, TheLoopsRollAgainstTheirThresholds) {
  const struct {
    const char* Scene;
    const char* Loop;
    // Neighbouring rolls that pin the threshold from both sides: with 75 off and 76 on, only a
    // roll above 75 turns the effect on, 25 of the rolls from 1 to 100.
    int Off_Roll, On_Roll;
    float Min, Max;
  } cases[] = {
      {"3_Hunting_Grounds_0_Offline", "Hunting_Grounds_0_Weather_Loop", 75, 76, 20, 40},
      {"04_Snowland_1_Offline", "Snowland_Weather_Loop", 50, 51, 30, 60},
      {"05_Snowland_Online_Peaceful", "Snowland_Weather_Loop", 50, 51, 30, 60},
      {"3_Hunting_Grounds_2_Offline", "Hunting_Grounds_2_Weather_Loop", 50, 51, 30, 55.5f},
  };
  for (const auto& c : cases) {
    const Weather_Loop* loop = Random_Weather::Loop_For(c.Scene);
    ASSERT_NE(loop, nullptr) << c.Scene;
    EXPECT_EQ(loop->Name, c.Loop);
    EXPECT_FALSE(Random_Weather::Roll_Turns_On(*loop, c.Off_Roll)) << c.Scene;
    EXPECT_TRUE(Random_Weather::Roll_Turns_On(*loop, c.On_Roll)) << c.Scene;
    EXPECT_EQ(loop->Period_Min, c.Min);
    EXPECT_EQ(loop->Period_Max, c.Max);
  }
  // The lower-case snowland finds no loop although its properly written name does, so the lookup
  // minds case.
  for (const char* other : {"04_Beach_1_Offline", "03_Camp_Offline", "04_snowland_1_offline", ""})
    EXPECT_EQ(Random_Weather::Loop_For(other), nullptr) << other;
}

class Weather_Scene : public ::testing::Test, public Game_Fixture {};

TEST_F(Weather_Scene, TheSnowlandSwitchesItsSnowAfterTwentySecondsAndThenByPeriods) {
  Start_At_Main_Menu();
  ASSERT_TRUE(Load("04_Snowland_1_Offline"));
  auto* weather = engine->Find_Component<Random_Weather>();
  ASSERT_NE(weather, nullptr);
  ASSERT_NE(weather->Loop, nullptr);
  Particle_System* snow = weather->Effect.Get();
  ASSERT_NE(snow, nullptr);
  EXPECT_TRUE(snow->Emission_Enabled);  // as authored, for the first 20 s
  // Real rolls run from 1 to 100, so 0 means that none has been made yet.
  EXPECT_EQ(weather->Last_Roll, 0);
  engine->Step_Seconds(20);
  for (int period = 0; period < 6; ++period) {
    ASSERT_GE(weather->Last_Roll, 1);
    ASSERT_LE(weather->Last_Roll, 100);
    EXPECT_EQ(snow->Emission_Enabled, weather->Last_Roll > 50);
    EXPECT_GE(weather->Period_Length, 30.0f);
    EXPECT_LE(weather->Period_Length, 60.0f);
    const int roll = weather->Last_Roll;
    const float period_length = weather->Period_Length;
    // The extra tenth carries the clock past the period's end. Over six rounds the surplus grows
    // to about 0.6 s, far below the shortest period of 30 s, so no round skips a roll.
    engine->Step_Seconds(period_length + 0.1);
    // A new roll may repeat the old number by chance, so a change in either value counts as proof
    // of it.
    EXPECT_TRUE(weather->Last_Roll != roll || weather->Period_Length != period_length);
  }
  // In a scene no loop lists, the same effect keeps its state.
  ASSERT_TRUE(Load("03_Camp_Offline"));
  EXPECT_EQ(engine->Find_Component<Random_Weather>(), nullptr);
}

}  // namespace
}  // namespace wh
