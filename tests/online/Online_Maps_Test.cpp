// The seven online maps as authored: each holds the places of all three
// modes, its bases and battle server's way back where a knocked-out cat is
// put, guards and safe zones around them, and ground under every place a cat
// comes in or walks to.
#include "online/Online_Scenes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/physics/Physics_World.h"
#include "online/Online_Respawn_Points.h"

namespace wh {
namespace {

Map_Data Load(int map) {
  Result<Map_Data> data = Map_Data::Load_File(Online_Map_Path(map));
  EXPECT_TRUE(data) << data.Error();
  return data ? std::move(*data) : Map_Data{};
}

// Whether a point lies in an entry's trigger volume (a box unturned, or a sphere).
bool Inside(const Map_Entry& e, Vec3 p) {
  if (!e.Shape) return false;
  const Vec3 d = p - e.Position;
  if (e.Shape->Shape == Collider_Shape::Sphere) return d.x * d.x + d.y * d.y + d.z * d.z <= e.Shape->Radius * e.Shape->Radius;
  const Vec3 half = e.Shape->Size * 0.5f;
  return std::abs(d.x) <= half.x && std::abs(d.y) <= half.y && std::abs(d.z) <= half.z;
}

void Expect_Place(const Map_Entry* e, const Respawn_Place& want, const std::string& what) {
  ASSERT_TRUE(e) << what;
  EXPECT_FLOAT_EQ(e->Position.x, want.Position.x) << what;
  EXPECT_FLOAT_EQ(e->Position.y, want.Position.y) << what;
  EXPECT_FLOAT_EQ(e->Position.z, want.Position.z) << what;
  EXPECT_FLOAT_EQ(e->Euler.y, want.Heading_Deg) << what;
}

TEST(Online_Maps, Bases_And_Way_Back_Are_Where_A_Knocked_Out_Cat_Is_Put) {
  for (int m = 0; m < static_cast<int>(Map_Names.size()); ++m) {
    const Map_Data map = Load(m);
    const std::string battle = Online_Scene(m, Online_Mode::Battle);
    const std::string ground = Online_Scene(m, Online_Mode::Battleground);
    Expect_Place(map.Find("Respawn_Point"), *Battle_Server_Respawn(battle), battle);
    for (int team = 0; team < 2; ++team)
      Expect_Place(map.Find("Team_" + std::to_string(team) + "_Spawn_0"), *Battleground_Respawn(ground, team),
                   ground + " team " + std::to_string(team));
  }
}

// Guards 0 and 2 keep team 0's base, 1 and 3 team 1's: each team's base lies
// in one of its own guards and in none of the other team's, or a cat would be
// sent home as it comes in. Safe zones hold the places they protect.
TEST(Online_Maps, Guards_And_Safe_Zones_Cover_Their_Own_Places) {
  for (int m = 0; m < static_cast<int>(Map_Names.size()); ++m) {
    const Map_Data map = Load(m);
    const std::string what(Map_Names[static_cast<std::size_t>(m)]);
    for (int team = 0; team < 2; ++team) {
      for (int i = 0; i < 5; ++i) {
        const Map_Entry* spawn = map.Find("Team_" + std::to_string(team) + "_Spawn_" + std::to_string(i));
        ASSERT_TRUE(spawn) << what;
        bool own = false;
        for (int guard = 0; guard < 4; ++guard) {
          const Map_Entry* g = map.Find("Base_Guard_" + std::to_string(guard));
          ASSERT_TRUE(g && g->Kind == Map_Entry_Kind::Trigger) << what << " guard " << guard;
          const bool in = Inside(*g, spawn->Position + Vec3(0, 0.3f, 0));
          if (guard % 2 == team) own = own || in;
          else EXPECT_FALSE(in) << what << " team " << team << " comes in inside the other team's guard " << guard;
        }
        EXPECT_TRUE(own) << what << " team " << team << " place " << i << " is guarded by none of its own";
      }
      const Map_Entry* zone = map.Find("Safe_Zone_Battleground_" + std::to_string(team));
      ASSERT_TRUE(zone && zone->Kind == Map_Entry_Kind::Trigger) << what;
      EXPECT_TRUE(Inside(*zone, map.Find("Team_" + std::to_string(team) + "_Spawn_0")->Position + Vec3(0, 0.3f, 0)))
          << what;
    }
    const Map_Entry* zone = map.Find("Safe_Zone_Battle_0");
    ASSERT_TRUE(zone && zone->Kind == Map_Entry_Kind::Trigger) << what;
    EXPECT_TRUE(Inside(*zone, map.Find("Respawn_Point")->Position + Vec3(0, 0.3f, 0))) << what;
  }
}

// Built into a scene, ground lies just below every place a cat comes in at,
// comes back to, or walks to (the boss, the market, each fruit).
TEST(Online_Maps, Ground_Under_Every_Place) {
  for (int m = 0; m < static_cast<int>(Map_Names.size()); ++m) {
    const Map_Data map = Load(m);
    const std::string what(Map_Names[static_cast<std::size_t>(m)]);
    Engine engine;
    Map_Builder::Build(engine, map);
    Physics_World& physics = Physics_World::Of(engine);
    int fruits = 0;
    bool market = false, boss = false;
    for (const Map_Entry& e : map.Entries) {
      const bool fruit = e.Name.rfind("Fruit_", 0) == 0 && e.Name != "Fruit_Market";
      fruits += fruit;
      market = market || e.Name == "Fruit_Market";
      boss = boss || e.Name == "Boss_Spawn";
      const bool place = e.Kind == Map_Entry_Kind::Spawn || e.Name == "Respawn_Point" || e.Name == "Boss_Spawn";
      if (!place && !fruit && e.Name != "Fruit_Market") continue;
      // Triggers float a little above the ground; the places stand on it.
      const float above = place ? 0.1f : 1.2f;
      Raycast_Hit hit;
      const bool found = physics.Raycast(e.Position + Vec3(0, 0.25f, 0), {0, -1, 0}, above + 0.25f,
                                         Layer_Bit(Map_Data::Ground_Layer), &hit);
      EXPECT_TRUE(found) << what << " " << e.Name << " at " << e.Position.x << "," << e.Position.y << ","
                         << e.Position.z;
    }
    EXPECT_GE(fruits, 3) << what;
    EXPECT_TRUE(market && boss) << what;
  }
}

}  // namespace
}  // namespace wh
