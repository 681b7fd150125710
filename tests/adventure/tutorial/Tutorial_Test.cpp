/*
 * Builds the tutorial lane from its map file and plays it through by calling triggers, buttons and
 * damage directly, then reads the result off the display and the managers. SetUp starts the engine
 * and the managers; Build then loads the lane, steps the spawner through its work and fills in the
 * interface and cat pointers, so a test calls it before using either. The managers outlive the
 * lane, which lets tests build it again or spawn a second time and check what stays on the hub.
 * The last tests cover the trainer's skills, which the spawner puts on the hub.
 */
#include "adventure/tutorial/Tutorial_GUI.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "adventure/SP_Spawner.h"
#include "adventure/tutorial/Tutorial_Scene.h"
#include "adventure/tutorial/Tutorial_Triggers.h"
#include "ai/Zev_AI.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Managers.h"
#include "engine/Engine.h"
#include "engine/Memory_Key_Value_Store.h"
#include "engine/maps/Map_Builder.h"
#include "engine/maps/Map_Data.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "core/Attack_Target.h"
#include "player/Look_Catalogue.h"
#include "player/Passive_Skill.h"
#include "player/Player_Controller_SP.h"

namespace wh {
namespace {

constexpr float Frame = 1.0f / 30;
// The spawner's steps, one a frame: the cat, its set-up and wardrobe, the
// seven skills, the tag and camera, and its dressing.
constexpr int Spawn_Frames = 20;

struct Tutorial : ::testing::Test {
  Engine engine;
  std::shared_ptr<Memory_Key_Value_Store> store = std::make_shared<Memory_Key_Value_Store>();
  // None of these pointers own anything. The hub is there from SetUp, while gui and cat stay null
  // until Build and point into the lane it made last.
  Manager_DB* hub = nullptr;
  Tutorial_GUI* gui = nullptr;
  Scene_Object* cat = nullptr;

  void SetUp() override {
    engine.Provide<Key_Value_Store>(store);
    Register_Look_Catalogue(engine);
    hub = &Ensure_Managers(engine);
    engine.Step_Frames(4);
    Manager_Character& c = *hub->Manager_Character.Get();
    c.Character_Name = "Whiskers";
    c.Level = 1;
    c.Calculate_Exp_To_New_Level();
    c.Calculate_Character_HP_Cap();
    c.HP = c.HP_Cap;
    // The lane is built directly and not through a scene load, so the scene's name is written by
    // hand.
    hub->Manager_Scene->Current_Scene_Name = "02_Tutorial";
  }
  // The order matters: the setting is stored before the set-up that applies it to the stick, the
  // map's objects exist before the tutorial is set up on them, and the cat can be fetched only
  // after the spawner's frames. The setting is text, "True" or "False".
  void Build(const std::string& fixed_joystick = "False") {
    hub->Manager_Settings->Fixed_Joystick = fixed_joystick;
    auto map = Map_Data::Load_File(std::string(WH_SOURCE_DIR) + "/assets/maps/tutorial.map");
    ASSERT_TRUE(map) << map.Error();
    ASSERT_TRUE(Map_Builder::Build(engine, *map));
    Set_Up_Tutorial_Scene(engine, *map);
    engine.Step_Frames(Spawn_Frames);
    gui = engine.Find_Component<Tutorial_GUI>();
    ASSERT_TRUE(gui);
    cat = gui->Player_Spawner->Main_Cat_Object.Get();
    ASSERT_TRUE(cat);
  }
  // Null when the object is gone or carries another component, so callers assert the result before
  // use.
  template <class Trigger>
  Trigger* Place(const char* name) {
    Scene_Object* o = engine.Find(name);
    return o ? o->Get_Component<Trigger>() : nullptr;
  }
  // Asks for activity through the parents, so a page inside a closed window counts as hidden. An
  // object that no longer exists counts as hidden too.
  bool Shown(const char* name) {
    Scene_Object* o = engine.Find(name);
    return o && o->Active_In_Hierarchy();
  }
};

TEST_F(Tutorial, TheLaneIsSetUpWithTheCatTheRoosterAndTheDisplay) {
  Build();
  EXPECT_TRUE(cat->Compare_Tag("Player_Local"));
  EXPECT_EQ(cat->Layer(), 10);
  EXPECT_TRUE(Shown("Play_Controls"));
  EXPECT_FALSE(Shown("Hint_Window"));
  EXPECT_FALSE(Shown("Trigger_Marker_0"));
  EXPECT_TRUE(Shown("Goal_Marker_0"));
  EXPECT_EQ(gui->Hud_Texts[Tutorial_GUI::Name_Text]->Text, "Whiskers, Lv 1");
  EXPECT_EQ(gui->Hud_Texts[Tutorial_GUI::Objective_Text]->Text, "TUTORIAL\nGo to a green trigger");
  EXPECT_EQ(gui->Hint_Texts[0]->Text, "Loading level...");
  EXPECT_TRUE(engine.Get_Input().Touch_Stick().Snap_To_First_Touch);
  // The rooster is the weak one, whatever the area tier.
  engine.Step_Frames(20);
  Scene_Object* rooster = engine.Find("Rooster");
  ASSERT_TRUE(rooster);
  EXPECT_EQ(rooster->Get_Component<Zev_AI>()->HP_Cap, 50);
}

TEST_F(Tutorial, TheFixedJoystickSettingStopsTheStickSnapping) {
  Build("True");
  EXPECT_FALSE(engine.Get_Input().Touch_Stick().Snap_To_First_Touch);
}

TEST_F(Tutorial, HintTriggersActOnceAndOnlyForTheCat) {
  Build();
  auto* first = Place<Tutorial_Trigger_0>("Tutorial_Trigger_0");
  auto* collectible = Place<Tutorial_Collectible>("Tutorial_Collectible");
  ASSERT_TRUE(first && collectible);
  Scene_Object& stranger = engine.Create_Object("Stranger");
  // Triggers are entered by direct call, without physics. Another object's entry must neither open
  // the page nor use the trigger up, since the cat's entry right after still has to work.
  first->On_Trigger_Enter(stranger);
  EXPECT_FALSE(Shown("Hint_Window"));
  first->On_Trigger_Enter(*cat);
  EXPECT_TRUE(Shown("Hint_Page_1"));
  EXPECT_FALSE(Shown("Play_Controls"));
  EXPECT_TRUE(Shown("Trigger_Marker_0"));
  EXPECT_FALSE(Shown("Goal_Marker_0"));
  // The trigger is gone once a frame has passed, which is what makes it act once.
  engine.Step_Frame(Frame);
  EXPECT_FALSE(engine.Find("Tutorial_Trigger_0"));
  // Back closes the page and brings the controls back.
  gui->Button_Back();
  EXPECT_FALSE(Shown("Hint_Window"));
  EXPECT_FALSE(Shown("Hint_Page_1"));
  EXPECT_TRUE(Shown("Play_Controls"));
  // The collectible shows its page on every touch and stays.
  for (int i = 0; i < 2; ++i) {
    collectible->On_Trigger_Enter(*cat);
    EXPECT_TRUE(Shown("Hint_Page_1"));
    // Unlike the first trigger's page, this one leaves the controls on screen.
    EXPECT_TRUE(Shown("Play_Controls"));
    gui->Button_Back();
    engine.Step_Frame(Frame);
  }
  EXPECT_TRUE(engine.Find("Tutorial_Collectible"));
  // Back with the window closed does nothing.
  gui->Button_Back();
  EXPECT_TRUE(Shown("Play_Controls"));
}

TEST_F(Tutorial, TheFinalTriggerGrantsTheBonusMarksTheTutorialAndSaves) {
  struct Case {
    int Coins, Gems, Resource;
    int Coins_After, Gems_After, Resource_After;
  };
  constexpr int Max = std::numeric_limits<int>::max();
  // The first case shows the plain bonus: 295 coins, 49 gems and 5 of each resource. The second
  // starts so near the largest int that each sum would overflow, and expects it to stop at the
  // maximum: Max - 100 plus 295 gives Max.
  for (Case c : {Case{10, 2, 0, 305, 51, 5}, Case{Max - 100, Max, Max - 1, Max, Max, Max}}) {
    SCOPED_TRACE(c.Coins);
    Build();
    Manager_Inventory& wallet = *hub->Manager_Inventory.Get();
    wallet.Currencies = {c.Coins, c.Gems, 0, c.Resource, c.Resource};
    hub->Manager_Character->EXP = 12;
    hub->Manager_Quests->Tutorial_Complete = false;
    // Taken before the touch, so the check below proves that two touches ask for exactly one save.
    int saves = hub->Save_Requests();
    auto* final_trigger = Place<Tutorial_Trigger_2>("Tutorial_Trigger_2");
    ASSERT_TRUE(final_trigger);
    final_trigger->On_Trigger_Enter(*cat);
    final_trigger->On_Trigger_Enter(*cat);  // a second touch before it goes grants nothing
    EXPECT_EQ(wallet.Currencies[0], c.Coins_After);
    EXPECT_EQ(wallet.Currencies[1], c.Gems_After);
    EXPECT_EQ(wallet.Currencies[3], c.Resource_After);
    EXPECT_EQ(wallet.Currencies[4], c.Resource_After);
    EXPECT_EQ(hub->Manager_Character->EXP, 50);
    EXPECT_TRUE(hub->Manager_Quests->Tutorial_Complete);
    EXPECT_EQ(hub->Save_Requests(), saves + 1);
    EXPECT_TRUE(hub->Save_To_Cloud);
    EXPECT_TRUE(Shown("Hint_Page_4"));
    EXPECT_EQ(gui->Hud_Texts[Tutorial_GUI::Objective_Text]->Text, "TUTORIAL\nCOMPLETE");
    // The request is only counted at the touch; the frames give the save time to reach the store,
    // where the flag is looked for in the text.
    engine.Step_Frames(30);
    EXPECT_NE(store->Get_String("Save_File_Local").find("\"tutorial_complete\":true"), std::string::npos);
    EXPECT_FALSE(engine.Find("Tutorial_Trigger_2"));
    // Clear the lane for the next case.
    for (Scene_Object* o : engine.Root_Objects())
      if (!o->Persistent()) engine.Destroy(o);
    // Destroyed objects are cleared with the frame. The persistent hub stays for the next case,
    // while gui and cat are stale until Build sets them again.
    engine.Step_Frame(Frame);
  }
}

TEST_F(Tutorial, BackOnTheFinalPageLoadsTheCampOnce) {
  int loads = 0;
  // The camp is registered as a scene that only counts its loads, so a second load would show as
  // 2.
  engine.Register_Scene("03_Camp_Offline", [&loads](Engine&) { ++loads; });
  Build();
  // The final page is opened directly, without the trigger and its bonus, since only Back is
  // tested here.
  gui->Show_Hint_Page(Tutorial_GUI::Final_Page, true);
  gui->Button_Back();
  EXPECT_TRUE(Shown("Loading"));
  gui->Button_Back();  // the loading screen is up: nothing
  engine.Step_Frames(4);
  EXPECT_EQ(loads, 0);  // not before 0.2 s
  engine.Step_Frames(10);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.Active_Scene(), "03_Camp_Offline");
}

TEST_F(Tutorial, TheOpponentsDefeatOpensItsPageAndTurnsTheCat) {
  Build();
  engine.Step_Frames(20);  // the rooster's record is written
  Scene_Object* rooster = engine.Find("Rooster");
  ASSERT_TRUE(rooster);
  auto* animal = rooster->Get_Component<Zev_AI>();
  auto* controller = cat->Get_Component<Player_Controller_SP>();
  ASSERT_TRUE(controller);
  // The enemy panel follows the cat's target, so the rooster is made the target before it is hurt.
  controller->Target = rooster;
  int exp = hub->Manager_Character->EXP;
  // Twenty off the rooster's 50 leaves 30/50, a bar of 0.6. The next hit of 40 is more than what
  // is left and defeats it.
  animal->NPC_Set_Damage(20, 0);
  EXPECT_TRUE(Shown("Enemy_Panel"));
  EXPECT_EQ(gui->Hud_Texts[Tutorial_GUI::Enemy_Health_Text]->Text, "30/50");
  EXPECT_FLOAT_EQ(gui->Hud_Bars[Tutorial_GUI::Enemy_Health_Bar]->Fill_Amount(), 0.6f);
  animal->NPC_Set_Damage(40, 0);
  EXPECT_FALSE(Shown("Enemy_Panel"));
  EXPECT_TRUE(Shown("Hint_Page_3"));
  EXPECT_FALSE(Shown("Goal_Marker_2"));
  // A search that may match only at position 0 tests how the text begins.
  EXPECT_EQ(gui->Hint_Texts[8]->Text.rfind("When you defeat your opponents", 0), 0u);
  // Turned about the vertical axis towards the final trigger.
  Vec3 to_goal = engine.Find("Look_Target_3")->Position() - cat->Position();
  to_goal.y = 0;
  // A dot product above 0.999 allows about 2.5 degrees off. The height was taken out of the
  // direction first, as the cat turns but does not tilt.
  EXPECT_GT(Dot(cat->Forward(), to_goal.Normalized()), 0.999f);
  EXPECT_NEAR(cat->Forward().y, 0.0f, 1e-4f);
  engine.Step_Frames(5);
  EXPECT_EQ(hub->Manager_Character->EXP, exp);  // no experience in the tutorial
  EXPECT_EQ(hub->Manager_Inventory->Currencies[0], 5);
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// The tutorial's spawner puts the trainer's seven skills on the hub, each
// once, and a second visit adds none; the own cat is steered whatever the
// family says.
TEST_F(Tutorial, TheSpawnerPutsTheSevenSkillsOnTheHubOnce) {
  // On the farm this number would steer the second kitten; the lane must still end with one player
  // cat, the own one.
  hub->Manager_Cats_Family->Controlled_Character = 3;
  Build();
  // Asking for the base type counts every kind of passive skill together, so the total also
  // catches a kind added twice.
  auto count = [&] { return hub->Object().Get_Components<Passive_Skill>().size(); };
  EXPECT_EQ(count(), 7u);
  // The argument only carries the skill's type into the lambda; the null pointer is never
  // followed.
  auto once = [&]<class Skill>(Skill*) { EXPECT_EQ(hub->Object().Get_Components<Skill>().size(), 1u); };
  once(static_cast<Passive_Skill_Jump_Height*>(nullptr));
  once(static_cast<Passive_Skill_Health*>(nullptr));
  once(static_cast<Passive_Skill_Damage*>(nullptr));
  once(static_cast<Passive_Skill_Critical_Strike*>(nullptr));
  once(static_cast<Passive_Skill_Dodge*>(nullptr));
  once(static_cast<Passive_Skill_Move_Speed*>(nullptr));
  once(static_cast<Passive_Skill_Attack_Speed*>(nullptr));
  EXPECT_EQ(engine.Find_All_With_Tag("Player_Local").size(), 1u);
  // The spawner and cat go but the hub keeps its skills, as on leaving the lane. The new spawner
  // then runs all its steps against a hub that already has the seven.
  engine.Destroy(engine.Find("SP_Spawner"));
  engine.Destroy(cat);
  engine.Step_Frames(2);
  Scene_Object& again = engine.Create_Object("SP_Spawner");
  again.Add_Component<SP_Spawner>();
  engine.Step_Frames(Spawn_Frames);
  EXPECT_EQ(count(), 7u);
}

}  // namespace
}  // namespace wh

namespace wh {
namespace {

// Something to bite that only counts the bites.
struct Bite_Counter : Attack_Target {
  int Bites = 0, Criticals = 0;
  // It never dies, so all the bites land on the same target.
  bool Is_Alive() const override { return true; }
  void NPC_Set_Damage(int, int kind) override {
    ++Bites;
    Criticals += kind == Hit_Critical;
  }
  void NPC_Set_Stop_Chasing() override {}
};

// The trainer's critical strike and dodge work in the tutorial: the spawner
// put their components on the hub, so the chances are read from them. Bites
// of the cat land critical at about the trained chance; none untrained.
TEST_F(Tutorial, TrainedCriticalStrikeAndDodgeHoldOnTheLane) {
  for (int level : {10, 0}) {
    SCOPED_TRACE(level);
    // Entry 3 is the critical strike and entry 4 the dodge, as the two chances read below show.
    hub->Manager_Trainer->Skill_Levels[3] = level;
    hub->Manager_Trainer->Skill_Levels[4] = level;
    // Before the first Build the spawner has added no skills yet. On the second pass the seven
    // exist and must take up the new level, which the frames below allow for.
    for (Passive_Skill* skill : hub->Object().Get_Components<Passive_Skill>()) skill->Set_Reactivate_Skill();
    // Built in the first pass only; the second reuses the lane and cat with untrained skills.
    if (!cat) Build();
    engine.Step_Frames(3);
    EXPECT_EQ(Critical_Chance(*hub), 3 * level);
    EXPECT_EQ(Dodge_Chance(*hub), 3 * level);
    Scene_Object& dummy = engine.Create_Object("Dummy");
    dummy.Set_Position(cat->Position() + Vec3(0, 0, 0.5f));
    Bite_Counter& counter = dummy.Add_Component<Bite_Counter>();
    auto* controller = cat->Get_Component<Player_Controller_SP>();
    constexpr int Bites = 400;
    for (int i = 0; i < Bites; ++i) {
      // The target is set before every bite, so the count does not depend on the controller
      // keeping it. Calling the animation event directly lands a bite without playing the attack.
      controller->Target = Object_Ref(dummy);
      controller->Animation_Event_Attack();
    }
    EXPECT_EQ(counter.Bites, Bites);
    // At level 10 the chance is 30 percent, so about 120 of 400 bites are critical. The accepted
    // range, above 80 and below 160, is more than four standard deviations (about 9 each) either
    // way, so chance alone hardly ever fails it. At level 0 the count must be exactly zero.
    if (level == 0)
      EXPECT_EQ(counter.Criticals, 0);
    else
      EXPECT_TRUE(counter.Criticals > Bites * 20 / 100 && counter.Criticals < Bites * 40 / 100) << counter.Criticals;
    engine.Destroy(&dummy);
  }
}

}  // namespace
}  // namespace wh
