// The camp map as the camp is built from it: every station a volume and
// every point in place, and the first visit's tour walkable in straight
// lines, since the tour moves the cat with no path finding or collision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "adventure/SP_Family_Cat_Kit.h"
#include "camp/Camp_Fixture.h"
#include "camp/Camp_Scenes.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "core/Assets_Folder.h"
#include "core/Scene_Names.h"
#include "engine/Scene_Object.h"
#include "engine/maps/Map_Data.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics_World.h"

namespace wh {
namespace {

Map_Data Camp_Map() {
  Result<Map_Data> map = Map_Data::Load_File(Find_Assets_Folder() + "/maps/camp.map");
  EXPECT_TRUE(map) << map.Error();
  return map ? *map : Map_Data{};
}

TEST(Camp_Map_File, EveryStationIsAVolumeAndEveryPointIsPlaced) {
  const Map_Data map = Camp_Map();
  std::vector<std::string> stations(Camp_Stations::All.begin(), Camp_Stations::All.end());
  stations.emplace_back(Camp_Stations::Stalls[6]);
  stations.emplace_back(Camp_Stations::Daily_Chest);
  for (int bed = 0; bed < Camp_Stations::Farm_Bed_Count; ++bed)
    stations.push_back(Camp_Points::Numbered(Camp_Stations::Farm_Bed_Prefix, bed));
  for (const std::string& name : stations) {
    const Map_Entry* e = map.Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->Kind, Map_Entry_Kind::Station) << name;
    EXPECT_TRUE(e->Shape) << name << " has no volume to walk into";
  }
  struct Numbered_Points {
    std::string_view Prefix;
    int First, Count;
  };
  std::vector<std::string> points = {std::string(Camp_Points::House_Construction_Site)};
  for (Numbered_Points n : {Numbered_Points{Camp_Points::House_Part_Prefix, 0, Camp_Points::House_Part_Count},
                            Numbered_Points{Camp_Points::Station_Label_Prefix, 0, Camp_Points::Station_Label_Count},
                            Numbered_Points{Camp_Points::Walk_Point_Prefix, 1, Camp_Points::Walk_Point_Count},
                            Numbered_Points{Camp_Points::Look_Point_Prefix, 1, Camp_Points::Look_Point_Count}})
    for (int i = n.First; i < n.First + n.Count; ++i) points.push_back(Camp_Points::Numbered(n.Prefix, i));
  for (const std::string& name : points) {
    const Map_Entry* e = map.Find(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->Kind, Map_Entry_Kind::Point) << name;
  }
  const Map_Entry* spawn = map.Find(Camp_Points::Player_Spawn);
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->Kind, Map_Entry_Kind::Spawn);
}

struct Camp_Tour_Ground : testing_support::Camp_Fixture {};

// How far a point lies from the box a prop fills (its shape's box, turned as
// the prop is): most props are not solid, so the physics world does not see
// them.
float Distance_To_Prop(const Map_Entry& prop, Vec3 point) {
  if (!prop.Shape) return std::numeric_limits<float>::max();
  const Collider_Geometry& g = *prop.Shape;
  Vec3 half = g.Size * 0.5f;
  if (g.Shape == Collider_Shape::Sphere) half = Vec3::One() * g.Radius;
  if (g.Shape == Collider_Shape::Capsule) half = {g.Radius, g.Height / 2, g.Radius};
  const Vec3 local = prop.Rotation().Inverse() * (point - prop.Position);
  const Vec3 nearest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                     std::clamp(local.z, -half.z, half.z)};
  return Distance(local, nearest);
}
bool Ball_Touches_Prop(const Map_Entry& prop, Vec3 centre, float radius) {
  return Distance_To_Prop(prop, centre) < radius;
}

// Each leg is sampled every 0.2 units with a ball of a cat's size at a cat's
// height: it touches nothing solid, no station's volume (walking through
// one would open its window in the middle of the tour) and no station's
// structure (the cat would walk through a post), and straight below it lies
// the camp's ground. The cats standing at the spawn are no part of it.
TEST_F(Camp_Tour_Ground, EveryLegOfTheTourCrossesOpenWalkableGround) {
  Start_At_Main_Menu();
  ASSERT_NO_FATAL_FAILURE(Load_Camp({.Frames = 30}));
  const Map_Data map = Camp_Map();
  // The cats standing at the spawn step aside.
  if (Scene_Object* cat = Camp_Controlled_Cat(*engine)) cat->Set_Active(false);
  Physics_World& physics = Physics_World::Of(*engine);
  physics.Sync_Transforms();
  std::vector<std::string> stops = {std::string(Camp_Points::Player_Spawn)};
  for (int k = 1; k <= Camp_Points::Walk_Point_Count; ++k)
    stops.push_back(Camp_Points::Numbered(Camp_Points::Walk_Point_Prefix, k));
  constexpr float Cat_Radius = 0.45f, Cat_Height = 0.6f, Step = 0.2f;
  for (std::size_t leg = 1; leg < stops.size(); ++leg) {
    Scene_Object* from = engine->Find(stops[leg - 1]);
    Scene_Object* to = engine->Find(stops[leg]);
    ASSERT_TRUE(from && to) << stops[leg - 1] << " -> " << stops[leg];
    const Vec3 a = from->Position(), b = to->Position();
    const int samples = static_cast<int>(std::ceil(Distance(a, b) / Step));
    for (int i = 0; i <= samples; ++i) {
      Vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(samples));
      const std::string where = stops[leg - 1] + " -> " + stops[leg] + " at " + std::to_string(p.x) + "," +
                                std::to_string(p.z);
      for (Scene_Object* o :
           physics.Overlap_Sphere({p.x, p.y + Cat_Height, p.z}, Cat_Radius, All_Layers, Trigger_Query::Collide))
        if (map.Find(o->Name())) ADD_FAILURE() << where << " touches " << o->Name();  // the cats are not the map's
      for (const Map_Entry* prop : map.Of_Kind(Map_Entry_Kind::Prop))
        if (Ball_Touches_Prop(*prop, {p.x, p.y + Cat_Height, p.z}, Cat_Radius))
          ADD_FAILURE() << where << " walks through " << prop->Name;
      Raycast_Hit hit;
      ASSERT_TRUE(physics.Raycast({p.x, p.y + 5, p.z}, {0, -1, 0}, 10, All_Layers, &hit)) << where;
      ASSERT_NE(hit.Hit_Collider, nullptr);
      EXPECT_EQ(hit.Hit_Collider->Object().Name(), "Ground") << where;
    }
  }
}

// The stations' counters, posts and pillars stand in the way, and nothing
// solid keeps a cat out of a station: where the driver's enter puts the cat
// (the volume's middle) a cat-sized ball touches no solid part of the map,
// and a family cat finds a whole path on the navigation mesh from the spawn
// to every station.
TEST_F(Camp_Tour_Ground, EveryStationIsOpenToTheCatAndOnTheNavigationMesh) {
  Start_At_Main_Menu();
  ASSERT_NO_FATAL_FAILURE(Load_Camp({.Tour_Made = true, .Frames = 30}));
  const Map_Data map = Camp_Map();
  Physics_World& physics = Physics_World::Of(*engine);
  physics.Sync_Transforms();
  Navigation& navigation = Navigation::Of(*engine);
  ASSERT_TRUE(navigation.Ready());
  const Vec3 spawn = map.Find(Camp_Points::Player_Spawn)->Position;
  int solid_props = 0;
  for (const Map_Entry* prop : map.Of_Kind(Map_Entry_Kind::Prop)) solid_props += prop->Solid ? 1 : 0;
  EXPECT_GT(solid_props, 0) << "the stations' structures stand in the way";
  constexpr float Cat_Radius = 0.25f, Cat_Height = 0.6f;
  for (const Map_Entry* station : map.Of_Kind(Map_Entry_Kind::Station)) {
    if (!station->Shape) continue;
    const Vec3 middle{station->Position.x, Cat_Height / 2, station->Position.z};
    for (Scene_Object* o : physics.Overlap_Sphere(middle, Cat_Radius, All_Layers, Trigger_Query::Ignore)) {
      const Map_Entry* e = map.Find(o->Name());
      if (e && e->Kind != Map_Entry_Kind::Ground) ADD_FAILURE() << station->Name << " holds solid " << o->Name();
    }
    const Nav_Path path = navigation.Find_Path(spawn, {middle.x, 0, middle.z});
    EXPECT_EQ(path.Status, Nav_Path_Status::Complete) << station->Name;
  }
}

// The steered cat walks into a counter, a post, a pillar and the builder's
// planks and stops at each, where it used to walk through: it faces the
// prop from a few steps away and the stick is held forward for three seconds.
TEST_F(Camp_Tour_Ground, ACatSteeredIntoAStationsStructureStopsAtIt) {
  Start_At_Main_Menu();
  ASSERT_NO_FATAL_FAILURE(Load_Camp({.Tour_Made = true, .Frames = 30}));
  const Map_Data map = Camp_Map();
  struct Case {
    const char* prop;
    Vec3 start;  // on the ground, with open ground up to the prop
  };
  const Case cases[] = {
      {"Coins_Shop_Counter", {10, 0.05f, -16}},   // from behind: the shop's volume lies beyond it
      {"Stall_Headwear_Post", {2, 0.05f, 10.7f}},  // a wardrobe stall's front corner, from the west
      {"Portal_Pillar", {-10.5f, 0.05f, 26.05f}},  // the portal's western pillar, from the west
      {"Builder_Plank", {-10.5f, 0.05f, -15.2f}},  // the builder's stack of planks, from the east
  };
  constexpr float Cat_Radius = SP_Family_Cat_Kit::Cat_Radius, Cat_Height = SP_Family_Cat_Kit::Cat_Height;
  for (const Case& c : cases) {
    const Map_Entry* prop = map.Find(c.prop);
    ASSERT_NE(prop, nullptr) << c.prop;
    EXPECT_TRUE(prop->Solid) << c.prop;
    Scene_Object* cat = Camp_Controlled_Cat(*engine);
    ASSERT_NE(cat, nullptr);
    cat->Set_Position(c.start);
    cat->Look_At({prop->Position.x, c.start.y, prop->Position.z});
    engine->Step_Frames(5);
    engine->Get_Input().Set_Left_Stick({0, 1});
    engine->Step_Seconds(3);
    engine->Get_Input().Set_Left_Stick({0, 0});
    engine->Step_Frames(5);
    const Vec3 at = cat->Position();
    const float gap = Distance_To_Prop(*prop, {at.x, std::min(at.y + Cat_Height / 2, prop->Position.y), at.z});
    EXPECT_GT(Distance(Vec3{at.x, 0, at.z}, Vec3{c.start.x, 0, c.start.z}), 1.0f) << c.prop << ": the cat never walked";
    EXPECT_GT(gap, Cat_Radius - 0.05f) << c.prop << ": the cat stands inside it";
    EXPECT_LT(gap, Cat_Radius + 0.25f) << c.prop << ": the cat did not stop at it";
  }
}

}  // namespace
}  // namespace wh
