/*
 * Drives a real Engine by hand, frame by frame, and compares what components and objects report
 * with exact expected results. Recorder turns each lifecycle call into a line of text in a shared
 * vector, so one comparison checks which calls came and in what order, across several components.
 * Tests clear that vector between phases to look at one phase alone. The later tests use the same
 * engine stepping for lookups, transforms, messages, timed calls and time scale, while the random
 * test needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

// Records each lifecycle call as "name:call".
struct Recorder : Component {
  // Borrowed, not owned: recorders sharing one vector are what makes the order between two
  // components visible.
  std::vector<std::string>* Out;
  std::string Name;
  Recorder(std::vector<std::string>* out, std::string name) : Out(out), Name(std::move(name)) {}
  void Note(const char* call) { Out->push_back(Name + ":" + call); }
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void Late_Update() override { Note("late"); }
  void On_Enable() override { Note("enable"); }
  void On_Disable() override { Note("disable"); }
  void On_Destroy() override { Note("destroy"); }
};

TEST(Lifecycle, CallsComeInFrameOrderAndCreationOrder) {
  std::vector<std::string> log;  // outlives the engine, whose end calls still record
  Engine engine;
  Scene_Object& a = engine.Create_Object("A");
  a.Add_Component<Recorder>(&log, "a");
  Scene_Object& b = engine.Create_Object("B");
  b.Add_Component<Recorder>(&log, "b");
  // No frame has run yet, so awake and enable must come from within Add_Component, one component
  // finishing both before the next is added.
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
  log.clear();
  engine.Step_Frame(1.0f / 30);
  // A phase runs through all components before the next phase begins: both starts, then both
  // updates, then both late calls. Grouping by object instead would give a:start, a:update, a:late
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
  std::vector<std::string> log;  // outlives the engine, whose end calls still record
  Engine engine;
  Scene_Object& parent = engine.Create_Object("Parent");
  Scene_Object& child = engine.Create_Object("Child", &parent);
  // Has to come before Add_Component, which would otherwise wake the component at once.
  parent.Set_Active(false);
  child.Add_Component<Recorder>(&log, "c");
  engine.Step_Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.Active_In_Hierarchy());
  // Active_Self is the object's own flag and stays true; Active_In_Hierarchy also takes the
  // parents into account, so the two differ here.
  EXPECT_TRUE(child.Active_Self());
  parent.Set_Active(true);
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:update", "c:late"}));
}

TEST(Lifecycle, DisabledComponentIsAwakeButGetsNoUpdates) {
  std::vector<std::string> log;  // outlives the engine, whose end calls still record
  Engine engine;
  Scene_Object& o = engine.Create_Object("O");
  auto& r = o.Add_Component<Recorder>(&log, "r");
  // Enable has already been recorded by Add_Component, so switching off adds a disable. Start is
  // still owed, since no frame has run.
  r.Set_Enabled(false);
  engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:enable", "r:disable"}));
  log.clear();
  r.Set_Enabled(true);
  engine.Step_Frame(1.0f / 30);
  // Start arrives with the first frame in which the component is enabled, and awake does not come
  // a second time.
  EXPECT_EQ(log, (std::vector<std::string>{"r:enable", "r:start", "r:update", "r:late"}));
}

TEST(Lifecycle, DestructionHappensAtEndOfFrameAndEmptiesHandles) {
  std::vector<std::string> log;  // outlives the engine, whose end calls still record
  Engine engine;
  Scene_Object& parent = engine.Create_Object("Parent");
  Scene_Object& child = engine.Create_Object("Child", &parent);
  auto& rec = child.Add_Component<Recorder>(&log, "c");
  Object_Ref parent_ref(parent), child_ref(child);
  Component_Ref<Recorder> rec_ref(&rec);
  engine.Step_Frame(1.0f / 30);
  // Drops the lines of the first frame, start included, so that only the frame of the destruction
  // is compared.
  log.clear();

  engine.Destroy(&parent);
  EXPECT_TRUE(child_ref);  // still here until the frame ends
  engine.Step_Frame(1.0f / 30);
  // The doomed child still gets its update and late call in this frame; disable and destroy follow
  // them. The parent has no recorder and so leaves no line.
  EXPECT_EQ(log, (std::vector<std::string>{"c:update", "c:late", "c:disable", "c:destroy"}));
  EXPECT_FALSE(parent_ref);
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(rec_ref);
  // Only the parent was passed to Destroy, so a count of zero shows that its child went with it.
  EXPECT_EQ(engine.Object_Count(), 0u);

  // A new object reusing the slot is not reachable through the old handle.
  Scene_Object& fresh = engine.Create_Object("Fresh");
  EXPECT_FALSE(child_ref);
  EXPECT_FALSE(parent_ref);
  EXPECT_EQ(Object_Ref(fresh).Get(), &fresh);
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  std::vector<std::string> log;  // outlives the engine, whose end calls still record
  Engine engine;
  Scene_Object& o = engine.Create_Object("O");
  auto& a = o.Add_Component<Recorder>(&log, "a");
  o.Add_Component<Recorder>(&log, "b");
  Component_Ref<Recorder> a_ref(&a);
  engine.Destroy(&a);
  engine.Step_Frame(1.0f / 30);
  EXPECT_FALSE(a_ref);
  // An ASSERT, because the next line dereferences the component it finds.
  ASSERT_EQ(o.Get_Components<Recorder>().size(), 1u);
  EXPECT_EQ(o.Get_Component<Recorder>()->Name, "b");
}

TEST(Hierarchy, FindsByNameTagAndPathAmongActiveObjects) {
  Engine engine;
  Scene_Object& canvas = engine.Create_Object("Canvas");
  Scene_Object& panel = engine.Create_Object("Panel", &canvas);
  Scene_Object& button = engine.Create_Object("Button", &panel);
  button.Set_Tag("GUI");
  EXPECT_EQ(engine.Find("Button"), &button);
  EXPECT_EQ(engine.Find_By_Path("Canvas/Panel/Button"), &button);
  // A name with a slash in it is taken as a path by Find too.
  EXPECT_EQ(engine.Find("Canvas/Panel"), &panel);
  EXPECT_EQ(engine.Find_With_Tag("GUI"), &button);
  // The path starts below the object asked, so "Canvas" is not part of it.
  EXPECT_EQ(canvas.Find_Child("Panel/Button"), &button);
  EXPECT_EQ(button.Path(), "Canvas/Panel/Button");
  panel.Set_Active(false);
  // The button's own flag is untouched; its inactive parent is enough to hide it from the
  // engine-wide searches.
  EXPECT_EQ(engine.Find("Button"), nullptr);
  EXPECT_EQ(engine.Find_With_Tag("GUI"), nullptr);
  EXPECT_EQ(canvas.Find_Child("Panel/Button"), &button);  // children are found inactive too
  EXPECT_EQ(engine.Find_By_Path("Canvas/Nothing"), nullptr);
}

TEST(Hierarchy, WorldTransformFollowsParents) {
  Engine engine;
  Scene_Object& parent = engine.Create_Object("Parent");
  parent.Set_Position({10, 0, 0});
  parent.Set_Rotation(Quat::Euler(0, 90, 0));
  Scene_Object& child = engine.Create_Object("Child", &parent);
  child.Set_Local_Position({0, 0, 1});  // one unit ahead of the parent
  Vec3 p = child.Position();
  // A yaw of 90 degrees turns the parent's forward from +z to +x, so the local offset (0, 0, 1)
  // becomes (1, 0, 0) and lands at x = 10 + 1 = 11.
  EXPECT_NEAR(p.x, 11, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  Vec3 f = parent.Forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  child.Set_Position({10, 5, 0});
  // The world offset from the parent is (0, 5, 0). It lies along the turning axis, so the parent's
  // yaw leaves it unchanged.
  EXPECT_NEAR(child.Local_Position().y, 5, 1e-5);
  EXPECT_NEAR(child.Local_Position().z, 0, 1e-5);
  // Re-parenting keeps the world placement.
  child.Set_Parent(nullptr);
  EXPECT_NEAR(child.Position().x, 10, 1e-5);
  EXPECT_NEAR(child.Position().y, 5, 1e-5);
  child.Look_At({10, 5, 10});
  EXPECT_NEAR(child.Forward().z, 1, 1e-5);
  EXPECT_NEAR(Quat::Euler(0, 90, 0).Euler_Angles().y, 90, 1e-3);
}

TEST(Messages, ReachEveryReceiverAndReportNone) {
  Engine engine;
  Scene_Object& root = engine.Create_Object("Root");
  Scene_Object& child = engine.Create_Object("Child", &root);
  int root_hp = 0, child_hp = 0;
  auto& a = root.Add_Component<Component>();
  a.Register_Message("Update_Player_HP", [&](const Message_Arg& arg) { root_hp = Arg_Int(arg); });
  auto& b = child.Add_Component<Component>();
  b.Register_Message("Update_Player_HP", [&](const Message_Arg& arg) { child_hp = Arg_Int(arg); });

  // The return value counts receivers. Without a spread only the object itself is asked, so the
  // root does not hear the 7.
  EXPECT_EQ(child.Send_Message("Update_Player_HP", 7), 1);
  EXPECT_EQ(child_hp, 7);
  // Both spreads include the object they start from: child and root going up, root and child going
  // down.
  EXPECT_EQ(child.Send_Message("Update_Player_HP", 8, Message_Need::Required, Message_Spread::Upwards), 2);
  EXPECT_EQ(root_hp, 8);
  EXPECT_EQ(root.Send_Message("Update_Player_HP", 9, Message_Need::Required, Message_Spread::Children), 2);
  EXPECT_EQ(child_hp, 9);

  Log_Capture capture;
  EXPECT_EQ(root.Send_Message("Nobody_Answers"), 0);
  EXPECT_EQ(root.Send_Message("Nobody_Answers_Either", {}, Message_Need::Optional), 0);
  // Two messages went unanswered but one line was logged: Optional silences the complaint.
  EXPECT_EQ(capture.Count("has no receiver"), 1u);
  child.Set_Active(false);
  EXPECT_EQ(child.Send_Message("Update_Player_HP", 1, Message_Need::Optional), 0);
}

struct Ticker : Component {
  int Ticks = 0;
  // Registered in Awake, so the name is known as soon as Add_Component returns and Invoke can be
  // used straight away.
  void Awake() override { Register_Message_Void("Tick", [this] { ++Ticks; }); }
};

TEST(Invokes, DelayedRepeatingAndCancelled) {
  Engine engine;
  engine.Mutable_Time().Target_Frame_Rate = 10;
  Scene_Object& o = engine.Create_Object("O");
  auto& t = o.Add_Component<Ticker>();
  t.Invoke("Tick", 0.5);
  // Stops at 0.4 s, short of the 0.5 s delay; the next 0.2 s carry it past.
  engine.Step_Seconds(0.4);
  EXPECT_EQ(t.Ticks, 0);
  engine.Step_Seconds(0.2);
  EXPECT_EQ(t.Ticks, 1);
  EXPECT_FALSE(t.Is_Invoking("Tick"));

  t.Invoke_Repeating("Tick", 0, 1.0);
  // The extra 0.05 s puts the end clearly after the repeat due at 3 s, so that its tick is
  // counted.
  engine.Step_Seconds(3.05);
  EXPECT_EQ(t.Ticks, 1 + 4);  // at 0, 1, 2, 3 s
  t.Cancel_Invoke("Tick");
  engine.Step_Seconds(2);
  EXPECT_EQ(t.Ticks, 5);

  Log_Capture capture;
  t.Invoke("Missing_Operation", 0);
  engine.Step_Frame(0.1f);
  EXPECT_TRUE(capture.Contains("no such operation"));
}

TEST(Time, ScaledAndUnscaledTimeAdvanceApart) {
  Engine engine;
  engine.Set_Time_Scale(0.5f);
  engine.Step_Frames(30);
  // Thirty frames at the default step make one real second; the scale of 0.5 halves only the
  // scaled time.
  EXPECT_NEAR(engine.Time().Unscaled_Time, 1.0, 1e-4);
  EXPECT_NEAR(engine.Time().Time, 0.5, 1e-4);
  EXPECT_EQ(engine.Time().Frame_Count, 30u);
}

TEST(Random, SeededDrawsRepeatAndStayInRange) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    int x = a.Range_Int(3, 7);
    EXPECT_EQ(x, b.Range_Int(3, 7));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 7);
    float f = a.Range_Float(-1, 1);
    // The value is dropped but the draw is needed: it keeps b level with a, or the next Range_Int
    // comparison would set different places of the sequence side by side.
    b.Range_Float(-1, 1);
    EXPECT_GE(f, -1);
    EXPECT_LE(f, 1);
  }
  // An empty range gives back its bound, although the upper end is otherwise excluded.
  EXPECT_EQ(a.Range_Int(5, 5), 5);
  std::string g = a.Guid_V4();
  ASSERT_EQ(g.size(), 36u);
  EXPECT_EQ(g[14], '4');
  // In a version 4 GUID character 14 is the version digit, and character 19 carries the variant
  // bits 10, which leaves only 8, 9, a or b.
  EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos);
}

}  // namespace
}  // namespace wh
