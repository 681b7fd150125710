#include "player/Family_Fields.h"

#include <gtest/gtest.h>

#include <array>

namespace wh {
namespace {

using namespace family_fields;

// A family manager as the family will have it, and one from before.
struct Full_Family {
  int Partner_HP = 70, Partner_HP_Cap = 120;
  std::array<int, 3> Kitten_HP{10, 20, 30}, Kitten_HP_Cap{40, 50, 60};
  int Partner_Min_Damage = 9, Partner_Max_Damage = 14;
  std::array<int, 3> Kitten_Min_Damage{1, 2, 3}, Kitten_Max_Damage{4, 5, 6};
};
struct Early_Family {
  int Controlled_Character = 1;
};

TEST(Family_Fields, AFullFamilyGivesEachMembersHealthAndDamage) {
  // The health accessors return a pointer into the family, so taking 30 through it must leave 40
  // of the 70 in the field itself. Caps and damage come back as plain values.
  Full_Family f;
  ASSERT_NE(Partner_HP(f), nullptr);
  *Partner_HP(f) -= 30;
  EXPECT_EQ(f.Partner_HP, 40);
  EXPECT_EQ(Partner_HP_Cap(f), 120);
  for (std::size_t slot = 0; slot < 3; ++slot) {
    ASSERT_NE(Kitten_HP(f, slot), nullptr);
    EXPECT_EQ(*Kitten_HP(f, slot), f.Kitten_HP[slot]);
    EXPECT_EQ(Kitten_HP_Cap(f, slot), f.Kitten_HP_Cap[slot]);
    EXPECT_EQ(Kitten_Damage(f, slot).Min, f.Kitten_Min_Damage[slot]);
    EXPECT_EQ(Kitten_Damage(f, slot).Max, f.Kitten_Max_Damage[slot]);
  }
  // Three kittens fill slots 0 to 2, so 3 is the first slot past the end and must not reach into
  // the arrays.
  EXPECT_EQ(Kitten_HP(f, 3), nullptr);
  EXPECT_EQ(Kitten_HP_Cap(f, 3), 0);
  EXPECT_EQ(Kitten_Damage(f, 7).Max, 0);
  EXPECT_EQ(Partner_Damage(f).Min, 9);
  EXPECT_EQ(Partner_Damage(f).Max, 14);
}

TEST(Family_Fields, AFamilyWithoutTheFieldsHasNoHealthToTake) {
  Early_Family f;
  EXPECT_EQ(Partner_HP(f), nullptr);
  EXPECT_EQ(Partner_HP_Cap(f), 0);
  EXPECT_EQ(Kitten_HP(f, 0), nullptr);
  EXPECT_EQ(Kitten_HP_Cap(f, 0), 0);
  EXPECT_EQ(Partner_Damage(f).Max, 0);
  EXPECT_EQ(Kitten_Damage(f, 0).Max, 0);
}

}  // namespace
}  // namespace wh
