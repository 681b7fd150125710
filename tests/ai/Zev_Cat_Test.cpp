/*
 * Checks that the free functions asking about a cat find their answers in the player's own
 * components, and fall back to harmless defaults on an object that has none.
 */
#include "ai/Zev_Cat.h"

#include <gtest/gtest.h>

#include "Animal_Fixture.h"
#include "player/Player_Controller_SP.h"
#include "player/Player_Initialization_SP.h"

namespace wh {
namespace {

using testing_support::Animal_Fixture;
using testing_support::Frame;

using Cat_Link = Animal_Fixture;

// The steered cat answers through the player's own components.
TEST_F(Cat_Link, ThePlayersComponentsAnswerForTheSteeredCat) {
  Scene_Object& steered = engine.Create_Object("Steered");
  auto& controller = steered.Add_Component<Player_Controller_SP>();
  auto& life = steered.Add_Component<Player_Initialization_SP>();
  engine.Step_Frame(Frame);
  // Health is filled to its cap first, so that the bite's 7 is taken from a known value.
  character->Calculate_Character_HP_Cap();
  character->HP = character->HP_Cap;
  int hp = character->HP;
  EXPECT_FALSE(Cat_Is_Dead(steered));
  Bite_Cat(steered, 7);
  EXPECT_EQ(character->HP, hp - 7);
  // Death is read from this flag: health is still above zero as far as the bite is concerned.
  life.Is_Dead = true;
  EXPECT_TRUE(Cat_Is_Dead(steered));

  Scene_Object& prey = engine.Create_Object("Prey");
  controller.Target = &prey;
  controller.Combat_Timer = 1.5f;
  EXPECT_EQ(Cat_Target(steered), &prey);
  EXPECT_FLOAT_EQ(Cat_Combat_Timer(steered), 1.5f);
}

// The defaults are alive, no target and a timer of 0, and a bite simply returns without effect.
TEST_F(Cat_Link, ACatNothingAnswersForIsAliveAndNeverFights) {
  Scene_Object& plain = engine.Create_Object("Plain");
  EXPECT_FALSE(Cat_Is_Dead(plain));
  Bite_Cat(plain, 5);
  EXPECT_EQ(Cat_Target(plain), nullptr);
  EXPECT_EQ(Cat_Combat_Timer(plain), 0.0f);
}

}  // namespace
}  // namespace wh
