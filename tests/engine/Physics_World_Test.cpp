/*
 * Covers trigger events first, then spatial queries. Physics_Fixture sets up a trigger zone and a
 * kinematic cat whose recorders append to one shared log, so a test moves, disables or destroys an
 * object, steps some frames and compares the log's lines in order. Query_Fixture has no recorders:
 * it places colliders and asks the world directly with overlaps and raycasts. Event tests must
 * step frames before reading the log, while queries see new or resized colliders at once but moved
 * or rescaled objects only after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"

namespace wh {
namespace {

constexpr float Step = 0.02f;  // one fixed step per frame

// Writes "<own name> enter <other name>" for each trigger call it gets.
struct Trigger_Recorder : Component {
  // Borrowed, so the vector must outlive the component.
  std::vector<std::string>* Out;
  explicit Trigger_Recorder(std::vector<std::string>* out) : Out(out) {}
  void Note(const char* what, Scene_Object& other) { Out->push_back(Object().Name() + " " + what + " " + other.Name()); }
  void On_Trigger_Enter(Scene_Object& other) override { Note("enter", other); }
  void On_Trigger_Stay(Scene_Object& other) override { Note("stay", other); }
  void On_Trigger_Exit(Scene_Object& other) override { Note("exit", other); }
};

class Physics_Fixture : public ::testing::Test {
 protected:
  Physics_Fixture() {
    // Matches the length that Frames passes to Step_Frame, so each frame runs one physics step and
    // the number of "stay" lines can be predicted.
    engine.Mutable_Time().Fixed_Delta_Time = Step;
    Scene_Object& t = engine.Create_Object("Zone");
    // A 2 m cube at the origin, so its faces lie 1 m out on each axis.
    t.Add_Component<Box_Collider>(Vec3{2, 2, 2}).Set_Is_Trigger(true);
    t.Add_Component<Trigger_Recorder>(&log);
    zone = &t;
    Scene_Object& m = engine.Create_Object("Cat");
    m.Set_Position({5, 0, 0});
    // Being kinematic lets the cat be moved by Set_Position and still raise trigger events; a
    // collider without this setting counts as static and raises none.
    m.Add_Component<Sphere_Collider>(0.5f).Set_Is_Kinematic(true);
    m.Add_Component<Trigger_Recorder>(&log);
    cat = &m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step_Frame(Step);
  }
  // Members are destroyed in reverse order, so the log has to be declared before the engine whose
  // recorders point to it.
  std::vector<std::string> log;  // outlives the engine
  Engine engine;
  Scene_Object* zone = nullptr;
  Scene_Object* cat = nullptr;
};

TEST_F(Physics_Fixture, EnterStayExitComeOnceEachInOrderToBothObjects) {
  Frames(2);
  EXPECT_TRUE(log.empty());
  // The 0.5 m sphere now spans x = 0 to 1, well inside the zone.
  cat->Set_Position({0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Cat", "Cat enter Zone"}));
  log.clear();
  // Two frames give two pairs of stays, and no second enter.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone stay Cat", "Cat stay Zone", "Zone stay Cat", "Cat stay Zone"}));
  log.clear();
  cat->Set_Position({5, 0, 0});
  // The exit comes in the first of these frames; the other two would show a repeat.
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone exit Cat", "Cat exit Zone"}));
}

TEST_F(Physics_Fixture, TouchingFromOutsideIsNotAnOverlapUntilTheVolumesMeet) {
  cat->Set_Position({1.6f, 0, 0});  // 0.1 m outside the zone's face
  Frames(2);
  EXPECT_TRUE(log.empty());
  // The sphere's near side is now at 1.4 - 0.5 = 0.9, which is 0.1 m past the zone's face at x =
  // 1.
  cat->Set_Position({1.4f, 0, 0});
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
}

// Each way an overlap can end while the cat is inside: the survivor hears an
// exit exactly once, and nothing more follows.
enum class Ending { Trigger_Destroyed, Cat_Destroyed, Cat_Deactivated, Trigger_Collider_Disabled, Zone_Deactivated };

// Runs the body below once for each Ending, each time with a fresh engine, zone and cat.
class Overlap_Ending : public Physics_Fixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(Overlap_Ending, SurvivorGetsOneExit) {
  cat->Set_Position({0, 0, 0});
  Frames(2);
  // Drops the enter and stay lines of the two frames inside, leaving only what the ending causes.
  log.clear();
  switch (GetParam()) {
    case Ending::Trigger_Destroyed: engine.Destroy(zone); break;
    case Ending::Cat_Destroyed: engine.Destroy(cat); break;
    case Ending::Cat_Deactivated: cat->Set_Active(false); break;
    case Ending::Trigger_Collider_Disabled: zone->Get_Component<Collider>()->Set_Enabled(false); break;
    case Ending::Zone_Deactivated: zone->Set_Active(false); break;
  }
  // One frame would be enough for the exit; the extra ones make sure that no stay or second exit
  // follows.
  Frames(3);
  std::vector<std::string> expected;
  switch (GetParam()) {
    // A destroyed object stays in the world until the end of its frame.
    case Ending::Trigger_Destroyed: expected = {"Cat stay Zone", "Cat exit Zone"}; break;
    case Ending::Cat_Destroyed: expected = {"Zone stay Cat", "Zone exit Cat"}; break;
    // Deactivation acts at once, unlike Destroy: there is no last stay, and the inactive object
    // hears nothing.
    case Ending::Zone_Deactivated: expected = {"Cat exit Zone"}; break;
    case Ending::Cat_Deactivated: expected = {"Zone exit Cat"}; break;
    // The zone object lives on; its recorder is still enabled.
    case Ending::Trigger_Collider_Disabled: expected = {"Zone exit Cat", "Cat exit Zone"}; break;
  }
  EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Endings, Overlap_Ending,
                         ::testing::Values(Ending::Trigger_Destroyed, Ending::Cat_Destroyed, Ending::Cat_Deactivated,
                                           Ending::Trigger_Collider_Disabled, Ending::Zone_Deactivated));

TEST_F(Physics_Fixture, ReactivatedInsideEntersAgain) {
  cat->Set_Position({0, 0, 0});
  Frames(1);
  cat->Set_Active(false);
  // This frame delivers the exit, so after the clear the log can only hold what the reactivation
  // brings.
  Frames(1);
  log.clear();
  cat->Set_Active(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Cat", "Cat enter Zone"}));
}

// A trigger that destroys itself on entry (a pickup) gets one enter, and the
// cat one enter then one exit when the pickup goes at the end of the frame.
struct Self_Destroying : Component {
  int* Entered;
  explicit Self_Destroying(int* entered) : Entered(entered) {}
  void On_Trigger_Enter(Scene_Object&) override {
    ++*Entered;
    Get_Engine().Destroy(&Object());
  }
};

TEST_F(Physics_Fixture, PickupDestroyingItselfOnEntry) {
  Scene_Object& pickup = engine.Create_Object("Pickup");
  // Far from both the zone and the cat at x = 5, so nothing overlaps until the cat is moved here.
  pickup.Set_Position({10, 0, 0});
  pickup.Add_Component<Sphere_Collider>(0.5f).Set_Is_Trigger(true);
  int entered = 0;
  pickup.Add_Component<Self_Destroying>(&entered);
  // The plain reference dangles once the pickup is gone; the Object_Ref can still be tested and
  // then reads false.
  Object_Ref ref(pickup);
  Frames(1);
  cat->Set_Position({10, 0, 0});
  Frames(1);
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(ref);
  Frames(2);
  // The pickup has no Trigger_Recorder, so only the cat's lines appear. The exit shows that the
  // cat is told even though the other object no longer exists.
  EXPECT_EQ(log, (std::vector<std::string>{"Cat enter Pickup", "Cat exit Pickup"}));
}

TEST_F(Physics_Fixture, StaticCollidersNeverEnterTriggers) {
  Scene_Object& wall = engine.Create_Object("Wall");
  // The wall sits at the origin, inside the zone, but is never made kinematic, so it stays static.
  wall.Add_Component<Box_Collider>(Vec3{1, 1, 1});
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(Physics_Fixture, LayersThatDoNotCollideNeverOverlap) {
  Physics_World& world = Physics_World::Of(engine);
  cat->Set_Layer(10);
  // The zone keeps the layer it was created with, so the pair switched off is the zone's layer 0
  // and the cat's layer 10.
  world.Set_Layer_Collision(0, 10, false);
  cat->Set_Position({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(log.empty());
  world.Set_Layer_Collision(0, 10, true);
  // The cat has not moved: allowing the pair again is enough to report the standing overlap as a
  // new enter to both objects.
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
}

// --- queries -----------------------------------------------------------------

class Query_Fixture : public ::testing::Test {
 protected:
  // Makes a static, solid box centred on the given point. Calls made in a row also set the order
  // in which colliders are enabled, which overlap results follow.
  Scene_Object& Box(const char* name, Vec3 at, Vec3 size, int layer) {
    Scene_Object& o = engine.Create_Object(name);
    o.Set_Position(at);
    o.Set_Layer(layer);
    o.Add_Component<Box_Collider>(size);
    return o;
  }
  std::vector<std::string> Names(const std::vector<Scene_Object*>& objects) {
    std::vector<std::string> out;
    for (Scene_Object* o : objects) out.push_back(o->Name());
    return out;
  }
  Engine engine;
  // Initialised from the engine, so it must stay declared after it.
  Physics_World& world = Physics_World::Of(engine);
};

TEST_F(Query_Fixture, OverlapSphereKeepsEnableOrderFiltersLayersAndSkipsTriggers) {
  // Created as C, A, B so that the expected order matches neither the alphabet nor the distance,
  // as these three are equally far from the origin.
  Box("C", {1, 0, 0}, {1, 1, 1}, 11);
  Box("A", {-1, 0, 0}, {1, 1, 1}, 11);
  Scene_Object& b = Box("B", {0, 0, 1}, {1, 1, 1}, 11);
  b.Add_Component<Sphere_Collider>(0.3f);  // a second collider: still one entry
  Box("Player", {0, 0, -1}, {1, 1, 1}, 10);
  Box("Far", {9, 0, 0}, {1, 1, 1}, 11);
  Scene_Object& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, 11);
  zone.Get_Component<Collider>()->Set_Is_Trigger(true);

  // The near faces are 0.5 m from the origin, within the 1.2 m radius; Far begins at 8.5 m. Zone
  // contains the origin but is a trigger, so it is left out unless Trigger_Query::Collide is
  // given.
  EXPECT_EQ(Names(world.Overlap_Sphere({0, 0, 0}, 1.2f, Layer_Bit(11))), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(Names(world.Overlap_Sphere({0, 0, 0}, 1.2f, Layer_Bit(11), Trigger_Query::Collide)),
            (std::vector<std::string>{"C", "A", "B", "Zone"}));
  EXPECT_EQ(Names(world.Overlap_Sphere({0, 0, 0}, 1.2f, Layer_Bit(10) | Layer_Bit(11))),
            (std::vector<std::string>{"C", "A", "B", "Player"}));
  // Counts colliders instead of objects: one each for C and A, two for B.
  EXPECT_EQ(world.Overlap_Sphere_Colliders({0, 0, 0}, 1.2f, Layer_Bit(11)).size(), 4u);
  // A radius of 0.4 stops short of the faces at 0.5 m.
  EXPECT_TRUE(world.Overlap_Sphere({0, 0, 0}, 0.4f, Layer_Bit(11)).empty());
}

TEST_F(Query_Fixture, QueriesSeeMovesAfterTheFixedStep) {
  Scene_Object& a = Box("A", {0, 0, 0}, {1, 1, 1}, 0);
  // No frame has run yet: a new collider can be found at once.
  EXPECT_EQ(world.Overlap_Sphere({0, 0, 0}, 0.1f).size(), 1u);
  a.Set_Position({20, 0, 0});
  engine.Step_Frame(0.05f);
  EXPECT_TRUE(world.Overlap_Sphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(world.Overlap_Sphere({20, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(Query_Fixture, RaycastFindsTheNearestOnTheMask) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
  Box("Crate", {0, 1, 0}, {1, 1, 1}, 0);
  Raycast_Hit hit;
  // The ground's top is at -0.5 + 0.5 = 0, so a ray from y = 32 travels 32 m. The crate stands in
  // its way, but its layer is not in the mask.
  ASSERT_TRUE(world.Raycast({0, 32, 0}, {0, -1, 0}, 40, Layer_Bit(9), &hit));
  EXPECT_EQ(hit.Object->Name(), "Ground");
  EXPECT_NEAR(hit.Point.y, 0, 1e-3);
  EXPECT_NEAR(hit.Distance, 32, 1e-3);
  EXPECT_NEAR(hit.Normal.y, 1, 1e-3);
  ASSERT_TRUE(world.Raycast({0, 32, 0}, {0, -1, 0}, 40, All_Layers, &hit));
  EXPECT_EQ(hit.Object->Name(), "Crate");
  EXPECT_NEAR(hit.Point.y, 1.5f, 1e-3);
  // After 20 m the ray has only come down to y = 12.
  EXPECT_FALSE(world.Raycast({0, 32, 0}, {0, -1, 0}, 20, Layer_Bit(9), &hit));
  EXPECT_FALSE(world.Raycast({0, 32, 0}, {0, 1, 0}, 40, All_Layers, &hit));
}

TEST_F(Query_Fixture, HeightFieldAndMeshCarryTheirHeights) {
  // 4 x 4 samples 2 m apart, the first sample at the object's origin.
  Scene_Object& terrain = engine.Create_Object("Terrain");
  terrain.Set_Position({10, 0, 10});
  // Samples run row by row. Index 5 is row 1, column 1, which lies 2 m along x and z at (12, 12)
  // with height 4; index 10 is row 2, column 2, at (14, 14) with height 1. The point (15, 11)
  // falls in a cell whose four corners are all 0.
  terrain.Add_Component<Height_Field_Collider>(
      4, 4, 2.0f, std::vector<float>{0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  Raycast_Hit hit;
  ASSERT_TRUE(world.Raycast({12, 50, 12}, {0, -1, 0}, 100, All_Layers, &hit));
  EXPECT_NEAR(hit.Point.y, 4, 1e-3);
  ASSERT_TRUE(world.Raycast({14, 50, 14}, {0, -1, 0}, 100, All_Layers, &hit));
  EXPECT_NEAR(hit.Point.y, 1, 1e-3);
  ASSERT_TRUE(world.Raycast({15, 50, 11}, {0, -1, 0}, 100, All_Layers, &hit));
  EXPECT_NEAR(hit.Point.y, 0, 1e-3);

  Scene_Object& ramp = engine.Create_Object("Ramp");
  // Two triangles form a slope whose height equals x, so the ray at x = 1 hits at y = 1. The
  // terrain starts at x = 10 and is out of the way.
  ramp.Add_Component<Mesh_Collider>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}, {2, 2, 0}, {2, 2, 2}},
                                    std::vector<int>{0, 1, 2, 2, 1, 3});
  ASSERT_TRUE(world.Raycast({1, 10, 1}, {0, -1, 0}, 20, All_Layers, &hit));
  EXPECT_EQ(hit.Object->Name(), "Ramp");
  EXPECT_NEAR(hit.Point.y, 1, 1e-3);
}

TEST_F(Query_Fixture, BadShapesAndArgumentsLogAndGiveSafeResults) {
  Log_Capture capture;
  Box("Flat", {0, 0, 0}, {1, 0, 1}, 0);
  Scene_Object& broken = engine.Create_Object("Broken");
  // One vertex, while the indices go up to 2. The height field below likewise gets 2 samples where
  // 3 x 3 needs 9.
  broken.Add_Component<Mesh_Collider>(std::vector<Vec3>{{0, 0, 0}}, std::vector<int>{0, 1, 2});
  Scene_Object& hf = engine.Create_Object("Hills");
  hf.Add_Component<Height_Field_Collider>(3, 3, 1.0f, std::vector<float>{1, 2});
  // All three objects sit at the origin, so a 5 m sphere would find any that had been given a
  // body.
  EXPECT_TRUE(world.Overlap_Sphere({0, 0, 0}, 5).empty());
  EXPECT_TRUE(capture.Contains("\"Flat\": box of zero size"));
  EXPECT_TRUE(capture.Contains("\"Broken\": mesh has an index out of range"));
  EXPECT_TRUE(capture.Contains("\"Hills\": height_field needs"));
  EXPECT_TRUE(world.Overlap_Sphere({0, 0, 0}, 0).empty());
  EXPECT_TRUE(world.Overlap_Sphere({0, 0, 0}, std::nanf("")).empty());
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 10));
  EXPECT_FALSE(world.Raycast({0, std::nanf(""), 0}, {0, 1, 0}, 10));
  engine.Step_Frames(2);  // the broken bodies never reach the world
  EXPECT_TRUE(capture.Contains("must be numbers"));
}

TEST_F(Query_Fixture, ResizingAColliderRebuildsIt) {
  Scene_Object& a = Box("A", {0, 0, 0}, {1, 1, 1}, 0);
  EXPECT_TRUE(world.Overlap_Sphere({2, 0, 0}, 0.1f).empty());
  // The half width goes from 0.5 to 2.5, which covers x = 2 without a frame in between.
  a.Get_Component<Box_Collider>()->Set_Size({5, 1, 1});
  EXPECT_EQ(world.Overlap_Sphere({2, 0, 0}, 0.1f).size(), 1u);
  // A width of 5 scaled by 0.2 is 1 again, so x = 2 is free, but only once a step has picked up
  // the new scale.
  a.Set_Local_Scale({0.2f, 1, 1});
  engine.Step_Frame(0.05f);
  EXPECT_TRUE(world.Overlap_Sphere({2, 0, 0}, 0.1f).empty());
}

}  // namespace
}  // namespace wh
