// The camp's online window: the portal's level check, the language choice
// as stored, the map buttons' codes going online after the loading delay,
// the answers to the online connection (loading window, message, friend
// list) and the friend rows the player sees.
#include <gtest/gtest.h>

#include "camp/Camp_Offline_GUI.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/Camp_Fixture.h"
#include "core/Manager_Character.h"
#include "core/Scene_Names.h"
#include "engine/ui/Widgets.h"
#include "services/Friend_List_Creator.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

// Needs no scene: both functions are called on the class with only a code. The seventies answer
// with peaceful scenes, the eighties with battles and the nineties with battlegrounds. The last
// three codes, 77, 97 and 150, all get the peaceful suburb. 97 gets that scene's room of 16 too,
// not the 10 of its neighbour 96, so scene and room size fall back together.
TEST(Online_Location, EachCodeNamesItsSceneAndRoomSize) {
  struct Case {
    int Code;
    const char* Scene;
    int Room;
  };
  for (Case c : {Case{70, "05_Suburb_Online_Peaceful", 16}, Case{74, "05_Beach_Online_Peaceful", 16},
                 Case{76, "05_Flooded_Town_Online_Peaceful", 16}, Case{80, "05_Suburb_Online_Battle", 16},
                 Case{82, "05_Abandoned_City_Online_Battle", 16}, Case{86, "05_Flooded_Town_Online_Battle", 16},
                 Case{90, "05_Suburb_Online_Battleground", 10}, Case{95, "05_Forest_Online_Battleground", 10},
                 Case{96, "05_Flooded_Town_Online_Battleground", 10}, Case{77, "05_Suburb_Online_Peaceful", 16},
                 Case{97, "05_Suburb_Online_Peaceful", 16}, Case{150, "05_Suburb_Online_Peaceful", 16}}) {
    EXPECT_EQ(Camp_Offline_GUI::Online_Scene_For_Location(c.Code), c.Scene) << c.Code;
    EXPECT_EQ(Camp_Offline_GUI::Room_Size_For_Location(c.Code), c.Room) << c.Code;
  }
}

// The camp is entered by way of the main menu, as a player would, and the window is then read by
// object paths below the camp GUI. Renaming an object in that tree therefore means changing the
// paths here as well.
struct Camp_Online_Window : testing_support::Camp_Fixture {
  void SetUp() override {
    Start_At_Main_Menu();
    Load_Camp();
    // Three is the lowest level the portal lets the own cat through with, so tests of the window
    // itself need no setup of their own. The level test lowers it to 2 first.
    Hub()->Manager_Character->Level = 3;
  }
  // A path that leads nowhere reads as not shown, just like a hidden object. The check covers the
  // parents too, so a panel inside a closed window counts as hidden whatever its own switch says.
  bool Shown(const char* path) const {
    Scene_Object* o = Gui->Object().Find_Child(path);
    return o && o->Active_In_Hierarchy();
  }
  // Rows are found by the slot number in their name, not by their place among the children. Null
  // means that no such row exists, which is how the tests see that a row is gone.
  Scene_Object* Row(int slot) const {
    return Gui->Object().Find_Child("Online_Window/Friend_List/Friend_Rows/Friend_Row_" + std::to_string(slot));
  }
  // Takes a null row and answers null for a missing row, object or component. Callers can then
  // treat an absent button and an unusable one alike.
  static UI_Button* Button(Scene_Object* row, const char* name) {
    Scene_Object* o = row ? row->Find_Child(name) : nullptr;
    return o ? o->Get_Component<UI_Button>() : nullptr;
  }
  // The tests call this before Show_Friend_List_Panel is sent, so the lookup has to reach the row
  // holder while the list is not yet opened. It dereferences without a check: a changed path stops
  // the test here.
  Friend_List_Creator& Rows() const {
    return *Gui->Object().Find_Child("Online_Window/Friend_List/Friend_Rows")->Get_Component<Friend_List_Creator>();
  }
};

TEST_F(Camp_Online_Window, TheOwnCatNeedsLevelThreeAPartnerOrKittenGoesAtAnyLevel) {
  Hub()->Manager_Character->Level = 2;
  Gui->Multiplayer_Station_Entered();
  EXPECT_TRUE(Shown("Message"));
  EXPECT_EQ(Gui->Object().Find_Child("Message/Text_Message")->Get_Component<UI_Text>()->Text, "Level required : 3+");
  EXPECT_FALSE(Shown("Online_Window"));

  Gui->Button_Back();
  EXPECT_FALSE(Shown("Message"));
  // 1 steers the partner. The own cat still stands at level 2, so opening the window now can only
  // come from who is steered, not from a level gained in between.
  Hub()->Manager_Cats_Family->Controlled_Character = 1;
  Gui->Multiplayer_Station_Entered();
  EXPECT_TRUE(Shown("Online_Window/Mode_List"));
  EXPECT_FALSE(Shown("Main_Interface"));
}

// The window's names are written as it opens, so they follow the language
// of the moment; each text stands where its mode and map are.
TEST_F(Camp_Online_Window, ThePortalNamesEachModeAndEachMapInItsList) {
  // Every label is overwritten before the portal is entered, so a text that opening fails to write
  // still reads "stale" in the loop at the end. That loop runs over the whole array, while the
  // table below samples nine of its entries.
  for (auto& label : Gui->Online_Texts)
    if (auto* t = label ? label->Get_Component<UI_Text>() : nullptr) t->Text = "stale";
  Gui->Multiplayer_Station_Entered();
  struct Case {
    int Index;
    const char* Path;
    const char* Text;
  };
  // Index 3 and index 5 both read "Suburb", one in the peaceful list and one in the battle list.
  // The text alone could not tell them apart, hence the path in each case.
  for (Case c : {Case{0, "Online_Window/Mode_List/Button_Peaceful_Server/Text", "PEACEFUL SERVER"},
                 Case{2, "Online_Window/Mode_List/Button_Battleground_Server/Text", "BATTLEGROUND 5v5"},
                 Case{3, "Online_Window/Peaceful_Maps/Button_Map_70/Text", "Suburb"},
                 Case{5, "Online_Window/Battle_Maps/Button_Map_80/Text", "Suburb"},
                 Case{8, "Online_Window/Battleground_Maps/Button_Map_91/Text", "Farm"},
                 Case{9, "Online_Window/Friend_List/Text_Title", "FRIEND LIST"},
                 Case{10, "Online_Window/Peaceful_Maps/Button_Map_72/Text", "Abandoned city"},
                 Case{17, "Online_Window/Battle_Maps/Button_Map_84/Text", "Beach"},
                 Case{24, "Online_Window/Battleground_Maps/Button_Map_96/Text", "Flooded town"}}) {
    SCOPED_TRACE(c.Index);
    const Object_Ref& label = Gui->Online_Texts[static_cast<std::size_t>(c.Index)];
    // Compares the object itself, not its text: swapping the references at 3 and 5 would leave
    // both texts right and still fail here.
    EXPECT_EQ(label.Get(), Gui->Object().Find_Child(c.Path));
    EXPECT_EQ(Text_Of(label), c.Text);
  }
  for (std::size_t i = 0; i < Gui->Online_Texts.size(); ++i) EXPECT_NE(Text_Of(Gui->Online_Texts[i]), "stale") << i;
  for (std::size_t i = 0; i < Gui->Online_Texts.size(); ++i) EXPECT_NE(Text_Of(Gui->Online_Texts[i]), "<no text>") << i;
}

TEST_F(Camp_Online_Window, TheLanguageChoiceComesFromTheStoreAndIsStoredByTheModeButtons) {
  // First visit: any language, and that is stored.
  Gui->Multiplayer_Station_Entered();
  auto* any = Gui->Toggle_Any_Language->Get_Component<UI_Toggle>();
  auto* own = Gui->Toggle_Own_Language->Get_Component<UI_Toggle>();
  EXPECT_TRUE(any->Is_On);
  EXPECT_FALSE(own->Is_On);
  // The fallback of -1 differs from both stored choices, so a 0 read here proves that opening the
  // window wrote it. A fallback of 0 would pass with nothing stored.
  EXPECT_EQ(Store->Get_Int("Preferred_Language", -1), 0);

  // The two are a pair, whichever the player touches.
  ASSERT_TRUE(own->Set_By_Player(true));
  EXPECT_FALSE(any->Is_On);
  ASSERT_TRUE(any->Set_By_Player(true));
  EXPECT_FALSE(own->Is_On);
  ASSERT_TRUE(any->Set_By_Player(false));
  EXPECT_TRUE(own->Is_On);
  // Choosing a mode writes the choice as well as opening that mode's maps. The own-language toggle
  // is on at this point, so the stored value goes from 0 to 1.
  Gui->Button_Online_Mode(1);
  EXPECT_EQ(Store->Get_Int("Preferred_Language", -1), 1);
  EXPECT_TRUE(Shown("Online_Window/Battle_Maps"));
  EXPECT_FALSE(Shown("Online_Window/Mode_List"));

  // Back to the modes (the device's back key), out of the window, and in
  // again: the choice is kept.
  engine->Get_Input().Tap("back");
  // The tap is only queued input; the window acts on it when the next frame runs. Without this
  // step the mode list would not be back yet.
  engine->Step_Frames(1);
  EXPECT_TRUE(Shown("Online_Window/Mode_List"));
  Gui->Button_Back();
  EXPECT_FALSE(Shown("Online_Window"));
  EXPECT_TRUE(Shown("Main_Interface"));
  Gui->Multiplayer_Station_Entered();
  EXPECT_FALSE(any->Is_On);
  EXPECT_TRUE(own->Is_On);
}

TEST_F(Camp_Online_Window, AMapButtonShowsTheLoadingWindowAndGoesOnlineAfterTheDelay) {
  // With adverts removed the load waits only for its short delay. An interstitial that was due
  // would push it past the 0.3 seconds stepped below.
  Hub()->Manager_Ads->Ads_Removed = true;
  Gui->Multiplayer_Station_Entered();
  Gui->Button_Online_Mode(2);
  UI_Button* beach = Gui->Object().Find_Child("Online_Window/Battleground_Maps/Button_Map_94")->Get_Component<UI_Button>();
  // Goes through the button rather than calling the load directly, so the code wired to the button
  // is tested too: 94 has to end as the beach battleground with room for 10.
  ASSERT_TRUE(beach->Click());
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(Scenes()->Area_Tier, 0) << "online codes have no area tier";
  EXPECT_EQ(Scenes()->Online_Scene_Name, "") << "not before the delay";
  engine->Step_Seconds(0.3);
  EXPECT_EQ(Scenes()->Online_Scene_Name, "05_Beach_Online_Battleground");
  EXPECT_EQ(Scenes()->Max_Players, 10);
  // The connection answers: the loading window goes, the message comes, and
  // the back key does nothing while a load is shown.
  Hub()->Scene_GUI->Send_Message("Hide_Loading_Indicator");
  EXPECT_FALSE(Shown("Loading"));
  // The answers reach the GUI by message name, so the compiler does not notice a renamed handler.
  // This text must arrive unchanged in the message window.
  Hub()->Scene_GUI->Send_Message("Show_Message_Panel", std::string("Something went wrong..."));
  EXPECT_TRUE(Shown("Message"));
  EXPECT_EQ(Gui->Object().Find_Child("Message/Text_Message")->Get_Component<UI_Text>()->Text,
            "Something went wrong...");
}

// An interstitial counts as due when its countdown is at most one second: 1 shows it, 1.01 does
// not. The text is read before any time is stepped, so the decision is pinned to the moment of the
// press.
TEST_F(Camp_Online_Window, AnInterstitialThatIsDueComesBeforeTheOnlineLoad) {
  struct Case {
    const char* What;
    bool No_Ads;
    double Countdown;
    const char* First_Text;
    // The two times bracket the load: the scene name must still be empty at the first and set by
    // the second. Without an advert it falls between 0.2 and 0.3 seconds, with one between 1.65
    // and 1.85.
    double Not_Yet, Loaded;  // [s] after the choice
    int Ads;
  };
  const Case cases[] = {
      {"adverts removed", true, 0, "Loading level...", 0.2, 0.3, 0},
      {"an advert due now", false, 0, "Loading ad...", 1.65, 1.85, 1},
      {"an advert due in a second", false, 1, "Loading ad...", 1.65, 1.85, 1},
      {"an advert due just after a second", false, 1.01, "Loading level...", 0.2, 0.3, 0},
      {"no advert due yet", false, 2, "Loading level...", 0.2, 0.3, 0},
  };
  for (const Case& c : cases) {
    Manager_Ads& ads = *Hub()->Manager_Ads.Get();
    ads.Ads_Removed = c.No_Ads;
    ads.Interstitial_Countdown = c.Countdown;
    // All cases share one camp. The recorded calls and the scene name are cleared so that neither
    // an advert nor a load of the case before can satisfy this one.
    ads.Calls.Clear();
    Scenes()->Online_Scene_Name.clear();
    Gui->Button_Load_Level(81);
    EXPECT_EQ(Gui->Object().Find_Child("Loading/Text_Loading")->Get_Component<UI_Text>()->Text, c.First_Text) << c.What;
    engine->Step_Seconds(c.Not_Yet);
    EXPECT_EQ(Scenes()->Online_Scene_Name, "") << c.What;
    // Steps only what is left of the bracket, for example 1.85 - 1.65 = 0.2 seconds, because the
    // first part has already run.
    engine->Step_Seconds(c.Loaded - c.Not_Yet);
    EXPECT_EQ(Scenes()->Online_Scene_Name, "05_Farm_Online_Battle") << c.What;
    EXPECT_EQ(ads.Calls.Count("Interstitial_Ad_Show"), c.Ads) << c.What;
  }
  // An advert closing with no load waiting for it starts nothing.
  Scenes()->Online_Scene_Name.clear();
  Hub()->Scene_GUI->Send_Message("Interstitial_Ad_Close");
  // Two seconds outlast the longest wait in the table, 1.85, so a load started by the closing
  // message would have shown itself by now.
  engine->Step_Seconds(2);
  EXPECT_EQ(Scenes()->Online_Scene_Name, "");
}

TEST_F(Camp_Online_Window, TheBackKeyIsIgnoredWhileTheLoadingWindowIsUp) {
  Gui->Multiplayer_Station_Entered();
  Gui->Button_Friend_List_Open();
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(Gui->Object().Find_Child("Loading/Text_Loading")->Get_Component<UI_Text>()->Text, "Loading friend list...");
  Gui->Button_Back();
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_TRUE(Shown("Online_Window"));
}

TEST_F(Camp_Online_Window, FriendRowsShowTheirStateAndOnlyTheButtonsThatApply) {
  Gui->Multiplayer_Station_Entered();
  Friend_List_Creator& rows = Rows();
  // The arguments are id, name, state and slot. State 1 is online, 2 offline and 0 a free slot,
  // whose placeholder name must not reach the player.
  rows.Button_Create("id-1", "Kit", 1, 0);
  rows.Button_Create("id-2", "<b>Rex</b>", 2, 1);
  rows.Button_Create("FREEID", "FREENAME", 0, 2);
  Hub()->Scene_GUI->Send_Message("Hide_Loading_Indicator");
  Hub()->Scene_GUI->Send_Message("Show_Friend_List_Panel");
  EXPECT_TRUE(Shown("Online_Window/Friend_List"));
  EXPECT_FALSE(Shown("Online_Window/Mode_List"));

  struct Case {
    int Slot;
    const char* Name;
    const char* Status;
    bool Join, Delete;
  };
  for (Case c : {Case{0, "Kit", "ONLINE", true, true}, Case{1, "<b>Rex</b>", "OFFLINE", false, true},
                 Case{2, "", "FREE SLOT", false, false}}) {
    Scene_Object* row = Row(c.Slot);
    ASSERT_NE(row, nullptr) << c.Slot;
    auto* name = row->Find_Child("Text_Name")->Get_Component<UI_Text>();
    EXPECT_EQ(name->Plain_Text(), c.Name) << "a name is shown as written, markup and all";
    EXPECT_EQ(row->Find_Child("Text_Status")->Get_Component<UI_Text>()->Text, c.Status);
    UI_Button* join = Button(row, "Button_Join");
    UI_Button* remove = Button(row, "Button_Delete");
    // Only an online friend can be joined, while any friend, online or not, can be deleted. A
    // missing button passes as false here, so a free slot may lack its buttons or have them
    // unusable.
    EXPECT_EQ(join && join->Usable(), c.Join) << c.Slot;
    EXPECT_EQ(remove && remove->Usable(), c.Delete) << c.Slot;
  }
  // Leaving the list empties it; the next visit builds it anew.
  Gui->Button_Back();
  // The rows are looked up again only after a frame, by which time the objects removed on leaving
  // are gone from the tree.
  engine->Step_Frames(1);
  EXPECT_TRUE(rows.Friend_Rows.empty());
  EXPECT_EQ(Row(0), nullptr);
  EXPECT_TRUE(Shown("Online_Window/Mode_List"));
}

TEST_F(Camp_Online_Window, JoiningAFriendGoesThroughTheLoadingPathWithItsSlot) {
  Gui->Multiplayer_Station_Entered();
  Rows().Button_Create("id-1", "Kit", 1, 0);
  Rows().Button_Create("id-2", "Rex", 1, 1);
  Hub()->Scene_GUI->Send_Message("Show_Friend_List_Panel");
  // Both friends are online and the second is pressed, so a join that ignored its row and took
  // slot 0 would fail on Chosen_Friend.
  ASSERT_TRUE(Button(Row(1), "Button_Join")->Click());
  EXPECT_EQ(Gui->Chosen_Friend, 1);
  // A friend is joined under a location code of its own, so it shares the loading window with the
  // map buttons while Chosen_Friend carries the slot.
  EXPECT_EQ(Gui->Chosen_Location, Camp_Offline_GUI::Friend_Code);
  EXPECT_TRUE(Shown("Loading"));
}

TEST_F(Camp_Online_Window, DeletingAFriendRemovesOnlyThatFriendAndKeepsTheListsPaired) {
  Manager_Friends& friends = *Hub()->Manager_Friends.Get();
  friends.Friend_Ids = {"id-1", "id-2", "id-3"};
  // Two friends share the name Kit. Deleting the second must leave id-1 in place, which a removal
  // by name could not promise.
  friends.Friend_Names = {"Kit", "Kit", "Rex"};
  // Fills the slots from the two lists; the rows below are then built from the slots, so this has
  // to come first.
  friends.Update_Friend_List();
  Gui->Multiplayer_Station_Entered();
  for (std::size_t slot = 0; slot < 3; ++slot)
    Rows().Button_Create(friends.Slot_Ids[slot], friends.Slot_Names[slot], 2, static_cast<int>(slot));
  Hub()->Scene_GUI->Send_Message("Show_Friend_List_Panel");

  // Two deletions in one visit, the slots not refreshed in between.
  ASSERT_TRUE(Button(Row(1), "Button_Delete")->Click());
  // After the first deletion id-3 stands at index 1 of the friend list, while its row still has
  // slot 2. Using the slot as an index into the shortened list would miss it, so the removal has
  // to go by id.
  ASSERT_TRUE(Button(Row(2), "Button_Delete")->Click());
  EXPECT_EQ(friends.Friend_Ids, (std::vector<std::string>{"id-1"}));
  EXPECT_EQ(friends.Friend_Names, (std::vector<std::string>{"Kit"}));
  // A deleted slot is blanked with "0" for the id and "NONE" for the name instead of closing the
  // gap, so the remaining rows still match their slots.
  EXPECT_EQ(friends.Slot_Ids[1], "0");
  EXPECT_EQ(friends.Slot_Names[2], "NONE");
  EXPECT_TRUE(Hub()->Save_To_Cloud) << "each deletion saves with the cloud copy";
  engine->Step_Frames(1);
  EXPECT_EQ(Row(1), nullptr);
  EXPECT_EQ(Row(2), nullptr);
  EXPECT_NE(Row(0), nullptr) << "the other rows keep their slots";
}

}  // namespace
}  // namespace wh
