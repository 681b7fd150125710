/*
 * Sends hits and engine time through the cat's `life` component and reads back the health and
 * death they leave. Set_Damage chooses whose health to lower from family->Controlled_Character and
 * reports through named interface messages, which Interface(name) counts. The regeneration tests
 * call an Init method first and then step the engine, because the ticks come with engine time. A
 * second fixture loads another scene, in which hits follow different rules.
 */
#include "player/Player_Initialization_SP.h"

#include <gtest/gtest.h>

#include <climits>

#include "Cat_Scene_Fixture.h"
#include "engine/Log.h"

namespace wh {
namespace {

using testing_support::Cat_Scene_Fixture;
using testing_support::Frame;
using testing_support::Test_Animal;

struct Player_Initialization_Test : Cat_Scene_Fixture {
  void SetUp() override {
    Cat_Scene_Fixture::SetUp();
    Load_Scene();
    // The second number is the dodge chance in percent. At 0 each hit lands, so tests can expect
    // exact health; those about dodging raise it to 100.
    Set_Chances(0, 0);
    FloatingText::Keep_Shown(engine, true);
  }
};

// Death comes at exactly 0, as 30 - 30 shows, not only below it. Is_Dead then stops the second hit
// before it changes health or sends another death message.
TEST_F(Player_Initialization_Test, AHitForTheRemainingHealthKillsOnce) {
  character->HP = 30;
  life->Set_Damage(30);
  EXPECT_EQ(character->HP, 0);
  EXPECT_TRUE(life->Is_Dead);
  EXPECT_EQ(Interface("Player_Death_Main_Character"), 1);
  EXPECT_EQ(Interface("Update_Player_HP"), 1);
  life->Set_Damage(30);  // a dead cat takes no more hits
  EXPECT_EQ(character->HP, 0);
  EXPECT_EQ(Interface("Player_Death_Main_Character"), 1);
}

TEST_F(Player_Initialization_Test, HealthAboveOneSurvivesAndAHitBelowZeroNeverWraps) {
  character->HP = 31;
  life->Set_Damage(30);
  EXPECT_EQ(character->HP, 1);
  EXPECT_FALSE(life->Is_Dead);
  // Health isn't clamped at 0: 1 - INT_MAX is stored as it is, -2147483646. That still fits an
  // int, as does any non-negative health less a hit of up to INT_MAX.
  life->Set_Damage(INT_MAX);
  EXPECT_TRUE(life->Is_Dead);
  EXPECT_EQ(character->HP, 1 - INT_MAX);
}

TEST_F(Player_Initialization_Test, DodgeChanceZeroNeverDodgesAndHundredAlways) {
  struct Case {
    int chance;
    int hp_after_ten_hits;
    std::size_t dodged_texts;
  };
  for (Case c : {Case{0, 100 - 10 * 5, 0u}, {100, 100, 10u}}) {
    character->HP = 100;
    Set_Chances(0, c.chance);
    FloatingText::Take_Shown(engine);
    for (int i = 0; i < 10; ++i) life->Set_Damage(5);
    EXPECT_EQ(character->HP, c.hp_after_ten_hits) << c.chance;
    std::vector<Shown_Floating_Text> shown = FloatingText::Take_Shown(engine);
    ASSERT_EQ(shown.size(), c.dodged_texts) << c.chance;
    for (const Shown_Floating_Text& s : shown) {
      EXPECT_EQ(s.Style, 5);
      EXPECT_EQ(s.Text, "Dodged!");
    }
  }
}

TEST_F(Player_Initialization_Test, TheSteeredFamilyMemberTakesTheHitAndSendsItsOwnDeath) {
  struct Case {
    int controlled;
    const char* death;
  };
  for (Case c : {Case{1, "Player_Death_Partner"}, {2, "Player_Death_Kitten_1"}, {3, "Player_Death_Kitten_2"},
                 {4, "Player_Death_Kitten_3"}}) {
    family->Controlled_Character = c.controlled;
    family->Partner_HP = 40;
    family->Kitten_HP = {40, 40, 40};
    // The case before ended in a death, and a dead cat ignores hits, so without this reset the
    // next member's health would stay at 40.
    life->Is_Dead = false;
    int own_before = character->HP;
    life->Set_Damage(15);
    // Number 1 is the partner and 2 to 4 are kitten slots 0 to 2, so 3 reads Kitten_HP[1].
    int* hp = c.controlled == 1 ? &family->Partner_HP : &family->Kitten_HP[static_cast<std::size_t>(c.controlled - 2)];
    EXPECT_EQ(*hp, 25) << c.controlled;
    EXPECT_EQ(character->HP, own_before) << c.controlled;
    life->Set_Damage(25);
    EXPECT_TRUE(life->Is_Dead) << c.controlled;
    EXPECT_EQ(Interface(c.death), 1) << c.controlled;
  }
  EXPECT_EQ(Interface("Player_Death_Main_Character"), 0);
}

TEST_F(Player_Initialization_Test, ASteeredPartnerDodgesWithTheOwnCatsChance) {
  family->Controlled_Character = 1;
  family->Partner_HP = 50;
  Set_Chances(0, 100);
  life->Set_Damage(20);
  EXPECT_EQ(family->Partner_HP, 50);
  ASSERT_EQ(FloatingText::Take_Shown(engine).size(), 1u);
}

TEST_F(Player_Initialization_Test, AKittenRegeneratesToItsOwnCap) {
  family->Controlled_Character = 3;
  family->Kitten_HP_Cap[1] = 45;
  family->Kitten_HP[1] = 30;
  life->Init_Kitten(1);
  // A step of 1.05 seconds passes the first tick with a margin and stays short of the second.
  // Three more seconds bring 38, 42 and then 46, held at 45.
  engine.Step_Seconds(1.05);
  EXPECT_EQ(family->Kitten_HP[1], 34);  // 4.5 rounds to 4
  engine.Step_Seconds(3);
  EXPECT_EQ(family->Kitten_HP[1], 45);
}

TEST_F(Player_Initialization_Test, ANumberNoneOfTheFamilyTakesNoHealth) {
  family->Controlled_Character = 7;
  int before = character->HP;
  life->Set_Damage(1000);
  EXPECT_EQ(character->HP, before);
  EXPECT_FALSE(life->Is_Dead);
  EXPECT_EQ(Interface("Update_Player_HP"), 1);
}

TEST_F(Player_Initialization_Test, ANegativeHitIsTakenAsNothing) {
  Log_Capture log;
  int before = character->HP;
  life->Set_Damage(-50);
  EXPECT_EQ(character->HP, before);
  EXPECT_TRUE(log.Contains("would heal"));
}

TEST_F(Player_Initialization_Test, RegenerationAddsATenthOfTheCapEachSecondUpToTheCap) {
  // A tie in the tenth goes to the even number: 9.5 becomes 10 here, while the kitten's 4.5 above
  // became 4.
  character->HP_Cap = 95;
  character->HP = 50;
  life->Init_Main_Character();
  struct Step {
    double seconds;
    int hp;
  };
  // 9.5 rounds to 10; the fifth tick stops at the cap.
  for (Step s : {Step{0.5, 50}, {0.6, 60}, {1, 70}, {1, 80}, {1, 90}, {1, 95}, {3, 95}}) {
    engine.Step_Seconds(s.seconds);
    EXPECT_EQ(character->HP, s.hp);
  }
  // Only the five ticks that raised health sent an update; the last three seconds, already at the
  // cap, added none.
  EXPECT_EQ(Interface("Update_Player_HP"), 5);
}

TEST_F(Player_Initialization_Test, RegenerationRunsWhileDeadButNotInCombat) {
  character->HP = 10;
  life->Set_Damage(10);
  ASSERT_TRUE(life->Is_Dead);
  life->Init_Main_Character();
  engine.Step_Seconds(1.05);
  EXPECT_EQ(character->HP, 10);  // a tenth of the cap of 100

  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{2, 0.3f, 0});
  engine.Step_Seconds(2);
  EXPECT_TRUE(life->Is_In_Combat);
  // Read only once combat is on, because ticks before the animal was noticed may have added
  // health.
  int in_combat = character->HP;
  engine.Step_Seconds(3);
  EXPECT_EQ(character->HP, in_combat);
  (void)animal;
}

TEST_F(Player_Initialization_Test, LeavingCombatDropsTheTargetAndHidesItsHealth) {
  Test_Animal& animal = Add_Animal(cat->Position() + Vec3{2.5f, 0.3f, 0});
  life->Init_Main_Character();
  controller->Target = &animal.Object();
  engine.Step_Seconds(1.05);
  EXPECT_TRUE(life->Is_In_Combat);
  EXPECT_EQ(Interface("Hide_Enemy_HP"), 0);
  // The cat was in combat with the animal 2.5 units away and isn't at 6, so the limit lies
  // between. Target, chase and enemy health display are all dropped on that change.
  animal.Object().Set_Position(cat->Position() + Vec3{6, 0.3f, 0});
  engine.Step_Seconds(1);
  EXPECT_FALSE(life->Is_In_Combat);
  EXPECT_FALSE(controller->Target);
  EXPECT_EQ(animal.Stop_Chasing, 1);
  EXPECT_EQ(Interface("Hide_Enemy_HP"), 1);
}

TEST_F(Player_Initialization_Test, SettingUpAgainKeepsOneRegeneration) {
  character->HP = 10;
  life->Init_Main_Character();
  life->Init_Main_Character();
  // One tick adds 10; a second routine left running by the first call would make it 30.
  engine.Step_Seconds(1.05);
  EXPECT_EQ(character->HP, 20);
}

TEST_F(Player_Initialization_Test, APartnerIsRenamedByItsName) {
  family->Partner_Name = "Luna";
  life->Init_Partner();
  EXPECT_EQ(cat->Name(), "Family_Cat_Luna");
  family->Kitten_Names[2] = "Pip";
  life->Init_Kitten(2);
  EXPECT_EQ(cat->Name(), "Family_Cat_Pip");
  Log_Capture log;
  // Kitten slots run from 0 to 2; a slot outside them leaves the earlier name in place and is
  // logged.
  life->Init_Kitten(9);
  EXPECT_EQ(cat->Name(), "Family_Cat_Pip");
  EXPECT_TRUE(log.Contains("no kitten slot 9"));
}

TEST_F(Player_Initialization_Test, TheLevelUpEffectIsMadeOnTheCat) {
  life->Show_Level_UP_VFX();  // no effect set: nothing
  engine.Get_Resources().Register_Template("Effects/Level_Up",
                                           [](Engine& e) -> Scene_Object& { return e.Create_Object("Level_Up"); });
  life->Level_Up_Effect = "Effects/Level_Up";
  cat->Send_Message("Show_Level_UP_VFX");
  Scene_Object* effect = engine.Find("Level_Up");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->Parent(), cat);
  EXPECT_EQ(effect->Position(), cat->Position());
}

struct Sheltered_Scene_Test : Cat_Scene_Fixture {
  void SetUp() override {
    Cat_Scene_Fixture::SetUp();
    Load_Scene("02_Tutorial");
    Set_Chances(0, 100);
  }
};

TEST_F(Sheltered_Scene_Test, TheOwnCatIsHitOnlyWhileAboveHalfItsHealth) {
  struct Case {
    int hp, damage, after;
  };
  // Half of the cap of 100 is 50, and health must be above it for a hit to count: 51 drops to 21,
  // while 50 and 21 lose nothing. The hit itself may take health below half.
  for (Case c : {Case{51, 30, 21}, {50, 30, 50}, {100, 30, 70}, {21, 30, 21}}) {
    character->HP = c.hp;
    life->Set_Damage(c.damage);  // dodge chance 100 plays no part here
    EXPECT_EQ(character->HP, c.after) << c.hp;
    EXPECT_FALSE(life->Is_Dead);
  }
  // Whoever is steered, the own cat's health drops.
  family->Controlled_Character = 1;
  character->HP = 100;
  life->Set_Damage(10);
  EXPECT_EQ(character->HP, 90);
  EXPECT_EQ(Interface("Player_Death_Main_Character"), 0);
  // The four cases and the steered hit each sent an update, including the two that took nothing.
  EXPECT_EQ(Interface("Update_Player_HP"), 5);
}

}  // namespace
}  // namespace wh
