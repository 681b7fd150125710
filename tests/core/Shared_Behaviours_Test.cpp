// The small behaviours scenes and templates carry: timed removal (pooled or
// destroyed), turning about an axis, facing the camera, hiding a speech
// balloon, tab strips, and the repeating invoke that finds nothing to call.
#include <gtest/gtest.h>

#include <cmath>

#include "core/InvokeRepeating.h"
#include "core/Object_Despawn.h"
#include "core/Object_Destroy.h"
#include "core/Object_Rotate.h"
#include "core/Object_Rotate_To_Camera.h"
#include "core/Random_Pitch_Sound.h"
#include "core/Speech_Balloon_Hide.h"
#include "core/Tabs.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio_Source.h"
#include "engine/ui/Widgets.h"
#include "platform/Object_Pool.h"

namespace wh {
namespace {

// Exercises small components by attaching them to objects in an Engine, stepping simulated time
// and reading back the objects' state. Timed behaviours are checked shortly before and shortly
// after their delay, so the steps within a test add up and their order matters. The fixture
// registers the spark template before a test body runs, because the pool builds its objects from
// that name. Where an object may be destroyed, the test holds an Object_Ref, which turns false
// afterwards; elsewhere plain references and pointers are enough.
constexpr const char* Spark = "Effects/Spark";

struct Behaviours : ::testing::Test {
  Engine engine;
  Behaviours() {
    engine.Get_Resources().Register_Template(Spark, [](Engine& e) -> Scene_Object& {
      Scene_Object& o = e.Create_Object("Spark");
      o.Add_Component<Object_Despawn>(0.5f);
      return o;
    });
  }
};

TEST_F(Behaviours, DespawnWithoutAPoolDestroysTheObjectAfterItsDelay) {
  Object_Ref spark(engine.Create_Object("Spark"));
  spark->Add_Component<Object_Despawn>(1.0f);
  // The steps add up: at 0.9 s the 1.0 s delay is still running, at 1.1 s it has passed. The 0.1 s
  // on either side leaves room for whole frames.
  engine.Step_Seconds(0.9);
  EXPECT_TRUE(spark);
  engine.Step_Seconds(0.2);
  EXPECT_FALSE(spark);
}

TEST_F(Behaviours, DespawnGivesAPooledObjectBackEveryTimeItIsHandedOut) {
  Object_Pool& pool = engine.Create_Object("Pool").Add_Component<Object_Pool>();
  Scene_Object* spark = pool.Spawn(Spark);
  ASSERT_NE(spark, nullptr);
  engine.Step_Seconds(0.6);
  // Given back means inactive, not destroyed, so the plain pointer can still be read here and in
  // the loop below.
  EXPECT_FALSE(spark->Active_Self());
  EXPECT_EQ(pool.Free_Count(Spark), 1);
  for (int reuse = 0; reuse < 3; ++reuse) {
    // The one free object has to come out again. Its 0.5 s must start anew at each spawn: active
    // at 0.3 s, back in the pool at 0.6 s. A timer started only when the object is built would
    // leave it active from the second showing on.
    ASSERT_EQ(pool.Spawn(Spark), spark);
    engine.Step_Seconds(0.3);
    EXPECT_TRUE(spark->Active_Self()) << reuse;
    engine.Step_Seconds(0.3);
    EXPECT_FALSE(spark->Active_Self()) << "reuse " << reuse << " went back to the pool too";
  }
  // Four spawns, one before the loop and three in it, were served by a single built object.
  EXPECT_EQ(pool.Built(), 1);
}

TEST_F(Behaviours, DestroyRemovesTheObjectAfterItsDelay) {
  Object_Ref puff(engine.Create_Object("Puff"));
  puff->Add_Component<Object_Destroy>(2.0f);
  engine.Step_Seconds(1.9);
  EXPECT_TRUE(puff);
  engine.Step_Seconds(0.2);
  EXPECT_FALSE(puff);
}

TEST_F(Behaviours, RotateTurnsAboutTheNamedAxisOnly) {
  struct Case {
    const char* Axis;
    Vec3 Turned_Forward;  // of a forward-facing object after a quarter turn
  };
  // Forward starts as (0, 0, 1). A turn about Z leaves that vector where it is, so the "Z" row
  // expects the starting value. The lower-case "x", the unknown "W" and the empty name expect it
  // too: axis names are matched by exact case, and "x" does not act as "X".
  for (Case c : {Case{"Y", Vec3{1, 0, 0}}, Case{"X", Vec3{0, -1, 0}}, Case{"Z", Vec3{0, 0, 1}},
                 Case{"x", Vec3{0, 0, 1}}, Case{"W", Vec3{0, 0, 1}}, Case{"", Vec3{0, 0, 1}}}) {
    Scene_Object& o = engine.Create_Object(std::string("Fan_") + c.Axis);
    o.Add_Component<Object_Rotate>(c.Axis, 90.0f);
    // 90 degrees a second for one second makes the quarter turn. The tolerance of 0.05 is the sine
    // of about 2.9 degrees, or roughly 0.03 s of turning, so a frame's rounding does not fail the
    // test.
    engine.Step_Seconds(1.0);
    Vec3 f = o.Forward();
    EXPECT_NEAR(f.x, c.Turned_Forward.x, 0.05f) << c.Axis;
    EXPECT_NEAR(f.y, c.Turned_Forward.y, 0.05f) << c.Axis;
    EXPECT_NEAR(f.z, c.Turned_Forward.z, 0.05f) << c.Axis;
    engine.Destroy(&o);
  }
}

TEST_F(Behaviours, RotateStopsWhileItsObjectIsInactive) {
  Scene_Object& o = engine.Create_Object("Fan");
  o.Add_Component<Object_Rotate>("Y", 90.0f);
  o.Set_Active(false);
  engine.Step_Seconds(1.0);
  // A quarter turn would have brought z down to 0.
  EXPECT_NEAR(o.Forward().z, 1.0f, 1e-5f);
}

TEST_F(Behaviours, RotateToCameraFacesTheCameraTenTimesASecondWhileEnabled) {
  Scene_Object& camera = engine.Create_Object("Camera");
  camera.Set_Tag(std::string(Main_Camera_Tag));
  // A yaw of 90 makes the camera look along +X. The plate takes over the camera's own direction,
  // so x near 1 means it has turned and z near 1 that it has not.
  camera.Set_Rotation(Quat::Euler(0, 90, 0));
  Scene_Object& plate = engine.Create_Object("Name_Plate");
  auto& facing = plate.Add_Component<Object_Rotate_To_Camera>();
  engine.Step_Frames(1);
  EXPECT_NEAR(plate.Forward().z, 1.0f, 1e-4f) << "not before the first 0.1 s";
  engine.Step_Seconds(0.15);
  EXPECT_NEAR(plate.Forward().x, 1.0f, 1e-4f);

  // Counted while the facing routine runs, as the number to come back to after the switching
  // below.
  const std::size_t running = engine.Running_Routines();
  facing.Set_Enabled(false);
  camera.Set_Rotation(Quat::Euler(0, 180, 0));
  // Long enough for about three turns at one per 0.1 s, so a routine still running would have
  // followed the camera away from +X.
  engine.Step_Seconds(0.3);
  EXPECT_NEAR(plate.Forward().x, 1.0f, 1e-4f) << "disabled: no turning";
  // On, off and on again with no frame between: a routine that outlived its disabling would now
  // run beside the new one and raise the count.
  facing.Set_Enabled(true);
  facing.Set_Enabled(false);
  facing.Set_Enabled(true);
  engine.Step_Seconds(0.15);
  EXPECT_NEAR(plate.Forward().z, -1.0f, 1e-4f);
  EXPECT_EQ(engine.Running_Routines(), running) << "one facing routine, however often enabled";
}

TEST_F(Behaviours, SpeechBalloonHidesItselfAfterEachShowing) {
  Scene_Object& balloon = engine.Create_Object("Balloon");
  balloon.Add_Component<Speech_Balloon_Hide>(2.0f);
  engine.Step_Seconds(1.9);
  EXPECT_TRUE(balloon.Active_Self());
  engine.Step_Seconds(0.2);
  EXPECT_FALSE(balloon.Active_Self());
  // Showing the balloon again has to restart the full 2.0 s: still visible 1.0 s later, hidden at
  // 2.1 s.
  balloon.Set_Active(true);
  engine.Step_Seconds(1.0);
  EXPECT_TRUE(balloon.Active_Self());
  engine.Step_Seconds(1.1);
  EXPECT_FALSE(balloon.Active_Self());
}

// Builds separate button and page objects and writes their state as one digit per entry in index
// order, so "001" from Shown means that just the third page is active. The two counts are separate
// parameters so that a test can make lists of unequal length.
struct Tab_Strip {
  std::vector<Component_Ref<UI_Button>> Buttons;
  std::vector<Object_Ref> Contents;
  Tab_Strip(Engine& engine, int buttons, int contents) {
    for (int i = 0; i < buttons; ++i)
      Buttons.emplace_back(&engine.Create_Object("Tab_" + std::to_string(i)).Add_Component<UI_Button>());
    for (int i = 0; i < contents; ++i) Contents.emplace_back(engine.Create_Object("Page_" + std::to_string(i)));
  }
  std::string Shown() const {
    std::string s;
    for (const Object_Ref& c : Contents) s += c->Active_Self() ? '1' : '0';
    return s;
  }
  std::string Clickable() const {
    std::string s;
    for (const auto& b : Buttons) s += b->Interactable ? '1' : '0';
    return s;
  }
};

TEST_F(Behaviours, TabsShowOneContentAndLockItsButton) {
  Tab_Strip strip(engine, 3, 3);
  Scene_Object& holder = engine.Create_Object("Tabs");
  // The holder is inactive while the component is added, so the activation below is what first
  // shows the current tab.
  holder.Set_Active(false);
  Tabs& tabs = holder.Add_Component<Tabs>(strip.Buttons, strip.Contents);
  holder.Set_Active(true);
  EXPECT_EQ(strip.Shown(), "100") << "enabled: the current tab shows";
  EXPECT_EQ(strip.Clickable(), "011");
  ASSERT_TRUE(strip.Buttons[2]->Click());
  EXPECT_EQ(tabs.CurrentTab, 2);
  EXPECT_EQ(strip.Shown(), "001");
  EXPECT_EQ(strip.Clickable(), "110");
  EXPECT_FALSE(strip.Buttons[2]->Click()) << "the shown tab's button cannot be clicked";
  ASSERT_TRUE(strip.Buttons[1]->Click());
  EXPECT_EQ(strip.Shown(), "010");
  // Closed and opened again: the last tab is shown again.
  holder.Set_Active(false);
  // Turns on a page behind the component's back. Opening must hide it again, otherwise the result
  // would be "110".
  strip.Contents[0]->Set_Active(true);
  holder.Set_Active(true);
  EXPECT_EQ(strip.Shown(), "010");
  EXPECT_EQ(strip.Clickable(), "101");
}

TEST_F(Behaviours, TabsWithUnequalListsLogOnceAndBindNothing) {
  Tab_Strip strip(engine, 3, 2);
  // Capturing starts before the component is added, since the message is expected by the time that
  // call returns.
  Log_Capture log;
  Scene_Object& holder = engine.Create_Object("Tabs");
  Tabs& tabs = holder.Add_Component<Tabs>(strip.Buttons, strip.Contents);
  EXPECT_EQ(log.Count("buttons and contents numbers have to be equal"), 1u);
  // Nothing is bound to the button, so CurrentTab stays 0 whatever the click returns.
  strip.Buttons[1]->Click();
  holder.Set_Active(false);
  holder.Set_Active(true);
  EXPECT_EQ(tabs.CurrentTab, 0);
  EXPECT_EQ(strip.Shown(), "11");
  EXPECT_EQ(strip.Clickable(), "111");
  EXPECT_EQ(log.Count("buttons and contents numbers have to be equal"), 1u);
}

TEST_F(Behaviours, RandomPitchStaysBetweenSevenTenthsAndOne) {
  // A fixed seed gives the same 200 draws on each run, so the range checks below cannot fail by
  // chance.
  engine.Rng().Seed(7);
  std::vector<Audio_Source*> sources;
  for (int i = 0; i < 200; ++i) {
    Scene_Object& o = engine.Create_Object("Meow");
    sources.push_back(&o.Add_Component<Audio_Source>());
    o.Add_Component<Random_Pitch_Sound>();
  }
  engine.Step_Frames(1);
  float lowest = 1, highest = 0;
  for (Audio_Source* s : sources) {
    lowest = std::min(lowest, s->Pitch);
    highest = std::max(highest, s->Pitch);
  }
  EXPECT_GE(lowest, 0.7f);
  EXPECT_LE(highest, 1.0f);
  // Each end band is 0.05 of a range 0.3 wide. With even draws about one in six lands in it, so
  // 200 draws reach both ends.
  EXPECT_LT(lowest, 0.75f) << "the whole range is drawn from";
  EXPECT_GT(highest, 0.95f);
  Log_Capture log;
  engine.Create_Object("Silent").Add_Component<Random_Pitch_Sound>();
  engine.Step_Frames(1);
  EXPECT_EQ(log.Count("no audio source"), 1u);
}

TEST_F(Behaviours, InvokeRepeatingRunsNothing) {
  Scene_Object& o = engine.Create_Object("Prop");
  o.Add_Component<InvokeRepeating>();
  Log_Capture log;
  engine.Step_Seconds(3.0);
  // One line is allowed, but a message for each repeat or frame would exceed it within the three
  // seconds.
  EXPECT_LE(log.Lines().size(), 1u);
  EXPECT_FALSE(o.Get_Component<InvokeRepeating>()->Is_Invoking());
}

}  // namespace
}  // namespace wh
