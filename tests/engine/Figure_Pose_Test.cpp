// The pose of a figure follows its animator: its legs swing wider at a run
// than at a walk, the body reaches furthest forward on the attack clip's hit
// event, it sits only after resting a while, and lies on its side while down.
#include "engine/animation/Figure_Pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace wh {
namespace {

// Builds the animator that the figures below share in form: rest, walk, bite and dying. The first
// two transitions name no source state, and the tests reach Bite and Dying from Rest through them.
// Bite returns to Rest without a condition once its clip has played out.
std::shared_ptr<const Animator_Controller> Controller() {
  auto c = std::make_shared<Animator_Controller>();
  using P = Animator_Parameter_Type;
  c->Parameters = {{"Moving", P::Bool, 0}, {"Gait", P::Float, 0}, {"Attack", P::Trigger, 0}, {"Dead", P::Bool, 0}};
  c->States = {{"Rest", {"Rest", 2, true, {}}, 1, ""},
               {"Walk", {"Walk", 0.8f, true, {}}, 1, ""},
               {"Bite", {"Bite", 1.0f, false, {{0.3f, "Hit", {}}}}, 1, ""},
               {"Dying", {"Dying", 1.0f, false, {}}, 1, ""}};
  using M = Condition_Mode;
  c->Transitions = {{"", "Dying", {{"Dead", M::If, 0}}, false, 1, false},
                    {"", "Bite", {{"Attack", M::If, 0}}, false, 1, false},
                    {"Bite", "Rest", {}, true, 1, false},
                    {"Rest", "Walk", {{"Moving", M::If, 0}}, false, 1, false},
                    {"Walk", "Rest", {{"Moving", M::If_Not, 0}}, false, 1, false}};
  return c;
}

struct Hit_Counter : Component {
  int Hits = 0;
  // Counts the clip's "Hit" event, which arrives as a message; the counter sits on the same object
  // as the animator.
  Hit_Counter() { Register_Message_Void("Hit", [this] { ++Hits; }); }
};

// A complete figure with its own engine. Members are initialised in the order declared, so the
// engine must come first and each parent before its child.
struct Figure {
  Engine engine;
  Scene_Object& root = engine.Create_Object("Figure");
  Scene_Object& body = engine.Create_Object("Body", &root);
  Scene_Object& leg = engine.Create_Object("Leg", &body);
  Animator& animator = root.Add_Component<Animator>(Controller());
  Figure_Pose& pose = root.Add_Component<Figure_Pose>();
  Hit_Counter& hits = root.Add_Component<Hit_Counter>();
  Figure() {
    body.Set_Local_Position({0, 0.25f, 0});
    pose.Body = Object_Ref(body);
    pose.Legs.push_back({Object_Ref(leg), true, true});
    // These names must match the states, the parameter and the event in Controller; a rename there
    // has to be repeated here.
    pose.Motions = {{"Walk"}, "Gait", "Bite", "Hit", "", "Rest", 1.0f, "Dying"};
  }
  void Frames(int n) { engine.Step_Frames(n); }
  // The size of the turn in degrees without its direction, so forward and backward swings count
  // alike.
  float Leg_Angle() const { return Angle(Quat::Identity(), leg.Local_Rotation()); }
};

TEST(Figure_Pose, TheLegsSwingWiderAtARunThanAtAWalk) {
  float widest[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    Figure f;
    f.animator.Set_Bool("Moving", true);
    f.animator.Set_Float("Gait", run ? 1.0f : 0.0f);
    // Two seconds cover more than two turns of the 0.8 s walk clip, enough to meet the widest
    // swing.
    for (int i = 0; i < 60; ++i) {
      f.Frames(1);
      widest[run] = std::max(widest[run], f.Leg_Angle());
    }
  }
  EXPECT_GT(widest[0], 5);
  EXPECT_GT(widest[1], widest[0] * 1.5f);
}

TEST(Figure_Pose, TheLungeReachesFurthestOnTheHitFrame) {
  Figure f;
  f.Frames(2);
  f.animator.Set_Trigger("Attack");
  float furthest = 0;
  int furthest_frame = -1, hit_frame = -1;
  // The clip lasts 1 second, about 30 frames, so the last frames see the body after the lunge. The
  // hit at 0.3 s falls near frame 9.
  for (int i = 0; i < 40; ++i) {
    f.Frames(1);
    const float reach = f.body.Local_Position().z;
    // Only a strictly greater reach counts, so a pose held at its peak keeps its first frame.
    if (reach > furthest) {
      furthest = reach;
      furthest_frame = i;
    }
    // Taken once, on the first frame that shows the hit. It stays -1 if the event never comes,
    // which the assertion after the loop catches.
    if (f.hits.Hits == 1 && hit_frame < 0) hit_frame = i;
  }
  ASSERT_GE(hit_frame, 0);
  EXPECT_NEAR(furthest_frame, hit_frame, 1);
  EXPECT_GT(furthest, 0.05f);
  EXPECT_NEAR(f.body.Local_Position().z, 0, 1e-3f) << "back in place once the clip ends";
}

TEST(Figure_Pose, ItSitsOnlyAfterRestingAWhileAndLiesOnItsSideWhileDown) {
  Figure f;
  f.Frames(15);  // half a second of rest
  EXPECT_EQ(f.pose.Motion(), Figure_Motion::Stand);
  // Together with the first 15 frames this makes two seconds of rest.
  f.Frames(45);
  EXPECT_EQ(f.pose.Motion(), Figure_Motion::Sit);
  // The body began at 0.25, so sitting has lowered it.
  EXPECT_LT(f.body.Local_Position().y, 0.2f);

  f.animator.Set_Bool("Dead", true);
  f.Frames(30);
  EXPECT_EQ(f.pose.Motion(), Figure_Motion::Down);
  EXPECT_GT(Angle(Quat::Identity(), f.body.Local_Rotation()), 75);
  EXPECT_NEAR(f.body.Local_Position().y, f.pose.Lying_Height, 0.01f);

  Figure knocked;
  // "Dead" is never set on this figure: the flag alone must lay it down, whatever the animator
  // plays.
  knocked.pose.Knocked_Out = true;
  knocked.Frames(30);
  EXPECT_EQ(knocked.pose.Motion(), Figure_Motion::Down);
}

}  // namespace
}  // namespace wh
