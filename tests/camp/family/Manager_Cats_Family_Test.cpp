// The family's formulas, its experience and level-ups, its reset and what a
// load of its saved values makes of them.
#include "camp/family/Manager_Cats_Family.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Game_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Tags.h"
#include "engine/Log.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Counts the level-up effects shown on the steered cat and the interface's refreshes.
class Message_Counter : public Component {
 public:
  // The name is the message this counter listens for, so one class serves both the level-up
  // effects and the interface refreshes.
  explicit Message_Counter(std::string name) : Name_(std::move(name)) {}
  // Counting begins once the component has awoken. Messages sent before that are not in Count, and
  // nothing sets it back, so a test that acts twice compares differences.
  void Awake() override { Register_Message_Void(Name_, [this] { ++Count; }); }
  int Count = 0;

 private:
  std::string Name_;
};

TEST(Family_Formulas, Needs_Bites_Caps_And_Growth_Stages) {
  // The needs fit L x (50 + 30 x L): level 2 gives 2 x 110 = 220, level 10 gives 10 x 350 = 3500
  // and level 49 gives 49 x 1520 = 74480.
  struct Need { int Level, Exp; };
  for (Need n : {Need{1, 80}, Need{2, 220}, Need{10, 3500}, Need{49, 74480}})
    EXPECT_EQ(Manager_Cats_Family::Exp_To_New_Level(n.Level, -1), n.Exp) << n.Level;
  // The second argument is the need held so far. It is handed back when the level has no need of
  // its own, while the -1 above must never come through.
  EXPECT_EQ(Manager_Cats_Family::Exp_To_New_Level(0, 37), 37);  // no level: the old value stays

  // Both ends come from level plus bonus, times 0.8 and 1.2, rounded to nearest. A partner of
  // level 10 has 19, so 15.2 becomes 15 and 22.8 becomes 23.
  struct Bite { int Level, Min, Max; };
  // The partner bites around L + 9 whatever its level.
  for (Bite b : {Bite{1, 8, 12}, Bite{10, 15, 23}, Bite{50, 47, 71}}) {
    EXPECT_EQ(Manager_Cats_Family::Min_Damage_For(b.Level, 9, 1), b.Min) << "partner " << b.Level;
    EXPECT_EQ(Manager_Cats_Family::Max_Damage_For(b.Level, 9, 1), b.Max) << "partner " << b.Level;
  }
  // A kitten around L + the bonus of its growth stage.
  for (Bite b : {Bite{1, 2, 2}, Bite{2, 2, 4}, Bite{3, 4, 6}, Bite{6, 7, 11}, Bite{9, 11, 17}, Bite{12, 15, 23},
                 Bite{15, 19, 29}, Bite{50, 47, 71}}) {
    // The level picks the stage and the stage picks the bonus, here 1, 2, 3, 5, 7 and 9 for stages
    // 0 to 5. Level 6 is stage 2: 6 + 3 = 9 bites from 7.2 to 10.8, shown as 7 and 11. From stage
    // 5 on the bonus equals the partner's 9, so both bite alike at level 50.
    const int bonus = Manager_Cats_Family::Kitten_Damage_Bonus(Manager_Cats_Family::Growth_Stage(b.Level));
    EXPECT_EQ(Manager_Cats_Family::Min_Damage_For(b.Level, bonus, 1), b.Min) << "kitten " << b.Level;
    EXPECT_EQ(Manager_Cats_Family::Max_Damage_For(b.Level, bonus, 1), b.Max) << "kitten " << b.Level;
  }
  // nearest(1.25 x 10 x 0.8) = 10 exactly; 2.5 goes to 2 (halves to even).
  EXPECT_EQ(Manager_Cats_Family::Min_Damage_For(1, 9, 1.25f), 10);
  EXPECT_EQ(Manager_Cats_Family::Max_Damage_For(0, 2, 1.0416666f), 2);

  // The cap is 90 + 10 x level before the health factor, so level 0 still has 90. That is the
  // value an empty kitten slot receives when the family is worked out.
  struct Cap { int Level, Cap; };
  for (Cap c : {Cap{0, 90}, Cap{1, 100}, Cap{10, 190}, Cap{50, 590}})
    EXPECT_EQ(Manager_Cats_Family::HP_Cap_For(c.Level, 1), c.Cap) << c.Level;

  // A stage lasts three levels, by whole division: 14 / 3 = 4 and 15 / 3 = 5. The result is held
  // between 0 and 5, which is why level 50 stays at 5 and a negative level gives 0.
  struct Stage { int Level, Stage; };
  for (Stage s : {Stage{0, 0}, Stage{1, 0}, Stage{2, 0}, Stage{3, 1}, Stage{5, 1}, Stage{6, 2}, Stage{14, 4},
                  Stage{15, 5}, Stage{50, 5}, Stage{-3, 0}})
    EXPECT_EQ(Manager_Cats_Family::Growth_Stage(s.Level), s.Stage) << s.Level;
}

TEST(Family_Formulas, Letting_A_Kitten_Go_Pays_By_Its_Level) {
  // Levels 0 and 1 pay nothing. From level 2 the first two amounts are 80 and 16 per level, and
  // the third is a tenth of the level with halves going to even: 0.5 gives 0, 1.5 gives 2 and 2.5
  // gives 2.
  struct Case { int Level; Manager_Cats_Family::Let_Go_Reward Reward; };
  const Case cases[] = {{0, {}},           {1, {}},           {2, {160, 32, 0}}, {5, {400, 80, 0}},
                        {10, {800, 160, 1}}, {15, {1200, 240, 2}}, {25, {2000, 400, 2}}, {50, {4000, 800, 5}}};
  for (const Case& c : cases) EXPECT_EQ(Manager_Cats_Family::Reward_For_Letting_Go(c.Level), c.Reward) << c.Level;
}

struct Family : ::testing::Test, Game_Fixture {
  Manager_Cats_Family* F = nullptr;
  Manager_Character* Cat = nullptr;
  Message_Counter* Effects = nullptr;
  // Stays null when the hub has no interface object, so a test checks it before reading the count.
  Message_Counter* Refreshes = nullptr;
  void SetUp() override {
    Start_At_Main_Menu();
    // Lets a whole reset's worth of frames pass first, so that a reset still running at the start
    // cannot wipe what a test puts into the family.
    engine->Step_Frames(Manager_Cats_Family::Reset_Steps);
    F = Hub()->Manager_Cats_Family.Get();
    Cat = Hub()->Manager_Character.Get();
    Scene_Object& player = engine->Create_Object("Player");
    // The counter for the level-up effects sits on the object with this tag, which stands for the
    // cat the player steers.
    player.Set_Tag(std::string(Local_Player_Tag));
    Effects = &player.Add_Component<Message_Counter>("Show_Level_UP_VFX");
    if (Scene_Object* gui = Hub()->Scene_GUI.Get())
      Refreshes = &gui->Add_Component<Message_Counter>("Update_Player_EXP_And_Level");
    Cat->Character_Name = "Tom";
    Cat->Level = 10;
  }
  void Give_Partner(int level, int exp) {
    F->Partner_Name = "Lily";
    F->Partner_Level = level;
    F->Partner_Exp = exp;
    // Setting the fields alone leaves the experience need, the bite and the health cap as they
    // were. They follow from the level here, so this call has to come last.
    F->Calculate_All_Variables();
  }
  void Give_Kitten(int slot, int level, int exp) {
    F->Kitten_Names[static_cast<std::size_t>(slot)] = "Bob";
    F->Kitten_Level[static_cast<std::size_t>(slot)] = level;
    F->Kitten_Exp[static_cast<std::size_t>(slot)] = exp;
    // The count goes up with each call, so a slot should be filled once. Slots run from 0 to 2.
    ++F->Kitten_Count;
    F->Calculate_All_Variables();
  }
  // A running total of save requests. Tests read it just before they act and compare with that,
  // since earlier steps may have asked for saves too.
  int Saves() const { return Hub()->Save_Requests(); }
};

TEST_F(Family, A_Kill_Share_Climbs_Several_Levels_With_One_Save_And_An_Effect_Each) {
  Give_Partner(1, 70);
  ASSERT_EQ(F->Partner_Exp_To_New_Level, 80);
  const int saves = Saves();
  // 70 + 300 = 370. Level 1 takes 80 and leaves 290, level 2 takes 220 and leaves 70, and level 3
  // needs 420, so the climb stops there after two effects and a single save.
  F->Partner_Add_Exp(300);
  EXPECT_EQ(F->Partner_Level, 3);
  EXPECT_EQ(F->Partner_Exp, 70);
  EXPECT_EQ(F->Partner_Exp_To_New_Level, 420);
  EXPECT_EQ(Effects->Count, 2);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_EQ(F->Partner_Min_Damage, 10);  // level 3: 12 x 0.8 = 9.6
  EXPECT_EQ(F->Partner_HP_Cap, 120);
}

// Whoever reaches the cap keeps the experience that took it there: it is saved.
TEST_F(Family, Reaching_The_Level_Cap_Saves_For_Kills_And_Bought_Experience) {
  struct Case {
    const char* What;
    // The cases are lambdas without captures, which is what lets them be held as plain function
    // pointers. The family therefore has to come in as the argument.
    void (*Give)(Manager_Cats_Family&);
  };
  // Level 49 needs exactly 74480, so 5 points are left over on reaching level 50. They show that
  // the remainder is kept and not set to zero at the cap.
  const Case cases[] = {
      {"partner kill", [](Manager_Cats_Family& f) { f.Partner_Add_Exp(74480 + 5); }},
      {"partner shop", [](Manager_Cats_Family& f) { f.Partner_EXP_Add_Shop(74480 + 5); }},
      {"kitten kill", [](Manager_Cats_Family& f) { f.Kitten_Add_Exp(74480 + 5); }},
      {"kitten shop", [](Manager_Cats_Family& f) { f.Kitten_EXP_Add_Shop(74480 + 5, 1); }},
  };
  for (const Case& c : cases) {
    const bool partner = std::string(c.What).starts_with("partner");
    // All cases share one family, so whoever an earlier case put there must go first. Otherwise a
    // kitten from one case would still be present in the next. Level 0 is what takes the partner
    // away.
    F->Kitten_Names = {};
    F->Kitten_Level = {};
    F->Kitten_Exp = {};
    F->Partner_Level = 0;
    if (partner) Give_Partner(49, 0);
    else Give_Kitten(1, 49, 0);
    const int saves = Saves();
    c.Give(*F);
    // The kitten sits in slot 1, so a kill share, which names no slot, has to find it past an
    // empty slot 0.
    EXPECT_EQ(partner ? F->Partner_Level : F->Kitten_Level[1], 50) << c.What;
    EXPECT_EQ(partner ? F->Partner_Exp : F->Kitten_Exp[1], 5) << c.What;
    EXPECT_EQ(Saves(), saves + 1) << c.What;
    // At the cap nothing more is gained, and the interface is not told.
    const int refreshes = Refreshes ? Refreshes->Count : 0;
    c.Give(*F);
    EXPECT_EQ(partner ? F->Partner_Exp : F->Kitten_Exp[1], 5) << c.What;
    EXPECT_EQ(Saves(), saves + 1) << c.What;
    if (Refreshes) EXPECT_EQ(Refreshes->Count, refreshes) << c.What;
  }
}

TEST_F(Family, The_Lock_Holds_Kill_Experience_Only) {
  Give_Partner(1, 0);
  Give_Kitten(0, 1, 0);
  Give_Kitten(2, 1, 0);
  // The partner and kitten 2 are locked while kitten 0 is free, which leaves one member who can
  // still grow from kills.
  F->Partner_XP_Locked = 1;
  F->Kitten_XP_Locked[2] = 1;
  EXPECT_EQ(F->Growing_Members(50), 1);
  F->Share_Experience(30);
  EXPECT_EQ(F->Partner_Exp, 0);
  EXPECT_EQ(F->Kitten_Exp[0], 30);
  EXPECT_EQ(F->Kitten_Exp[2], 0);
  // A fatal check, because the count is read through this pointer further down.
  ASSERT_NE(Refreshes, nullptr);
  // Members are numbered with the partner as 1 and the kittens from 2, so member 4 is kitten slot
  // 2. Both are locked and still receive what was bought.
  F->Member_EXP_Add_Shop(1, 40);
  F->Member_EXP_Add_Shop(4, 50);
  EXPECT_EQ(F->Partner_Exp, 40);
  EXPECT_EQ(F->Kitten_Exp[2], 50);
  // One refresh for each purchase. The kill share of 30 raised no level and added none.
  EXPECT_EQ(Refreshes->Count, 2);
}

TEST_F(Family, Nobody_Is_Paid_For_A_Member_Who_Is_Not_There) {
  const int saves = Saves();
  F->Partner_Add_Exp(500);
  F->Partner_EXP_Add_Shop(500);
  F->Kitten_EXP_Add_Shop(500, 0);
  // Slot 0 exists but is empty, while 3 and -1 lie outside the slots. All of them must be turned
  // away without a write or a save.
  F->Kitten_EXP_Add_Shop(500, 3);
  F->Kitten_EXP_Add_Shop(500, -1);
  F->Calculate_All_Variables();
  EXPECT_EQ(F->Partner_Level, 0);
  EXPECT_EQ(F->Partner_Exp, 0);
  EXPECT_EQ(F->Kitten_Level, (Manager_Cats_Family::Per_Kitten<int>{}));
  EXPECT_EQ(F->Partner_Min_Damage, 0);  // no partner: its values are left alone
  EXPECT_EQ(Saves(), saves);
}

TEST_F(Family, Health_Follows_The_Cap_By_Its_Three_Rules) {
  // Full means health equal to the old cap. Full or empty health takes the new cap, health above
  // the new cap is cut to it, and anything else is left alone. So 95 of 100 becomes 50 when the
  // factor halves the cap, and 60 stays 60 when the cap grows to 150.
  struct Case {
    const char* What;
    int HP;
    float New_Factor;
    int Expect_HP, Expect_Cap;
  };
  // Level 1 starts at 100 of 100.
  const Case cases[] = {
      {"full stays full", 100, 1.5f, 150, 150},
      {"empty fills", 0, 1.0f, 100, 100},
      {"above a lowered cap is cut", 95, 0.5f, 50, 50},
      {"below the cap stays", 60, 1.5f, 60, 150},
  };
  for (const Case& c : cases) {
    Cat->Health_Factor = 1;
    // With health at zero, Give_Partner fills it to 100 by the rule for empty health. The factor
    // has to be back at 1 before that, or the fill would use the previous case's factor.
    F->Partner_HP = F->Partner_HP_Cap = 0;
    Give_Partner(1, 0);
    ASSERT_EQ(F->Partner_HP, 100) << c.What;
    F->Partner_HP = c.HP;
    Cat->Health_Factor = c.New_Factor;
    F->Calculate_Partner_HP_Cap();
    EXPECT_EQ(F->Partner_HP, c.Expect_HP) << c.What;
    EXPECT_EQ(F->Partner_HP_Cap, c.Expect_Cap) << c.What;
  }
  Cat->Health_Factor = 1;
  // A level-up of a member at full health leaves it full.
  F->Partner_HP = F->Partner_HP_Cap;
  // The cap is still 150 from the last case, so 150 counts as full. The 80 points raise level 1 to
  // level 2, whose cap at factor 1 is 90 + 20 = 110, and health follows it.
  F->Partner_Add_Exp(80);
  EXPECT_EQ(F->Partner_HP, 110);
  // An empty slot gets the level-0 cap.
  Give_Kitten(0, 2, 0);
  EXPECT_EQ(F->Kitten_HP_Cap[1], 90);
}

TEST_F(Family, The_Reset_Takes_Twenty_Frames_And_Leaves_The_New_Game) {
  Give_Partner(12, 40);
  Give_Kitten(1, 7, 3);
  F->Family_Name = "Paws";
  F->Family_Level = 3;
  F->Controlled_Character = 3;
  F->Kitten_Skins[1] = 6;
  F->Partner_HP = 55;
  // The first step runs inside this call and the others follow in later frames. Names are gone at
  // once while the kitten's skin is still 6 at this point.
  F->Delete_Family_Data();
  EXPECT_TRUE(F->Is_Resetting());
  EXPECT_EQ(F->Family_Name, "NONAME");  // the first step at once
  EXPECT_EQ(F->Partner_Name, "NONAME");
  EXPECT_EQ(F->Controlled_Character, 0);
  EXPECT_EQ(F->Partner_HP, 55);  // never touched by the reset
  EXPECT_EQ(F->Kitten_Skins[1], 6);
  // Stops short of the end to show that the reset is still going, then passes it. A reset that
  // finished early would fail here.
  engine->Step_Frames(Manager_Cats_Family::Reset_Steps - 2);
  EXPECT_TRUE(F->Is_Resetting());
  engine->Step_Frames(2);
  EXPECT_FALSE(F->Is_Resetting());
  EXPECT_EQ(F->Kitten_Names[1], "");
  EXPECT_EQ(F->Kitten_Level[1], 0);
  EXPECT_EQ(F->Kitten_Skins[1], 0);
  // The reset writes 0, unlike the 90 that an empty slot gets when the family's values are worked
  // out.
  EXPECT_EQ(F->Kitten_HP_Cap[1], 0);
  EXPECT_EQ(F->Kitten_Count, 0);
  EXPECT_EQ(F->Family_Level, 1);
  // The extra parentheses keep the commas in the array type and its values from splitting the
  // macro's arguments.
  EXPECT_EQ(F->Family_Upgrade_Prices, (std::array<int, 3>{0, 1000, 7000}));
}

// Every value here is within its range, so a load has nothing to correct. The steered member 2 is
// kitten slot 0, which is filled, and the two other slots have empty names.
constexpr const char* Family_Save =
    R"({"character_Data_Table":{"character_name":"Tom","level":5},"cats_Family_Data_Table":{)"
    R"("cats_family_name":"Paws","cats_family_level":2,"cats_family_kitten_count":1,)"
    R"("cats_family_partner_name":"Lily","cats_family_partner_level":4,"cats_family_partner_exp":12,)"
    R"("cats_family_partner_skin":7,"cats_family_controlled_character":2,)"
    R"("cats_family_kitten_0_name":"Bob","cats_family_kitten_0_level":3,"cats_family_kitten_0_exp":9,)"
    R"("cats_family_kitten_0_skin":11,"cats_family_kitten_0_headwear":4,)"
    R"("cats_family_kitten_1_name":"","cats_family_kitten_2_name":""}})";

void Expect_Loaded(const Manager_Cats_Family& f) {
  EXPECT_EQ(f.Family_Name, "Paws");
  EXPECT_EQ(f.Family_Level, 2);
  EXPECT_EQ(f.Kitten_Count, 1);
  EXPECT_EQ(f.Partner_Name, "Lily");
  EXPECT_EQ(f.Partner_Level, 4);
  EXPECT_EQ(f.Partner_Exp, 12);
  EXPECT_EQ(f.Partner_Skin, 7);
  EXPECT_EQ(f.Controlled_Character, 2);
  EXPECT_EQ(f.Kitten_Names[0], "Bob");
  EXPECT_EQ(f.Kitten_Level[0], 3);
  EXPECT_EQ(f.Kitten_Exp[0], 9);
  EXPECT_EQ(f.Kitten_Skins[0], 11);
  EXPECT_EQ(f.Kitten_Headwear[0], 4);
  EXPECT_EQ(f.Kitten_Level[1], 0);
  // Neither this need nor the partner's cap is in the saved text. Level 3 needs 3 x (50 + 90) =
  // 420, and level 4 has a cap of 90 + 40 = 130.
  EXPECT_EQ(f.Kitten_Exp_To_New_Level[0], 3 * 140);  // worked out after the load
  EXPECT_EQ(f.Partner_HP_Cap, 130);
}

// The main menu may start loading in the reset's first frame: the load waits.
TEST(Family_Reset, A_Load_Started_In_The_First_Frame_Of_The_Reset_Keeps_Every_Loaded_Value) {
  Game_Fixture game;
  game.Start_At_Main_Menu();
  game.engine->Step_Frames(Manager_Cats_Family::Reset_Steps);
  Manager_Cats_Family* f = game.Hub()->Manager_Cats_Family.Get();
  f->Delete_Family_Data();
  // Called in the same frame as the reset, when just its first step has run. If the load wrote its
  // values now, the remaining steps would wipe the kittens again.
  game.Hub()->Load_Data_From_Cloud_Continue(Family_Save);
  // Long enough for the reset to end and for the waiting load to run after it.
  game.engine->Step_Frames(Manager_Cats_Family::Reset_Steps + 30);
  ASSERT_FALSE(f->Is_Resetting());
  Expect_Loaded(*f);
}

TEST_F(Family, A_Save_And_A_Load_Carry_Every_Saved_Value) {
  Hub()->Load_Data_From_Cloud_Continue(Family_Save);
  engine->Step_Frames(30);
  Expect_Loaded(*F);
  F->Kitten_Eyes[2] = 3;  // an empty slot's looks are kept for its next kitten
  F->Partner_XP_Locked = 1;
  Hub()->Save_Data(false);
  // The save is written over the following frames, so the stored text is read after a wait.
  engine->Step_Frames(15);
  const std::string text = Store->Get_String("Save_File_Local");
  // Clears the family between saving and loading, so that the values checked below can come from
  // the saved text alone.
  F->Delete_Family_Data();
  engine->Step_Frames(Manager_Cats_Family::Reset_Steps);
  Hub()->Load_Data_From_Cloud_Continue(text);
  engine->Step_Frames(30);
  Expect_Loaded(*F);
  EXPECT_EQ(F->Kitten_Eyes[2], 3);
  EXPECT_EQ(F->Partner_XP_Locked, 1);
}

// Out-of-range values are corrected as the own cat's, one log line each;
// names and levels agree on who is there, and the count on the slots.
TEST_F(Family, A_Load_Corrects_What_Is_Out_Of_Range) {
  struct Case {
    const char* What;
    // The inside of the family's table. The loop wraps it in the outer braces, so each case states
    // just the keys it is about.
    std::string Table;
    const char* Log;  // the one line, or null for none
    void (*Check)(const Manager_Cats_Family&);
  };
  // A partner without a name is simply not there and is corrected silently. A kitten count that
  // disagrees with the named slots is replaced by their number, so names in slots 0 and 2 give 2.
  // A steered member has to be present, or the own cat, 0, is steered.
  const Case cases[] = {
      {"partner level 99", R"("cats_family_partner_name":"Lily","cats_family_partner_level":99)", "level 99",
       [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Partner_Level, 50); }},
      {"kitten skin 40", R"("cats_family_kitten_0_name":"Bob","cats_family_kitten_0_level":2,"cats_family_kitten_0_skin":40,"cats_family_kitten_count":1)",
       "skin 40", [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Kitten_Skins[0], 0); }},
      {"family level 7", R"("cats_family_level":7)", "level 7",
       [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Family_Level, 3); }},
      {"negative experience", R"("cats_family_partner_name":"Lily","cats_family_partner_level":2,"cats_family_partner_exp":-40)",
       "experience -40", [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Partner_Exp, 0); }},
      {"empty partner name", R"("cats_family_partner_name":"")", nullptr,
       [](const Manager_Cats_Family& f) {
         EXPECT_EQ(f.Partner_Name, "NONAME");
         EXPECT_EQ(f.Partner_Level, 0);
       }},
      {"no partner keys at all", R"("cats_family_name":"Paws")", nullptr,
       [](const Manager_Cats_Family& f) {
         EXPECT_EQ(f.Partner_Name, "NONAME");
         EXPECT_EQ(f.Partner_Level, 0);
         EXPECT_EQ(f.Kitten_Level, (Manager_Cats_Family::Per_Kitten<int>{}));
       }},
      {"count above the slots", R"("cats_family_kitten_count":3,"cats_family_kitten_1_name":"Bob","cats_family_kitten_1_level":4)",
       "kitten count 3", [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Kitten_Count, 1); }},
      {"count below the slots", R"("cats_family_kitten_count":0,"cats_family_kitten_0_name":"Bob","cats_family_kitten_2_name":"Amy")",
       "kitten count 0", [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Kitten_Count, 2); }},
      {"steered kitten in an empty slot", R"("cats_family_controlled_character":4,"cats_family_kitten_0_name":"Bob","cats_family_kitten_count":1)",
       "steered family member 4", [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Controlled_Character, 0); }},
      {"steered member outside 0 to 4", R"("cats_family_controlled_character":9)", nullptr,
       [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Controlled_Character, 0); }},
      {"steered partner who is there", R"("cats_family_controlled_character":1,"cats_family_partner_name":"Lily","cats_family_partner_level":3)",
       nullptr, [](const Manager_Cats_Family& f) { EXPECT_EQ(f.Controlled_Character, 1); }},
  };
  for (const Case& c : cases) {
    // Each case starts from the empty family, so a value left by the case before cannot pass for
    // one that was loaded.
    F->Delete_Family_Data();
    engine->Step_Frames(Manager_Cats_Family::Reset_Steps);
    // Begins after the reset, so the lines counted belong to the load.
    Log_Capture log;
    Hub()->Load_Data_From_Cloud_Continue(R"({"cats_Family_Data_Table":{)" + c.Table + "}}");
    engine->Step_Frames(30);
    c.Check(*F);
    if (c.Log) EXPECT_EQ(log.Count(c.Log), 1u) << c.What;
    // Counts the common start of the correction lines, which catches a second correction that the
    // case did not expect.
    EXPECT_EQ(log.Count("Saved game: "), c.Log ? 1u : 0u) << c.What;
  }
}

}  // namespace
}  // namespace wh
