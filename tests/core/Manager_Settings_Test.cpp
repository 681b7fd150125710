// The player's options: defaults written at a first start, stored texts read
// back member by member with their corrections, bad texts reset with one log
// line, every option applied to the engine, and the parental-lock password
// kept only as a salted hash.
#include <gtest/gtest.h>

#include "Game_Fixture.h"
#include "core/Scene_Names.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/effects/Camera.h"
#include "menu/Main_Menu.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// A settings text with every member as a first start writes it, except those given.
std::string Settings_With(std::initializer_list<std::pair<const char*, Json>> members) {
  // The first-start test compares this dump with the saved text as a whole string, so the member
  // names and values here must change together with the defaults the manager writes.
  Json s = Json::Make_Object();
  s.Set("Audio", "True");
  s.Set("Realtime_Shadows", "False");
  s.Set("Day_Night_Cycle", "False");
  s.Set("Fixed_Joystick", "False");
  s.Set("Parental_Lock", "False");
  s.Set("FPS_Boost", "True");
  s.Set("Post_Processing", "True");
  s.Set("Lock_Password", "");
  s.Set("Draw_Distance", 100);
  // Given members are set after the defaults and so replace them: {"Draw_Distance", 64} turns the
  // 100 above into 64. A value may be of the wrong kind on purpose, such as the number 1 for
  // "Audio".
  for (auto& [name, value] : members) s.Set(name, value);
  return s.Dump();
}

// Tests with several cases make a local Game_Fixture for each pass instead of using the inherited
// one, because the stored text is read as the game starts and each case needs a start of its own.
class User_Settings : public ::testing::Test, public Game_Fixture {
 protected:
  // A store that already holds the text, as a later start finds it.
  void Start_With_Stored(const std::string& text) {
    // The text has to be on the disk before the start; placed there later, it would miss the read.
    Disk->Saved["User_Settings"] = text;
    Start_At_Main_Menu();
  }
  // Looks at the saved text in the store and not at the manager's fields, so a check through it
  // shows that a change was saved. A text that does not parse gives a default Json.
  Json Stored() const {
    auto parsed = Json::Parse(Store->Get_String("User_Settings"));
    return parsed ? *parsed : Json();
  }
};

TEST_F(User_Settings, AFirstStartAppliesAndWritesTheDefaults) {
  Start();
  // Two frames are far less than the intro's 3 s, so the defaults are in place and written before
  // the main menu ever loads.
  engine->Step_Frames(2);
  Manager_Settings* s = Settings();
  EXPECT_EQ(s->Audio, "True");
  EXPECT_EQ(s->Realtime_Shadows, "False");
  EXPECT_EQ(s->Day_Night_Cycle, "False");
  EXPECT_EQ(s->Fixed_Joystick, "False");
  EXPECT_EQ(s->Parental_Lock, "False");
  EXPECT_EQ(s->FPS_Boost, "True");
  EXPECT_EQ(s->Post_Processing, "True");
  EXPECT_EQ(s->Lock_Password, "");
  EXPECT_EQ(s->Draw_Distance, 100);
  // Compares the exact text, so an extra, missing or differently written member fails here even
  // when the fields above are right.
  EXPECT_EQ(Store->Get_String("User_Settings"), Settings_With({}));
  EXPECT_EQ(Disk->Saved.count("User_Settings"), 1u) << "written through to the disk";
  EXPECT_FLOAT_EQ(Audio::Of(*engine).Listener_Volume(), 1.0f);
  // Quality level 0 goes with Realtime_Shadows "False"; the tests below see level 1 once it is
  // "True".
  EXPECT_EQ(View->Quality_Level, 0);
  // 0.5 is the downsampling with FPS_Boost on; switched off it becomes 1.0.
  EXPECT_FLOAT_EQ(Frame_Rate->Last.Downsampling, 0.5f);
}

// A stored number outside the range is replaced by the default and not moved to the nearest end:
// 29 reads as 100, not 30. Change_Draw_Distance treats a live choice differently, as a later test
// shows.
TEST_F(User_Settings, StoredDrawDistanceOutsideItsRangeReadsAsOneHundred) {
  struct Case {
    int Stored, Read;
  };
  // Both ends belong to the range: 30 and 100 are kept, while 29 and 101 just beyond them fall
  // back.
  for (Case c : {Case{29, 100}, Case{101, 100}, Case{30, 30}, Case{100, 100}, Case{64, 64}, Case{-5, 100}}) {
    Game_Fixture f;
    f.Disk->Saved["User_Settings"] = Settings_With({{"Draw_Distance", c.Stored}});
    f.Start_At_Main_Menu();
    EXPECT_EQ(f.Settings()->Draw_Distance, c.Read) << c.Stored;
    // The camera distance must follow the corrected value, not the stored one: a stored -5 gives a
    // far clip of 100.
    EXPECT_FLOAT_EQ(f.View->View.Far_Clip, static_cast<float>(c.Read)) << c.Stored;
  }
}

TEST_F(User_Settings, MissingOrEmptyMembersTakeTheirFallbacksOneByOne) {
  // "Audio" and "Realtime_Shadows" hold the opposite of their defaults, so finding them kept
  // proves that a gap elsewhere in the text does not reset the members that are present.
  Start_With_Stored(R"({"Audio":"False","Post_Processing":"","Realtime_Shadows":"True"})");
  Manager_Settings* s = Settings();
  EXPECT_EQ(s->Audio, "False");
  EXPECT_EQ(s->Realtime_Shadows, "True");
  EXPECT_EQ(s->Post_Processing, "True") << "present but empty takes the fallback";
  EXPECT_EQ(s->FPS_Boost, "True");
  EXPECT_EQ(s->Draw_Distance, 100);
  EXPECT_FLOAT_EQ(Audio::Of(*engine).Listener_Volume(), 0.0f);
  EXPECT_EQ(View->Quality_Level, 1);
  // Written back whole.
  EXPECT_EQ(Stored().Get("Post_Processing")->As_String(), "True");
  // The stored text had no "Draw_Distance" at all, so finding it here means the load saved its
  // corrections without waiting for a toggle.
  EXPECT_EQ(Stored().Get("Draw_Distance")->As_Int(), 100);
}

TEST_F(User_Settings, ATextThatIsNoSettingsObjectResetsEveryOptionButTheLockStaysOn) {
  // Three ways to fail as a whole: no JSON, valid JSON that is an array, and an object cut off
  // before its closing brace. The last one still shows a readable "Audio", but no member is
  // rescued from it.
  for (const std::string text : {"not json at all", "[1,2,3]", "{\"Audio\":\"True\""}) {
    Game_Fixture f;
    f.Disk->Saved["User_Settings"] = text;
    Log_Capture log;
    f.Start_At_Main_Menu();
    EXPECT_EQ(log.Count("\"User_Settings\" cannot be read"), 1u) << text;
    EXPECT_EQ(f.Settings()->Audio, "True") << text;
    EXPECT_EQ(f.Settings()->Draw_Distance, 100) << text;
    // The one option that does not return to its first-start value, which is "False". A damaged
    // text must not be a way to switch the lock off.
    EXPECT_EQ(f.Settings()->Parental_Lock, "True") << text;
    // The rewritten text pairs the lock "True" with an empty Lock_Password, since no password
    // could be read from the damaged text.
    EXPECT_EQ(f.Store->Get_String("User_Settings"), Settings_With({{"Parental_Lock", "True"}})) << text;
  }
}

TEST_F(User_Settings, AValueOfTheWrongKindFallsBackAloneWithALogLineNamingIt) {
  struct Case {
    const char* Member;
    Json Stored;
    const char* Found;  // as the log line quotes it
    const char* Read;   // the option afterwards, as text
  };
  // The log quotes a short value as JSON, but a long one by its size: 5000 letters and two
  // quotation marks make 5002 bytes. The JSON value true is not the text "True", 55.5 is refused
  // instead of rounded, and 1000 has the right kind but fails the range.
  const Case cases[] = {
      {"Audio", Json(1), "\"Audio\" held 1 where", "True"},
      {"Audio", Json(true), "\"Audio\" held true where", "True"},
      {"Realtime_Shadows", Json("maybe"), "\"Realtime_Shadows\" held \"maybe\" where", "False"},
      {"FPS_Boost", Json(std::string(5000, 'x')), "(5002 bytes)", "True"},
      {"Draw_Distance", Json("far"), "\"Draw_Distance\" held \"far\" where a whole number", "100"},
      {"Draw_Distance", Json(55.5), "\"Draw_Distance\" held 55.5 where", "100"},
      {"Draw_Distance", Json(1000), "\"Draw_Distance\" held 1000, outside 30..100", "100"},
  };
  for (const Case& c : cases) {
    Game_Fixture f;
    // Every neighbour holds a value a first start would not write.
    f.Disk->Saved["User_Settings"] = Settings_With({{"Day_Night_Cycle", "True"},
                                                    {"Post_Processing", "False"},
                                                    {"Draw_Distance", 64},
                                                    {"Parental_Lock", "True"},
                                                    {"Lock_Password", "$argon2id$kept"},
                                                    {c.Member, c.Stored}});
    Log_Capture log;
    f.Start_At_Main_Menu();
    Manager_Settings* s = f.Settings();
    // One bad member gives one matching line, so the log points at the value to look for.
    EXPECT_EQ(log.Count(c.Found), 1u) << c.Member << " " << c.Found;
    // This message belongs to a text that fails as a whole; one bad member must not lead to the
    // full reset.
    EXPECT_FALSE(log.Contains("cannot be read")) << c.Member;
    // Draw_Distance is a number, so it is turned into text to share the one comparison. The last
    // branch takes all remaining names as Realtime_Shadows; a case for another member needs its
    // own branch here.
    const std::string read = std::string(c.Member) == "Draw_Distance" ? std::to_string(s->Draw_Distance)
                             : std::string(c.Member) == "Audio"       ? s->Audio
                             : std::string(c.Member) == "FPS_Boost"   ? s->FPS_Boost
                                                                      : s->Realtime_Shadows;
    EXPECT_EQ(read, c.Read) << c.Member;
    EXPECT_EQ(s->Day_Night_Cycle, "True") << c.Member;
    EXPECT_EQ(s->Post_Processing, "False") << c.Member;
    // In the Draw_Distance cases the bad value comes later in the list than the 64 and replaces
    // it, so there is no 64 left to expect.
    if (std::string(c.Member) != "Draw_Distance") EXPECT_EQ(s->Draw_Distance, 64) << c.Member;
    EXPECT_EQ(s->Parental_Lock, "True") << c.Member;
    // This value comes back unchanged, whereas a password stored in the clear, such as "oldpass"
    // in the last test, is replaced by its hash during the load.
    EXPECT_EQ(s->Lock_Password, "$argon2id$kept") << c.Member;
  }
}

// For the other options a bad value falls back to what a first start writes. The lock falls back
// to "True" instead, so that damage cannot open it.
TEST_F(User_Settings, ADamagedLockValueKeepsTheLockOnWithItsStoredPassword) {
  // Json(false) and "Off" look like a wish to unlock, yet neither is the text "False", so both
  // count as damage.
  for (const Json& lock : {Json(1), Json(false), Json("Off"), Json(Json::Make_Object())}) {
    Game_Fixture f;
    // "Audio" is damaged too, which shows that the lock and its password hold when another member
    // is corrected in the same load.
    f.Disk->Saved["User_Settings"] =
        Settings_With({{"Audio", 1}, {"Parental_Lock", lock}, {"Lock_Password", "$argon2id$kept"}});
    Log_Capture log;
    f.Start_At_Main_Menu();
    EXPECT_EQ(f.Settings()->Parental_Lock, "True") << lock.Dump();
    EXPECT_EQ(f.Settings()->Lock_Password, "$argon2id$kept") << lock.Dump();
    EXPECT_TRUE(log.Contains("the lock stays on with its stored password")) << lock.Dump();
    // And it stays so on disk.
    auto stored = Json::Parse(f.Store->Get_String("User_Settings"));
    // Stops the test when the text does not parse, because the lines below dereference the result.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Get("Parental_Lock")->As_String(), "True");
    EXPECT_EQ(stored->Get("Lock_Password")->As_String(), "$argon2id$kept");
  }
}

TEST_F(User_Settings, EverySceneAfterTheIntroGetsTheDrawDistance) {
  Start_At_Main_Menu();
  // Covers offline and online scenes and a return to the main menu, so the distance cannot depend
  // on the kind of scene.
  for (const char* scene : {"03_Camp_Offline", "04_Forest_1_Offline", "05_Beach_Online_Battle", "01_Main_Menu"}) {
    // Without this reset the values of the previous load would still be there, and the checks
    // would pass even if this load applied nothing.
    View->View = View_Distances{};
    ASSERT_TRUE(Load(scene));
    EXPECT_FLOAT_EQ(View->View.Far_Clip, 100.0f) << scene;
    EXPECT_FLOAT_EQ(View->View.Fog_End, 100.0f) << scene;
    // Fog starts at 0.67 of the draw distance and ends at the full distance: 100 gives 67, 80
    // gives 53.6 and 50 gives 33.5.
    EXPECT_NEAR(View->View.Fog_Start, 67.0f, 1e-4f) << scene;
  }
  // A new choice reaches the view and the saved text at once, with no scene load between.
  Settings()->Change_Draw_Distance(50);
  EXPECT_FLOAT_EQ(View->View.Far_Clip, 50.0f);
  EXPECT_EQ(Stored().Get("Draw_Distance")->As_Int(), 50);
  View->View = View_Distances{};
  ASSERT_TRUE(Load("03_Camp_Offline"));
  EXPECT_FLOAT_EQ(View->View.Far_Clip, 50.0f);
  EXPECT_NEAR(View->View.Fog_Start, 33.5f, 1e-4f);
}

TEST_F(User_Settings, TheScenesMainCameraGetsTheDrawDistanceAsItLoads) {
  Disk->Saved["User_Settings"] = Settings_With({{"Draw_Distance", 80}});
  // The engine has to exist before a scene can be registered with it, and the scene has to be
  // registered before it is loaded, so making and starting are separate steps here.
  Make();
  engine->Register_Scene("04_Snowland_1_Offline", [](Engine& e) {
    Scene_Object& camera = e.Create_Object("Main_Camera");
    camera.Set_Tag("MainCamera");
    camera.Add_Component<Camera>();
  });
  Start_At_Main_Menu();
  ASSERT_TRUE(Load("04_Snowland_1_Offline"));
  Camera* camera = Camera::Main(*engine);
  ASSERT_NE(camera, nullptr);
  // Reads the camera component itself, where the test above reads the values recorded by the
  // fixture's View.
  EXPECT_FLOAT_EQ(camera->Far_Clip, 80.0f);
  EXPECT_FLOAT_EQ(camera->Fog_End, 80.0f);
  EXPECT_NEAR(camera->Fog_Start, 53.6f, 1e-4f);
  // The camera that is already in the scene must follow as well, not just the next one to load.
  Settings()->Change_Draw_Distance(30);
  EXPECT_FLOAT_EQ(camera->Far_Clip, 30.0f);
}

// A live choice moves to the nearest end: 5 becomes 30 and 1000 becomes 100. The same 5 read from
// the store would become 100.
TEST_F(User_Settings, ADrawDistanceChoiceOutsideItsRangeComesToTheNearestEnd) {
  Start_At_Main_Menu();
  Log_Capture log;
  Settings()->Change_Draw_Distance(5);
  EXPECT_EQ(Settings()->Draw_Distance, 30);
  Settings()->Change_Draw_Distance(1000);
  EXPECT_EQ(Settings()->Draw_Distance, 100);
  EXPECT_EQ(log.Count("outside 30..100"), 2u);
}

TEST_F(User_Settings, TogglesApplyAndSaveAndRefuseTextsThatAreNeitherOnNorOff) {
  Start_At_Main_Menu();
  // Each toggle in this test sets the opposite of its first-start value, so the checks cannot pass
  // on defaults that were never changed.
  Settings()->Toggle_Audio("False");
  EXPECT_FLOAT_EQ(Audio::Of(*engine).Listener_Volume(), 0.0f);
  Settings()->Toggle_Realtime_Shadows("True");
  EXPECT_EQ(View->Quality_Level, 1);
  Settings()->Toggle_FPS_Boost("False");
  EXPECT_FLOAT_EQ(Frame_Rate->Last.Downsampling, 1.0f);
  // The target stays at 28 with the boost off; it is the downsampling that changes.
  EXPECT_EQ(Frame_Rate->Last.Target_Frame_Rate, 28);
  Settings()->Toggle_Day_Night_Cycle("True");
  Settings()->Toggle_Fixed_Joystick("True");
  Json stored = Stored();
  EXPECT_EQ(stored.Get("Audio")->As_String(), "False");
  EXPECT_EQ(stored.Get("Realtime_Shadows")->As_String(), "True");
  EXPECT_EQ(stored.Get("FPS_Boost")->As_String(), "False");
  EXPECT_EQ(stored.Get("Day_Night_Cycle")->As_String(), "True");
  EXPECT_EQ(stored.Get("Fixed_Joystick")->As_String(), "True");

  Log_Capture log;
  // Audio is "False" by now, so keeping it shows that a refused text changes nothing. A fallback
  // to the default would have given "True".
  Settings()->Toggle_Audio("maybe");
  EXPECT_EQ(Settings()->Audio, "False");
  EXPECT_EQ(log.Count("neither"), 1u);
}

TEST_F(User_Settings, PostProcessingIsNotSwitchedDuringTheIntro) {
  Start();
  engine->Step_Frames(2);
  // While the intro runs the call is ignored altogether: the option itself keeps "True", so the
  // choice is not remembered for later either.
  Settings()->Toggle_Post_Processing("False");
  EXPECT_EQ(Settings()->Post_Processing, "True");
}

class Parental_Lock : public User_Settings {
 protected:
  // Toggle_Parental_Lock takes the password from this menu field, so call this once the main menu
  // is up and before the toggle. A failed ASSERT here leaves this helper but not the test that
  // called it.
  void Type_Password(const std::string& text) {
    Main_Menu* menu = engine->Find_Component<Main_Menu>();
    ASSERT_NE(menu, nullptr);
    menu->Password_Field->Text = text;
  }
};

TEST_F(Parental_Lock, ThePasswordIsStoredOnlyAsAHashAndChecksAgainstIt) {
  Start_At_Main_Menu();
  Type_Password("meow42");
  Settings()->Toggle_Parental_Lock("True");
  EXPECT_EQ(Settings()->Parental_Lock, "True");
  const std::string stored = Stored().Get("Lock_Password")->As_String();
  EXPECT_FALSE(stored.empty());
  // Searches the whole saved text, so the password may not turn up under another member either.
  EXPECT_EQ(Store->Get_String("User_Settings").find("meow42"), std::string::npos);
  EXPECT_TRUE(Settings()->Lock_Password_Matches("meow42"));
  EXPECT_FALSE(Settings()->Lock_Password_Matches("meow43"));
  EXPECT_FALSE(Settings()->Lock_Password_Matches(""));

  // Read back at the next start, the hash still opens the lock.
  Game_Fixture next;
  // Sharing the disk lets the second game start from what the first one saved, as a restart would.
  next.Disk = Disk;
  next.Start_At_Main_Menu();
  EXPECT_EQ(next.Settings()->Lock_Password, stored);
  EXPECT_TRUE(next.Settings()->Lock_Password_Matches("meow42"));

  // Switching the lock off also discards the hash, so the old password no longer matches and a
  // later lock needs a new one.
  Settings()->Toggle_Parental_Lock("False");
  EXPECT_EQ(Stored().Get("Lock_Password")->As_String(), "") << "off: no password";
  EXPECT_FALSE(Settings()->Lock_Password_Matches("meow42"));
}

TEST_F(Parental_Lock, AnEmptyFieldMeansNoPassword) {
  Start_At_Main_Menu();
  Type_Password("");
  Settings()->Toggle_Parental_Lock("True");
  EXPECT_EQ(Settings()->Parental_Lock, "True");
  EXPECT_EQ(Settings()->Lock_Password, "");
  // An empty field skips the hasher altogether; a hash of the empty text would look like a real
  // password.
  EXPECT_EQ(Hasher->Hashes, 0);
  // An empty stored password matches nothing, not even an empty text.
  EXPECT_FALSE(Settings()->Lock_Password_Matches(""));
}

TEST_F(Parental_Lock, AFailedHashLeavesTheLockAsItWas) {
  Start_At_Main_Menu();
  // Must be set before the toggle, since that is the call that hashes.
  Hasher->Fail = true;
  Type_Password("meow42");
  Log_Capture log;
  Settings()->Toggle_Parental_Lock("True");
  // The hash has to succeed before the lock goes on; otherwise the player would face a lock whose
  // password was never stored.
  EXPECT_EQ(Settings()->Parental_Lock, "False");
  EXPECT_EQ(Settings()->Lock_Password, "");
  EXPECT_EQ(log.Count("could not be hashed"), 1u);
}

TEST_F(Parental_Lock, APasswordKeptInTheClearByAnEarlierReleaseIsHashedOnLoad) {
  Start_With_Stored(Settings_With({{"Parental_Lock", "True"}, {"Lock_Password", "oldpass"}}));
  EXPECT_NE(Settings()->Lock_Password, "oldpass");
  // The load itself must save the hash, or the clear text would remain in the store until the next
  // change of an option.
  EXPECT_EQ(Store->Get_String("User_Settings").find("oldpass"), std::string::npos);
  EXPECT_TRUE(Settings()->Lock_Password_Matches("oldpass"));
  EXPECT_EQ(Settings()->Parental_Lock, "True");
}

}  // namespace
}  // namespace wh
