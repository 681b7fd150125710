/*
 * Drives an Animator frame by frame through a small cat controller and checks which state it is in
 * and which clip events it sends. Parameters set by a test take effect at the next engine step,
 * when transitions are followed and the clip time moves on. Events passed on the way reach a
 * recorder component on the same object, which notes their game time. The last tests cover bad
 * parameters, events nobody receives and disabled animators, where the log or the system's count
 * is the evidence.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/Animation_System.h"

namespace wh {
namespace {

using T = Animator_Parameter_Type;
using M = Condition_Mode;

// A cat's animator: idle, run, a looping attack with a bite at 0.4 s and an
// end mark at 0.95 s, and a death that plays once.
std::shared_ptr<Animator_Controller> Cat_Controller() {
  auto c = std::make_shared<Animator_Controller>();
  c->Name = "Cat";
  c->Parameters = {{"Moving", T::Bool, 0},
                   {"Attacking", T::Bool, 0},
                   {"Attack", T::Trigger, 0},
                   {"Dead", T::Bool, 0},
                   {"Attack_Speed", T::Float, 1},
                   {"Variant", T::Int, 0}};
  // Each clip gives its name, length in seconds, whether it loops, and its events by time. The
  // last field of a state names the float parameter that scales its play; only Attack has one.
  c->States = {
      {"Idle", {"Idle", 2.0f, true, {}}, 1, ""},
      {"Run", {"Run", 0.8f, true, {}}, 1, ""},
      {"Attack",
       {"Attack", 1.0f, true, {{0.4f, "Animation_Event_Attack", {}}, {0.95f, "Animation_Event_Attack_END", {}}}},
       1,
       "Attack_Speed"},
      {"Pounce", {"Pounce", 0.5f, false, {{0.0f, "Pounce_Start", 7}}}, 1, ""},
      {"Death", {"Death", 1.5f, false, {{1.5f, "Death_Done", {}}}}, 1, ""},
  };
  // An empty source state means the transition can start from any state. Dead and Attacking stay
  // set after entry, so those two must not enter their own state again, or the clip would restart
  // every frame and never reach its events. Pounce leaves by time alone, after one full play.
  c->Transitions = {
      {"", "Death", {{"Dead", M::If, 0}}, false, 1, false},
      {"", "Attack", {{"Attacking", M::If, 0}}, false, 1, false},
      {"", "Pounce", {{"Attack", M::If, 0}}, false, 1, true},
      {"Attack", "Idle", {{"Attacking", M::If_Not, 0}}, false, 1, false},
      {"Pounce", "Idle", {}, true, 1.0f, false},
      {"Idle", "Run", {{"Moving", M::If, 0}}, false, 1, false},
      {"Run", "Idle", {{"Moving", M::If_Not, 0}}, false, 1, false},
  };
  return c;
}

// Notes the game time of every clip event it answers.
struct Event_Recorder : Component {
  std::vector<std::pair<std::string, double>> Calls;
  int Last_Arg = 0;
  void Awake() override {
    // The name is captured by value: it is a pointer to a string literal and stays valid, while a
    // reference to the loop variable would dangle once Awake returns.
    for (const char* name : {"Animation_Event_Attack", "Animation_Event_Attack_END", "Death_Done", "Pounce_Start"})
      Register_Message(name, [this, name](const Message_Arg& a) {
        Calls.emplace_back(name, Time().Time);
        Last_Arg = Arg_Int(a);
      });
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : Calls) n += c.first == name;
    return n;
  }
};

// The two pointers refer to components held by this engine, so they are valid only as long as this
// Cat lives.
struct Cat {
  Engine engine;
  Animator* anim;
  Event_Recorder* rec;
  Cat() {
    Scene_Object& o = engine.Create_Object("Cat");
    anim = &o.Add_Component<Animator>(Cat_Controller());
    rec = &o.Add_Component<Event_Recorder>();
  }
  // Runs whole frames, so it can go past s by part of one: 1.0 s in frames of 0.3 s takes four
  // steps, 1.2 s. The small margin keeps rounding in the sum from adding an extra frame.
  void Run_Seconds(double s, float frame) {
    for (double t = 0; t < s - 1e-9; t += frame) engine.Step_Frame(frame);
  }
};

TEST(Animator, AttackEventFiresOncePerLoopAtItsTimeAtAnyFrameRate) {
  for (float fps : {7.0f, 24.0f, 30.0f, 60.0f, 144.0f}) {
    Cat cat;
    cat.anim->Set_Bool("Attacking", true);
    const float frame = 1.0f / fps;
    cat.Run_Seconds(5.0, frame);
    ASSERT_EQ(cat.rec->Count("Animation_Event_Attack"), 5) << fps << " fps";
    EXPECT_EQ(cat.rec->Count("Animation_Event_Attack_END"), 5) << fps << " fps";
    int k = 0;
    for (auto& [name, at] : cat.rec->Calls) {
      if (name != "Animation_Event_Attack") continue;
      // The attack plays from the first frame on: the bite comes in the frame that passes 0.4 s of each loop.
      double due = k * 1.0 + 0.4;
      // At 7 fps the first bite is due at 0.4 s and comes with the third frame, at about 0.429 s,
      // inside the allowed 0.4 to 0.543 s. The 1e-6 absorbs rounding in the summed frame times.
      EXPECT_GE(at + 1e-6, due) << fps << " fps, loop " << k;
      EXPECT_LT(at, due + frame + 1e-6) << fps << " fps, loop " << k;
      ++k;
    }
  }
}

TEST(Animator, SpeedParameterAndAnimatorSpeedScaleThePlayTime) {
  Cat fast;
  fast.anim->Set_Bool("Attacking", true);
  fast.anim->Set_Float("Attack_Speed", 2.0f);
  fast.Run_Seconds(2.0, 1.0f / 30);
  // At double speed the one-second clip loops every half second, so two seconds hold four bites.
  EXPECT_EQ(fast.rec->Count("Animation_Event_Attack"), 4);

  Cat paused;
  paused.anim->Set_Bool("Attacking", true);
  paused.anim->Speed = 0;
  paused.Run_Seconds(2.0, 1.0f / 30);
  EXPECT_EQ(paused.rec->Count("Animation_Event_Attack"), 0);
  // Speed 0 stops the clip time but not the transitions: the attack is entered, yet its bite at
  // 0.4 s is never reached.
  EXPECT_TRUE(paused.anim->Is_In_State("Attack"));
}

TEST(Animator, TransitionsFollowConditionsAndTriggersAreUsedUp) {
  Cat cat;
  EXPECT_EQ(cat.anim->Current_State(), "Idle");
  cat.anim->Set_Bool("Moving", true);
  cat.engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(cat.anim->Current_State(), "Run");
  cat.anim->Set_Bool("Moving", false);
  cat.engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(cat.anim->Current_State(), "Idle");

  // A trigger: one pounce, its time-0 event on entry, then back to idle after one play.
  cat.anim->Set_Trigger("Attack");
  EXPECT_TRUE(cat.anim->Get_Trigger(Animator::String_To_Hash("Attack")));
  cat.engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(cat.anim->Current_State(), "Pounce");
  // A trigger can be read like a bool; it is off again because the transition to Pounce used it
  // up.
  EXPECT_FALSE(cat.anim->Get_Bool("Attack"));
  EXPECT_EQ(cat.rec->Count("Pounce_Start"), 1);
  EXPECT_EQ(cat.rec->Last_Arg, 7);
  cat.Run_Seconds(0.6, 1.0f / 30);
  EXPECT_EQ(cat.anim->Current_State(), "Idle");
  EXPECT_EQ(cat.rec->Count("Pounce_Start"), 1);

  // Death plays once and holds its last frame; its end event fires once.
  cat.anim->Set_Bool("Dead", true);
  // Four seconds is well past the 1.5 s clip, and its event sits exactly on the end. Holding the
  // last frame must neither skip that event nor send it again, and the normalized time stays at 1.
  cat.Run_Seconds(4.0, 1.0f / 30);
  EXPECT_EQ(cat.anim->Current_State(), "Death");
  EXPECT_EQ(cat.rec->Count("Death_Done"), 1);
  EXPECT_FLOAT_EQ(cat.anim->Normalized_Time(), 1.0f);
}

TEST(Animator, ParametersByIdAndName) {
  Cat cat;
  int variant = Animator::String_To_Hash("Variant");
  // The second name is put together at run time, so equal ids prove that the hash depends on the
  // characters and not on the address of a literal.
  EXPECT_EQ(variant, Animator::String_To_Hash(std::string("Var") + "iant"));
  cat.anim->Set_Int(variant, 2);
  EXPECT_EQ(cat.anim->Get_Int("Variant"), 2);
  EXPECT_FLOAT_EQ(cat.anim->Get_Float("Attack_Speed"), 1.0f);  // its default
  EXPECT_TRUE(cat.anim->Has_Parameter("Moving"));
  EXPECT_FALSE(cat.anim->Has_Parameter("Jump"));
  // Play enters the state at once, with no frame stepped and although Moving is false.
  EXPECT_TRUE(cat.anim->Play("Run"));
  EXPECT_TRUE(cat.anim->Is_In_State("Run"));
}

TEST(Animator, UnknownOrMistypedParametersLogOnceAndChangeNothing) {
  Cat cat;
  Log_Capture log;
  // Three rounds repeat the same three mistakes, yet each may log only one line.
  for (int i = 0; i < 3; ++i) {
    cat.anim->Set_Bool("Jump", true);
    cat.anim->Set_Trigger("Moving");  // a bool, not a trigger
    cat.anim->Set_Float("Attack_Speed", std::nanf(""));
  }
  EXPECT_EQ(log.Count("Set_Bool: no parameter \"Jump\""), 1u);
  EXPECT_EQ(log.Count("is a bool"), 1u);
  EXPECT_EQ(log.Count("not a number"), 1u);
  EXPECT_FALSE(cat.anim->Get_Bool("Moving"));
  EXPECT_FLOAT_EQ(cat.anim->Get_Float("Attack_Speed"), 1.0f);
  EXPECT_FALSE(cat.anim->Play("Fly"));
  EXPECT_EQ(cat.anim->Current_State(), "Idle");
}

TEST(Animator, EventsWithoutReceiverWarnOnceAndDisabledAnimatorsStop) {
  Engine engine;
  Scene_Object& o = engine.Create_Object("Boar");
  Animator& anim = o.Add_Component<Animator>(Cat_Controller());
  anim.Set_Bool("Attacking", true);
  Log_Capture log;
  // 90 frames are three seconds, so the bite finds no receiver three times but is reported once.
  for (int i = 0; i < 90; ++i) engine.Step_Frame(1.0f / 30);
  EXPECT_EQ(log.Count("\"Animation_Event_Attack\" has no receiver"), 1u);
  EXPECT_EQ(Animation_System::Of(engine).Count(), 1u);
  float t = anim.Normalized_Time();
  anim.Set_Enabled(false);
  // Disabling takes the animator out of the system's count at once, before another frame runs, and
  // its time then stays where it was.
  EXPECT_EQ(Animation_System::Of(engine).Count(), 0u);
  engine.Step_Frames(10);
  EXPECT_FLOAT_EQ(anim.Normalized_Time(), t);
}

}  // namespace
}  // namespace wh
