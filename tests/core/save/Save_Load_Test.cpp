// The hub's save and load routines in the running game: what is stored and
// when, a full round trip through the managers, the damaged-save path, the
// queue of loads, the daily checks that depend on the loaded values, and the
// reset of all progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "camp/family/Manager_Campfire.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/family/Manager_Farm.h"
#include "camp/family/Manager_Trainer.h"
#include "core/Game_Fixture.h"
#include "core/Manager_Account_Status.h"
#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "menu/Main_Menu.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;
// Runs the hub's save and load, which work as routines spread over frames: a call starts one and
// stepping the engine carries it to its end. Save and Load of the fixture do both, while tests
// about timing or waiting call the hub directly and step by hand. Text written by a save is read
// back from Store, and Disk shows what was really committed. Restart builds a new game over that
// same disk, which separates what was stored from what was merely in memory. Tests of daily rules
// set the server date before loading, because the load compares the stored days with it.
constexpr int Routine_Frames = 24;  // more than either routine takes

// The accessors ask the hub afresh on each call, because Restart replaces the engine and
// everything in it. A reference or pointer taken before a Restart must not be used after it.
// Load(text) here hides the scene-loading Load of Game_Fixture, which therefore has to be called
// with its class name.
struct Save_Game : ::testing::Test, Game_Fixture {
  void SetUp() override { Start_At_Main_Menu(); }
  Manager_Character& Cat() { return *Hub()->Manager_Character.Get(); }
  Manager_Inventory& Inventory() { return *Hub()->Manager_Inventory.Get(); }
  Manager_Account_Status& Account() { return *Hub()->Manager_Account_Status.Get(); }
  Manager_Quests& Quests() { return *Hub()->Manager_Quests.Get(); }
  std::string Stored() { return Store->Get_String(save::Saved_Game_Key); }
  // A save stores nothing until a cat exists, so tests that need a stored game call this first.
  // The numbers all differ, so a value landing in the wrong field can be noticed.
  void Make_Cat(const std::string& name = "Tom") {
    Cat().Character_Name = name;
    Cat().Level = 3;
    Cat().Skin = 2;
    Cat().Eyes = 4;
    Cat().Gender = 1;
    Cat().EXP = 17;
    Cat().HP = 90;
  }
  void Save() {
    // The argument false keeps this save from asking for the cloud.
    Hub()->Save_Data(false);
    engine->Step_Frames(Routine_Frames);
  }
  void Load(const std::string& text) {
    // The text is handed over directly, so a test can load one that was never in the store.
    Hub()->Load_Data_From_Cloud_Continue(text);
    engine->Step_Frames(Routine_Frames);
  }
  // The game started again on the same disk, back at the main menu.
  void Restart() {
    // The old game is taken down before Make builds the next one, so two games never run over the
    // same disk at once.
    engine.reset();
    Make();
    Start_At_Main_Menu();
  }
  // Null when the scene has no object tagged as GUI, or when that object carries no main menu.
  Main_Menu* Menu() {
    Scene_Object* gui = engine->Find_With_Tag("GUI");
    return gui ? gui->Get_Component<Main_Menu>() : nullptr;
  }
};

TEST_F(Save_Game, Nothing_Is_Stored_Before_A_Cat_Exists) {
  Save();
  EXPECT_FALSE(Store->Has(save::Saved_Game_Key));
  EXPECT_FALSE(Disk->Saved.count(std::string(save::Saved_Game_Key)));
}

TEST_F(Save_Game, A_Save_Builds_Over_Frames_And_Commits) {
  Make_Cat();
  EXPECT_FALSE(Hub()->Save_Under_Way());
  Hub()->Save_Data(false);
  EXPECT_TRUE(Hub()->Save_Under_Way());  // a game closing now runs on
  engine->Step_Frames(3);
  // The save builds eleven sub-tables, so three frames cannot finish it. Until the text is whole
  // nothing goes into the store, and a half-built saved game can never be read from it.
  EXPECT_FALSE(Store->Has(save::Saved_Game_Key));  // one sub-table per frame
  EXPECT_TRUE(Hub()->Save_Under_Way());
  engine->Step_Frames(Routine_Frames);
  ASSERT_TRUE(Disk->Saved.count(std::string(save::Saved_Game_Key)));  // committed, not only in memory
  EXPECT_FALSE(Hub()->Save_Under_Way());
  Result<Json> j = Json::Parse(Stored());
  ASSERT_TRUE(j);
  EXPECT_EQ(j->Get("character_Data_Table")->Get("character_name")->As_String(), "Tom");
  EXPECT_EQ(j->Size(), 11u);
}

TEST_F(Save_Game, The_Cloud_Gets_The_Text_Only_When_Asked_And_Possible) {
  Make_Cat();
  auto& services = *Hub()->Manager_Game_Services.Get();
  Save();
  EXPECT_EQ(services.Calls.Count("Save_Data_To_Cloud"), 0);
  Hub()->Save_Data(true);
  engine->Step_Frames(Routine_Frames);
  EXPECT_EQ(services.Calls.Count("Save_Data_To_Cloud"), 1);
  // The same request as before, now with this flag set: the count has to stay at 1.
  Hub()->Is_Store_Without_Game_Services = true;
  Hub()->Save_Data(true);
  engine->Step_Frames(Routine_Frames);
  EXPECT_EQ(services.Calls.Count("Save_Data_To_Cloud"), 1);
}

TEST_F(Save_Game, A_Name_With_Quotes_And_Backslashes_Survives_Save_And_Load) {
  // The name itself is Tom "the\Cat", with two quotes and one backslash. Unescaped, either would
  // break the stored JSON or change the name.
  const std::string name = "Tom \"the\\Cat\"";
  Make_Cat(name);
  Save();
  ASSERT_TRUE(Json::Parse(Stored())) << Stored();
  // Copied before the restart, so that exactly the text from the first run is loaded.
  std::string text = Stored();
  Restart();
  ASSERT_TRUE(Store->Has(save::Saved_Game_Key));
  Load(text);
  EXPECT_EQ(Cat().Character_Name, name);
  EXPECT_EQ(Cat().Level, 3);
  // A text that fails to decode gets one repair attempt, which raises this to 1. Staying at 0
  // shows that the escaping alone was right.
  EXPECT_EQ(Hub()->Load_Retried, 0);  // decoded as it was stored
}

TEST_F(Save_Game, A_Full_State_Round_Trips_Through_The_Managers) {
  Make_Cat();
  Hub()->Account_Type = "Premium";
  Hub()->Account_Id = "player-7";
  Hub()->Account_Id_Old = "player-1";
  Hub()->Manager_Achievements->Progress[33] = 1;  // the load counts it from the partner again
  // The first amount is the largest 32-bit int, which shows an overflow or a loss of digits on the
  // way through the text.
  Inventory().Currencies = {2147483647, 12, 3, 4, 5};
  Inventory().Equipped_Costume = 5;
  Inventory().Owned_Costume[5] = 1;
  Inventory().Owned_Skins[2] = 1;
  Account().Played_Time = 321;
  Account().Restriction_Days_Left = 2;
  Account().Was_Restricted_Before = 1;
  Quests().Quest_Num_Frags = 4;
  Quests().Quest_Daily_Progress = {1, 2, 3, 4, 5, 6};
  Quests().Quest_Daily_Type = 5;
  Account().Day_When_Daily_Quest_Rolled = 900;
  Hub()->Manager_Trainer->Skill_Levels = {1, 2, 3, 4, 5, 6, 7};
  Hub()->Manager_Campfire->Campfire_Level = 3;
  Hub()->Manager_Farm->Seeds = 8;
  Hub()->Manager_Friends->Slot_Ids[0] = "u1";
  Hub()->Manager_Friends->Slot_Names[0] = "Mia";
  Hub()->Manager_Cats_Family->Partner_Name = "Mia";
  Hub()->Manager_Cats_Family->Partner_Level = 4;
  Save();
  // Kept for the comparison at the end, since the save after the restart replaces the stored text.
  const std::string first = Stored();
  Restart();
  Load(first);
  EXPECT_EQ(Inventory().Currencies, (std::array<int, 5>{2147483647, 12, 3, 4, 5}));
  EXPECT_EQ(Inventory().Equipped_Costume, 5);
  EXPECT_EQ(Quests().Quest_Daily_Progress[5], 6);
  EXPECT_EQ(Hub()->Manager_Friends->Slot_Names[0], "Mia");
  // The test never sets this flag; it is expected to be true once the premium account has loaded.
  EXPECT_TRUE(Hub()->Manager_Ads->Ads_Removed);
  Save();
  // Played time may have counted on; everything else is the same text.
  Json a = *Json::Parse(first), b = *Json::Parse(Stored());
  // Taken out of both sides: 321 may have become a little more by the second save, which would
  // make otherwise equal texts differ.
  a.Get("account_Data_Table")->Remove("played_time");
  b.Get("account_Data_Table")->Remove("played_time");
  EXPECT_EQ(a, b) << a.Dump() << "\n" << b.Dump();
}

// A saved game as an earlier release stored it loads into the managers' own
// fields and saves back to the same text, byte for byte. It gives each field
// of the account, the cat, the inventory and the quests a value of its own,
// so a field read into or written from its neighbour shows.
TEST_F(Save_Game, A_Stored_Saved_Game_Loads_Into_Its_Fields_And_Saves_Back_Unchanged) {
  const char* source_dir = std::getenv("WH_SOURCE_DIR");
  // The environment variable takes precedence over the source folder compiled in.
  const std::filesystem::path root = source_dir ? source_dir : WH_SOURCE_DIR;
  auto read = [&](const char* path) {
    // Binary mode keeps line endings as they are in the file, which the byte-for-byte comparison
    // below depends on.
    std::ifstream in(root / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string stored = read("tests/core/save/stored/every-field.json");
  // A file that cannot be opened reads as an empty string, so a wrong folder stops the test here
  // instead of failing later in a confusing way.
  ASSERT_FALSE(stored.empty());
  Load(stored);
  Save();
  // Compares text, not parsed JSON, so key order, spacing and number format count as well.
  EXPECT_EQ(Stored(), stored);
  const Manager_DB& hub = *Hub();
  const Manager_Account_Status& a = Account();
  const Manager_Character& c = Cat();
  const Manager_Inventory& i = Inventory();
  const Manager_Quests& q = Quests();
  struct Field {
    const char* Name;
    // Wide enough for each of the integer fields, so one table and one comparison serve them all.
    long long Loaded, Stored;
  };
  // Neighbours carry consecutive numbers, such as 11 to 15 for the currencies. Meat read from the
  // gems' place would give 12 instead of 13, and the name printed on failure tells which field it
  // was.
  const Field fields[] = {
      {"days rewarded", a.Day_When_Rewarded, 901},  {"day reported", a.Day_When_Reported, 902},
      {"restricted before", a.Was_Restricted_Before, 1}, {"restriction days", a.Restriction_Days_Left, 2},
      {"reward day", a.Daily_Reward_Day, 3},        {"report points", a.Report_Points, 4},
      {"day quest complete", a.Day_When_Quest_Complete, 903}, {"played time", a.Played_Time, 321},
      {"day report counted", a.Day_When_Report_Counted, 904}, {"day daily rolled", a.Day_When_Daily_Quest_Rolled, 905},
      {"skin", c.Skin, 2},                          {"eyes", c.Eyes, 4},
      {"name colour", c.Name_Color, 5},             {"gender", c.Gender, 1},
      {"level", c.Level, 6},                        {"VIP level", c.VIP_Level, 2},
      {"experience", c.EXP, 17},                    {"health", c.HP, 90},
      {"headwear", i.Equipped_Headwear, 1},         {"glasses", i.Equipped_Glasses, 2},
      {"costume", i.Equipped_Costume, 3},           {"footwear", i.Equipped_Footwear, 4},
      {"collar", i.Equipped_Collar, 5},             {"trail", i.Equipped_Trail, 6},
      {"backpack", i.Equipped_Backpack, 7},         {"coins", i.Currencies[0], 11},
      {"gems", i.Currencies[1], 12},                {"meat", i.Currencies[2], 13},
      {"building resource 1", i.Currencies[3], 14}, {"building resource 2", i.Currencies[4], 15},
      {"tutorial", q.Tutorial_Complete, 1},         {"hunted animal", q.Quest_Num_Frags, 2},
      {"hunted", q.Quest_Progress_Frags, 3},        {"to hunt", q.Quest_To_Complete_Frags, 10},
      {"collected item", q.Quest_Num_Items, 1},     {"collected", q.Quest_Progress_Items, 4},
      {"to collect", q.Quest_To_Complete_Items, 8}, {"reward coins", q.Quest_Rewards[0], 100},
      {"reward gems", q.Quest_Rewards[1], 5},       {"reward experience", q.Quest_Rewards[2], 50},
      {"daily kind", q.Quest_Daily_Type, 2},        {"daily progress 0", q.Quest_Daily_Progress[0], 1},
      {"daily progress 1", q.Quest_Daily_Progress[1], 2}, {"daily progress 2", q.Quest_Daily_Progress[2], 1},
      {"daily progress 3", q.Quest_Daily_Progress[3], 4}, {"daily progress 4", q.Quest_Daily_Progress[4], 5},
      {"daily progress 5", q.Quest_Daily_Progress[5], 6},
  };
  for (const Field& f : fields) EXPECT_EQ(f.Loaded, f.Stored) << f.Name;
  EXPECT_EQ(hub.Account_Type, "Premium");
  EXPECT_EQ(hub.Account_Status, "Fair");
  EXPECT_EQ(hub.Account_Id, "player-7");
  EXPECT_EQ(hub.Account_Id_Old, "player-1");
  EXPECT_EQ(c.Character_Name, "Tom \"the\\Cat\"");
}

TEST_F(Save_Game, Family_And_House_Values_Survive_A_Load_And_Save) {
  Make_Cat();
  // The text has no character table, and a load leaves a manager alone when its table is absent.
  // The cat made above therefore stays, and the save that follows has one to store. The kitten
  // fields are deliberately sparse, with names for 0 and 2 but eyes for 1.
  Load("{\"cats_Family_Data_Table\":{\"cats_family_level\":3, \"cats_family_kitten_count\":2, "
       "\"cats_family_kitten_0_name\":\"Bob\", \"cats_family_kitten_2_name\":\"Amy\", "
       "\"cats_family_partner_skin\":7, \"cats_family_kitten_1_eyes\":5}, "
       "\"house_Data_Table\":{\"he0\":1, \"he3\":1, \"he900\":1}}");
  Save();
  Result<Json> j = Json::Parse(Stored());
  ASSERT_TRUE(j);
  const Json* family = j->Get("cats_Family_Data_Table");
  EXPECT_EQ(family->Get("cats_family_level")->As_Int(), 3);
  EXPECT_EQ(family->Get("cats_family_kitten_count")->As_Int(), 2);
  EXPECT_EQ(family->Get("cats_family_partner_skin")->As_Int(), 7);
  EXPECT_EQ(family->Get("cats_family_kitten_1_eyes")->As_Int(), 5);
  const Json* house = j->Get("house_Data_Table");
  EXPECT_EQ(house->Size(), 14u);  // the house's fourteen parts; an index past any house is dropped
  EXPECT_EQ(house->Get("he3")->As_Int(), 1);
  // A part the loaded text did not mention is written out as 0, not left out.
  EXPECT_EQ(house->Get("he1")->As_Int(), 0);
}

TEST_F(Save_Game, A_Damaged_Text_Is_Repaired_Once_Then_Reported_And_Kept) {
  // Cut off in the middle of the name, so neither the string nor the braces are closed and no
  // repair of quotes can complete it.
  const std::string damaged = "{\"character_Data_Table\":{\"character_name\":\"Tom";
  // Put in the store too, so that there is a stored game to lose: the text must end up under the
  // key for damaged saves.
  Store->Set_String(save::Saved_Game_Key, damaged);
  Log_Capture log;
  Load(damaged);
  // The first decoding fails, the text is repaired and tried once more, and that fails as well.
  // The error is logged once for the whole sequence, not once for each attempt.
  EXPECT_EQ(Hub()->Load_Retried, 1);
  EXPECT_EQ(log.Count("Main Table Error. String content: "), 1u);
  // Its length and a hash, never the text: a saved game holds account ids.
  EXPECT_EQ(log.Count("String content: ("), 1u);
  EXPECT_EQ(log.Count(" bytes, hash "), 1u);
  EXPECT_FALSE(log.Contains("character_name"));
  EXPECT_EQ(Cat().Character_Name, "NONAME");  // every manager as it was
  ASSERT_NE(Menu(), nullptr);
  EXPECT_TRUE(Menu()->Panel_Shown(Main_Menu::Compensation_Panel));
  // The loading panel must be gone, or the player would be left waiting behind the message.
  EXPECT_FALSE(Menu()->Panel_Shown(Main_Menu::Loading_Panel));
  Scene_Object* message = Menu()->Panels[Main_Menu::Compensation_Panel]->Find_Child("Message");
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message->Get_Component<UI_Text>()->Text.find("the save file has been corrupted"), std::string::npos);
  // The damaged text is kept aside and committed.
  EXPECT_EQ(Disk->Saved.count(std::string(save::Damaged_Save_Key)), 1u);
  // No third attempt, even for another bad text later in the run.
  Load("also bad");
  // One more than before: the second bad text is reported too, but the single repair has been used
  // up.
  EXPECT_EQ(log.Count("Main Table Error. String content: "), 2u);
  // A new cat's save keeps the damaged text in its backup.
  Make_Cat();
  Save();
  // Still the first damaged text, neither "also bad" nor the new cat's save, which goes under the
  // ordinary key.
  EXPECT_EQ(Store->Get_String(save::Damaged_Save_Key), damaged);
  EXPECT_TRUE(Json::Parse(Stored()));
}

TEST_F(Save_Game, A_Text_With_Doubled_Quotes_Loads_After_The_Repair) {
  // The name stands as ""Tom"" in the text, which is not valid JSON. The repair makes it "Tom",
  // and the level after it shows that the rest of the text survived.
  Load("{\"character_Data_Table\":{\"character_name\":\"\"Tom\"\", \"level\":4}}");
  EXPECT_EQ(Hub()->Load_Retried, 1);
  EXPECT_EQ(Cat().Character_Name, "Tom");
  EXPECT_EQ(Cat().Level, 4);
}

TEST_F(Save_Game, A_Damaged_Text_Outside_The_Main_Menu_Changes_Nothing) {
  // Named with its class because Load(text) of this fixture would otherwise be chosen, and it
  // takes a saved game, not a scene.
  ASSERT_TRUE(Game_Fixture::Load("03_Camp_Offline"));
  Log_Capture log;
  Load("{not json");
  // Away from the main menu the text is dropped before the repair is tried, so neither the counter
  // nor the log changes.
  EXPECT_EQ(Hub()->Load_Retried, 0);
  EXPECT_EQ(log.Count("Main Table Error"), 0u);
}

TEST_F(Save_Game, Loads_Wait_For_Each_Other) {
  std::string first = "{\"character_Data_Table\":{\"character_name\":\"One\", \"level\":5}, "
                      "\"inventory_Data_Table\":{\"currency_0\":100}}";
  std::string second = "{\"character_Data_Table\":{\"character_name\":\"Two\"}}";
  Hub()->Load_Data_From_Cloud_Continue(first);
  // Two frames leave the first load unfinished, so the second call arrives while it is running.
  engine->Step_Frames(2);
  Hub()->Load_Data_From_Cloud_Continue(second);
  // Twice the usual number of frames, since the two loads run one after the other.
  engine->Step_Frames(2 * Routine_Frames);
  // The second load came after the whole first one: its level default wins,
  // the first's coins stay (the second has no inventory).
  EXPECT_EQ(Cat().Character_Name, "Two");
  // The second text has a character table without a level, so the level goes from 5 to its default
  // of 1. A missing key resets its field, while a missing table leaves its manager untouched.
  EXPECT_EQ(Cat().Level, 1);
  EXPECT_EQ(Inventory().Currencies[0], 100);
}

TEST_F(Save_Game, Loading_Without_A_Stored_Game_Writes_One) {
  Load("{\"character_Data_Table\":{\"character_name\":\"Tom\", \"level\":2}}");
  // Load has already stepped far enough for the load itself; these frames are for the save it
  // starts.
  engine->Step_Frames(Routine_Frames);
  EXPECT_TRUE(Disk->Saved.count(std::string(save::Saved_Game_Key)));
  EXPECT_EQ(Hub()->Manager_Game_Services->Calls.Count("Save_Data_To_Cloud"), 0);
}

TEST_F(Save_Game, Loading_Recounts_Achievements_From_The_State) {
  auto& achievements = *Hub()->Manager_Achievements.Get();
  // Loading twice shows whether the recount adds up. Each load makes one more call, yet the
  // progress is 1 after both.
  for (int load = 1; load <= 2; ++load) {
    Load("{\"character_Data_Table\":{\"character_name\":\"Tom\", \"level\":30}, "
         "\"cats_Family_Data_Table\":{\"cats_family_partner_name\":\"Mia\"}, "
         "\"achievements_Data_Table\":{\"ap31\":7}}");
    EXPECT_EQ(achievements.Calls.Count("Increase_Achievement_Progress 31 1"), load);
    // The text says 7 for this achievement. The load starts the count again from the cat and the
    // family, so the result is 1, where adding to the stored value would give 8.
    EXPECT_EQ(achievements.Progress[31], 1);
    EXPECT_EQ(achievements.Calls.Count("Increase_Achievement_Progress 33 1"), load);
    EXPECT_EQ(achievements.Calls.Count("Increase_Achievement_Progress 32 1"), 0);
  }
}

TEST_F(Save_Game, A_New_Days_Quest_Reset_Is_Not_Undone_By_The_Loaded_Quests) {
  // The second number is the day, here 912. It has to be set before the load, which compares the
  // stored days with it.
  Account().Set_Server_Date({3, 912, 4});
  // Both stored days are 911, one before the server's, so the daily quest is reset. The type 2 and
  // progress 5 in the same text must not be put back over that reset, whichever table is handled
  // first.
  Load("{\"account_Data_Table\":{\"day_when_quest_complete\":911}, "
       "\"quests_Data_Table\":{\"quest_daily_type\":2, \"quest_daily_progress_0\":5, \"quest_daily_day\":911}}");
  EXPECT_TRUE(Account().Is_New_Daily_Quest);
  // -1 is the reset value for the kind of daily quest; 0 would not show a reset.
  EXPECT_EQ(Quests().Quest_Daily_Type, -1);
  EXPECT_EQ(Quests().Quest_Daily_Progress[0], 0);
  EXPECT_EQ(Account().Day_When_Daily_Quest_Rolled, 912);
}

TEST_F(Save_Game, Daily_Progress_Survives_A_Restart_On_The_Same_Day) {
  struct Case {
    const char* Quests;
    bool Reset;
  };
  const Case cases[] = {
      {"\"quest_daily_type\":2, \"quest_daily_progress_5\":5, \"quest_daily_day\":912", false},  // rolled today
      {"\"quest_daily_type\":2, \"quest_daily_progress_5\":5, \"quest_daily_day\":911", true},   // a day old
      {"\"quest_daily_type\":2, \"quest_daily_progress_5\":5", true},  // an older text: as before
  };
  for (const Case& c : cases) {
    // The cases share one game without a restart, so the date is set again to give each load the
    // same day to compare with.
    Account().Set_Server_Date({3, 912, 4});
    Load(std::string("{\"quests_Data_Table\":{") + c.Quests + "}}");
    // Progress 5 is kept when the text's day is the server's 912. With 911, or with no day at all,
    // it goes back to 0.
    EXPECT_EQ(Quests().Quest_Daily_Progress[5], c.Reset ? 0 : 5) << c.Quests;
    EXPECT_EQ(Quests().Quest_Daily_Type, c.Reset ? -1 : 2) << c.Quests;
  }
}

TEST_F(Save_Game, The_Restriction_Counts_Each_Day_Once) {
  // Two days of restriction left and 12 report points, last reported on day 900. Loaded on day
  // 901, each goes down by one, to 1 and 11.
  const std::string text = "{\"account_Data_Table\":{\"account_status\":\"Restricted\", \"dfb\":2, "
                           "\"account_day_when_reported\":900, \"account_report_counter\":12}}";
  Account().Set_Server_Date({3, 901, 0});
  Load(text);
  EXPECT_EQ(Account().Restriction_Days_Left, 1);
  EXPECT_EQ(Account().Report_Points, 11);
  // A second load on the same day (here of what was saved) counts nothing.
  Make_Cat();
  Save();
  // The day is still 901, so the values stay at 1 and 11 instead of dropping again with each load.
  Load(Stored());
  EXPECT_EQ(Account().Restriction_Days_Left, 1);
  EXPECT_EQ(Hub()->Account_Status, "Restricted");
  // On day 902 the last day is used up: 1 becomes 0 and the status returns to Fair. The report
  // points are then cleared to 0, not lowered from 11 to 10.
  Account().Set_Server_Date({4, 902, 0});
  Load(Stored());
  EXPECT_EQ(Account().Restriction_Days_Left, 0);
  EXPECT_EQ(Hub()->Account_Status, "Fair");
  EXPECT_EQ(Account().Report_Points, 0);
}

TEST_F(Save_Game, Deleting_All_Progress_Restores_A_New_Game_But_Not_The_Restriction) {
  Make_Cat();
  Inventory().Currencies = {10, 20, 30, 40, 50};
  Inventory().Equipped_Headwear = 3;
  Inventory().Owned_Name_Colors[4] = 1;
  Quests().Quest_Rewards = {1, 2, 3};
  Quests().Quest_Daily_Type = 2;
  Hub()->Manager_Trainer->Trainer_Level = 4;
  Account().Restriction_Days_Left = 2;
  Account().Was_Restricted_Before = 1;
  Hub()->Account_Status = "Restricted";
  // Saved first, so that the deletion has a stored game to remove as well as values in memory.
  Save();
  Hub()->Delete_All_Progress();
  EXPECT_EQ(Cat().Character_Name, "NONAME");
  EXPECT_EQ(Cat().Level, 0);
  EXPECT_EQ(Inventory().Currencies, (std::array<int, 5>{}));
  EXPECT_EQ(Inventory().Equipped_Headwear, 0);
  EXPECT_EQ(Inventory().Owned_Name_Colors[4], 0);
  // A new game is not all zeros: the first headwear is owned, the trainer starts at level 1 and
  // the daily quest kind is -1. Clearing everything to 0 would take these away.
  EXPECT_EQ(Inventory().Owned_Headwear[0], 1);
  EXPECT_EQ(Quests().Quest_Rewards[2], 0);
  EXPECT_EQ(Quests().Quest_Daily_Type, -1);
  EXPECT_EQ(Hub()->Manager_Trainer->Trainer_Level, 1);
  EXPECT_EQ(Hub()->Manager_Cats_Family->Calls.Count("Reset_Family_Data_Routine"), 1);
  EXPECT_FALSE(Disk->Saved.count(std::string(save::Saved_Game_Key)));
  // The restriction outlives the reset, otherwise deleting all progress would be a way to end it
  // early.
  EXPECT_EQ(Account().Restriction_Days_Left, 2);
  EXPECT_EQ(Hub()->Account_Status, "Restricted");
  // A new start before any save still knows the restriction; the next save carries it.
  Restart();
  // The saved game is gone from the disk, so after the restart these values can come only from
  // what was stored apart from it.
  EXPECT_EQ(Account().Restriction_Days_Left, 2);
  EXPECT_EQ(Account().Was_Restricted_Before, 1);
  EXPECT_EQ(Hub()->Account_Status, "Restricted");
  Make_Cat("New");
  Save();
  // Once a saved game carries the restriction again, the separate entry is removed, so there are
  // never two copies that could disagree.
  EXPECT_FALSE(Store->Has(save::Restriction_Key));
  EXPECT_NE(Stored().find("\"dfb\":2"), std::string::npos);
}

TEST_F(Save_Game, A_Failed_Commit_Leaves_The_Save_Pending) {
  Make_Cat();
  // Makes the disk refuse the commit while the game goes on running.
  Disk->Fail_Writes = true;
  Log_Capture log;
  Save();
  // The store may hold the text in memory, but without a commit nothing counts as saved, and the
  // log has to say so.
  EXPECT_FALSE(Disk->Saved.count(std::string(save::Saved_Game_Key)));
  EXPECT_TRUE(log.Contains("did not take the save"));
  EXPECT_EQ(Hub()->Manager_Game_Services->Calls.Count("Save_Data_To_Cloud"), 0);
  Disk->Fail_Writes = false;
  // With writes working again, a further save commits: the earlier failure does not block later
  // ones.
  Save();
  EXPECT_TRUE(Disk->Saved.count(std::string(save::Saved_Game_Key)));
}

}  // namespace
}  // namespace wh
