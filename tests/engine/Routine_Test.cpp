/*
 * Runs coroutine routines on components and checks when each one resumes, from the lines or counts
 * it leaves behind. Start_Routine runs the body at once up to its first wait; from then on the
 * engine's frames resume it. Routines belong to their component, so the later tests end them by
 * stopping, deactivating or destroying, from outside and from within the running body, and watch
 * Running_Routines drop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;

struct Runner : Component {
  std::vector<std::string> Steps;
  bool Flag = false;

  Routine Waits() {
    Steps.push_back("begin");
    co_await Next_Frame();
    Steps.push_back("next frame");
    co_await Wait_Seconds(1);
    Steps.push_back("one second");
    const auto flag_set = [this] { return Flag; };
    co_await Wait_Until(flag_set);
    Steps.push_back("flag");
    co_await Wait_End_Of_Frame();
    Steps.push_back("end of frame");
  }
  // Each level waits one frame and then awaits the next level down, so Inner(2) takes three
  // frames. The "done" lines come back from the deepest level outwards.
  Routine Inner(int depth) {
    Steps.push_back("inner " + std::to_string(depth));
    co_await Next_Frame();
    if (depth > 0) co_await Inner(depth - 1);
    Steps.push_back("inner done " + std::to_string(depth));
  }
  Routine Outer() {
    co_await Inner(2);
    Steps.push_back("outer done");
  }
  Routine Forever() {
    for (;;) {
      Steps.push_back("tick");
      co_await Next_Frame();
    }
  }
  Routine Sync_Chain(int n) {
    // Many routines that end without waiting: symmetric transfer keeps the stack flat.
    for (int i = 0; i < n; ++i) co_await Done_At_Once();
    Steps.push_back("chain done");
  }
  // The co_return is what makes this a coroutine; without it there would be nothing to await.
  Routine Done_At_Once() { co_return; }
  Routine Realtime() {
    co_await Wait_Realtime(1);
    Steps.push_back("real second");
  }
};

TEST(Routines, EachWaitResumesWhenItsConditionHolds) {
  Engine engine;
  auto& r = engine.Create_Object("O").Add_Component<Runner>();
  r.Start_Routine(r.Waits());
  EXPECT_EQ(r.Steps, (std::vector<std::string>{"begin"}));  // ran at once up to its first wait
  engine.Step_Frame(Frame);
  EXPECT_EQ(r.Steps.back(), "next frame");
  // The one-second wait began in the frame before. At 0.9 s it still holds; the next 0.2 s take it
  // to 1.1 s.
  engine.Step_Seconds(0.9);
  EXPECT_EQ(r.Steps.back(), "next frame");
  engine.Step_Seconds(0.2);
  EXPECT_EQ(r.Steps.back(), "one second");
  engine.Step_Frames(5);
  EXPECT_EQ(r.Steps.back(), "one second");
  r.Flag = true;
  engine.Step_Frame(Frame);
  // The condition and the end of the frame both come in the same frame.
  EXPECT_EQ(r.Steps.back(), "end of frame");
  EXPECT_EQ(engine.Running_Routines(), 0u);
}

TEST(Routines, GameSecondsFollowTimeScaleRealSecondsDoNot) {
  Engine engine;
  auto& r = engine.Create_Object("O").Add_Component<Runner>();
  // Game time stands still from here on, so a wait on game seconds would not end, while the
  // real-time wait does.
  engine.Set_Time_Scale(0);
  r.Start_Routine(r.Realtime());
  engine.Step_Seconds(1.1);
  EXPECT_EQ(r.Steps, (std::vector<std::string>{"real second"}));
}

TEST(Routines, NestedRoutinesRunToTheirEndFirst) {
  Engine engine;
  auto& r = engine.Create_Object("O").Add_Component<Runner>();
  r.Start_Routine(r.Outer());
  engine.Step_Frames(4);
  EXPECT_EQ(r.Steps, (std::vector<std::string>{"inner 2", "inner 1", "inner 0", "inner done 0",
                                               "inner done 1", "inner done 2", "outer done"}));
}

TEST(Routines, LongSynchronousChainDoesNotGrowTheStack) {
  Engine engine;
  auto& r = engine.Create_Object("O").Add_Component<Runner>();
  r.Start_Routine(r.Sync_Chain(200000));
  EXPECT_EQ(r.Steps, (std::vector<std::string>{"chain done"}));
}

TEST(Routines, StopOneStopAllAndDeathWithOwner) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("O");
  auto& r = o.Add_Component<Runner>();
  Routine_Id a = r.Start_Routine(r.Forever());
  r.Start_Routine(r.Outer());
  // A routine that awaits another counts once: Outer and the Inner it is waiting for are one
  // entry.
  EXPECT_EQ(engine.Running_Routines(), 2u);
  r.Stop_Routine(a);
  EXPECT_EQ(engine.Running_Routines(), 1u);
  r.Stop_All_Routines();
  EXPECT_EQ(engine.Running_Routines(), 0u);

  r.Start_Routine(r.Outer());  // suspended inside a nested routine
  engine.Destroy(&o);
  engine.Step_Frame(Frame);
  EXPECT_EQ(engine.Running_Routines(), 0u);  // ASan would catch a dangling frame
}

TEST(Routines, DeactivatingTheObjectStopsThemDisablingTheComponentDoesNot) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("O");
  auto& r = o.Add_Component<Runner>();
  r.Start_Routine(r.Forever());
  r.Set_Enabled(false);
  engine.Step_Frames(2);
  // One tick at the start and one for each of the two frames: a disabled component's routines go
  // on running.
  EXPECT_EQ(r.Steps.size(), 3u);
  o.Set_Active(false);
  EXPECT_EQ(engine.Running_Routines(), 0u);
  engine.Step_Frames(2);
  EXPECT_EQ(r.Steps.size(), 3u);

  Log_Capture capture;
  // An inactive object cannot start a routine; the returned id tests as false.
  EXPECT_FALSE(r.Start_Routine(r.Forever()));
  EXPECT_TRUE(capture.Contains("inactive"));
}

struct Self_Stopper : Component {
  int Resumes = 0;
  Routine Stop_Me() {
    for (;;) {
      ++Resumes;
      // The body still runs on to its next co_await, but is not resumed from there, which is why
      // Resumes stays at 1 over three frames.
      Stop_All_Routines();  // stopping the routine that is running
      co_await Next_Frame();
    }
  }
  Routine Kill_Object() {
    co_await Next_Frame();
    // The object remains until the end of the frame, so Object() on the next line is still valid.
    Get_Engine().Destroy(&Object());
    Object().Set_Active(false);  // stops this routine from inside itself
    co_await Next_Frame();
    ++Resumes;
  }
};

TEST(Routines, StoppingFromInsideTheRoutineIsSafe) {
  Engine engine;
  auto& s = engine.Create_Object("O").Add_Component<Self_Stopper>();
  s.Start_Routine(s.Stop_Me());
  engine.Step_Frames(3);
  EXPECT_EQ(s.Resumes, 1);
  EXPECT_EQ(engine.Running_Routines(), 0u);

  auto& k = engine.Create_Object("K").Add_Component<Self_Stopper>();
  k.Start_Routine(k.Kill_Object());
  engine.Step_Frames(3);
  // Looked up by name, because k refers to a component that went with its object.
  EXPECT_EQ(engine.Find("K"), nullptr);
}

}  // namespace
}  // namespace wh
