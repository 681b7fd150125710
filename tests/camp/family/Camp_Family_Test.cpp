// The household in the camp: who is placed and who is steered, the family
// window's rules and prices, and the hand-over of the controls when it closes.
#include <gtest/gtest.h>

#include <string>

#include "ai/Zev_Companion.h"
#include "camp/Camp_Fixture.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Camp_Offline_Cats_Family.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Tags.h"
#include "engine/ui/Widgets.h"
#include "player/Passive_Skill.h"
#include "services/Manager_Achievements.h"

namespace wh {
namespace {

using Family = Manager_Cats_Family;

// A kitten's stage is its level divided by 3, rounded down and held at 5: level 5 gives 1, level
// 14 gives 4, and both 15 and 50 give 5. Partner_Template takes the own cat's gender, not the
// partner's, so 0 (male) yields the female prefab.
TEST(Camp_Family_Templates, The_Partner_Is_Of_The_Other_Sex_And_A_Kitten_Of_Its_Stage) {
  EXPECT_EQ(Camp_Offline_Spawner_Family::Own_Cat_Template(0), "Prefabs/Cat/Player_Male_Offline");
  EXPECT_EQ(Camp_Offline_Spawner_Family::Own_Cat_Template(1), "Prefabs/Cat/Player_Female_Offline");
  EXPECT_EQ(Camp_Offline_Spawner_Family::Partner_Template(0), "Prefabs/Cat/Partner/Partner_Female");
  EXPECT_EQ(Camp_Offline_Spawner_Family::Partner_Template(1), "Prefabs/Cat/Partner/Partner_Male");
  struct Case { int Level, Stage; };
  for (Case c : {Case{2, 0}, Case{3, 1}, Case{5, 1}, Case{6, 2}, Case{14, 4}, Case{15, 5}, Case{50, 5}})
    EXPECT_EQ(Camp_Offline_Spawner_Family::Kitten_Template(c.Level),
              "Prefabs/Cat/Kitten/Kitten_Grown_" + std::to_string(c.Stage))
        << c.Level;
  EXPECT_EQ(Camp_Offline_Spawner_Family::Adopted_Kitten_Template(), "Prefabs/Cat/Kitten/Kitten_Grown_0");
}

// SetUp stops at the main menu, so a test can write the household's state first and then call
// Enter_Camp, which places the cats from it. The helpers that reach the spawner, the window or the
// GUI need the camp loaded.
struct Camp_Family : testing_support::Camp_Fixture {
  Family* F = nullptr;
  Manager_Character* Cat = nullptr;
  Manager_Inventory* Wallet = nullptr;

  void SetUp() override {
    Start_At_Main_Menu();
    // These frames let the family manager's reset run out before a test writes to it; the same
    // wait follows Delete_Family_Data. Values written earlier could be wiped by the reset.
    engine->Step_Frames(Family::Reset_Steps);
    F = Hub()->Manager_Cats_Family.Get();
    Cat = Hub()->Manager_Character.Get();
    Wallet = Hub()->Manager_Inventory.Get();
    Cat->Character_Name = "Tom";
    Cat->Gender = 0;
    Cat->Level = 5;
  }
  // A partner exists by having a name other than NONAME and a level above 0, so both are set. The
  // fields are written directly, which is why the recalculation follows.
  void Give_Partner() {
    F->Partner_Name = "Lily";
    F->Partner_Level = 1;
    F->Calculate_All_Variables();
  }
  // Slots run from 0 to 2, and the kitten in a slot is family member slot + 2. The count goes up
  // on each call without a look at the slot, so call this only for an empty one.
  void Give_Kitten(int slot, int level) {
    F->Kitten_Names[static_cast<std::size_t>(slot)] = "Kit" + std::to_string(slot);
    F->Kitten_Level[static_cast<std::size_t>(slot)] = level;
    ++F->Kitten_Count;
    F->Calculate_All_Variables();
  }
  // The camp, with every cat placed and dressed.
  void Enter_Camp() { Load_Camp({.Frames = 60}); }
  Camp_Offline_Spawner_Family& Spawner() { return *Find_Camp_Family_Spawner(*engine); }
  Camp_Offline_Cats_Family& Window() { return *engine->Find_Component<Camp_Offline_Cats_Family>(); }
  void Back() { Gui->Button_Back(); }
  // Runs the panel's update as a routine on the window itself, without going through a camp
  // button, and gives it two frames before the test presses anything.
  void Open() {
    Window().Start_Routine(Window().Update_Family_Panel());
    engine->Step_Frames(2);
  }
  // Back closes one page at a time, so several presses may be needed. The limit of six keeps a
  // window that refuses to close from hanging the test, and the four frames afterwards leave time
  // for the controls to change hands.
  void Close_All() {
    for (int i = 0; i < 6 && Window().Is_Open(); ++i) Back();
    engine->Step_Frames(4);
  }
  // A part of the family window by its name, shown or not.
  static Scene_Object* Named(Scene_Object* o, const std::string& name) {
    // A null start returns null, and otherwise the first match in depth-first order wins, the
    // start included. Two parts sharing a name would yield only the earlier one.
    if (!o || o->Name() == name) return o;
    for (Scene_Object* child : o->Children())
      if (Scene_Object* found = Named(child, name)) return found;
    return nullptr;
  }
  Scene_Object* Part(const std::string& name) { return Named(Window().Window.Get(), name); }
  void Type(const std::string& field, const std::string& text) {
    Scene_Object* o = Part(field);
    // This assertion leaves only the helper, not the calling test, which goes on with the field
    // untouched.
    ASSERT_NE(o, nullptr) << field;
    o->Get_Component<UI_Input_Field>()->Text = text;
  }
  std::string Shown(const std::string& name) {
    Scene_Object* o = Part(name);
    // A missing part or one without text gives a marker string, so the comparison fails with a
    // readable message where a null pointer would crash the run.
    return o && o->Get_Component<UI_Text>() ? o->Get_Component<UI_Text>()->Text : "<none>";
  }
  // Who carries the player's tag, and that only one does.
  Scene_Object* Steered() {
    auto tagged = engine->Find_All_With_Tag(Local_Player_Tag);
    EXPECT_EQ(tagged.size(), 1u);
    return tagged.empty() ? nullptr : tagged[0];
  }
  // A wandering cat needs all of this at once: an enabled follower, its home wandering switched
  // on, and layer 0. The steered cat is expected on layer 10 instead. A null cat counts as not
  // wandering.
  static bool Wanders(Scene_Object* cat) {
    auto* follower = cat ? cat->Get_Component<Zev_Companion>() : nullptr;
    return follower && follower->Is_Active_And_Enabled() && follower->Wander_At_Home && cat->Layer() == 0;
  }
};

TEST_F(Camp_Family, The_Steered_Member_Takes_The_Controls_And_The_Others_Wander) {
  struct Case {
    const char* What;
    int Controlled;
    int Expect_Controlled;
  };
  // Kittens are given to slots 0 and 2 only. Member 3 is slot 1, which is empty, so the controls
  // must fall back to the own cat, member 0.
  const Case cases[] = {{"own cat", 0, 0}, {"partner", 1, 1}, {"kitten in slot 2", 4, 4}, {"empty slot 1", 3, 0}};
  for (const Case& c : cases) {
    // Each round wipes the household and later returns to the main menu, so the next Enter_Camp
    // places everyone afresh and no choice of an earlier round carries over.
    F->Delete_Family_Data();
    engine->Step_Frames(Family::Reset_Steps);
    Give_Partner();
    Give_Kitten(0, 2);
    Give_Kitten(2, 7);
    F->Controlled_Character = c.Controlled;
    Enter_Camp();
    EXPECT_EQ(F->Controlled_Character, c.Expect_Controlled) << c.What;
    Scene_Object* steered = Steered();
    EXPECT_EQ(steered, Spawner().Member_Object(c.Expect_Controlled)) << c.What;
    EXPECT_EQ(steered, Camp_Controlled_Cat(*engine)) << c.What;
    if (steered) EXPECT_EQ(steered->Layer(), 10) << c.What;
    // Member 3 is left out because its slot is empty; it is checked for null on its own.
    for (int m : {0, 1, 2, 4})
      if (m != c.Expect_Controlled) EXPECT_TRUE(Wanders(Spawner().Member_Object(m))) << c.What << " member " << m;
    EXPECT_EQ(Spawner().Member_Object(3), nullptr) << c.What;
    // The tour or the day's panel starts once, whoever takes the controls.
    EXPECT_EQ(Spawner().First_Visits(), 1) << c.What;
    ASSERT_TRUE(Load("01_Main_Menu"));
  }
}

TEST_F(Camp_Family, The_Passive_Skills_Are_Put_On_The_Hub_Once_Per_Run) {
  Enter_Camp();
  // The hub outlives the camp scene, so a second visit finds the skills of the first still on it.
  // Adding them without a check would leave 14 here.
  const auto skills = Hub()->Object().Get_Components<Passive_Skill>().size();
  EXPECT_EQ(skills, 7u);
  ASSERT_TRUE(Load("01_Main_Menu"));
  Enter_Camp();
  EXPECT_EQ(Hub()->Object().Get_Components<Passive_Skill>().size(), skills);
  // Alone, the own cat is the only cat.
  EXPECT_EQ(engine->Find_All_With_Tag(Partner_Tag).size() + engine->Find_All_With_Tag(Kitten_Tag).size(), 0u);
}

TEST_F(Camp_Family, Names_Are_Refused_By_The_Name_Rule_And_The_Word_Filter) {
  Enter_Camp();
  struct Case { std::string Name; const char* Message; };
  // One message covers three reasons: too short, the reserved NONAME that stands for having no
  // name, and characters such as < or ; in a name that is long enough. The last row passes that
  // rule and is stopped by the word filter.
  const Case cases[] = {
      {"", "Name must contain 3 or more characters"},      {"Bo", "Name must contain 3 or more characters"},
      {"NONAME", "Name must contain 3 or more characters"}, {"a<b>c", "Name must contain 3 or more characters"},
      {"Paw;s", "Name must contain 3 or more characters"},  {"Big  Paws Here", "Obscene word detected"},
  };
  for (const Case& c : cases) {
    Open();
    Type("Family_Name_Input", c.Name);
    Window().Button_Create_Family();
    EXPECT_EQ(Window().Last_Message(), c.Message) << c.Name;
    EXPECT_EQ(F->Family_Name, "NONAME") << c.Name;
    Close_All();
  }
  auto& achievements = Hub()->Manager_Achievements->Calls;
  Open();
  Type("Family_Name_Input", "Paws");
  Window().Button_Create_Family();
  EXPECT_EQ(F->Family_Name, "Paws");
  EXPECT_EQ(Shown("Text_Family_Title"), "Paws, Lv 1");
  // The count spans the whole test, so it also shows that none of the refused names moved the
  // achievement on.
  EXPECT_EQ(achievements.Count("Increase_Achievement_Progress 32"), 1);
}

TEST_F(Camp_Family, Adoption_Asks_Level_Five_A_Partner_And_Room_In_The_Family) {
  F->Family_Name = "Paws";
  Enter_Camp();
  struct Case {
    const char* What;
    int Own_Level;
    bool Partner;
    int Kittens;
    const char* Message;  // null: the adoption page opens
  };
  // The first two rows each miss one of the two conditions and get the same text. The full family
  // is at level 1, where a single kitten already takes all the room, even though slot 1 is empty.
  const Case cases[] = {
      {"level 4 with a partner", 4, true, 0, "To adopt a kitten you must:\n\n1. Reach level 5\n2. Find a partner"},
      {"level 5 without a partner", 5, false, 0, "To adopt a kitten you must:\n\n1. Reach level 5\n2. Find a partner"},
      {"level 5, family full", 5, true, 1, "To adopt another kitten you must upgrade your family"},
      {"level 5, room", 5, true, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Every field a row depends on is written again, since the rows share one camp and the kitten
    // of the third would otherwise fill the family in the fourth.
    Cat->Level = c.Own_Level;
    F->Partner_Name = c.Partner ? "Lily" : "NONAME";
    F->Partner_Level = c.Partner ? 1 : 0;
    F->Kitten_Names = {};
    F->Kitten_Count = 0;
    if (c.Kittens) Give_Kitten(0, 1);
    Open();
    Window().Button_Adopt_Info_And_Reward(1);
    if (c.Message) EXPECT_EQ(Window().Last_Message(), c.Message) << c.What;
    EXPECT_EQ(Part("Kitten_Adoption_Info")->Active_In_Hierarchy(), c.Message == nullptr) << c.What;
    Close_All();
  }
  // The adopted kitten: level 1, a skin of 0 to 14, the slot's old items kept.
  F->Kitten_Headwear[1] = 4;
  Open();
  Window().Button_Adopt_Info_And_Reward(1);
  Type("Kitten_Name_Input", "Bob");
  Window().Button_Adopt_Kitten_OK();
  engine->Step_Frames(4);
  EXPECT_EQ(F->Kitten_Names[1], "Bob");
  EXPECT_EQ(F->Kitten_Level[1], 1);
  EXPECT_GE(F->Kitten_Skins[1], 0);
  EXPECT_LE(F->Kitten_Skins[1], 14);
  EXPECT_EQ(F->Kitten_Headwear[1], 4);
  EXPECT_EQ(F->Kitten_Count, 1);
  ASSERT_NE(Spawner().Member_Object(3), nullptr);
  EXPECT_TRUE(Spawner().Member_Object(3)->Compare_Tag(Kitten_Tag));
}

TEST_F(Camp_Family, Letting_A_Kitten_Go_Pays_By_Its_Level_And_Gives_The_Controls_Back) {
  F->Family_Name = "Paws";
  // Two kittens need more room than a level 1 family has.
  F->Family_Level = 3;
  Give_Partner();
  Give_Kitten(0, 10);
  Give_Kitten(2, 1);
  F->Controlled_Character = 4;
  Wallet->Currencies = {100, 20, 0, 0, 0};
  Cat->VIP_Level = 1;
  Enter_Camp();
  ASSERT_EQ(Steered(), Spawner().Member_Object(4));
  Open();
  // The button takes a slot, not a member number, and opens the reward page for a slot that is
  // taken or the adoption page for an empty one. The slot chosen here is the one the next button
  // lets go.
  Window().Button_Adopt_Info_And_Reward(0);
  EXPECT_EQ(Shown("Text_Reward_Coins"), "800");
  Window().Button_Let_Go_Kitten();
  // The level 10 kitten brings 800 coins (100 to 900), 160 gems (20 to 180) and one VIP level.
  EXPECT_EQ(Wallet->Currencies[0], 900);
  EXPECT_EQ(Wallet->Currencies[1], 180);
  EXPECT_EQ(Cat->VIP_Level, 2);
  EXPECT_EQ(F->Kitten_Names[0], "");
  EXPECT_EQ(F->Kitten_Level[0], 0);
  EXPECT_EQ(F->Kitten_Count, 1);
  // Another kitten was steered: the own cat will be.
  EXPECT_EQ(F->Controlled_Character, 0);
  // The choice of who is steered changes at once, while the kitten's object needs frames to go,
  // and the player's tag moves only after the window closes.
  engine->Step_Frames(2);
  EXPECT_EQ(Spawner().Member_Object(2), nullptr);
  ASSERT_NE(Spawner().Member_Object(4), nullptr);
  Close_All();
  EXPECT_EQ(Steered(), Spawner().Member_Object(0));
  EXPECT_TRUE(Wanders(Spawner().Member_Object(4)));
  // A level-1 kitten goes for nothing.
  Open();
  // Slot 2 holds the remaining kitten, so both amounts must stay as the first one left them.
  Window().Button_Adopt_Info_And_Reward(2);
  Window().Button_Let_Go_Kitten();
  EXPECT_EQ(Wallet->Currencies[0], 900);
  EXPECT_EQ(Wallet->Currencies[1], 180);
}

TEST_F(Camp_Family, The_Upgrade_Costs_Its_Price_Up_To_The_Third_Level) {
  F->Family_Name = "Paws";
  // The second level costs 1000 gems and the third 7000. The wallet holds exactly the price both
  // times, so an equal balance must be enough and must end at 0.
  Wallet->Currencies[1] = 1000;
  Enter_Camp();
  Open();
  Window().Button_Cats_Family_Upgrade();
  EXPECT_EQ(F->Family_Level, 2);
  EXPECT_EQ(Wallet->Currencies[1], 0);
  EXPECT_EQ(Shown("Text_Family_Title"), "Paws, Lv 2");
  Window().Button_Cats_Family_Upgrade();
  EXPECT_EQ(Window().Last_Message(), "Not enough <GEMS> to upgrade family");
  EXPECT_EQ(F->Family_Level, 2);
  Wallet->Currencies[1] = 7000;
  Window().Button_Cats_Family_Upgrade();
  EXPECT_EQ(F->Family_Level, 3);
  // The wallet is empty here, yet the answer is about the level: the maximum is checked before the
  // price.
  Window().Button_Cats_Family_Upgrade();
  EXPECT_EQ(Window().Last_Message(), "MAXIMUM LEVEL REACHED");
  EXPECT_EQ(Wallet->Currencies[1], 0);
  EXPECT_EQ(F->Family_Level, 3);
}

TEST_F(Camp_Family, Opening_And_Closing_Without_A_Change_Hands_Nothing_Over_And_Saves_Nothing) {
  F->Family_Name = "Paws";
  Give_Partner();
  Enter_Camp();
  Scene_Object* own = Steered();
  // Taken after the camp has loaded, so that saves made on the way in are not counted.
  const int saves = Hub()->Save_Requests();
  Open();
  Close_All();
  Open();
  // The partner is chosen and then the own cat again. Only the difference between opening and
  // closing matters, so this detour must neither hand over nor save.
  Window().Button_Choose_Character_To_Control(1);
  Window().Button_Choose_Character_To_Control(0);
  Window().Button_Choose_Character_To_Control(9);  // no such member: nothing changes
  Close_All();
  EXPECT_EQ(Hub()->Save_Requests(), saves);
  EXPECT_EQ(Steered(), own);
  // Choosing the partner hands over at closing, and saves.
  Open();
  Window().Button_Choose_Character_To_Control(1);
  EXPECT_EQ(Steered(), own);  // nothing moves before the window closes
  Close_All();
  EXPECT_EQ(Steered(), Spawner().Member_Object(1));
  EXPECT_TRUE(Wanders(own));
  EXPECT_EQ(Hub()->Save_Requests(), saves + 1);
}

TEST_F(Camp_Family, The_Partner_Is_Renamed_For_Coins_And_Sent_Away_For_Nothing) {
  F->Family_Name = "Paws";
  Give_Partner();
  F->Partner_Eyes = 3;
  F->Controlled_Character = 1;
  // One coin short of the price of 200. The refusal must leave the name alone and empty the field,
  // which is why the name is typed again for the second try.
  Wallet->Currencies[0] = 199;
  Enter_Camp();
  Open();
  Window().Button_Cats_Family_Partner_Info();
  Window().Button_Partner_Change_Name();
  Type("Partner_Name_Input", "Luna");
  Window().Button_Partner_Change_Name_OK();
  EXPECT_EQ(Window().Last_Message(), "Not enough <COINS> to change a name");
  EXPECT_EQ(F->Partner_Name, "Lily");
  EXPECT_EQ(Part("Partner_Name_Input")->Get_Component<UI_Input_Field>()->Text, "");
  Wallet->Currencies[0] = 200;
  Window().Button_Partner_Change_Name();
  Type("Partner_Name_Input", "Luna");
  Window().Button_Partner_Change_Name_OK();
  EXPECT_EQ(Window().Last_Message(), "Name changed successfully!");
  EXPECT_EQ(F->Partner_Name, "Luna");
  EXPECT_EQ(Wallet->Currencies[0], 0);
  // Sent away while steered: the own cat is steered once the window closes.
  Window().Button_Partner_Get_Rid_Of();
  EXPECT_EQ(F->Partner_Name, "NONAME");
  EXPECT_EQ(F->Partner_Level, 0);
  EXPECT_EQ(F->Partner_Eyes, 3);  // kept for the next partner
  EXPECT_EQ(F->Controlled_Character, 0);
  EXPECT_EQ(Shown("Text_Partner_Name"), "NO PARTNER");
  Close_All();
  EXPECT_EQ(Steered(), Spawner().Member_Object(0));
  EXPECT_EQ(engine->Find_All_With_Tag(Partner_Tag).size(), 0u);
  Open();
  Window().Button_Cats_Family_Partner_Info();
  EXPECT_EQ(Window().Last_Message(), "NO PARTNER");
}

TEST_F(Camp_Family, The_Experience_Locks_Switch_And_Say_So) {
  F->Family_Name = "Paws";
  Give_Partner();
  Give_Kitten(1, 3);
  Enter_Camp();
  Open();
  Window().Button_Cats_Family_Partner_Info();
  // The lock starts open, so one press sets it to 1. The kitten's lock below is pressed twice and
  // must come back to 0, with the notice telling the state after the last press.
  Window().Button_Partner_Lock_Unlock_XP();
  EXPECT_EQ(F->Partner_XP_Locked, 1);
  EXPECT_EQ(Shown("Text_Exp_Lock"), "This family member WILL NOT gain experience for defeated enemies");
  Back();  // the notice
  Back();  // the partner page
  Window().Button_Adopt_Info_And_Reward(1);
  Window().Button_Kitten_Lock_Unlock_XP();
  Window().Button_Kitten_Lock_Unlock_XP();
  EXPECT_EQ(F->Kitten_XP_Locked[1], 0);
  EXPECT_EQ(Shown("Text_Exp_Lock"), "This family member WILL gain experience for defeated enemies");
}

}  // namespace
}  // namespace wh
