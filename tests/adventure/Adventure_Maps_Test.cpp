// The seven adventure maps as authored: their arrival places against the
// table the game was designed with, what each holds, ground under every
// arrival and way back, one walkable stretch joining them, and the faults
// that keep a file from being played.
#include "adventure/Adventure_Scenes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "adventure/Adventure_Animals.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics_World.h"

namespace wh {
namespace {

// Entry, Marker and Back are the positions of the map's Entry_N, Entry_Marker_N and Entry_Back_N,
// with N the place. Facing is the entry's turn about the y axis in degrees, compared as written:
// -93 does not match 267.
struct Row {
  const char* Scene;
  int Place;
  Vec3 Entry;
  float Facing;
  Vec3 Marker;
  Vec3 Back;
};

// Where the cats arrive, by map and area tier, as the game was designed.
const Row Rows[] = {
    {"04_Suburb_1_Offline", 1, {-24, 0.5f, 16}, 90, {-25, 0.5f, 16}, {-30, 1.1f, 16}},
    {"04_Farm_1_Offline", 1, {173, 7, 261}, 90, {173, 7, 261}, {167.5f, 7.5f, 260}},
    {"04_Abandoned_City_1_Offline", 1, {-16, 1.5f, 66.5f}, 180, {-16, 1.5f, 66.5f}, {-17, 2, 72.5f}},
    {"04_Snowland_1_Offline", 1, {-10, -3.5f, 52.5f}, 180, {-10, -3.5f, 52.5f}, {-10, -3.15f, 56.5f}},
    {"04_Beach_1_Offline", 1, {-40.5f, 2.5f, -26.5f}, 0, {-40.5f, 2.5f, -26.5f}, {-40.5f, 2.85f, -31.8f}},
    {"04_Forest_1_Offline", 1, {-227, 0.5f, -232}, 40, {-227, 0.5f, -232}, {-237.35f, 2.05f, -237.75f}},
    {"04_Flooded_Town_1_Offline", 1, {-14.5f, 2.8f, -48.75f}, 90, {-14.5f, 2.8f, -48.75f}, {-21.25f, 4, -49.5f}},
    {"04_Suburb_1_Offline", 2, {36, 0.5f, 77}, 180, {36, 0.5f, 77}, {36, 1.1f, 86}},
    {"04_Farm_1_Offline", 2, {198.5f, 6.5f, 158}, 0, {198.5f, 6, 158}, {198.5f, 7.25f, 152}},
    {"04_Abandoned_City_1_Offline", 2, {-76.5f, 3, -20.5f}, 90, {-76.5f, 3, -20.5f}, {-80, 4, -20.5f}},
    {"04_Snowland_1_Offline", 2, {-31.5f, -1, -7.5f}, 0, {-31.5f, -1.25f, -7.5f}, {-31.5f, 0.2f, -12.5f}},
    {"04_Beach_1_Offline", 2, {16.5f, 2.5f, 18.5f}, 270, {16.5f, 2.5f, 18.5f}, {19, 2.85f, 25.5f}},
    {"04_Forest_1_Offline", 2, {94, 0.7f, -203}, 34.5f, {94, 0.7f, -203}, {93.5f, 0.4f, -216}},
    {"04_Flooded_Town_1_Offline", 2, {51.5f, 3, 18.25f}, 180, {51.5f, 3, 18.25f}, {51.5f, 4, 21}},
    {"04_Suburb_1_Offline", 3, {89, 0.5f, -67}, 270, {89, 0.5f, -67}, {103.5f, 1.1f, -67}},
    {"04_Farm_1_Offline", 3, {289, 7, 252}, 270, {289, 6, 252}, {296, 7.2f, 252}},
    {"04_Abandoned_City_1_Offline", 3, {86, 2, -13}, 270, {86, 2, -13}, {89.5f, 2.5f, -13}},
    {"04_Snowland_1_Offline", 3, {25.5f, -4.7f, -10.05f}, 270, {25.5f, -4.7f, -10.05f}, {26.75f, -3.75f, -5.75f}},
    {"04_Beach_1_Offline", 3, {-64, 1.15f, 53}, 180, {-64, 1.15f, 53}, {-66.5f, 0.95f, 57.5f}},
    {"04_Forest_1_Offline", 3, {214.75f, 0.3f, -54}, -93, {214.75f, 0.3f, -54}, {225, 1.4f, -54}},
    {"04_Flooded_Town_1_Offline", 3, {65, 3, -44.75f}, 270, {65, 3, -44.75f}, {67.75f, 4, -44.75f}},
};

// What each map must offer the quests: the largest hunting target of each of
// its four kinds, and of its item kind.
struct Stock {
  // Slot k stands for animal kind 4 * m + k of map m, so the order within the four matters.
  int Animals[4];
  int Items;
};
// Indexed by the same number as Offline_Map_Scenes, so the two must keep one order. The last map
// needs only four of each animal.
const Stock Stocks[7] = {{{10, 8, 6, 4}, 10}, {{10, 8, 6, 4}, 7}, {{10, 8, 6, 4}, 7}, {{10, 8, 6, 4}, 9},
                         {{10, 8, 6, 4}, 8},  {{10, 8, 6, 4}, 10}, {{4, 4, 4, 4}, 7}};

// Reads a map from the source tree, so the tests do not depend on the working directory. A failed
// load is recorded as a test failure and yields an empty map; the caller carries on, and its
// lookups by name then find nothing.
Map_Data Load(std::string_view scene) {
  // EXPECT and not ASSERT, because a fatal assertion can only return from a function without a
  // result.
  Result<Map_Data> map = Load_Adventure_Map(std::string(WH_SOURCE_DIR) + "/assets/" + Adventure_Map_File(scene));
  EXPECT_TRUE(map) << map.Error();
  return map ? std::move(*map) : Map_Data{};
}

// Compares axis by axis with a tolerance of a few float steps, so a failure shows which coordinate
// is off.
void Expect_Near(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.z, want.z) << what;
}

TEST(Adventure_Maps, Arrival_Places_Are_The_Designed_Ones) {
  for (const Row& r : Rows) {
    const Map_Data map = Load(r.Scene);
    const std::string n = std::to_string(r.Place), what = std::string(r.Scene) + " place " + n;
    const Map_Entry* entry = map.Find("Entry_" + n);
    const Map_Entry* marker = map.Find("Entry_Marker_" + n);
    const Map_Entry* back = map.Find("Entry_Back_" + n);
    // Fatal, since the three pointers are followed below; the first map that lacks one ends the
    // whole test.
    ASSERT_TRUE(entry && marker && back) << what;
    Expect_Near(entry->Position, r.Entry, what + " entry");
    EXPECT_FLOAT_EQ(entry->Euler.y, r.Facing) << what;
    Expect_Near(marker->Position, r.Marker, what + " marker");
    Expect_Near(back->Position, r.Back, what + " way back");
  }
}

TEST(Adventure_Maps, Each_Holds_Its_Animals_Items_Pickups_And_Way_Back) {
  for (int m = 0; m < 7; ++m) {
    const Map_Data map = Load(Offline_Map_Scenes[static_cast<std::size_t>(m)]);
    const std::string what(Offline_Map_Scenes[static_cast<std::size_t>(m)]);
    std::map<int, int> animals;
    // The kind is dereferenced unchecked, so each species in the map must be a known one. After a
    // failed load the map is empty and the loop does not run.
    for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Animal)) ++animals[static_cast<int>(*Zev_Kind_Of_Species(e->Value))];
    // Map 2, for example, owns kinds 8 to 11. The counts are minimums, and a kind the map lacks
    // reads as 0 here because the lookup inserts it.
    for (int k = 0; k < 4; ++k) EXPECT_GE(animals[4 * m + k], Stocks[m].Animals[k]) << what << " animal " << 4 * m + k;
    // The reverse check: no animal of another map's four kinds may stand here. Entries the line
    // above inserted are within the range and pass.
    for (const auto& [id, count] : animals) EXPECT_TRUE(id >= 4 * m && id < 4 * m + 4) << what << " has animal " << id;
    int items = 0;
    for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Quest_Item)) {
      // A quest item's value is its map's number as text, "3" in the map with index 3.
      EXPECT_EQ(e->Value, std::to_string(m)) << what << " " << e->Name;
      ++items;
    }
    EXPECT_GE(items, Stocks[m].Items) << what;
    std::map<std::string, int> gifts;
    for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Pickup)) ++gifts[e->Value];
    // The whole table is compared, so unlike the animals a surplus pickup or a further kind of
    // gift fails too.
    EXPECT_EQ(gifts, (std::map<std::string, int>{{"coins", 3}, {"gems", 2}, {"seeds", 2}})) << what;
    const Map_Entry* exit = map.Find("Return_To_Camp");
    ASSERT_TRUE(exit && exit->Shape) << what;
    EXPECT_EQ(exit->Shape->Shape, Collider_Shape::Sphere);
    EXPECT_FLOAT_EQ(exit->Shape->Radius, 1.25f);
    EXPECT_FALSE(map.Of_Kind(Map_Entry_Kind::Water).empty()) << what;
  }
}

// Built into a scene: ground under every arrival and way back within a unit,
// and a walk from each arrival to its way back, the candidate and every item.
TEST(Adventure_Maps, One_Walkable_Stretch_Joins_Every_Place) {
  for (std::string_view scene : Offline_Map_Scenes) {
    // A new engine for each scene, so the ground and the walkable surface tested come from this
    // map alone.
    Engine engine;
    const Map_Data map = Load(scene);
    ASSERT_TRUE(Map_Builder::Build(engine, map)) << scene;
    Physics_World& physics = Physics_World::Of(engine);
    const Navigation& nav = Navigation::Of(engine);
    // The goals shared by all three arrivals; the way back is added later, as it differs for each.
    std::vector<Vec3> goals{map.Find("Partner_Candidate")->Position};
    for (const Map_Entry* e : map.Of_Kind(Map_Entry_Kind::Quest_Item)) goals.push_back(e->Position);
    for (int n = 1; n <= 3; ++n) {
      const Vec3 entry = map.Find("Entry_" + std::to_string(n))->Position;
      const Vec3 back = map.Find("Entry_Back_" + std::to_string(n))->Position;
      for (Vec3 p : {entry, back}) {
        Raycast_Hit hit;
        // The ray starts 0.01 above the point, so ground exactly level with it is still hit, and
        // its length of 1.01 ends one unit below. From an arrival at y 0.5 it runs from 0.51 down
        // to -0.5. Only colliders on the ground layer count.
        const bool ground = physics.Raycast(p + Vec3(0, 0.01f, 0), {0, -1, 0}, 1.01f,
                                            Layer_Bit(Map_Data::Ground_Layer), &hit);
        EXPECT_TRUE(ground) << scene << " place " << n << " at " << p.x << "," << p.y << "," << p.z;
      }
      // A copy for each arrival, so one place's way back does not stay in the list for the next.
      std::vector<Vec3> ends = goals;
      ends.push_back(back);
      for (Vec3 goal : ends) {
        // Each arrival is tried against the same candidate and items, which is what ties the three
        // places into one stretch.
        const Nav_Path path = nav.Find_Path(entry, goal);
        EXPECT_EQ(path.Status, Nav_Path_Status::Complete)
            << scene << " place " << n << " to " << goal.x << "," << goal.y << "," << goal.z;
      }
    }
  }
}

// A file that cannot be an adventure names its line and why.
TEST(Adventure_Maps, A_Broken_Map_Says_Where_And_Why) {
  // The cases start from the real farm map and spoil one thing each, so the reason reported can be
  // put down to that change.
  const std::string source = [] {
    std::ifstream in(std::string(WH_SOURCE_DIR) + "/assets/maps/farm.map");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  // Leaves out the lines that begin with the given text. The match is literal, so the run of
  // spaces after the keyword must be the file's own, and the space after "Entry_2" ends the name
  // there.
  auto without = [&](const std::string& line_start) {
    std::string out;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(line_start, 0) != 0) out += line + "\n";
    return out;
  };
  struct Case {
    const char* What;
    std::string Text;
    const char* Reason;
  };
  // Appended lines need the file to end with a line break, or they would join its last line. The
  // duplicate case relies on the farm map already having an Entry_Back_1.
  const Case cases[] = {
      {"unknown species", source + "animal Unicorn_0 species=Unicorn position=200,7,200\n", "unknown species \"Unicorn\""},
      {"missing Entry_2", without("spawn    Entry_2 "), "the map has no spawn Entry_2"},
      {"missing Return_To_Camp", without("trigger  Return_To_Camp"), "the map has no trigger Return_To_Camp"},
      {"duplicate name", source + "point Entry_Back_1 position=0,0,0\n", "the name \"Entry_Back_1\" is used twice"},
  };
  for (const Case& c : cases) {
    Result<Map_Data> map = Map_Data::Parse(c.Text, "farm.map");
    std::string error = map.Error();
    // A fault may stop the parse or only show when the parsed map is checked as an adventure;
    // either way the message must pass the same tests below.
    if (map) {
      std::optional<std::string> fault = Adventure_Map_Fault(*map);
      ASSERT_TRUE(fault) << c.What;
      error = *fault;
    }
    EXPECT_EQ(error.rfind("farm.map:", 0), 0u) << c.What << ": " << error;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.What << ": " << error;
    // "farm.map:" is nine characters long, so the line number starts at position 9. In
    // "farm.map:12: ..." the next colon is at 11 and the part between is "12". A missing entry
    // must name a line above 0 as well.
    const std::size_t colon = error.find(':', 9);
    EXPECT_GT(std::stoi(error.substr(9, colon - 9)), 0) << c.What << ": " << error;
  }
}

}  // namespace
}  // namespace wh
