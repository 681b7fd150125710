/*
 * Wounds and kills animals through NPC_Set_Damage and checks what follows: health, interface
 * messages, floating texts, currencies, experience, drops and sounds. Each test takes an animal
 * with fixed rewards, hits it and compares the managers' values and recorded calls. Health,
 * currencies and drops can be read right after the hit, while the reward texts and the experience
 * are read after some frames have been stepped. The case loops run on one engine, so shared totals
 * are reset or read again before each kill.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Animal_Fixture.h"
#include "ai/Zev_AI.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Audio_Source.h"
#include "player/FloatingText.h"

namespace wh {
namespace {

using testing_support::Animal_Fixture;
using testing_support::Frame;

struct Animal_Damage : Animal_Fixture {
  void SetUp() override {
    Animal_Fixture::SetUp();
    engine.Create_Object("Floating_Texts").Add_Component<FloatingText>();
    FloatingText::Keep_Shown(engine, true);
    engine.Step_Frame(Frame);
    // Throws away what was shown during set-up, so that a test reads only its own texts.
    FloatingText::Take_Shown(engine);
  }
  // Health equals its cap of 30, so one hit of 30 kills exactly. The ID 22 comes back in the
  // achievement call and is matched against the quest's Quest_Num_Frags.
  Zev_AI& Make_Rewarding_Animal() {
    Zev_AI& ai = Make_Animal({0, 0, 0});
    ai.HP = ai.HP_Cap = 30;
    ai.EXP_Reward = 10;
    ai.Coins_Reward = 7;
    ai.Gems_Reward = 2;
    ai.Animal_ID = 22;
    return ai;
  }
  // Empties the list as it reads, so each call returns the texts since the last one, as style and
  // text: "3 -4" is style 3 showing -4.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (auto& t : FloatingText::Take_Shown(engine)) out.push_back(std::to_string(t.Style) + " " + t.Text);
    return out;
  }
};

// A hit of 0 still counts as accepted: health stays at 30, yet a message and the text "-0" go out.
// The next two take 4 and 1, leaving 25. The unknown style loses its text but not its damage or
// its message.
TEST_F(Animal_Damage, EveryAcceptedHitIsShownAndReported) {
  Zev_AI& ai = Make_Rewarding_Animal();
  ai.NPC_Set_Damage(0, Hit_Normal);
  EXPECT_EQ(ai.HP, 30);
  EXPECT_EQ(Sent("Update_Enemy_HP"), 1);
  ai.NPC_Set_Damage(4, Hit_Critical);
  ai.NPC_Set_Damage(1, 9);  // an unknown style shows nothing
  EXPECT_EQ(ai.HP, 25);
  EXPECT_EQ(Sent("Update_Enemy_HP"), 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0 -0", "3 -4"}));
  EXPECT_EQ(quests->Calls.Count("Quest_Daily_Add_Progress"), 1);
  EXPECT_EQ(quests->Calls.Calls().back(), "Quest_Daily_Add_Progress 1 5");
}

// Health is not clamped: 30 - 100 gives -70. A hit on the dead animal changes nothing and sends
// nothing, which keeps the rewards from being paid twice.
TEST_F(Animal_Damage, DeathPaysOnceAndTheAnimalGoesAfterTwoSeconds) {
  Zev_AI& ai = Make_Rewarding_Animal();
  // Turns false once the object is destroyed. The plain reference ai must not be used after that.
  Object_Ref animal = &ai.Object();
  int coins = inventory->Currencies[0], gems = inventory->Currencies[1];
  ai.NPC_Set_Damage(100, Hit_Normal);  // overkill
  EXPECT_EQ(ai.HP, -70);
  EXPECT_TRUE(ai.Is_Dead);
  EXPECT_TRUE(ai.Dead_Shown());
  ai.NPC_Set_Damage(5, Hit_Normal);  // ignored
  EXPECT_EQ(ai.HP, -70);
  EXPECT_EQ(Sent("Update_Enemy_HP"), 1);
  EXPECT_EQ(inventory->Currencies[0], coins + 7);
  EXPECT_EQ(inventory->Currencies[1], gems + 2);
  EXPECT_EQ(Sent("Update_Player_Money"), 1);
  EXPECT_EQ(achievements->Calls.Calls(),
            (std::vector<std::string>{"Increase_Achievement_Progress 22 1", "Increase_Achievement_Progress 29 7",
                                      "Increase_Achievement_Progress 30 2"}));
  // The coins text at the end of the frame, the gems text half a second later.
  engine.Step_Frame(Frame);
  auto first = Texts();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), "6 +7");
  Step_Seconds(0.5);
  EXPECT_EQ(Texts(), std::vector<std::string>{"7 +2"});
  // So far 1 + 15 + 42 = 58 frames, about 1.93 s, and the animal is still there. Six more make
  // 2.13 s, past the two seconds.
  Step_Seconds(1.4);
  EXPECT_TRUE(animal);
  Step_Seconds(0.2);
  EXPECT_FALSE(animal);
}

TEST_F(Animal_Damage, ExperienceWithDoubleDaysAndTheFoodBonus) {
  struct Case {
    bool Double_XP, Bonus;
    float Multiplier;
    int Expected;
  };
  // With doubling, 1.5 and 2.5 both give 10 * 2 * 2 = 40, so the multiplier acts as a whole
  // number, with halves going to the even neighbour. A plain product would give 30 and 50.
  for (Case c : {Case{false, false, 1, 10}, Case{true, false, 1, 20}, Case{true, true, 1.5f, 40},
                 Case{true, true, 2.5f, 40}, Case{false, true, 3, 30}}) {
    SCOPED_TRACE(c.Expected);
    hub->Manager_Account_Status->Is_Double_XP = c.Double_XP;
    hub->Manager_Campfire->XP_Bonus_Active = c.Bonus;
    hub->Manager_Campfire->Experience_Multiplier = c.Multiplier;
    character->EXP = 0;
    Zev_AI& ai = Make_Rewarding_Animal();
    ai.NPC_Set_Damage(30, Hit_Normal);
    Step_Seconds(0.2);
    EXPECT_EQ(character->EXP, c.Expected);
  }
}

TEST_F(Animal_Damage, TutorialAndCampKillsPayCoinsButNoExperienceOrFragments) {
  struct Case {
    const char* Scene;
    int Defeats, Fragments;
    int Experience;
  };
  // Equal to the Animal_ID of the rewarding animal, so the farm kill counts for the quest and the
  // zeros of the other scenes come from the scene alone.
  quests->Quest_Num_Frags = 22;
  for (Case c : {Case{"02_Tutorial", 1, 0, 0}, Case{"03_Camp_Offline", 0, 0, 0}, Case{"04_Farm_1_Offline", 0, 1, 10}}) {
    SCOPED_TRACE(c.Scene);
    scenes->Current_Scene_Name = c.Scene;
    // The counts are expected per kill, so calls recorded in the previous round must go.
    gui->Calls.Clear();
    quests->Calls.Clear();
    character->EXP = 0;
    int coins = inventory->Currencies[0];
    Zev_AI& ai = Make_Rewarding_Animal();
    ai.NPC_Set_Damage(30, Hit_Normal);
    Step_Seconds(0.2);
    EXPECT_EQ(Sent("On_Enemy_Defeated"), c.Defeats);
    EXPECT_EQ(quests->Calls.Count("Quest_Add_Frag"), c.Fragments);
    EXPECT_EQ(character->EXP, c.Experience);
    EXPECT_EQ(inventory->Currencies[0], coins + 7);
  }
}

// Adding 7 to two below the maximum would overflow an int. The credit stops at the maximum
// instead, and a currency already there stays there.
TEST_F(Animal_Damage, CurrencyCreditsSaturate) {
  inventory->Currencies[0] = std::numeric_limits<int>::max() - 2;
  inventory->Currencies[1] = std::numeric_limits<int>::max();
  Zev_AI& ai = Make_Rewarding_Animal();
  ai.NPC_Set_Damage(30, Hit_Normal);
  EXPECT_EQ(inventory->Currencies[0], std::numeric_limits<int>::max());
  EXPECT_EQ(inventory->Currencies[1], std::numeric_limits<int>::max());
}

TEST_F(Animal_Damage, BuildingDropsStopOnceTheHouseIsFinished) {
  struct Case {
    std::array<int, 3> Chances;
    std::vector<int> House;
    int Meat, Resource;
  };
  // An empty list and {1, 0} both count as unfinished; {0, 1} ends the resource drops. Meat goes
  // on dropping either way.
  for (const Case& c : {Case{{100, 100, 100}, {}, 3, 3}, Case{{100, 100, 100}, {1, 0}, 3, 3},
                        Case{{100, 100, 100}, {0, 1}, 3, 0}, Case{{0, 0, 0}, {}, 0, 0}}) {
    SCOPED_TRACE(c.Meat * 10 + c.Resource);
    hub->Manager_Cats_House->House_Parts = c.House;
    inventory->Currencies[2] = inventory->Currencies[3] = inventory->Currencies[4] = 0;
    Zev_AI& ai = Make_Rewarding_Animal();
    // Chances of 100 in all three entries yield 3 and zeros yield 0, so no case depends on luck.
    ai.Drop_A_Chances = ai.Drop_B_Chances = ai.Drop_C_Chances = c.Chances;
    ai.NPC_Set_Damage(30, Hit_Normal);
    EXPECT_EQ(inventory->Currencies[2], c.Meat);
    EXPECT_EQ(inventory->Currencies[3], c.Resource);
    EXPECT_EQ(inventory->Currencies[4], c.Resource);
    EXPECT_EQ(ai.Drop_A, c.Meat);
  }
}

TEST_F(Animal_Damage, ADeadAnimalStopsSensingAndMoving) {
  Zev_AI& ai = Make_Rewarding_Animal();
  // Two units is well inside the sensing range, so a living animal would pick the cat here.
  Put_Cat({2, 0, 0});
  ai.NPC_Set_Damage(30, Hit_Normal);
  Vec3 p = ai.Object().Position();
  // One second is enough for sensing to run again, yet short of the two seconds after which the
  // animal is destroyed.
  Step_Seconds(1);
  EXPECT_FALSE(ai.Target);
  EXPECT_FALSE(ai.Is_Chasing);
  EXPECT_LE(Distance(ai.Object().Position(), p), 0.05f);
}

TEST_F(Animal_Damage, AttackSoundsNeverUseTheLastClipWhichIsTheDeathCry) {
  struct Case {
    int Clips;
    int Attack_Sounds;  // of 20 bites
    bool Death_Cry;
  };
  // With one clip that clip is the death cry, so bites are silent. With three, all 20 bites sound,
  // using Clip_0 or Clip_1 and leaving Clip_2 for the death.
  for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{3, 20, true}}) {
    SCOPED_TRACE(c.Clips);
    Zev_AI& ai = Make_Rewarding_Animal();
    ai.Audio = &ai.Object().Add_Component<Audio_Source>();
    for (int i = 0; i < c.Clips; ++i) ai.Sounds.push_back({"Animals/Clip_" + std::to_string(i), 0.5f});
    ai.Object().Set_Position({0, 0, 0});
    Put_Cat({1, 0, 0});
    ai.Target = &cat->Object();
    Audio::Of(engine).Take_Played_Sounds();
    for (int i = 0; i < 20; ++i) ai.Attack_Motion();
    auto bites = Audio::Of(engine).Take_Played_Sounds();
    EXPECT_EQ(static_cast<int>(bites.size()), c.Attack_Sounds);
    for (const Played_Sound& p : bites) EXPECT_NE(p.Clip, "Animals/Clip_" + std::to_string(c.Clips - 1));
    ai.NPC_Set_Damage(30, Hit_Normal);
    auto death = Audio::Of(engine).Take_Played_Sounds();
    EXPECT_EQ(!death.empty(), c.Death_Cry);
    if (c.Death_Cry) {
      EXPECT_EQ(death.back().Clip, "Animals/Clip_" + std::to_string(c.Clips - 1));
    }
  }
}

}  // namespace
}  // namespace wh
