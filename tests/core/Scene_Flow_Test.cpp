// The flow of scenes: the intro hands over to the main menu after 3 s at any
// frame rate, the managers are made once and survive every load, each load
// binds the scene's interface and applies the per-scene values, and the
// session clock decides when a camp load may ask for a rating.
#include <gtest/gtest.h>

#include <cmath>

#include "Game_Fixture.h"
#include "camp/Camp_Offline_GUI.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Log.h"
#include "engine/ui/UI_Image.h"
#include "engine/audio/Audio_Source.h"
#include "environment/Manager_Ambient.h"
#include "menu/Intro.h"
#include "menu/Main_Menu.h"
#include "platform/Post_Effect.h"
#include "services/Manager_Game_Services.h"
#include "services/Manager_IAP.h"
#include "services/Manager_Rate_Game.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

class Scene_Flow : public ::testing::Test, public Game_Fixture {};

// Frame rate -> seconds after the intro started when the main menu was asked for.
class Intro_Timing : public ::testing::TestWithParam<int>, public Game_Fixture {};

TEST_P(Intro_Timing, MainMenuIsAskedForThreeSecondsAfterTheIntroStarts) {
  const int rate = GetParam();
  const float dt = 1.0f / static_cast<float>(rate);
  Start(rate);
  // The clock is read after this frame, because the intro's wait begins when the intro starts and
  // not when the engine is made.
  engine->Step_Frame(dt);  // the intro starts
  const double started = engine->Time().Time;
  double asked = -1;
  // The limit of five seconds of frames ends the loop if the menu is never asked for; asked then
  // stays -1 and the assertion below reports it.
  for (int i = 0; i < rate * 5 && asked < 0; ++i) {
    engine->Step_Frame(dt);
    // Depending on when the load is carried out, the request shows either as a load in progress or
    // as a scene that has already changed, so both count.
    if (engine->Is_Loading() || engine->Active_Scene() != Scene_Intro) asked = engine->Time().Time - started;
  }
  ASSERT_GE(asked, 0) << "the main menu was never asked for";
  EXPECT_GE(asked, Intro::Wait_Time - 1e-6);
  // The wait can end only on a frame, so it may run up to one frame over: at 20 frames per second,
  // from 3.0 to 3.05 s. The small margin takes up rounding.
  EXPECT_LT(asked, Intro::Wait_Time + dt + 1e-6);
  EXPECT_TRUE(Step_Until_Scene(std::string(Scene_Main_Menu)));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Intro_Timing, ::testing::Values(20, 30, 60, 144));

TEST_F(Scene_Flow, IntroAlphaRisesPastOneThenFadesWithoutEverReachingZero) {
  const int rate = 60;
  const float dt = 1.0f / rate;
  Start(rate);
  engine->Step_Frame(dt);
  Intro* intro = engine->Find_Component<Intro>();
  ASSERT_NE(intro, nullptr);
  const double started = engine->Time().Time;
  // Steps the engine forward until t seconds after the intro started. Time cannot go back, so the
  // calls must come in rising order of t.
  auto alpha_at = [&](double t) {
    while (engine->Time().Time - started < t - 1e-9) engine->Step_Frame(dt);
    return intro->Current_Colour.a;
  };
  EXPECT_NEAR(alpha_at(1.2), 1.08f, 0.03f);
  // From here the alpha falls by 0.5 a second, from 0.68 at 2 s to 0.18 at 3 s. Two frames before
  // the end it is 2 * dt * 0.5 higher, which is the 0.18 + dt expected below.
  EXPECT_NEAR(alpha_at(2.0), 0.68f, 0.03f);
  // The last frame before the load: on the way to about 0.18 at 3 s.
  float last = alpha_at(3.0 - 2 * dt);
  EXPECT_NEAR(last, 0.18f + dt, 0.03f);
  EXPECT_GT(last, 0.0f);
  UI_Image* sprite = intro->Object().Get_Component<UI_Image>();
  ASSERT_NE(sprite, nullptr);
  // The intro computes the colour and the image shows it; this checks that the value is passed on.
  EXPECT_FLOAT_EQ(sprite->Colour.a, last);
}

TEST_F(Scene_Flow, IntroCameraDriftsForwardSlowly) {
  Start();
  Scene_Object* camera = engine->Find_With_Tag(Main_Camera_Tag);
  ASSERT_NE(camera, nullptr);
  const Vec3 from = camera->Position();
  engine->Step_Frames(60);  // 2 s
  const Vec3 moved = camera->Position() - from;
  // 0.1 in 2 s is a drift of 0.05 units a second along z.
  EXPECT_NEAR(moved.z, 0.1f, 0.005f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-6f);
}

TEST_F(Scene_Flow, ReturningToTheMainMenuNeverMakesASecondHub) {
  Start_At_Main_Menu();
  // Taken after the first menu load as the baseline. A second set of managers would start routines
  // of its own and raise the count, even if its objects were gone again by the time of the checks.
  const std::size_t routines = engine->Running_Routines();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Load(std::string(Scene_Main_Menu)));
  EXPECT_EQ(engine->Find_All_With_Tag(Hub_Tag).size(), 1u);
  EXPECT_EQ(engine->Find_Components<Manager_DB>().size(), 1u);
  EXPECT_EQ(engine->Find_Components<Manager_Scene>().size(), 1u);
  EXPECT_EQ(engine->Find_Components<Manager_Settings>().size(), 1u);
  EXPECT_EQ(engine->Running_Routines(), routines);
  // The menu of the last load found the one hub.
  Main_Menu* menu = engine->Find_Component<Main_Menu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Hub.Get(), Hub());
}

TEST_F(Scene_Flow, EveryLoadBindsTheScenesInterfaceObject) {
  Start_At_Main_Menu();
  ASSERT_NE(Hub()->Scene_GUI.Get(), nullptr);
  EXPECT_NE(Hub()->Scene_GUI->Get_Component<Main_Menu>(), nullptr);
  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  ASSERT_NE(Hub()->Scene_GUI.Get(), nullptr);
  // Scene_GUI has to be bound anew by each load, since the menu's object it pointed to went away
  // with the menu scene.
  EXPECT_NE(Hub()->Scene_GUI->Get_Component<Camp_Offline_GUI>(), nullptr);
  EXPECT_EQ(Scenes()->Current_Scene_Name, Scene_Camp);
  auto* ambient = Hub()->Manager_Ambient.Get();
  ASSERT_NE(ambient->Source.Get(), nullptr);
  EXPECT_EQ(ambient->Source->Clip.Path, "Ambient/Ambient_0");
  EXPECT_TRUE(ambient->Source->Is_Playing());
}

TEST_F(Scene_Flow, TheMainMenuConnectsToTheGameServicesOnlyAfterConsent) {
  for (bool consented : {false, true}) {
    Game_Fixture f;
    if (consented) f.Disk->Saved["Privacy_Policy"] = std::string("TRUE");
    f.Start_At_Main_Menu();
    f.engine->Step_Frames(2);
    auto& services = f.Hub()->Manager_Game_Services->Calls;
    EXPECT_EQ(services.Count("Game_Services_Connect"), consented ? 1 : 0) << consented;
    // Without consent the connection is skipped, but the rest of the load must still run and bind
    // the menu.
    ASSERT_NE(f.Hub()->Scene_GUI.Get(), nullptr);
    EXPECT_NE(f.Hub()->Scene_GUI->Get_Component<Main_Menu>(), nullptr);
  }
}

TEST_F(Scene_Flow, EveryNamedSceneLoads) {
  Start_At_Main_Menu();
  const std::vector<std::string> names = All_Scene_Names();
  // A scene added to or removed from the list needs this count changed as well.
  EXPECT_EQ(names.size(), 32u);
  for (const std::string& name : names) {
    EXPECT_TRUE(engine->Has_Scene(name)) << name;
    if (name == Scene_Intro) continue;  // would hand over to the menu again
    EXPECT_TRUE(Load(name)) << name;
    EXPECT_NE(engine->Find_With_Tag(GUI_Tag), nullptr) << name;
  }
  EXPECT_EQ(engine->Find_Components<Manager_DB>().size(), 1u);
}

TEST_F(Scene_Flow, AnUnknownSceneNameLogsAndKeepsTheCurrentScene) {
  Start_At_Main_Menu();
  Log_Capture log;
  EXPECT_FALSE(Scenes()->Load_Level_Offline("04_Moon_1_Offline"));
  // Gives a load that was wrongly started the frames to take effect before the active scene is
  // checked.
  engine->Step_Frames(3);
  EXPECT_EQ(engine->Active_Scene(), Scene_Main_Menu);
  EXPECT_EQ(log.Count("04_Moon_1_Offline"), 1u);
}

TEST_F(Scene_Flow, SessionClockCountsDownOncePerSecondAndStopsAtZero) {
  Start();
  engine->Step_Frames(1);
  EXPECT_EQ(Scenes()->Session_Seconds_Left, Manager_Scene::Session_Seconds);
  // The extra 0.05 s makes sure that the tenth tick has passed despite rounding, while the
  // eleventh is still far off.
  engine->Step_Seconds(10.05);
  EXPECT_EQ(Scenes()->Session_Seconds_Left, Manager_Scene::Session_Seconds - 10);
  Scenes()->Session_Seconds_Left = 2;
  // Five seconds are more than the two left, so a clock that did not stop would reach -3.
  engine->Step_Seconds(5);
  EXPECT_EQ(Scenes()->Session_Seconds_Left, 0);
  // The clock never restarts, not even across loads.
  Step_Until_Scene(std::string(Scene_Main_Menu));
  ASSERT_TRUE(Load(std::string(Scene_Camp)));
  engine->Step_Seconds(3);
  EXPECT_EQ(Scenes()->Session_Seconds_Left, 0);
}

TEST_F(Scene_Flow, CampLoadRestoresPurchasesAndAsksForARatingOnlyAtTheSessionsEnd) {
  Start_At_Main_Menu();
  struct Case {
    int Seconds_Left;
    bool Asks_Rating;
  };
  // The boundary lies between 2 and 1: a camp load asks for a rating with one second or less left.
  for (Case c : {Case{899, false}, Case{2, false}, Case{1, true}, Case{0, true}}) {
    auto& iap = Hub()->Manager_IAP->Calls;
    auto& rate = Hub()->Manager_Rate_Game->Calls;
    // The managers outlive the loads and so do their recorded calls; without clearing, the counts
    // would add up from case to case.
    iap.Clear();
    rate.Clear();
    Scenes()->Session_Seconds_Left = c.Seconds_Left;
    // A running clock could tick during the load and turn the 2 into a 1, which would ask for the
    // rating.
    Scenes()->Stop_All_Routines();  // hold the clock where the case puts it
    ASSERT_TRUE(Load(std::string(Scene_Camp)));
    EXPECT_EQ(iap.Count("Restore_Purchases"), 1) << c.Seconds_Left;
    EXPECT_EQ(rate.Count("Show_Rate_Us_Dialog"), c.Asks_Rating ? 1 : 0) << c.Seconds_Left;
    ASSERT_TRUE(Load(std::string(Scene_Main_Menu)));
    EXPECT_EQ(iap.Count("Restore_Purchases"), 1) << "only camp loads restore purchases";
  }
}

TEST_F(Scene_Flow, EveryLoadGivesTheFrameRateManagerTheBoostValues) {
  Start_At_Main_Menu();
  for (bool boost : {true, false}) {
    Settings()->Toggle_FPS_Boost(boost ? "True" : "False");
    // Reset after the toggle, because the toggle applies the values itself; the single call
    // counted below is then the load's own.
    Frame_Rate->Applied = 0;
    ASSERT_TRUE(Load(std::string(Scene_Camp)));
    EXPECT_EQ(Frame_Rate->Applied, 1);
    const Frame_Rate_Values& v = Frame_Rate->Last;
    EXPECT_EQ(v.Method, Frame_Rate_Method::Adaptive_Downsampling);
    EXPECT_EQ(v.Target_Frame_Rate, 28);
    EXPECT_FLOAT_EQ(v.Change_Speed_Up, 0.04f);
    EXPECT_FLOAT_EQ(v.Change_Speed_Down, 0.02f);
    // The boost changes this value and the one for a static camera; the other values are the same
    // either way.
    EXPECT_FLOAT_EQ(v.Downsampling, boost ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(v.Static_Camera_Downsampling, boost ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(v.Downsampling_Max, 1.0f);
    EXPECT_FLOAT_EQ(v.Downsampling_Start, 1.0f);
  }
}

// A scene with a post-processing effect on an object tagged for it.
void Build_Scene_With_Post_FX(Engine& e) {
  Scene_Object& gui = e.Create_Object("GUI");
  gui.Set_Tag(std::string(GUI_Tag));
  Scene_Object& camera = e.Create_Object("Camera");
  camera.Set_Tag(std::string(Post_FX_Tag));
  // Starts switched off, so finding it on after a load proves that the load switched it on.
  camera.Add_Component<Post_Effect>().Set_Enabled(false);
}

TEST_F(Scene_Flow, PostProcessingIsFoundAndSwitchedOnlyWhileItsSettingIsOn) {
  Make();
  engine->Register_Scene("04_Beach_1_Offline", Build_Scene_With_Post_FX);
  Start_At_Main_Menu();
  ASSERT_TRUE(Load("04_Beach_1_Offline"));
  Post_Effect* effect = engine->Find_Component<Post_Effect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->Enabled());
  EXPECT_EQ(Scenes()->Post_FX.Get(), effect);
  Scenes()->Switch_Post_FX(false);
  EXPECT_FALSE(effect->Enabled());

  Settings()->Toggle_Post_Processing("False");
  ASSERT_TRUE(Load("04_Beach_1_Offline"));
  // The reload built a new scene, so the pointer from the first load must not be used any more.
  effect = engine->Find_Component<Post_Effect>();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->Enabled());
  EXPECT_EQ(Scenes()->Post_FX.Get(), nullptr) << "the last scene's effect is gone";
  // With the setting off nothing was bound, so the call has no effect to act on and must return
  // without harm.
  Scenes()->Switch_Post_FX(true);
  EXPECT_FALSE(effect->Enabled());
}

}  // namespace
}  // namespace wh
