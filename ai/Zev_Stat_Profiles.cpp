/*
 * Turns an animal kind and an area tier into one flat stat record. Two constant tables, both
 * indexed by the kind's id, hold the values: Kinds has what a kind keeps in every tier, Tiers what
 * each tier changes, and Make_Record joins one row of each. Lookups check the id and tier before
 * indexing and answer with nothing, or a stock name, when out of range. The weak rooster takes the
 * same path with an altered row instead of a table tier. Reordering Zev_Kind means reordering both
 * tables.
 */
#include "ai/Zev_Stat_Profiles.h"

namespace wh {
namespace {

// What stays the same in every tier of a kind.
struct Kind_Row {
  // A view of a string literal, which lives as long as the program, so callers may keep it.
  std::string_view Object_Name;
  int Wander_Radius;
  // Kept per kind, so the odds of this drop do not rise with the tier: a goat has {20, 30, 40} in
  // all three.
  Zev_Drop_Chances Drop_A;
  float Slow, Walk, Run;
  bool Neutral, Timid;
};

// What changes with the tier.
struct Tier_Row {
  int Level, HP_Cap, Damage_Min, Damage_Max, EXP, Coins, Gems;
  // One triple serves two drops; Make_Record copies it to both, so the B and C odds cannot differ
  // within a tier.
  Zev_Drop_Chances Drop_B_And_C;
};

constexpr bool Yes = true, No = false;

// Indexed by animal id.
constexpr Kind_Row Kinds[Zev_Kind_Count] = {
    {"Rat", 8, {1, 5, 10}, 0.225f, 0.45f, 0.9f, No, Yes},
    {"Viper", 16, {5, 10, 15}, 0.8f, 0.8f, 3.0f, No, No},
    {"Green Lizard", 12, {10, 15, 20}, 0.8f, 0.8f, 3.0f, Yes, No},
    {"German Shepherd", 16, {20, 30, 40}, 0.55f, 0.55f, 4.0f, No, No},
    {"Frog", 8, {1, 5, 10}, 0.15f, 0.15f, 2.0f, No, Yes},
    {"Rooster", 16, {5, 10, 15}, 0.15f, 0.38f, 2.1f, No, No},
    {"Sheep", 12, {10, 15, 20}, 0.8f, 0.8f, 3.0f, Yes, No},
    {"Goat", 12, {20, 30, 40}, 0.8f, 0.8f, 3.0f, No, No},
    {"Squirrel", 12, {5, 10, 15}, 0.35f, 0.35f, 2.5f, Yes, No},
    {"Bat", 16, {10, 15, 20}, 1.0f, 1.0f, 3.5f, No, No},
    {"Hedgehog", 12, {15, 20, 25}, 0.15f, 0.15f, 1.3f, Yes, No},
    {"Raccoon", 16, {20, 30, 40}, 0.35f, 0.35f, 2.5f, No, No},
    {"Seal Cub", 8, {1, 5, 10}, 0.2f, 0.2f, 0.2f, No, Yes},
    {"Arctic Fox", 16, {5, 10, 15}, 0.06f, 1.2f, 1.8f, No, No},
    {"Walrus", 12, {15, 20, 25}, 0.3f, 0.3f, 0.3f, No, No},
    {"Yeti", 10, {20, 30, 40}, 1.7f, 1.7f, 1.7f, No, No},
    {"Crab", 8, {1, 5, 10}, 0.12f, 0.12f, 0.6f, No, Yes},
    {"Duck", 16, {5, 10, 15}, 0.38f, 0.38f, 1.5f, No, No},
    {"Box Turtle", 12, {10, 15, 20}, 0.2f, 0.2f, 0.2f, Yes, No},
    {"Snapping Turtle", 16, {20, 30, 40}, 0.2f, 0.2f, 0.5f, No, No},
    {"Hare", 8, {1, 5, 10}, 0.25f, 0.25f, 2.0f, No, Yes},
    {"Fox", 16, {5, 10, 15}, 0.42f, 0.45f, 2.5f, No, No},
    {"Boar", 12, {10, 15, 20}, 0.72f, 0.72f, 3.0f, No, No},
    {"Deer", 16, {20, 30, 40}, 0.3f, 0.6f, 4.0f, Yes, No},
    {"Perch", 8, {1, 5, 10}, 0.25f, 0.25f, 2.0f, No, Yes},
    {"Crane", 16, {5, 10, 15}, 0.35f, 0.35f, 3.0f, No, No},
    {"Monkey", 12, {10, 15, 20}, 0.72f, 0.72f, 3.0f, No, No},
    {"Tiger", 16, {20, 30, 40}, 0.6f, 0.6f, 4.0f, No, No},
};

// Indexed by animal id, then tier 1..3. The yeti stays level 1 in every
// tier; the crane's tier-3 gems break the reward proportion on purpose.
constexpr Tier_Row Tiers[Zev_Kind_Count][3] = {
    /* Rat */ {{1, 25, 1, 2, 10, 4, 1, {1, 2, 3}}, {2, 30, 2, 4, 17, 7, 1, {1, 2, 4}}, {3, 35, 4, 6, 22, 9, 2, {1, 2, 5}}},
    /* Viper */ {{1, 120, 4, 12, 16, 6, 1, {3, 4, 7}}, {2, 140, 6, 14, 25, 10, 2, {3, 5, 7}}, {3, 170, 8, 18, 34, 14, 3, {4, 6, 8}}},
    /* Green Lizard */ {{1, 180, 5, 10, 23, 9, 2, {5, 6, 8}}, {2, 240, 6, 11, 35, 16, 3, {5, 7, 8}}, {3, 280, 7, 12, 50, 20, 4, {6, 7, 9}}},
    /* Shepherd */ {{1, 350, 13, 23, 46, 18, 4, {6, 10, 12}}, {2, 380, 17, 27, 59, 24, 5, {7, 11, 13}}, {3, 420, 21, 31, 76, 30, 6, {8, 12, 14}}},
    /* Frog */ {{1, 40, 1, 2, 22, 9, 2, {1, 2, 3}}, {2, 50, 1, 2, 28, 11, 2, {1, 2, 4}}, {3, 65, 1, 2, 37, 15, 3, {1, 2, 5}}},
    /* Rooster */ {{1, 140, 6, 18, 34, 14, 3, {3, 4, 7}}, {2, 150, 7, 19, 43, 17, 3, {3, 5, 7}}, {3, 170, 8, 20, 56, 22, 4, {4, 6, 8}}},
    /* Sheep */ {{1, 360, 8, 16, 52, 21, 4, {5, 6, 8}}, {2, 400, 9, 17, 65, 26, 5, {5, 7, 8}}, {3, 420, 10, 18, 76, 30, 6, {6, 7, 9}}},
    /* Goat */ {{1, 480, 13, 23, 81, 32, 6, {6, 10, 12}}, {2, 530, 14, 24, 96, 38, 8, {7, 11, 13}}, {3, 600, 15, 25, 117, 47, 9, {8, 12, 14}}},
    /* Squirrel */ {{1, 250, 8, 16, 38, 15, 3, {3, 5, 8}}, {2, 325, 10, 21, 45, 18, 4, {4, 6, 9}}, {3, 375, 12, 24, 52, 21, 4, {5, 7, 9}}},
    /* Bat */ {{1, 260, 6, 10, 57, 23, 5, {3, 4, 7}}, {2, 280, 7, 11, 68, 27, 5, {3, 5, 7}}, {3, 300, 8, 12, 79, 32, 6, {4, 6, 8}}},
    /* Hedgehog */ {{1, 560, 9, 15, 81, 32, 6, {5, 6, 8}}, {2, 570, 12, 18, 92, 37, 7, {5, 7, 8}}, {3, 600, 15, 21, 108, 43, 9, {6, 7, 9}}},
    /* Raccoon */ {{1, 590, 17, 27, 123, 49, 10, {6, 10, 12}}, {2, 650, 18, 28, 144, 58, 12, {7, 11, 13}}, {3, 740, 19, 29, 164, 66, 13, {8, 12, 14}}},
    /* Seal Cub */ {{1, 90, 1, 2, 55, 22, 4, {1, 2, 3}}, {2, 111, 1, 2, 64, 26, 5, {1, 2, 4}}, {3, 137, 1, 2, 75, 30, 6, {1, 2, 5}}},
    /* Arctic Fox */ {{1, 380, 15, 20, 84, 34, 7, {3, 4, 7}}, {2, 400, 17, 22, 97, 39, 8, {3, 5, 7}}, {3, 430, 19, 24, 114, 46, 9, {3, 6, 8}}},
    /* Walrus */ {{1, 600, 9, 14, 119, 48, 10, {5, 6, 8}}, {2, 610, 10, 14, 132, 53, 11, {5, 7, 8}}, {3, 650, 10, 15, 152, 61, 12, {6, 7, 9}}},
    /* Yeti */ {{1, 800, 16, 20, 135, 54, 11, {6, 11, 16}}, {1, 1100, 17, 21, 215, 86, 17, {8, 13, 18}}, {1, 1310, 18, 22, 272, 109, 22, {10, 15, 20}}},
    /* Crab */ {{1, 150, 1, 2, 77, 31, 6, {1, 2, 3}}, {2, 188, 2, 4, 87, 35, 7, {1, 2, 4}}, {3, 235, 4, 6, 100, 40, 8, {1, 2, 5}}},
    /* Duck */ {{1, 480, 10, 16, 116, 46, 9, {3, 4, 7}}, {2, 500, 11, 17, 132, 53, 11, {3, 5, 7}}, {3, 530, 12, 18, 152, 61, 12, {3, 6, 8}}},
    /* Box Turtle */ {{1, 650, 8, 10, 152, 61, 12, {5, 6, 8}}, {2, 680, 9, 11, 184, 74, 15, {5, 7, 8}}, {3, 740, 10, 12, 213, 85, 17, {6, 7, 9}}},
    /* Snapping Turtle */ {{1, 1350, 11, 17, 263, 105, 21, {6, 11, 16}}, {2, 1400, 13, 19, 291, 116, 23, {6, 11, 16}}, {3, 1450, 15, 21, 320, 128, 26, {10, 15, 20}}},
    /* Hare */ {{1, 230, 1, 2, 104, 42, 8, {1, 2, 3}}, {2, 290, 2, 4, 114, 46, 9, {1, 2, 4}}, {3, 360, 4, 6, 124, 50, 10, {1, 2, 5}}},
    /* Fox */ {{1, 550, 11, 15, 157, 63, 13, {3, 4, 7}}, {2, 560, 12, 16, 173, 69, 14, {3, 5, 7}}, {3, 570, 13, 17, 188, 75, 15, {3, 6, 8}}},
    /* Boar */ {{1, 730, 12, 17, 210, 84, 17, {5, 6, 8}}, {2, 740, 14, 19, 240, 96, 19, {5, 7, 8}}, {3, 750, 16, 21, 270, 108, 22, {6, 7, 9}}},
    /* Deer */ {{1, 1200, 14, 24, 328, 131, 26, {6, 10, 12}}, {2, 1300, 16, 26, 372, 149, 30, {7, 11, 13}}, {3, 1400, 18, 28, 419, 168, 34, {8, 12, 14}}},
    /* Perch */ {{1, 370, 1, 2, 110, 44, 9, {1, 2, 3}}, {2, 400, 2, 4, 123, 49, 10, {1, 2, 4}}, {3, 430, 4, 6, 139, 56, 11, {1, 2, 5}}},
    /* Crane */ {{1, 570, 12, 16, 163, 65, 13, {3, 4, 7}}, {2, 600, 14, 18, 185, 74, 15, {3, 5, 7}}, {3, 630, 16, 20, 208, 83, 19, {3, 6, 8}}},
    /* Monkey */ {{1, 730, 12, 17, 276, 110, 22, {5, 6, 8}}, {2, 740, 13, 18, 306, 122, 24, {5, 7, 8}}, {3, 750, 15, 20, 338, 135, 27, {6, 7, 9}}},
    /* Tiger */ {{1, 1600, 28, 38, 395, 158, 32, {6, 10, 12}}, {2, 1700, 31, 41, 464, 186, 37, {7, 11, 13}}, {3, 1800, 35, 45, 538, 215, 43, {8, 12, 14}}},
};

// The enum has a fixed int type, so a cast can give it values with no enumerator, such as 28 or
// -1; this keeps them from indexing the tables.
bool Is_Kind(Zev_Kind kind) {
  const int id = static_cast<int>(kind);
  return id >= 0 && id < Zev_Kind_Count;
}

// Takes the rows from the caller rather than looking them up by id, which lets the weak rooster
// pass rows of its own; id is only stored, so the caller must keep it in step with k.
Zev_Stat_Record Make_Record(int id, const Kind_Row& k, const Tier_Row& t) {
  Zev_Stat_Record r;
  r.Level = t.Level;
  r.HP_Cap = t.HP_Cap;
  r.Damage_Min = t.Damage_Min;
  r.Damage_Max = t.Damage_Max;
  r.EXP_Reward = t.EXP;
  r.Coins_Reward = t.Coins;
  r.Gems_Reward = t.Gems;
  r.Animal_ID = id;
  r.Wander_Radius = k.Wander_Radius;
  r.Drop_A_Chances = k.Drop_A;
  r.Drop_B_Chances = t.Drop_B_And_C;
  r.Drop_C_Chances = t.Drop_B_And_C;
  r.Speed_Slow = k.Slow;
  r.Speed_Walk = k.Walk;
  r.Speed_Run = k.Run;
  r.Is_Neutral = k.Neutral;
  r.Is_Timid = k.Timid;
  return r;
}

}  // namespace

// Tests the rarest result first, so thresholds must not decrease. With {20, 30, 40} a roll of 20
// gives 3, 21 gives 2, 40 gives 1 and 41 none: 20, 10, 10 and 60 percent. Rolls must start at 1,
// since a 0 would give 3 items even with {0, 0, 0}.
int Zev_Drop_Count(const Zev_Drop_Chances& chances, int roll) {
  if (roll <= chances[0]) return 3;
  if (roll <= chances[1]) return 2;
  if (roll <= chances[2]) return 1;
  return 0;
}

std::optional<Zev_Stat_Record> Zev_Stat_Record_For(Zev_Kind kind, int tier) {
  // Has to precede the indexing below, as the arrays do no bounds check; tier 0 would otherwise
  // read column -1.
  if (!Is_Kind(kind) || tier < 1 || tier > 3) return std::nullopt;
  const int id = static_cast<int>(kind);
  // Tiers count from 1 and columns from 0: a tiger in tier 3 reads Tiers[27][2], giving 1800 HP
  // and damage 35 to 45.
  return Make_Record(id, Kinds[id], Tiers[id][tier - 1]);
}

const Zev_Stat_Record& Zev_Weak_Rooster_Record() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls build nothing.
  static const Zev_Stat_Record weak = [] {
    const int id = static_cast<int>(Zev_Kind::Rooster);
    const Kind_Row& rooster = Kinds[id];
    // A copy, as the table is constant; name, speeds and temper stay the tiered rooster's, while
    // the next lines shrink its range from 16 to 5 and remove its first drop.
    Kind_Row row = rooster;
    row.Wander_Radius = 5;
    row.Drop_A = {0, 0, 0};
    // Fields go by position: level 1, 50 HP, damage 1 to 2, no EXP, 5 coins, 1 gem and no building
    // drops. Tier 1 has 140 HP and damage 6 to 18.
    return Make_Record(id, row, Tier_Row{1, 50, 1, 2, 0, 5, 1, {0, 0, 0}});
  }();
  return weak;
}

// Unlike the record lookup, an unknown kind still gives a usable name.
std::string_view Zev_Kind_Object_Name(Zev_Kind kind) {
  return Is_Kind(kind) ? Kinds[static_cast<int>(kind)].Object_Name : std::string_view("Animal");
}

}  // namespace wh
