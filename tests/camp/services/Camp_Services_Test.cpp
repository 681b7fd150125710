// The camp's garden, campfire and trainer as the player meets them: walking
// onto their stations, the buttons of their windows, what each costs and
// pays, and what is saved; with the refusals and the presses that must do
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "camp/Camp_Fixture.h"
#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Camp_Offline_Spawner_Family.h"
#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "camp/services/Camp_Offline_Campfire.h"
#include "camp/services/Camp_Offline_Farm.h"
#include "camp/services/Camp_Offline_Trainer.h"
#include "camp/services/Camp_Services_Driver.h"
#include "camp/services/Camp_Station_Triggers.h"
#include "camp/services/Farm_Bed_Triggers.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "core/Web_Fixture.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "player/Food_Bonus.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

using testing_support::Web_Fixture;
// The key under which the web fixture holds the date service's answer.
constexpr const char* Date = "/Get_Server_DateTime.php";
// The part of the garden's label that does not change. The number of seeds held is appended to it.
const std::string Garden_Help =
    "How to use the garden\n1. Find <sprite=0>\n2. Plant <sprite=0>\n3. Wait one day\n4. Harvest and get "
    "<sprite=1>+<sprite=2>";

// Enters the camp from a saved game, with the date service answered from Replies. A test changes
// Game first, then calls Enter_Camp, and from there works through the camp's own objects.
struct Camp_Services : testing_support::Camp_Fixture_On<Web_Fixture> {
  // The save the camp is entered with: a cat with seeds, a wallet and
  // whatever the test changes before Enter_Camp.
  save::Saved_Game Game;
  // Owned by the engine and set by Enter_Camp, so it is not usable before that and has to be
  // fetched again after another visit.
  Scene_Object* Cat = nullptr;
  // What the date service answers as the game starts.
  std::optional<std::string> First_Date = "3;1000;0";

  void SetUp() override {
    Make_With_Web();
    // Has to be in place before the game starts, because the date is asked for during the start.
    // The middle number of the reply is the day that planting records.
    Replies[Date] = First_Date;
    Start_At_Main_Menu();
    Game.Character.Name = "Tom";
    Game.Quests.Tutorial_Complete = true;
    Game.Farm.Seeds = 3;
    // The first three are coins, gems and meat. The prices in the tests are set against these
    // amounts.
    Game.Inventory.Currencies = {1000, 20000, 60, 0, 0};
  }
  void Enter_Camp() {
    // The saved game is written out here, so later changes to Game have no effect on the running
    // camp. Tests that need other amounts then write to the managers instead.
    Hub()->Load_Data_From_Cloud_Continue(save::Write_Saved_Game(Game));
    engine->Step_Frames(30);
    // No first-visit tour takes the cat, no day's reward window covers the camp.
    Hub()->Manager_Account_Status->Is_Reward_Available = false;
    // A fatal failure inside a helper ends just the helper. The wrapper makes it end this function
    // too, before objects of a camp that did not load are used.
    ASSERT_NO_FATAL_FAILURE(Load_Camp({.Tour_Made = true}));
    // The household is placed a cat a frame.
    for (int frame = 0; frame < 60 && !Camp_Controlled_Cat(*engine); ++frame) engine->Step_Frames(1);
    engine->Step_Frames(8);
    Cat = Camp_Controlled_Cat(*engine);
    if (!Cat) {  // a stand-in for the cat the player steers
      Cat = &engine->Create_Object("Steered_Cat");
      Cat->Set_Tag(std::string(Local_Player_Tag));
    }
    // Digging and the speed refresh work on an animator, so the cat is given one when it has none.
    if (!Cat->Get_Component_In_Children<Animator>()) Cat->Add_Component<Animator>(Cat_Animator_Controller());
  }
  // These look the component up on each call and dereference it, so they may be used only once the
  // camp is loaded.
  Camp_Offline_Farm& Farm() { return *engine->Find_Component<Camp_Offline_Farm>(); }
  Camp_Offline_Campfire& Fire() { return *engine->Find_Component<Camp_Offline_Campfire>(); }
  Camp_Offline_Trainer& Trainer() { return *engine->Find_Component<Camp_Offline_Trainer>(); }
  Manager_Farm& Beds() { return *Hub()->Manager_Farm.Get(); }
  Manager_Account_Status& Account() { return *Hub()->Manager_Account_Status.Get(); }
  // Returns a reference, so a test can set an amount directly without going through a purchase or
  // a save.
  std::array<int, 5>& Wallet() { return Hub()->Manager_Inventory->Currencies; }

  template <class T>
  T& On(const std::string& object) {
    Scene_Object* o = engine->Find(object);
    EXPECT_NE(o, nullptr) << object;
    return *o->Get_Component<T>();
  }
  void Walk_Into(const std::string& object) {
    // Calls the trigger handlers directly, with no physics step. The cat's position and the state
    // of the collider therefore play no part.
    for (Component* c : engine->Find(object)->Get_Components<Component>()) c->On_Trigger_Enter(*Cat);
  }
  void Walk_Out_Of(const std::string& object) {
    for (Component* c : engine->Find(object)->Get_Components<Component>()) c->On_Trigger_Exit(*Cat);
  }
  static std::string Text_Of(const Object_Ref& o) {
    // A missing label gives a text that no expected value equals, so the comparison fails and
    // shows what happened.
    const UI_Text* t = o ? o->Get_Component_In_Children<UI_Text>(true) : nullptr;
    return t ? t->Text : "(none)";
  }
  static std::string Text_Of(const Component_Ref<UI_Text>& t) { return t ? t->Text : "(none)"; }
  // The text counts only while the window is open. Otherwise the words of an earlier message could
  // be taken for a new one, which is also why the loops close the window after each case.
  std::string Message() { return Gui->Panel_Shown(Camp_Panel::Message) ? Text_Of(Gui->Panel_Texts[15]) : ""; }
  void Close_Message() { Gui->Show_Panel(Camp_Panel::Message, false); }
  bool Shown(const std::string& object) {
    const Scene_Object* o = engine->Find(object);
    // An object that does not exist counts as not shown.
    return o && o->Active_In_Hierarchy();
  }
  bool Button_Shown(int element) { return Gui->Hud_Elements[static_cast<std::size_t>(element)]->Active_In_Hierarchy(); }
  std::string Saved() { return Store->Get_String(save::Saved_Game_Key); }
};

// --- the garden ---------------------------------------------------------------

TEST_F(Camp_Services, A_Seed_Is_Planted_After_The_Dig_On_The_Server_Day_And_Saved) {
  Enter_Camp();
  EXPECT_TRUE(Shown("Farm_Bed_2"));
  EXPECT_FALSE(Shown("Farm_Plant_Growing_2"));
  EXPECT_FALSE(Button_Shown(Camp_Hud_Element::Farm_Plant));
  Walk_Into("Farm_Bed_2");
  EXPECT_TRUE(Button_Shown(Camp_Hud_Element::Farm_Plant));
  EXPECT_EQ(Text_Of(Gui->Hud_Elements[Camp_Hud_Element::Farm_Plant]), "Plant seed");
  EXPECT_EQ(Farm().Bed_To_Plant, 2);

  Farm().Plant_Seed();
  EXPECT_EQ(Cat->Get_Component_In_Children<Animator>()->Current_State(), "A_dig");
  EXPECT_FALSE(Button_Shown(Camp_Hud_Element::Farm_Plant));
  EXPECT_FALSE(Gui->Sub_Panel_Shown(Camp_Sub_Panel::Controls));
  // The dig already under way must not be started again or queued: one seed is gone at the end,
  // not two.
  Farm().Plant_Seed();  // a second press while digging plants nothing more
  // The dig lasts about two seconds. At 1.9 nothing has been recorded yet, and at 2.1 the bed, the
  // day and the seed count have all changed together.
  engine->Step_Seconds(1.9);
  EXPECT_EQ(Beds().Bed_States[2], 0) << "still digging";
  engine->Step_Seconds(0.2);
  EXPECT_EQ(Cat->Get_Component_In_Children<Animator>()->Current_State(), "Idle");
  EXPECT_EQ(Beds().Bed_States[2], 1);
  // The day comes from the server's reply 3;1000;0 and not from the machine's clock.
  EXPECT_EQ(Account().Planting_Days[2], 1000);
  EXPECT_EQ(Beds().Seeds, 2);
  EXPECT_FALSE(Shown("Farm_Bed_2"));
  EXPECT_TRUE(Shown("Farm_Plant_Growing_2"));
  EXPECT_TRUE(Gui->Sub_Panel_Shown(Camp_Sub_Panel::Controls));
  // The save is written some frames after planting, so the stored text is looked at last.
  engine->Step_Frames(30);
  EXPECT_EQ(Text_Of(Gui->Station_Labels[20]), Garden_Help + "\n\n2/8 <sprite=0>");
  // The keys end in the bed's number, so these two belong to bed 2.
  EXPECT_NE(Saved().find("\"os2\":1"), std::string::npos);
  EXPECT_NE(Saved().find("\"dwsp2\":1000"), std::string::npos);
  EXPECT_EQ(Describe_Camp(*Hub()), "camp: campfire=1 bonuses=- trainer=1 skills=0,0,0,0,0,0,0 seeds=2 beds=0,0,1,0,0,0,0,0");
}

TEST_F(Camp_Services, Planting_Without_A_Seed_Or_A_Server_Day_Says_Why_And_Does_Not_Dig) {
  struct Case {
    const char* What;
    int Seeds;
    std::optional<std::string> Date_Reply;
    const char* Message;
    bool Asks_Again;
  };
  const Case cases[] = {
      {"no seeds", 0, "3;1000;0", "You have no seeds to plant", false},
      {"no date", 3, std::nullopt,
       "Failed to connect to the server to check the date\nPlease make sure internet is working and try again", true},
      {"a reply that is no date", 3, "3;1000;0;7",
       "Failed to connect to the server to check the date\nPlease make sure internet is working and try again", true},
  };
  for (const Case& c : cases) {
    // The date is fetched as the game starts, so each case needs a new game. First_Date must be
    // set before SetUp, which puts it into the replies, and the seeds after it, since SetUp sets
    // them to 3.
    engine.reset();
    Replies.clear();
    Game = {};
    First_Date = c.Date_Reply;
    SetUp();
    Game.Farm.Seeds = c.Seeds;
    Enter_Camp();
    // Taken after the camp is entered, so that only requests caused by the refused planting are
    // compared.
    const int asked = Requests;
    Walk_Into("Farm_Bed_0");
    Farm().Plant_Seed();
    EXPECT_EQ(Message(), c.Message) << c.What;
    EXPECT_NE(Cat->Get_Component_In_Children<Animator>()->Current_State(), "A_dig") << c.What;
    EXPECT_FALSE(Farm().Digging()) << c.What;
    // Longer than a whole dig, so planting that had started in spite of the message would be
    // finished by now.
    engine->Step_Seconds(3);
    EXPECT_EQ(Beds().Bed_States[0], 0) << c.What;
    EXPECT_EQ(Beds().Seeds, c.Seeds) << c.What;
    // A missing date sends a new request, so a later press may succeed. Having no seeds is settled
    // without asking the server.
    EXPECT_EQ(Requests > asked, c.Asks_Again) << c.What;
  }
}

TEST_F(Camp_Services, A_Seed_Shows_Ripe_From_A_Camp_Visit_On_Any_Other_Server_Day) {
  struct Case {
    const char* Reply;
    bool Ripe;
  };
  // The seed was planted on day 1000. Day 1000 leaves it growing, while 1001 and also 999 make it
  // ripe, because the days are compared for being different and not for being later.
  for (Case c : {Case{"3;1000;0", false}, Case{"4;1001;0", true}, Case{"2;999;0", true}}) {
    Game.Farm.Bed_States[5] = 1;
    Game.Farm.Planting_Days[5] = 1000;
    Replies[Date] = c.Reply;
    // Fetches the new reply before the camp is entered, since a visit decides by the day known
    // then how its beds look.
    Account().Get_Date_And_Time_Again();
    engine->Step_Frames(6);
    Enter_Camp();
    EXPECT_EQ(Shown("Farm_Plant_Ripe_5"), c.Ripe) << c.Reply;
    EXPECT_EQ(Shown("Farm_Plant_Growing_5"), !c.Ripe) << c.Reply;
    EXPECT_FALSE(Shown("Farm_Bed_5")) << c.Reply;
    EXPECT_TRUE(Shown("Farm_Bed_4")) << c.Reply;
    // Leaves the camp so that the next case enters it anew with its own day.
    ASSERT_TRUE(Load(std::string(Scene_Main_Menu)));
  }
}

TEST_F(Camp_Services, Reaping_Pays_The_Fixed_Harvest_Empties_The_Bed_And_Keeps_The_Seeds) {
  Game.Farm.Bed_States[0] = 1;
  // The server's day is 1000, so a seed from day 999 is ripe on entering.
  Game.Farm.Planting_Days[0] = 999;
  Account().Get_Date_And_Time_Again();
  engine->Step_Frames(6);
  Enter_Camp();
  ASSERT_TRUE(Shown("Farm_Plant_Ripe_0"));
  Walk_Into("Farm_Plant_Ripe_0");
  EXPECT_TRUE(Button_Shown(Camp_Hud_Element::Farm_Harvest));
  EXPECT_EQ(Text_Of(Gui->Hud_Elements[Camp_Hud_Element::Farm_Harvest]), "Reap harvest");
  Farm().Reap_Harvest();
  EXPECT_FALSE(On<Collider>("Farm_Plant_Ripe_0").Enabled()) << "the plant being dug up offers nothing";
  EXPECT_FALSE(Button_Shown(Camp_Hud_Element::Farm_Harvest));
  engine->Step_Seconds(2.2);
  // The harvest adds 100 coins and 20 gems: 1000 becomes 1100 and 20000 becomes 20020. Seeds are
  // not part of it.
  EXPECT_EQ(Wallet()[0], 1100);
  EXPECT_EQ(Wallet()[1], 20020);
  EXPECT_EQ(Beds().Seeds, 3);
  EXPECT_EQ(Beds().Bed_States[0], 0);
  EXPECT_EQ(Account().Planting_Days[0], 0);
  EXPECT_TRUE(Shown("Farm_Bed_0"));
  EXPECT_FALSE(Shown("Farm_Plant_Ripe_0"));
  EXPECT_EQ(Text_Of(Gui->Status_Texts[0]), "1100");
  engine->Step_Frames(30);
  EXPECT_NE(Saved().find("\"currency_0\":1100"), std::string::npos);
  // Nothing is left to reap there.
  Farm().Reap_Harvest();
  // Waits out another full dig, so that a second payment would have arrived before the wallet is
  // read.
  engine->Step_Seconds(2.2);
  EXPECT_EQ(Wallet()[0], 1100);
}

TEST_F(Camp_Services, Bed_Volumes_Answer_Only_The_Steered_Cat_And_Only_Beds_The_Farm_Has) {
  Enter_Camp();
  Scene_Object& stranger = engine->Create_Object("Wild_Cat");
  // The ordinary player tag is not enough. The volumes look for the tag of the cat that this
  // player steers.
  stranger.Set_Tag("Player");
  for (Component* c : engine->Find("Farm_Bed_1")->Get_Components<Component>()) c->On_Trigger_Enter(stranger);
  EXPECT_FALSE(Button_Shown(Camp_Hud_Element::Farm_Plant));
  Walk_Into("Farm_Bed_1");
  Walk_Into("Farm_Bed_6");
  EXPECT_EQ(Farm().Bed_To_Plant, 6) << "the bed walked onto last";
  Walk_Out_Of("Farm_Bed_6");
  EXPECT_FALSE(Button_Shown(Camp_Hud_Element::Farm_Plant));

  Log_Capture log;
  // Beds are numbered 0 to 7, so 8 is the first number outside them.
  On<Trigger_Camp_Offline_Farm_Slot>("Farm_Bed_3").Bed_Index = 8;
  Walk_Into("Farm_Bed_3");
  Walk_Into("Farm_Bed_3");
  EXPECT_FALSE(Button_Shown(Camp_Hud_Element::Farm_Plant));
  EXPECT_EQ(Farm().Bed_To_Plant, 6);
  // Walking in twice leaves a single line, so a wrongly numbered volume does not fill the log at
  // each step onto it.
  EXPECT_EQ(log.Count("names bed 8"), 1u);
  // The lower side is turned away as well, and the bed chosen earlier stays chosen.
  On<Trigger_Camp_Offline_Farm_Slot>("Farm_Bed_3").Bed_Index = -1;
  Walk_Into("Farm_Bed_3");
  EXPECT_EQ(Farm().Bed_To_Plant, 6);
}

// --- the campfire -----------------------------------------------------------------

TEST_F(Camp_Services, The_Campfire_Opens_With_The_Meat_Held_And_The_Next_Upgrade) {
  Enter_Camp();
  // Set before the window opens, because the labels are filled in on opening. Food 3 is the
  // experience food, so its label alone is marked.
  Hub()->Manager_Campfire->XP_Bonus_Active = true;
  Walk_Into("Campfire");
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Campfire));
  EXPECT_FALSE(Gui->Panel_Shown(Camp_Panel::Main_Interface));
  EXPECT_EQ(Text_Of(Fire().Meat_Counter), "60");
  EXPECT_EQ(Text_Of(Fire().Activate_Text), "Pick something!");
  EXPECT_EQ(Text_Of(Fire().Upgrade_Text), "Upgrade a campfire to level 2\nfor 200");
  EXPECT_EQ(Fire().Currency_Icon->Sprite_Path(), "UI/Currency_NONE");
  EXPECT_EQ(Text_Of(Fire().Food_Status_Labels[3]), "ACTIVATED");
  EXPECT_EQ(Text_Of(Fire().Food_Status_Labels[0]), "");
  Gui->Button_Back();
  EXPECT_FALSE(Gui->Panel_Shown(Camp_Panel::Campfire));
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Main_Interface));

  // The name-colouring stall opens the same window, leaving the labels alone.
  Fire().Food_Status_Labels[3]->Text = "";
  Walk_Into("Name_Coloring");
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Campfire));
  EXPECT_EQ(Text_Of(Fire().Upgrade_Text), "Upgrade a campfire to level 2\nfor 200");
  EXPECT_EQ(Text_Of(Fire().Food_Status_Labels[3]), "");
}

TEST_F(Camp_Services, A_Food_Costs_Its_Meat_And_Starts_Its_Bonus) {
  struct Case {
    int Food, Meat;
    const char* Message;
    int Meat_Left;
  };
  // Each food is tried around its price: 49 is refused and 50 accepted for food 3, and 19 is
  // refused and 20 accepted for the others. With 60 held, food 1 leaves 40.
  const Case cases[] = {
      {3, 49, "Not enough <MEAT> to activate food bonus", 49},
      {3, 50, "Food bonus activated!", 0},
      {0, 20, "Food bonus activated!", 0},
      {2, 19, "Not enough <MEAT> to activate food bonus", 19},
      {1, 60, "Food bonus activated!", 40},
  };
  Enter_Camp();
  Walk_Into("Campfire");
  for (const Case& c : cases) {
    Wallet()[2] = c.Meat;
    // The camp is entered once for all cases, so a bonus bought earlier must be switched off
    // before the next purchase is judged.
    for (int food = 0; food < 4; ++food) Hub()->Manager_Campfire->Set_Bonus_Active(food, false);
    Fire().Campfire_Food_Choose(c.Food);
    EXPECT_EQ(Text_Of(Fire().Activate_Text), "Activate\nfor " + std::to_string(c.Food == 3 ? 50 : 20)) << c.Food;
    EXPECT_EQ(Fire().Currency_Icon->Sprite_Path(), "UI/Currency_2");
    Fire().Campfire_Food_Activate();
    EXPECT_EQ(Message(), c.Message) << c.Food << " " << c.Meat;
    EXPECT_EQ(Wallet()[2], c.Meat_Left) << c.Food << " " << c.Meat;
    // A case counts as bought when its meat changes, so the table needs no extra column for it.
    const bool bought = c.Meat_Left != c.Meat;
    EXPECT_EQ(Hub()->Manager_Campfire->Bonus_Active(c.Food), bought) << c.Food << " " << c.Meat;
    if (bought) EXPECT_EQ(Text_Of(Fire().Meat_Counter), std::to_string(c.Meat_Left));
    Close_Message();
  }
  engine->Step_Frames(3);
  // The bonus components are put on the hub's object. Foods 3, 0 and 1 were bought and food 2 was
  // refused, which is why the move speed bonus is the one missing.
  Scene_Object& holder = Hub()->Object();
  EXPECT_NE(holder.Get_Component<Food_Bonus_XP>(), nullptr);
  EXPECT_NE(holder.Get_Component<Food_Bonus_Damage>(), nullptr);
  EXPECT_NE(holder.Get_Component<Food_Bonus_Health>(), nullptr);
  EXPECT_EQ(holder.Get_Component<Food_Bonus_Move_Speed>(), nullptr);
}

TEST_F(Camp_Services, Upgrades_Cost_Their_Gems_Up_To_The_Tenth_Level_And_Clear_The_Choice) {
  Enter_Camp();
  Walk_Into("Campfire");
  Fire().Campfire_Food_Choose(3);
  Fire().Campfire_Upgrade();
  EXPECT_EQ(Hub()->Manager_Campfire->Campfire_Level, 2);
  // The step from level 1 to 2 costs 200 gems: 20000 - 200 = 19800.
  EXPECT_EQ(Wallet()[1], 19800);
  EXPECT_EQ(Text_Of(Gui->Status_Texts[1]), "19800");
  EXPECT_EQ(Text_Of(Fire().Upgrade_Text), "Upgrade a campfire to level 3\nfor 500");
  EXPECT_EQ(Text_Of(Fire().Activate_Text), "Pick something!");
  // The choice went with the upgrade: activating buys nothing.
  Fire().Campfire_Food_Activate();
  EXPECT_EQ(Wallet()[2], 60);
  EXPECT_EQ(Message(), "");

  Fire().Campfire_Upgrade();  // to level 3
  Fire().Campfire_Food_Choose(0);
  // At level 3 the damage food gives 3 x 1 percent and the experience food 3 x 10 percent.
  EXPECT_EQ(Text_Of(Fire().Food_Description), "Damage bonus: 3%\nDuration: 10 minutes");
  Fire().Campfire_Food_Choose(3);
  EXPECT_EQ(Text_Of(Fire().Food_Description), "XP bonus for defeated enemies: 30%\nDuration: 30 minutes");

  // Reopening keeps the choice: activating at once buys it.
  Gui->Button_Back();
  Walk_Into("Campfire");
  // Opening the window clears the description but not the choice behind it, so activating buys
  // food 3 for 50 of the 60 meat and leaves 10.
  EXPECT_EQ(Text_Of(Fire().Food_Description), "");
  Fire().Campfire_Food_Activate();
  EXPECT_EQ(Wallet()[2], 10);
  Close_Message();

  Hub()->Manager_Campfire->Campfire_Level = 9;
  // One gem short of the 10000 that the last step costs. The refusal must leave the level alone,
  // and the exact amount then brings the wallet to 0.
  Wallet()[1] = 9999;
  Fire().Campfire_Upgrade();
  EXPECT_EQ(Message(), "Not enough <GEMS> to upgrade a campfire");
  EXPECT_EQ(Hub()->Manager_Campfire->Campfire_Level, 9);
  Close_Message();
  Wallet()[1] = 10000;
  Fire().Campfire_Upgrade();
  EXPECT_EQ(Hub()->Manager_Campfire->Campfire_Level, 10);
  EXPECT_EQ(Wallet()[1], 0);
  EXPECT_EQ(Text_Of(Fire().Upgrade_Text), "MAXIMUM LEVEL REACHED");
  // With plenty of gems in hand, what stops the upgrade is the level and not the price.
  Wallet()[1] = 50000;
  Fire().Campfire_Upgrade();
  EXPECT_EQ(Hub()->Manager_Campfire->Campfire_Level, 10);
  EXPECT_EQ(Wallet()[1], 50000);
}

TEST_F(Camp_Services, A_Food_The_Campfire_Has_Not_Is_Refused_With_One_Log_Line) {
  Enter_Camp();
  Walk_Into("Campfire");
  Fire().Campfire_Food_Choose(1);
  Log_Capture log;
  // Each unknown number is refused with its own line and leaves the choice at food 1, which costs
  // 20 and so leaves 40 of 60 meat.
  for (int food : {4, -1, 1000}) Fire().Campfire_Food_Choose(food);
  EXPECT_EQ(log.Count("there is no food"), 3u);
  EXPECT_EQ(Fire().Chosen_Food, 1);
  Fire().Campfire_Food_Activate();
  EXPECT_EQ(Wallet()[2], 40) << "the earlier choice is still what is bought";
}

TEST_F(Camp_Services, The_Speed_Food_Refreshes_The_Animation_Of_The_Kitten_The_Player_Steers) {
  // The third kitten slot is the one played.
  Game.Family.Family_Name = "Paws";
  Game.Family.Kitten_Count = 3;
  for (int k = 0; k < 3; ++k) {
    Game.Family.Kittens[static_cast<std::size_t>(k)].Name = "Kit" + std::to_string(k);
    Game.Family.Kittens[static_cast<std::size_t>(k)].Level = 5;
  }
  // Member 4 is the third kitten, since the own cat is 0, the partner 1 and the kittens follow
  // from 2.
  Game.Family.Controlled_Character = 4;
  Enter_Camp();
  auto* spawner = Find_Camp_Family_Spawner(*engine);
  ASSERT_NE(spawner, nullptr);
  // The cats arrive one per frame, so another cat may be found first. The loop goes on until the
  // steered cat is the kitten itself, for at most 120 frames.
  for (int frame = 0; frame < 120 && Camp_Controlled_Cat(*engine) != spawner->Member_Object(4); ++frame)
    engine->Step_Frames(1);
  Cat = Camp_Controlled_Cat(*engine);
  ASSERT_NE(Cat, nullptr);
  ASSERT_EQ(Cat, spawner->Member_Object(4));
  // Lets the walking animation settle before its speed is noted, so that the later rise comes from
  // the food.
  engine->Step_Seconds(2);
  Animator& animator = *Cat->Get_Component_In_Children<Animator>();
  const float walk = animator.Get_Float(Player_Controller_SP::Move_Speed_Parameter);
  Walk_Into("Campfire");
  Fire().Campfire_Food_Choose(Manager_Campfire::Move_Speed_Food);
  Fire().Campfire_Food_Activate();
  engine->Step_Seconds(2);
  EXPECT_TRUE(Hub()->Manager_Campfire->Move_Speed_Bonus_Active);
  EXPECT_GT(animator.Get_Float(Player_Controller_SP::Move_Speed_Parameter), walk);
}

// --- the trainer -------------------------------------------------------------------

TEST_F(Camp_Services, A_Skill_Rises_For_Coins_Up_To_The_Trainers_Level) {
  Enter_Camp();
  Walk_Into("Trainer");
  EXPECT_TRUE(Gui->Panel_Shown(Camp_Panel::Trainer));
  EXPECT_EQ(Text_Of(Trainer().Trainer_Upgrade_Text), "Upgrade a trainer to level 2\nfor 200");
  Trainer().Button_Trainer_Skill_Select(0);
  EXPECT_TRUE(Gui->Sub_Panel_Shown(Camp_Sub_Panel::Trainer_Skill_View));
  EXPECT_EQ(Text_Of(Trainer().Skill_Upgrade_Text), "Improve skill to level 1\nfor 70");
  Trainer().Button_Trainer_Skill_Upgrade();
  // The first step costs 70: 1000 - 70 = 930.
  EXPECT_EQ(Wallet()[0], 930);
  EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels[0], 1);
  EXPECT_EQ(Text_Of(Trainer().Skill_Upgrade_Text), "Improve skill to level 2\nfor 350");
  Trainer().Button_Trainer_Skill_Upgrade();
  // The wallet would cover the 350 for level 2. The trainer is at level 1, though, and a skill may
  // not pass it, so this refusal comes with no coins taken.
  EXPECT_EQ(Message(), "Trainer level is too low\nUpgrade a trainer to improve this skill");
  EXPECT_EQ(Wallet()[0], 930);
  Close_Message();

  Trainer().Button_Trainer_Upgrade();
  EXPECT_EQ(Hub()->Manager_Trainer->Trainer_Level, 2);
  EXPECT_EQ(Wallet()[1], 19800);
  EXPECT_EQ(Text_Of(Trainer().Trainer_Upgrade_Text), "Upgrade a trainer to level 3\nfor 400");
  // The upgrade cleared the choice: the skill button does nothing until one is chosen.
  Trainer().Button_Trainer_Skill_Upgrade();
  EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels[0], 1);
  // One coin below the price of the second step. The skill has to be selected again because the
  // trainer's upgrade dropped the choice.
  Wallet()[0] = 349;
  Trainer().Button_Trainer_Skill_Select(0);
  Trainer().Button_Trainer_Skill_Upgrade();
  EXPECT_EQ(Message(), "Not enough <COINS> to improve skill");
  EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels[0], 1);
  Close_Message();
  engine->Step_Frames(30);
  EXPECT_NE(Saved().find("\"trainer_level\":2"), std::string::npos);
  EXPECT_NE(Saved().find("\"trainer_skill_0_lvl\":1"), std::string::npos);

  Log_Capture log;
  // Skills run from 0 to 6, so 7 is refused with a log line and the earlier choice stays.
  Trainer().Button_Trainer_Skill_Select(7);
  EXPECT_EQ(log.Count("there is no skill 7"), 1u);
  EXPECT_EQ(Trainer().Chosen_Skill, 0);
}

TEST_F(Camp_Services, The_Trainer_Tops_Out_At_Its_Tenth_Level_And_A_Skills_Tenth) {
  Game.Trainer.Trainer_Level = 9;
  Game.Trainer.Skill_Levels[2] = 9;
  // Exactly what the two last steps cost, 22000 coins and 50000 gems, so both amounts end at 0.
  Game.Inventory.Currencies = {22000, 50000, 0, 0, 0};
  Enter_Camp();
  Walk_Into("Trainer");
  // Has to come before the skill: at trainer level 9 a skill of level 9 could not be improved
  // further.
  Trainer().Button_Trainer_Upgrade();
  EXPECT_EQ(Hub()->Manager_Trainer->Trainer_Level, 10);
  EXPECT_EQ(Wallet()[1], 0);
  EXPECT_EQ(Text_Of(Trainer().Trainer_Upgrade_Text), "MAXIMUM LEVEL REACHED");
  // At its last level the trainer answers with a message.
  Trainer().Button_Trainer_Upgrade();
  EXPECT_EQ(Message(), "MAXIMUM LEVEL REACHED");
  Close_Message();
  Trainer().Button_Trainer_Skill_Select(2);
  Trainer().Button_Trainer_Skill_Upgrade();
  EXPECT_EQ(Wallet()[0], 0);
  EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels[2], 10);
  EXPECT_EQ(Text_Of(Trainer().Skill_Upgrade_Text), "MAXIMUM SKILL LEVEL REACHED");
  // Far more coins than any step costs, so the refusal can come only from the skill's level.
  Wallet()[0] = 100000;
  Trainer().Button_Trainer_Skill_Upgrade();
  EXPECT_EQ(Message(), "MAXIMUM SKILL LEVEL REACHED");
  EXPECT_EQ(Wallet()[0], 100000);
}

TEST_F(Camp_Services, A_Raised_Speed_Skill_Applies_At_Once_And_Refreshes_The_Steered_Cats_Animation) {
  Game.Trainer.Trainer_Level = 3;
  Enter_Camp();
  while (Add_Next_Missing_Passive_Skill(Hub()->Object())) engine->Step_Frames(1);
  // The controller is what keeps the speed parameter of the animation up to date, so a cat without
  // one is given it.
  if (!Cat->Get_Component<Player_Controller_SP>()) Cat->Add_Component<Player_Controller_SP>();
  engine->Step_Seconds(2);
  Manager_Character& character = *Hub()->Manager_Character.Get();
  Animator& animator = *Cat->Get_Component_In_Children<Animator>();
  const float factor = character.Move_Speed_Factor;
  const float walk = animator.Get_Float(Player_Controller_SP::Move_Speed_Parameter);
  Walk_Into("Trainer");
  Trainer().Button_Trainer_Skill_Select(5);
  Trainer().Button_Trainer_Skill_Upgrade();
  engine->Step_Seconds(2);
  // One level of skill 5 adds 0.02 to the speed factor. The difference is compared with a small
  // margin because the values are floats.
  EXPECT_NEAR(character.Move_Speed_Factor - factor, 0.02f, 1e-5f);
  EXPECT_GT(animator.Get_Float(Player_Controller_SP::Move_Speed_Parameter), walk);
  // Jump height has no animation to refresh; it still rises and applies.
  Trainer().Button_Trainer_Skill_Select(0);
  Trainer().Button_Trainer_Skill_Upgrade();
  EXPECT_EQ(Hub()->Manager_Trainer->Skill_Levels[0], 1);
}

}  // namespace
}  // namespace wh
