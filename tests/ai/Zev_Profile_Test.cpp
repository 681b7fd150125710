/*
 * Checks what a kind component writes into an animal's behaviour model, frame by frame, against
 * the stat tables. Make_Kind sets the area's tier and assembles the animal, Run_Profile steps past
 * the last write, and Held gathers the model's fields into one record for comparison. Values put
 * into the model between building and stepping stand for authored ones, so a test can tell a write
 * from a field left alone.
 */
#include "ai/Zev_Profile.h"

#include <gtest/gtest.h>

#include <string>

#include "Animal_Fixture.h"
#include "ai/Zev_Profiles.h"

namespace wh {
namespace {

using testing_support::Animal_Fixture;
using testing_support::Frame;

// The record as the behaviour model holds it.
Zev_Stat_Record Held(const Zev_AI& m) {
  // A stat missing from this copy would be compared at the record's default, so a field added to
  // the record has to be added here too. Name and current HP are checked separately.
  Zev_Stat_Record r;
  r.Level = m.Level;
  r.HP_Cap = m.HP_Cap;
  r.Damage_Min = m.Damage_Min;
  r.Damage_Max = m.Damage_Max;
  r.EXP_Reward = m.EXP_Reward;
  r.Coins_Reward = m.Coins_Reward;
  r.Gems_Reward = m.Gems_Reward;
  r.Animal_ID = m.Animal_ID;
  r.Wander_Radius = m.Wander_Radius;
  r.Drop_A_Chances = m.Drop_A_Chances;
  r.Drop_B_Chances = m.Drop_B_Chances;
  r.Drop_C_Chances = m.Drop_C_Chances;
  r.Speed_Slow = m.Speed_Slow;
  r.Speed_Walk = m.Speed_Walk;
  r.Speed_Run = m.Speed_Run;
  r.Is_Neutral = m.Is_Neutral;
  r.Is_Timid = m.Is_Timid;
  return r;
}

struct Profiles : Animal_Fixture {
  template <class Kind>
  Zev_AI& Make_Kind(int tier) {
    scenes->Area_Tier = tier;
    Scene_Object& o = engine.Create_Object("Animal");
    o.Set_Layer(11);
    o.Add_Component<Nav_Agent>();
    // The model goes on before the kind, so it is already there when the profile looks for it; the
    // last test reverses the order.
    Zev_AI& ai = o.Add_Component<Zev_AI>();
    o.Add_Component<Kind>();
    return ai;
  }
  // The start frame, the dispatcher's wait and the stat routine's fifteen.
  void Run_Profile() { engine.Step_Frames(18); }
};

TEST_F(Profiles, TierRecordsAreWrittenWhole) {
  struct Case {
    const char* Name;
    Zev_Kind Kind;
    int Tier;
    const char* Display;
  };
  // The kind is a template argument, so a run-time value needs this switch. A kind without a label
  // becomes a crane, and the explicit return type keeps the result a reference to the model, not a
  // copy.
  auto make = [this](Zev_Kind kind, int tier) -> Zev_AI& {
    switch (kind) {
      case Zev_Kind::Yeti: return Make_Kind<Zev_AI_Yeti>(tier);
      case Zev_Kind::Boar: return Make_Kind<Zev_AI_Boar>(tier);
      case Zev_Kind::Squirrel: return Make_Kind<Zev_AI_Squirrel>(tier);
      default: return Make_Kind<Zev_AI_Crane_Bird>(tier);
    }
  };
  for (Case c : {Case{"yeti 3", Zev_Kind::Yeti, 3, "Yeti"}, Case{"boar 2", Zev_Kind::Boar, 2, "Boar"},
                 Case{"squirrel 2", Zev_Kind::Squirrel, 2, "Squirrel"},
                 Case{"crane 3", Zev_Kind::Crane_Bird, 3, "Crane"}}) {
    SCOPED_TRACE(c.Name);
    Zev_AI& ai = make(c.Kind, c.Tier);
    // Starting from 1 shows that the routine refills HP to the new cap.
    ai.HP = 1;
    Run_Profile();
    EXPECT_EQ(Held(ai), *Zev_Stat_Record_For(c.Kind, c.Tier));
    EXPECT_EQ(ai.Display_Name, c.Display);
    EXPECT_EQ(ai.HP, ai.HP_Cap);
    EXPECT_TRUE(ai.Is_Wandering);
  }
  // The yeti's level stays 1 in every tier.
  EXPECT_EQ(Zev_Stat_Record_For(Zev_Kind::Yeti, 3)->Level, 1);
}

TEST_F(Profiles, OneFieldAFrameAndAuthoredValuesUntilTheirStep) {
  Zev_AI& ai = Make_Kind<Zev_AI_Boar>(2);
  // These differ from the tier 2 values (2, 740 and 3.0), so each write can be seen when it
  // happens.
  ai.Level = 9;
  ai.HP_Cap = 55;
  ai.Speed_Run = 0.5f;
  engine.Step_Frames(2);  // start and dispatcher, then the level
  EXPECT_EQ(ai.Level, 2);
  EXPECT_EQ(ai.HP_Cap, 55);
  engine.Step_Frames(2);  // name, cap
  EXPECT_EQ(ai.HP_Cap, 740);
  ai.HP = 3;  // a hit before the health step is undone by it
  EXPECT_FLOAT_EQ(ai.Speed_Run, 0.5f);
  Run_Profile();
  EXPECT_EQ(ai.HP, 740);
  EXPECT_FLOAT_EQ(ai.Speed_Run, 3.0f);
}

TEST_F(Profiles, OutsideTheTiersOnlyTheRoosterChanges) {
  struct Case {
    int Tier;
    bool Level_0_Class;
  };
  // Tiers 0 and 5 have no record. Tier 2 has one, yet the level 0 class still gets the weak
  // rooster.
  for (Case c : {Case{0, false}, Case{5, false}, Case{0, true}, Case{2, true}}) {
    // Gives each case its own number: {5, false} traces as 50, {2, true} as 21.
    SCOPED_TRACE(c.Tier * 10 + c.Level_0_Class);
    Zev_AI& rooster = c.Level_0_Class ? Make_Kind<Zev_AI_Rooster_Level_0>(c.Tier) : Make_Kind<Zev_AI_Rooster>(c.Tier);
    Run_Profile();
    EXPECT_EQ(Held(rooster), Zev_Weak_Rooster_Record());
    EXPECT_EQ(rooster.HP, 50);
    EXPECT_EQ(rooster.Display_Name, "Rooster");
  }
  Zev_AI& viper = Make_Kind<Zev_AI_Viper>(0);
  viper.HP_Cap = 77;
  viper.Display_Name = "Authored";
  Run_Profile();
  EXPECT_EQ(viper.HP_Cap, 77);
  EXPECT_EQ(viper.Display_Name, "Authored");
  EXPECT_EQ(viper.Level, 1);
  // The start step names the object after its kind.
  EXPECT_EQ(viper.Object().Name(), std::string(Zev_Kind_Object_Name(Zev_Kind::Viper)));
}

TEST_F(Profiles, KeepsLookingForALateBehaviourModel) {
  scenes->Area_Tier = 1;
  Scene_Object& o = engine.Create_Object("Animal");
  auto& profile = o.Add_Component<Zev_AI_Rat>();
  engine.Step_Frames(6);
  EXPECT_FALSE(profile.Behaviour_Model);
  Zev_AI& ai = o.Add_Component<Zev_AI>();
  Run_Profile();
  EXPECT_EQ(profile.Behaviour_Model.Get(), &ai);
  EXPECT_EQ(Held(ai), *Zev_Stat_Record_For(Zev_Kind::Rat, 1));
}

}  // namespace
}  // namespace wh
