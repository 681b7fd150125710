/*
 * Follows a map from text to a playable scene. Map_Data parses lines into entries or returns an
 * error naming the place of the fault; Map_Builder turns the entries into objects, colliders,
 * triggers and a navigation mesh inside an Engine. The first tests check the parsed entries and
 * the error texts, the later ones build a map and then probe it with a ray, with paths and with a
 * walking capsule. Parsing comes first in each of them, and a map is built only after its Result
 * has been found good.
 */
#include "engine/maps/Map_Data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/maps/Map_Builder.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Character_Controller.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics_World.h"
#include "support/Scratch_Dir.h"

namespace wh {
namespace {

// WH_SOURCE_DIR has to expand to the folder that holds assets/maps; file names are given relative
// to that folder.
std::string Asset(const std::string& name) { return std::string(WH_SOURCE_DIR) + "/assets/maps/" + name; }

TEST(Map_Data, ShippedMapsLoad) {
  // The list is kept by hand, so a newly shipped map is covered only once its name is added here.
  for (const char* file : {"test.map", "tutorial.map"}) {
    auto map = Map_Data::Load_File(Asset(file));
    ASSERT_TRUE(map) << map.Error();
    EXPECT_FALSE(map->Entries.empty()) << file;
    EXPECT_TRUE(map->Navigation_Geometry().Triangle_Count() > 0) << file;
  }
}

TEST(Map_Data, TutorialPlacesItsNamedObjects) {
  auto map = Map_Data::Load_File(Asset("tutorial.map"));
  ASSERT_TRUE(map) << map.Error();
  EXPECT_EQ(map->Name, "Tutorial");
  struct Want {
    const char* name;
    Map_Entry_Kind kind;
  };
  const Want wants[] = {
      {"Player_Spawn", Map_Entry_Kind::Spawn},         {"Rooster_Spawn", Map_Entry_Kind::Spawn},
      {"Tutorial_Trigger_0", Map_Entry_Kind::Trigger}, {"Tutorial_Trigger_1", Map_Entry_Kind::Trigger},
      {"Tutorial_Trigger_2", Map_Entry_Kind::Trigger}, {"Tutorial_Collectible", Map_Entry_Kind::Trigger},
      {"Trigger_Marker_0", Map_Entry_Kind::Point},     {"Goal_Marker_0", Map_Entry_Kind::Point},
      {"Goal_Marker_1", Map_Entry_Kind::Point},        {"Goal_Marker_2", Map_Entry_Kind::Point},
      {"Look_Target_3", Map_Entry_Kind::Point},        {"Ground", Map_Entry_Kind::Ground},
  };
  // Find goes by name alone, whatever the kind, so the kind is compared separately. It returns
  // null for a missing name, and the ASSERT stops before the dereference.
  for (const Want& w : wants) {
    const Map_Entry* e = map->Find(w.name);
    ASSERT_NE(e, nullptr) << w.name;
    EXPECT_EQ(e->Kind, w.kind) << w.name;
  }
  // The lesson runs south to north: first trigger, second trigger, the rooster, the final trigger.
  EXPECT_LT(map->Find("Tutorial_Trigger_0")->Position.z, map->Find("Tutorial_Trigger_1")->Position.z);
  EXPECT_LT(map->Find("Tutorial_Trigger_1")->Position.z, map->Find("Rooster_Spawn")->Position.z);
  EXPECT_LT(map->Find("Rooster_Spawn")->Position.z, map->Find("Tutorial_Trigger_2")->Position.z);
}

TEST(Map_Data, EntriesReadTheirKeys) {
  // The text also exercises the line reader: a comment after the map name, a blank line, and a
  // carriage return at the end of the last line, which must not end up in the position.
  auto map = Map_Data::Parse(
      "map Yard  # a comment\n"
      "\n"
      "ground Floor shape=height_field position=-1,0,-1 samples=2,3 cell=0.5 heights=0,0,0.5,0.5,1,1 layer=4\n"
      "obstacle Post shape=capsule position=0,1,0 radius=0.25 height=2 rotation=0,45,0 navigation=no\n"
      "trigger Gate shape=mesh position=0,0,0 vertices=0,0,0,1,0,0,0,1,0 indices=0,1,2 tag=Door\n"
      "spawn Start position=1,2,3\r\n",
      "yard.map");
  ASSERT_TRUE(map) << map.Error();
  ASSERT_EQ(map->Entries.size(), 4u);
  // Entries keep the order of the file, so the first one is the floor.
  const Map_Entry& floor = map->Entries[0];
  EXPECT_EQ(floor.Layer, 4);
  ASSERT_TRUE(floor.Shape);
  EXPECT_EQ(floor.Shape->Shape, Collider_Shape::Height_Field);
  // samples=2,3 means two along x and three along z, which matches the six heights given. That
  // makes 1 x 2 cells of two triangles each, the four navigation triangles expected at the end.
  // The gate's single triangle is not among them, as a trigger is not ground.
  EXPECT_EQ(floor.Shape->Samples_Z, 3);
  // Blank lines count: the map line is 1, the empty one 2, the floor 3. Error messages depend on
  // the same numbering.
  EXPECT_EQ(floor.Line, 3);
  const Map_Entry& post = *map->Find("Post");
  EXPECT_FALSE(post.Navigation);
  EXPECT_FLOAT_EQ(post.Euler.y, 45);
  EXPECT_EQ(post.Layer, 0);
  EXPECT_EQ(map->Find("Gate")->Tag, "Door");
  EXPECT_EQ(map->Find("Start")->Position, Vec3(1, 2, 3));
  EXPECT_FALSE(map->Find("Start")->Shape);
  // Ground is walkable for the navigation mesh; the post is left out of it.
  EXPECT_EQ(map->Navigation_Geometry().Triangle_Count(), 4u);
}

// What stands in the way: the solid kinds always, a prop only when its line
// says so, and then the navigation mesh walks round it unless told not to.
TEST(Map_Data, SolidKindsAndSolidPropsStandInTheWay) {
  struct Case {
    const char* line;
    bool solid;
    bool navigation;
  };
  // Triggers and stations have Navigation set without being solid, so the flag alone does not put
  // an entry in the mesh. The cone gives navigation before solid and is still accepted: whether
  // navigation= makes sense can only be judged once the whole line has been read.
  const Case cases[] = {
      {"prop P shape=box position=0,0,0 size=1,1,1", false, false},
      {"prop P shape=box position=0,0,0 size=1,1,1 solid=no", false, false},
      {"prop P shape=box position=0,0,0 size=1,1,1 solid=yes", true, true},
      {"prop P shape=cylinder position=0,0,0 size=0.2,2,0.2 solid=yes navigation=no", true, false},
      {"prop P shape=cone position=0,0,0 size=1,1,1 navigation=yes solid=yes", true, true},
      {"obstacle P shape=sphere position=0,0,0 radius=1", true, true},
      {"house P shape=box position=0,0,0 size=1,1,1 navigation=no", true, false},
      {"ground P shape=box position=0,0,0 size=1,1,1", true, true},
      {"trigger P shape=box position=0,0,0 size=1,1,1", false, true},
      {"station P shape=box position=0,0,0 size=1,1,1", false, true},
      {"water P shape=box position=0,0,0 size=1,1,1", false, false},
  };
  for (const Case& c : cases) {
    // A map line must come first, or the parse fails before it has anything to say about the case.
    Result<Map_Data> map = Map_Data::Parse("map M\n" + std::string(c.line) + "\n", "m.map");
    ASSERT_TRUE(map) << c.line << ": " << map.Error();
    const Map_Entry& e = map->Entries.at(0);
    EXPECT_EQ(e.Solid, c.solid) << c.line;
    EXPECT_EQ(e.Navigation, c.navigation) << c.line;
  }
}

TEST(Map_Data, BadFilesFailWithFileLineAndKey) {
  struct Case {
    const char* text;
    // A part of the message, not all of it; the end may be worded differently without breaking the
    // case.
    const char* error;
  };
  // Each text holds one fault, and the message names the line where it shows: for a name used
  // twice, the second use. Only a fault of the whole file, such as a missing map line, has no line
  // number. Vertex indices count from zero, so the mesh with six vertex numbers has vertices 0 and
  // 1, and index 2 is refused as "vertex 2 of 2". Likewise samples=2,2 asks for four heights, and
  // three are too few.
  const Case cases[] = {
      {"map M\nground G shape=box size=1,1,1\n", "m.map:2: ground \"G\" needs position="},
      {"map M\nobstacle O shape=box position=0,0,0\n", "m.map:2: a box needs size="},
      {"map M\n\nspawn S position=0,1.5.2,0\n", "m.map:3: \"1.5.2\" is not a number in position"},
      {"map M\nspawn S position=0,0\n", "m.map:2: position needs three numbers"},
      {"map M\nspawn S position=nan,0,0\n", "m.map:2: \"nan\" is not a number in position"},
      {"map M\nground G shape=torus position=0,0,0\n", "m.map:2: unknown shape \"torus\""},
      // Drawn-only shapes belong to props; a prop is never solid.
      {"map M\nobstacle O shape=cone position=0,0,0 size=1,1,1\n", "m.map:2: a cone is only drawn, never solid"},
      {"map M\nstation S shape=cylinder position=0,0,0 size=1,1,1\n", "m.map:2: a cylinder is only drawn"},
      {"map M\nprop P position=0,0,0\n", "m.map:2: prop \"P\" needs shape="},
      {"map M\nprop P shape=cylinder position=0,0,0\n", "m.map:2: a cylinder needs size="},
      {"map M\nprop P shape=cone position=0,0,0 size=1,0,1\n", "m.map:2: size must be above zero"},
      {"map M\nprop P shape=cone position=0,0,0 radius=1\n", "m.map:2: unknown key \"radius\" for prop \"P\" (a cone)"},
      {"map M\n\nprop P shape=box position=0,0,0 size=1,1,1 navigation=yes\n",
       "m.map:3: prop \"P\" is not solid: navigation= means nothing"},
      {"map M\nprop P shape=box position=0,0,0 size=1,1,1 solid=no navigation=no\n",
       "m.map:2: prop \"P\" is not solid: navigation= means nothing"},
      {"map M\nprop P shape=box position=0,0,0 size=1,1,1 solid=1\n", "m.map:2: solid must be yes or no"},
      {"map M\nobstacle O shape=box position=0,0,0 size=1,1,1 solid=yes\n", "m.map:2: unknown key \"solid\""},
      {"map M\nstation S shape=box position=0,0,0 size=1,1,1 solid=no\n", "m.map:2: unknown key \"solid\""},
      {"map M\nprop P shape=box position=0,0,0 size=1,1,1 roof=1,0,0\n", "m.map:2: unknown key \"roof\""},
      {"map M\nbush B position=0,0,0\n", "m.map:2: unknown kind \"bush\""},
      {"map M\nspawn S position=0,0,0 colour=1,0,0\n", "m.map:2: spawn \"S\" has no shape to colour"},
      {"map M\nstation S position=0,0,0 colour=1,0,0\n", "m.map:2: station \"S\" has no shape to colour"},
      {"map M\nobstacle O shape=box position=0,0,0 size=1,1,1 colour=red\n",
       "m.map:2: \"red\" is not a number in colour"},
      {"map M\nobstacle O shape=box position=0,0,0 size=1,1,1 colour=1,0\n",
       "m.map:2: colour needs three or four numbers r,g,b[,a]"},
      {"map M\n\nground G shape=box position=0,0,0 size=1,1,1 colour=0.5,1.5,0\n",
       "m.map:3: colour takes numbers from 0 to 1, not 1.5"},
      {"map M\nwater W shape=box position=0,0,0 size=1,1,1 colour=0,0,1,-0.5\n",
       "m.map:2: colour takes numbers from 0 to 1, not -0.5"},
      {"map M\nhouse H shape=box position=0,0,0 size=1,1,1 roof=1,0,0,1,1\n", "m.map:2: roof needs three or four numbers"},
      {"map M\ntree T shape=capsule position=0,0,0 radius=0.2 height=2 crown=green\n",
       "m.map:2: \"green\" is not a number in crown"},
      {"map M\nobstacle O shape=box position=0,0,0 size=1,1,1 crown=0,1,0\n", "m.map:2: unknown key \"crown\""},
      {"map M\ntree T shape=capsule position=0,0,0 radius=0.2 height=2 roof=0,1,0\n", "m.map:2: unknown key \"roof\""},
      {"map M\ntree T position=0,0,0\n", "m.map:2: tree \"T\" needs shape="},
      {"map M\nground G shape=sphere position=0,0,0 radius=1 size=1,1,1\n", "m.map:2: unknown key \"size\""},
      {"map M\nobstacle O shape=box position=0,0,0 size=1,0,1\n", "m.map:2: size must be above zero"},
      {"map M\ntrigger T shape=sphere position=0,0,0 radius=-1\n", "m.map:2: radius must be above zero"},
      {"map M\ntrigger T position=0,0,0\n", "m.map:2: trigger \"T\" needs shape="},
      {"map M\nspawn S shape=box position=0,0,0 size=1,1,1\n", "m.map:2: a spawn has no shape"},
      {"map M\nspawn S position=0,0,0\npoint S position=1,0,0\n", "m.map:3: the name \"S\" is used twice"},
      {"map M\nspawn S position=0,0,0 position=1,1,1\n", "m.map:2: key position is given twice"},
      {"map M\nspawn position=0,0,0\n", "m.map:2: a spawn needs a name"},
      {"map M\nspawn S position=0,0,0 layer=32\n", "m.map:2: layer must be 0..31"},
      {"map M\nground G shape=mesh position=0,0,0 vertices=0,0,0,1,0,0 indices=0,1,2\n",
       "m.map:2: indices names vertex 2 of 2"},
      {"map M\nground G shape=height_field position=0,0,0 samples=2,2 cell=1 heights=0,0,0\n",
       "m.map:2: heights needs 4 numbers, has 3"},
      {"spawn S position=0,0,0\n", "m.map: has no map line"},
      {"map M\nmap N\n", "m.map:2: a second map line"},
      {"map ../../M\n", "m.map:1: a map name has only letters"},
  };
  for (const Case& c : cases) {
    Result<Map_Data> map = Map_Data::Parse(c.text, "m.map");
    EXPECT_FALSE(map) << c.text;
    EXPECT_NE(map.Error().find(c.error), std::string::npos) << "got: " << map.Error() << "\nwanted: " << c.error;
  }
  Result<Map_Data> missing = Map_Data::Load_File("/nonexistent/x.map");
  EXPECT_FALSE(missing);
  // A file that cannot be read fails through the same Result as a bad line, with the path in front
  // but no line number.
  EXPECT_NE(missing.Error().find("/nonexistent/x.map: cannot be read"), std::string::npos);
}

TEST(Map_Builder, BuildsCollidersTriggersPointsAndTheNavigationMesh) {
  auto map = Map_Data::Load_File(Asset("test.map"));
  ASSERT_TRUE(map) << map.Error();
  Engine engine;
  ASSERT_TRUE(Map_Builder::Build(engine, *map));
  Scene_Object* ground = engine.Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->Layer(), Map_Data::Ground_Layer);
  ASSERT_NE(engine.Find("Zone"), nullptr);
  EXPECT_TRUE(engine.Find("Zone")->Get_Component<Collider>()->Is_Trigger());
  EXPECT_EQ(engine.Find("Zone")->Tag(), "Finish");
  // A spawn becomes an object that only marks a place; without a collider nothing can bump into
  // it.
  EXPECT_EQ(engine.Find("Player_Spawn")->Get_Component<Collider>(), nullptr);
  EXPECT_EQ(engine.Find("Player_Spawn")->Position(), Vec3(0, 0, -15));

  Raycast_Hit hit;
  // Starts at height 32 and reaches 40 down, to -8, so ground at height 0 is well within the ray.
  // The layer mask lets it see the ground alone, whatever else stands at that spot.
  ASSERT_TRUE(Physics_World::Of(engine).Raycast({0, 32, 5}, {0, -1, 0}, 40, Layer_Bit(Map_Data::Ground_Layer), &hit));
  EXPECT_NEAR(hit.Point.y, 0, 1e-3);
  EXPECT_EQ(hit.Object, ground);

  Navigation& nav = Navigation::Of(engine);
  ASSERT_TRUE(nav.Ready());
  EXPECT_EQ(nav.Find_Path({0, 0, -15}, {0, 0, 15}).Status, Nav_Path_Status::Complete);
  // An unreachable goal is not a plain failure: the status is Partial, which callers must tell
  // apart from Complete.
  EXPECT_EQ(nav.Find_Path({0, 0, -15}, {30, 0, 0}).Status, Nav_Path_Status::Partial);
  // The steep ramp is too steep to be ground for the animals; the gentle one is walked.
  Vec3 on;
  // With a reach of 0.5, ground at height 0 is too far from either point, 0.9 and 1.9 above it. A
  // hit therefore has to come from the ramp itself.
  EXPECT_TRUE(nav.Sample_Position({-12, 0.9f, 12}, 0.5f, &on));
  EXPECT_FALSE(nav.Sample_Position({-4, 1.9f, 12}, 0.5f, &on));
}

// Notes the names of the triggers its object enters.
struct Entered : Component {
  // Borrowed: the vector must live as long as the component. The tests declare it before the
  // engine for that reason, since locals are destroyed in reverse order.
  std::vector<std::string>* Names;
  explicit Entered(std::vector<std::string>* names) : Names(names) {}
  // Called on the walking object with the trigger as the other one, so the names come in the order
  // of entry.
  void On_Trigger_Enter(Scene_Object& other) override { Names->push_back(other.Name()); }
};

TEST(Map_Builder, TheTutorialLaneWalksThroughItsTriggersInOrder) {
  auto map = Map_Data::Load_File(Asset("tutorial.map"));
  ASSERT_TRUE(map) << map.Error();
  std::vector<std::string> entered;
  Engine engine;
  ASSERT_TRUE(Map_Builder::Build(engine, *map));
  Scene_Object& cat = engine.Create_Object("Cat");
  cat.Set_Position(map->Find("Player_Spawn")->Position);
  cat.Set_Layer(10);
  Character_Controller& cc = cat.Add_Component<Character_Controller>(0.3f, 0.8f);
  cat.Add_Component<Entered>(&entered);
  float vertical = 0;
  const float dt = 1.0f / 30;
  // At most 750 frames, 25 seconds. A cat that gets stuck ends the loop by the frame limit, and
  // the check on z below then fails instead of the test hanging.
  for (int f = 0; f < 30 * 25 && cat.Position().z < 40; ++f) {
    // On the ground a small constant downward speed keeps the capsule pressed to it, so that it
    // stays grounded from frame to frame. In the air gravity adds up: from -1 the next frame gives
    // -1 - 9.81 / 30, about -1.33.
    vertical = cc.Is_Grounded() ? -1.0f : vertical - 9.81f * dt;
    // Move takes a distance, not a speed, hence the factor dt on both parts: 4 m/s is about 0.13 m
    // a frame.
    cc.Move(Vec3{0, 0, 4 * dt} + Vec3{0, vertical * dt, 0});
    engine.Step_Frame(dt);
  }
  EXPECT_GT(cat.Position().z, 36.0f);
  EXPECT_TRUE(cc.Is_Grounded());
  // The puddle before the first trigger is water, a trigger volume too.
  EXPECT_EQ(entered,
            (std::vector<std::string>{"Puddle", "Tutorial_Trigger_0", "Tutorial_Trigger_1", "Tutorial_Trigger_2"}));

  // The rooster's home is on the mesh and it can reach the cat's start.
  Navigation& nav = Navigation::Of(engine);
  Vec3 home = map->Find("Rooster_Spawn")->Position;
  // Only the yes or no matters here, so no place for the point found is passed.
  EXPECT_TRUE(nav.Sample_Position(home, 0.5f, nullptr));
  EXPECT_EQ(nav.Find_Path(home, map->Find("Player_Spawn")->Position).Status, Nav_Path_Status::Complete);
}

// A market stall: a volume to walk into, a solid counter at its back and solid
// posts at its front corners, an awning over it and a curtain hung across the
// way in, neither solid. A cat's capsule walked straight at the counter passes
// the curtain, enters the volume and stops at the counter; an animal's path
// from before the stall to behind it goes round the counter, or through it
// when the counter is kept out of the navigation mesh.
TEST(Map_Builder, ACatWalkedIntoAStallStopsAtItsSolidCounter) {
  // The ground box is centred at -0.5 and one unit high, so its top is at height 0. The stall's
  // volume spans z from -1 to 1, the counter behind it from -1.575 to -1.025. The cat comes from z
  // = 5 towards lower z and so meets the curtain, the volume and the counter in that order.
  const std::string stall =
      "map Stall\n"
      "ground G shape=box position=0,-0.5,0 size=20,1,20\n"
      "station Stall shape=box position=0,1,0 size=2,2,2\n"
      "prop Counter shape=box position=0,0.45,-1.3 size=2.4,0.9,0.55 solid=yes\n"
      "prop Post shape=cylinder position=1.2,1.2,1 size=0.14,2.4,0.14 solid=yes\n"
      "prop Post_1 shape=cylinder position=-1.2,1.2,1 size=0.14,2.4,0.14 solid=yes\n"
      "prop Awning shape=box position=0,2.5,-0.2 size=2.8,0.1,3\n"
      "prop Curtain shape=box position=0,0.5,2.5 size=3,1,0.05\n";
  auto map = Map_Data::Parse(stall, "stall.map");
  ASSERT_TRUE(map) << map.Error();
  Engine engine;
  ASSERT_TRUE(Map_Builder::Build(engine, *map));
  EXPECT_FALSE(engine.Find("Counter")->Get_Component<Collider>()->Is_Trigger());
  // A solid cylinder collides as a box; the round form is only what is drawn.
  EXPECT_EQ(engine.Find("Post")->Get_Component<Collider>()->Geometry().Shape, Collider_Shape::Box);
  // A prop that is not solid gets no collider at all, not even a trigger, so it can neither stop
  // the cat nor appear among the names entered.
  EXPECT_EQ(engine.Find("Curtain")->Get_Component<Collider>(), nullptr);

  constexpr float Cat_Radius = 0.25f, Dt = 1.0f / 30;
  std::vector<std::string> entered;
  Scene_Object& cat = engine.Create_Object("Cat");
  // Slightly above the ground, so the first frames let the cat settle instead of starting inside
  // the floor.
  cat.Set_Position({0, 0.05f, 5});
  cat.Set_Layer(10);
  Character_Controller& cc = cat.Add_Component<Character_Controller>(Cat_Radius, 0.6f);
  cat.Add_Component<Entered>(&entered);
  float vertical = 0;
  // Five seconds at 2 m/s: ten metres, far past the counter were it not there.
  for (int f = 0; f < 150; ++f) {
    vertical = cc.Is_Grounded() ? -1.0f : vertical - 9.81f * Dt;
    cc.Move(Vec3{0, 0, -2 * Dt} + Vec3{0, vertical * Dt, 0});
    engine.Step_Frame(Dt);
  }
  const float counter_front = -1.3f + 0.55f / 2;
  EXPECT_GT(cat.Position().z, counter_front);
  // A capsule touching the counter has its centre one radius before the front face: -1.025 + 0.25
  // = -0.775. The extra 0.1 allows for a small gap, so the limit is -0.675.
  EXPECT_LT(cat.Position().z, counter_front + Cat_Radius + 0.1f);
  // The cat must be stopped head on, not slide along the counter and past its end.
  EXPECT_NEAR(cat.Position().x, 0, 0.05f);
  EXPECT_TRUE(cc.Is_Grounded());
  EXPECT_EQ(entered, std::vector<std::string>{"Stall"});

  // The mesh keeps clear of the counter: the way from before the stall to
  // behind it goes round, no corner of it inside the counter.
  Navigation& nav = Navigation::Of(engine);
  const Vec3 before{0, 0, 3}, behind{0, 0, -4};
  Nav_Path round = nav.Find_Path(before, behind);
  ASSERT_EQ(round.Status, Nav_Path_Status::Complete);
  // The straight way is 7 long. Drawn tight around the bare corners of the counter it would be
  // about 7.46, so asking for more than 7.5 also requires the mesh to keep some distance from
  // them.
  EXPECT_GT(round.Length(), Distance(before, behind) + 0.5f);
  // Shifts each corner by the counter's centre and compares it with half its size, 1.2 by 0.275.
  // Points between corners are not tested here; the length check above rules out a path straight
  // through.
  for (Vec3 corner : round.Corners)
    EXPECT_FALSE(std::abs(corner.x) < 1.2f && std::abs(corner.z + 1.3f) < 0.275f) << corner.x << "," << corner.z;
  std::string unseen_text = stall;
  // Must match the counter's line in the stall text exactly, because the insertion point is found
  // by searching for it. It occurs once, as the posts have another size.
  const std::string counter_solid = "size=2.4,0.9,0.55 solid=yes";
  unseen_text.insert(unseen_text.find(counter_solid) + counter_solid.size(), " navigation=no");
  auto unseen = Map_Data::Parse(unseen_text, "stall.map");
  ASSERT_TRUE(unseen) << unseen.Error();
  // A second engine, so that the objects and the mesh of the first stall take no part in this
  // path.
  Engine straight_engine;
  ASSERT_TRUE(Map_Builder::Build(straight_engine, *unseen));
  Nav_Path straight = Navigation::Of(straight_engine).Find_Path(before, behind);
  ASSERT_EQ(straight.Status, Nav_Path_Status::Complete);
  // The counter is still solid to the cat but no longer known to the mesh, so the path runs
  // through it at nearly the direct length of 7.
  EXPECT_NEAR(straight.Length(), Distance(before, behind), 0.3f);
}

TEST(Map_Builder, ASceneWhoseMapDoesNotLoadIsNotRegisteredAndTheCurrentSceneStays) {
  testing_support::Scratch_Dir dir;
  std::string bad = dir.File("bad.map");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // scene is registered.
  std::ofstream(bad) << "map Bad\nground G shape=box position=0,0,0 size=4,x,4\n";
  Engine engine;
  engine.Register_Scene("Start", [](Engine& e) { e.Create_Object("Start_Marker"); });
  engine.Load_First_Scene("Start");
  Log_Capture log;
  EXPECT_FALSE(Map_Builder::Register_Scene(engine, "Bad_Scene", bad));
  // The parse error reaches the log with its file and line; the caller itself gets only false.
  EXPECT_TRUE(log.Contains("bad.map:2: \"x\" is not a number in size"));
  EXPECT_FALSE(engine.Load_Scene("Bad_Scene"));
  // A load takes two frames, one to unload and one to build, so three would be enough for a load
  // started by mistake to show.
  engine.Step_Frames(3);
  EXPECT_EQ(engine.Active_Scene(), "Start");
  EXPECT_NE(engine.Find("Start_Marker"), nullptr);

  // Captured by reference and written during a later frame, so it has to stay alive until the load
  // is done.
  bool set_up = false;
  ASSERT_TRUE(Map_Builder::Register_Scene(engine, "Test_Scene", Asset("test.map"),
                                          [&](Engine& e, const Map_Data& m) {
                                            // Finding the wall proves that the callback runs after
                                            // the map's objects have been built, so scene code may
                                            // look them up there.
                                            set_up = m.Name == "Test_Map" && e.Find("Wall") != nullptr;
                                          }));
  ASSERT_TRUE(engine.Load_Scene("Test_Scene"));
  engine.Step_Frames(3);
  EXPECT_EQ(engine.Active_Scene(), "Test_Scene");
  EXPECT_TRUE(set_up);
  // The old scene's objects are gone once the new one is active.
  EXPECT_EQ(engine.Find("Start_Marker"), nullptr);
  EXPECT_TRUE(Navigation::Of(engine).Ready());
}

}  // namespace
}  // namespace wh
