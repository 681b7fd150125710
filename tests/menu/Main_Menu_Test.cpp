// The main menu as a player uses it: the privacy question, character
// creation with each refusal in its order, the first save and a second start
// that goes straight past creation, the parental lock, the back key, deleting
// all data, the compensation, achievements, links, and bad input (long or
// damaged names, hidden buttons, out-of-range looks in a saved game).
#include "menu/Main_Menu.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/Manager_Character.h"
#include "core/Manager_Inventory.h"
#include "engine/Log.h"
#include "engine/ui/Ui_Query.h"
#include "environment/Manager_Sky_System.h"
#include "localisation/Text_Tables.h"
#include "platform/testing/Recording_Alerts.h"
#include "platform/testing/Recording_App_Control.h"
#include "platform/testing/Recording_Url_Opener.h"
#include "player/Cat_Model.h"
#include "player/Player_Inventory_Dummy.h"
#include "services/Manager_Achievements.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Game_Services.h"
#include "tests/core/Game_Fixture.h"

namespace wh {
namespace {

using testing_support::Game_Fixture;

// Holds the steps of a player as short helpers. It does not derive from the gtest class, so a test
// can also create a second one by hand and let it stand for a later start of the game.
struct Menu_Fixture : Game_Fixture {
  // The fixture and the engine share these recorders, so a test can read what the menu asked of
  // the platform without a real alert, browser or quit.
  std::shared_ptr<Recording_Alerts> Shown_Alerts = std::make_shared<Recording_Alerts>();
  std::shared_ptr<Recording_Url_Opener> Links = std::make_shared<Recording_Url_Opener>();
  std::shared_ptr<Recording_App_Control> App = std::make_shared<Recording_App_Control>();

  // The order matters: the engine is used right after Make(), and the recorders have to be in
  // place before the main menu starts.
  void Open_Menu() {
    Make();
    engine->Provide<Alerts>(Shown_Alerts);
    engine->Provide<Url_Opener>(Links);
    engine->Provide<App_Control>(App);
    Start_At_Main_Menu();
  }
  // Dereferences the component without a check, so it may be called only once Open_Menu has
  // brought up the menu.
  Main_Menu& Menu() { return *engine->Find_Component<Main_Menu>(); }
  const std::string& Menu_Text(int row) { return Text(*engine, Table::Texts_Main_Menu, row); }
  Manager_Character& Character() { return *Hub()->Manager_Character.Get(); }
  Manager_Inventory& Inventory() { return *Hub()->Manager_Inventory.Get(); }

  // As the player clicks: only a visible, usable button answers.
  bool Click(const std::string& handler, std::optional<std::string> argument = std::nullopt) {
    // Both no match and several matches count as a failed click. Where several buttons share a
    // handler, as the close buttons do, the argument has to single one out.
    auto buttons = Find_Usable_Buttons(*engine, handler, argument);
    if (buttons.size() != 1) return false;
    bool clicked = buttons[0]->Click();
    // One frame runs before the return, so the caller sees the menu after it has had a chance to
    // react.
    engine->Step_Frames(1);
    return clicked;
  }
  // The new text replaces what the field held, so a test may type several names in a row without
  // clearing it. A field that is not found gives false.
  bool Type(const std::string& field, const std::string& text) {
    auto* f = Find_Widget<UI_Input_Field>(*engine, field);
    return f && f->Type_Text(text);
  }
  // Acts as the player's own change of the toggle. The result says whether the toggle took it, not
  // whether the setting behind it changed: the parental lock still waits for its password.
  bool Toggle(const std::string& name, bool on) {
    auto* t = Find_Widget<UI_Toggle>(*engine, name);
    bool done = t && t->Set_By_Player(on);
    engine->Step_Frames(1);
    return done;
  }
  void Back() {
    engine->Get_Input().Tap(Input::Back_Button);
    engine->Step_Frames(2);  // a key goes down once per press
  }
  bool Shown(int panel) { return Menu().Panel_Shown(panel); }
  std::string Message() { return Menu().Get_Text(Main_Menu::Message_Text); }
  // Looks in the store, not at the character in memory, so it tells whether a save was really
  // written.
  bool Stored_Save() const { return Store->Has(Manager_DB::Saved_Game_Key); }

  // A failed ASSERT leaves only this helper, not the test that called it; the test runs on with
  // the failure recorded. The macros also require the return type to be void.
  void Agree_And_Open_Creation() {
    ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
    ASSERT_TRUE(Click("Button_Play"));
    ASSERT_TRUE(Shown(Main_Menu::Character_Creation_Panel));
  }
  // The defaults differ from the gender 0 and skin 0 that Play sets, so a test can tell a choice
  // that arrived from one that was lost. The frames at the end give the first save time to finish.
  void Create_Cat(const std::string& name, int gender = 1, int skin = 2) {
    Agree_And_Open_Creation();
    ASSERT_TRUE(Click("Button_Character_Choose_Gender", std::to_string(gender)));
    ASSERT_TRUE(Click("Button_Character_Choose_Skin", std::to_string(skin)));
    ASSERT_TRUE(Type("Input_Character_Name", name));
    ASSERT_TRUE(Click("Button_Character_Done"));
    engine->Step_Frames(20);
  }
};

// Each test gets a fresh menu at its first start, with the privacy question open, so most tests
// begin by agreeing to it.
struct Main_Menu_Test : ::testing::Test, Menu_Fixture {
  void SetUp() override { Open_Menu(); }
};

TEST_F(Main_Menu_Test, AFirstStartAsksForConsentAndStoresIt) {
  EXPECT_TRUE(Shown(Main_Menu::Privacy_Panel));
  EXPECT_FALSE(Shown(Main_Menu::Loading_Panel));
  EXPECT_EQ(Menu().Get_Text(2), "PLAY");
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  EXPECT_FALSE(Shown(Main_Menu::Privacy_Panel));
  EXPECT_TRUE(Shown(Main_Menu::Main_Buttons_Panel));
  EXPECT_EQ(Store->Get_String("Privacy_Policy"), "TRUE");
  // The recorded calls are counted by name together with their argument, so the line below checks
  // that the ads were started with true, and only once.
  EXPECT_EQ(Hub()->Manager_Game_Services->Calls.Count("Game_Services_Connect"), 1);
  EXPECT_EQ(Hub()->Manager_Ads->Calls.Count("Initialize_Ads true"), 1);
  // No game services and no saved game: the buttons are there at once.
  EXPECT_FALSE(Shown(Main_Menu::Loading_Panel));
  // Waits past the ten seconds after which a load may be cancelled: as nothing is loading, the
  // cancel button must stay hidden.
  engine->Step_Seconds(10.5);
  EXPECT_FALSE(Find_Widget<UI_Button>(*engine, "Button_Cancel_Cloud_Data_Loading")->Visible());
}

// Each fixed label has its own place in the text list; two widgets sharing
// one left the settings button without its label.
TEST_F(Main_Menu_Test, EveryButtonOfTheMainPanelShowsItsLabel) {
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  for (const char* label : {"Text_Play", "Text_Settings", "Text_Delete_Data"}) {
    auto* text = Find_Widget<UI_Text>(*engine, label);
    ASSERT_TRUE(text) << label;
    EXPECT_FALSE(text->Text.empty()) << label;
  }
  // The button and the title of the settings panel show the same words, although they are two
  // widgets.
  EXPECT_EQ(Find_Widget<UI_Text>(*engine, "Text_Settings")->Text,
            Find_Widget<UI_Text>(*engine, "Text_Settings_Title")->Text);
}

// Builds the waiting state by hand: a save exists in the store, the character in memory is
// unnamed, and the loading panel covers the buttons. Only the timeout routine is then started, so
// what follows comes from the timeout and the cancel button, not from a real cloud load.
TEST_F(Main_Menu_Test, ALoadThatNeverEndsMayBeCancelledAfterTenSeconds) {
  Create_Cat("Whiskers");
  Character().Character_Name = "NONAME";  // as if nothing had been read yet
  Menu().Set_Text(Main_Menu::Status_Text, Menu_Text(31));
  Menu().Show_Panel(Main_Menu::Loading_Panel, true);
  Menu().Show_Panel(Main_Menu::Main_Buttons_Panel, false);
  EXPECT_FALSE(Find_Widget<UI_Button>(*engine, "Button_Cancel_Cloud_Data_Loading")->Visible());
  Menu().Start_Routine(Menu().Cloud_Load_Timeout(Main_Menu::Cloud_Wait_Seconds));
  engine->Step_Seconds(10.5);
  ASSERT_TRUE(Click("Button_Cancel_Cloud_Data_Loading"));
  // Cancelling falls back to the local save, and reading that takes some frames; checked at once,
  // the name could still be NONAME.
  engine->Step_Frames(40);
  EXPECT_EQ(Message(), Menu_Text(5));
  EXPECT_TRUE(Shown(Main_Menu::Message_Panel));
  EXPECT_FALSE(Shown(Main_Menu::Loading_Panel));
  EXPECT_EQ(Character().Character_Name, "Whiskers");  // the local save was read
  // Full red on the marker shows the player that the game services are not connected.
  EXPECT_EQ(Menu().Markers[Main_Menu::Game_Services_Button]->Get_Component<UI_Image>()->Colour, (Color{1, 0, 0, 1}));
}

// Each case breaks one rule while the rules checked before it hold, except the first: there both
// gender and skin are unchosen, and text 30 shows that gender is asked first.
TEST_F(Main_Menu_Test, EachRefusalOfCharacterCreationInItsOrder) {
  Agree_And_Open_Creation();
  EXPECT_EQ(Character().Gender, 0);  // play chooses gender 0 and skin 0 to start with
  EXPECT_EQ(Character().Skin, 0);
  struct Case {
    const char* Why;
    int Gender, Skin;
    std::string Name;
    int Text_Row;
  };
  // Four texts cover the seven cases: 30 for the gender, 29 for the skin, 28 for a reserved or too
  // short name, 27 for a second space or a bad word. The last name is Cyrillic in UTF-8, five
  // letters in ten bytes.
  const Case cases[] = {
      {"gender unchosen", -1, -1, "Whiskers", 30},
      {"skin unchosen", 1, -1, "Whiskers", 29},
      {"reserved name", 1, 2, "NONAME", 28},
      {"short name", 1, 2, "Jo", 28},
      {"two spaces", 1, 2, "Big Tom Cat", 27},
      {"english bad word", 1, 2, "Idiot", 27},
      {"russian bad word", 1, 2, "\xD0\xB4\xD1\x83\xD1\x80\xD0\xB0\xD0\xBA", 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // Set directly, because opening creation has already chosen 0 for both and no button leads
    // back to -1.
    Character().Gender = c.Gender;
    Character().Skin = c.Skin;
    ASSERT_TRUE(Type("Input_Character_Name", c.Name));
    ASSERT_TRUE(Click("Button_Character_Done"));
    EXPECT_TRUE(Shown(Main_Menu::Message_Panel));
    EXPECT_EQ(Message(), Menu_Text(c.Text_Row));
    EXPECT_TRUE(Shown(Main_Menu::Character_Creation_Panel));
    // Closes the message so that the next case has to open it anew; otherwise a refusal that shows
    // nothing would pass unnoticed.
    ASSERT_TRUE(Click("Button_Close", "4"));
  }
  // Runs as many frames as Create_Cat allows for a save, so a save started by mistake would show
  // up here.
  engine->Step_Frames(20);
  EXPECT_EQ(Character().Character_Name, "NONAME");
  EXPECT_FALSE(Stored_Save());
}

TEST_F(Main_Menu_Test, ACreatedCatIsSavedAndPlayGoesToTheTutorial) {
  Create_Cat("Whiskers");
  EXPECT_EQ(Character().Character_Name, "Whiskers");
  EXPECT_EQ(Character().Gender, 1);
  EXPECT_EQ(Character().Skin, 2);
  EXPECT_EQ(Character().Eyes, 0);
  EXPECT_EQ(Character().Level, 1);
  // Creation also puts the chosen skin and the starting eyes into the inventory as owned, not just
  // onto the character.
  EXPECT_EQ(Inventory().Owned_Skins[2], 1);
  EXPECT_EQ(Inventory().Owned_Eyes[0], 1);
  EXPECT_NE(Hub()->Account_Id, "NONE");
  EXPECT_TRUE(Hub()->Save_To_Cloud);
  EXPECT_TRUE(Stored_Save());
  // Searches the stored text itself, which proves that the name reached the save and not only the
  // memory.
  EXPECT_NE(Store->Get_String(Manager_DB::Saved_Game_Key).find("\"character_name\":\"Whiskers\""), std::string::npos);
  EXPECT_FALSE(Shown(Main_Menu::Character_Creation_Panel));
  EXPECT_TRUE(Shown(Main_Menu::Main_Buttons_Panel));
  // The preview shows the chosen skin and the female size.
  Scene_Object* preview = Menu().Preview_Cat.Get();
  ASSERT_NE(preview, nullptr);
  EXPECT_FLOAT_EQ(preview->Local_Scale().x, 0.9f);
  EXPECT_EQ(preview->Get_Component_In_Children<Cat_Mesh_Renderer>(true)->Texture_Path("_MainTex"), "Skins/Cat_Skin_2");

  // Clicks the widget directly, since the helper would run a frame: the two checks below see the
  // menu just as Play left it, before the scene changes.
  ASSERT_TRUE(Find_Widget<UI_Button>(*engine, "Button_Play")->Click());
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Status_Text), Menu_Text(0));
  EXPECT_TRUE(Shown(Main_Menu::Loading_Panel));
  ASSERT_TRUE(Step_Until_Scene("02_Tutorial"));
}

TEST_F(Main_Menu_Test, ASecondStartOnTheSameStoreGoesPastCreation) {
  Create_Cat("Whiskers");
  ASSERT_TRUE(Stored_Save());

  Menu_Fixture next;
  // The second fixture takes over the disk of the first, and must do so before Open_Menu, which
  // starts the game on it. Its consent and saved cat then come from the first start.
  next.Disk = Disk;
  next.Open_Menu();
  ASSERT_EQ(next.engine->Active_Scene(), "01_Main_Menu");
  EXPECT_FALSE(next.Shown(Main_Menu::Privacy_Panel));
  // The saved game is read over several frames, so the name and the looks are checked only after
  // these.
  next.engine->Step_Frames(40);
  EXPECT_EQ(next.Character().Character_Name, "Whiskers");
  EXPECT_EQ(next.Character().Skin, 2);
  EXPECT_EQ(next.Character().Gender, 1);
  EXPECT_FALSE(next.Shown(Main_Menu::Loading_Panel));
  EXPECT_TRUE(next.Shown(Main_Menu::Main_Buttons_Panel));
  Scene_Object* preview = next.Menu().Preview_Cat.Get();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Active_Self());
  EXPECT_EQ(preview->Get_Component_In_Children<Cat_Mesh_Renderer>(true)->Texture_Path("_MainTex"), "Skins/Cat_Skin_2");
  ASSERT_TRUE(Find_Widget<UI_Button>(*next.engine, "Button_Play")->Click());
  EXPECT_FALSE(next.Shown(Main_Menu::Character_Creation_Panel));
  ASSERT_TRUE(next.Step_Until_Scene("02_Tutorial"));
}

// Goes through the whole life of the lock: set with a password, refused with a wrong one, cleared
// with the right one. The toggle only opens the password panel; the setting changes when a
// password is accepted.
TEST_F(Main_Menu_Test, TheParentalLockOpensOnlyWithItsPassword) {
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  Menu().Show_Panel(Main_Menu::Loading_Panel, false);
  ASSERT_TRUE(Click("Button_Settings_Open"));
  Manager_Settings& settings = *Settings();

  ASSERT_TRUE(Toggle("Toggle_Parental_Lock", true));
  EXPECT_TRUE(Menu().Second_Panel_Shown(Main_Menu::Parental_Lock_Panel));
  // Text 54 is the title when a password is to be set, text 55 further down when an existing one
  // is asked for.
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Parental_Lock_Title_Text), Menu_Text(54));
  // An empty input does nothing.
  ASSERT_TRUE(Click("Button_Parental_Lock_Password_Ok"));
  EXPECT_TRUE(Menu().Second_Panel_Shown(Main_Menu::Parental_Lock_Panel));
  // The setting is a string, "True" or "False", and stays "False" although the toggle is already
  // on.
  EXPECT_EQ(settings.Parental_Lock, "False");
  // The first password sets the lock; it is kept only as a hash.
  ASSERT_TRUE(Type("Input_Parental_Lock_Password", "meow42"));
  ASSERT_TRUE(Click("Button_Parental_Lock_Password_Ok"));
  EXPECT_EQ(settings.Parental_Lock, "True");
  EXPECT_FALSE(settings.Lock_Password.empty());
  EXPECT_EQ(settings.Lock_Password.find("meow42"), std::string::npos);
  EXPECT_FALSE(Menu().Second_Panel_Shown(Main_Menu::Parental_Lock_Panel));
  // The field is emptied after use, so the password does not stand there when the panel opens
  // again.
  EXPECT_EQ(Find_Widget<UI_Input_Field>(*engine, "Input_Parental_Lock_Password")->Text, "");

  // A wrong password keeps the lock, and the toggle shows it.
  ASSERT_TRUE(Toggle("Toggle_Parental_Lock", false));
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Parental_Lock_Title_Text), Menu_Text(55));
  ASSERT_TRUE(Type("Input_Parental_Lock_Password", "woof"));
  ASSERT_TRUE(Click("Button_Parental_Lock_Password_Ok"));
  EXPECT_EQ(settings.Parental_Lock, "True");
  EXPECT_TRUE(settings.Lock_Password_Matches("meow42"));
  // The player had switched the toggle off; after the refusal it must jump back on to agree with
  // the setting.
  EXPECT_TRUE(Find_Widget<UI_Toggle>(*engine, "Toggle_Parental_Lock")->Is_On);

  // The right one clears it.
  ASSERT_TRUE(Toggle("Toggle_Parental_Lock", false));
  ASSERT_TRUE(Type("Input_Parental_Lock_Password", "meow42"));
  ASSERT_TRUE(Click("Button_Parental_Lock_Password_Ok"));
  EXPECT_EQ(settings.Parental_Lock, "False");
  // Clearing the lock also drops the stored hash, so the next lock starts with a new password.
  EXPECT_TRUE(settings.Lock_Password.empty());
}

TEST_F(Main_Menu_Test, SettingsPassTheToggleAndSliderToTheSettings) {
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  ASSERT_TRUE(Click("Button_Settings_Open"));
  EXPECT_TRUE(Find_Widget<UI_Toggle>(*engine, "Toggle_Sound")->Is_On);
  ASSERT_TRUE(Toggle("Toggle_Sound", false));
  EXPECT_EQ(Settings()->Audio, "False");
  // The sky takes up the setting at once: it reads the clock again.
  Local_Time->Set(6 * 3600);
  ASSERT_TRUE(Toggle("Toggle_Day_Night", true));
  EXPECT_EQ(Settings()->Day_Night_Cycle, "True");
  // Six hours are 21600 of the 86400 seconds in a day, which gives 0.25.
  EXPECT_FLOAT_EQ(Hub()->Manager_Sky_System->Day_Fraction, 0.25f);
  auto* slider = Find_Widget<UI_Slider>(*engine, "Slider_Draw_Distance");
  ASSERT_TRUE(slider->Set_By_Player(55.6f));
  // The slider value is rounded, not cut off: 55.6 becomes 56, and the label shows the rounded
  // number.
  EXPECT_EQ(Settings()->Draw_Distance, 56);
  EXPECT_EQ(Menu().Get_Text(Main_Menu::Draw_Distance_Text), Menu_Text(50) + "56%");
}

// Each press closes one layer only. With the password panel open over the settings, the first
// press closes the password panel and the second the settings.
TEST_F(Main_Menu_Test, TheBackKeyClosesTheInnermostPanel) {
  // Nothing happens while the privacy question is open.
  Back();
  EXPECT_TRUE(Shown(Main_Menu::Privacy_Panel));
  EXPECT_FALSE(Shown(Main_Menu::Quit_Question_Panel));
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  Menu().Show_Panel(Main_Menu::Loading_Panel, true);
  Back();  // nor while loading
  EXPECT_FALSE(Shown(Main_Menu::Quit_Question_Panel));
  Menu().Show_Panel(Main_Menu::Loading_Panel, false);

  ASSERT_TRUE(Click("Button_Settings_Open"));
  ASSERT_TRUE(Toggle("Toggle_Parental_Lock", true));
  Back();
  EXPECT_FALSE(Menu().Second_Panel_Shown(Main_Menu::Parental_Lock_Panel));
  EXPECT_TRUE(Shown(Main_Menu::Settings_Panel));
  // Leaving the password panel without a password puts the toggle back, as the lock was never set.
  EXPECT_FALSE(Find_Widget<UI_Toggle>(*engine, "Toggle_Parental_Lock")->Is_On);
  Back();
  EXPECT_FALSE(Shown(Main_Menu::Settings_Panel));

  ASSERT_TRUE(Click("Button_Delete_Data"));
  Back();
  EXPECT_FALSE(Shown(Main_Menu::Delete_Question_Panel));
}

TEST_F(Main_Menu_Test, BackFromCharacterCreationResetsIt) {
  Agree_And_Open_Creation();
  Menu().Show_Panel(Main_Menu::Loading_Panel, false);
  ASSERT_TRUE(Click("Button_Character_Choose_Skin", "3"));
  ASSERT_TRUE(Type("Input_Character_Name", "Jo"));
  // The name of two letters is refused, which puts the message panel on top of the creation panel
  // for the back key to close first.
  ASSERT_TRUE(Click("Button_Character_Done"));
  EXPECT_TRUE(Shown(Main_Menu::Message_Panel));
  Back();  // the message first
  EXPECT_FALSE(Shown(Main_Menu::Message_Panel));
  EXPECT_TRUE(Shown(Main_Menu::Character_Creation_Panel));
  Back();
  EXPECT_FALSE(Shown(Main_Menu::Character_Creation_Panel));
  EXPECT_TRUE(Shown(Main_Menu::Main_Buttons_Panel));
  EXPECT_EQ(Find_Widget<UI_Input_Field>(*engine, "Input_Character_Name")->Text, "");
  // Leaving creation clears the typed name, the mark on the chosen skin and the look of the
  // preview, so the next visit starts from skin 0 again.
  EXPECT_EQ(Menu().Skin_Labels[3]->Text, "");
  Scene_Object* preview = Menu().Preview_Cat.Get();
  EXPECT_EQ(preview->Get_Component_In_Children<Cat_Mesh_Renderer>(true)->Texture_Path("_MainTex"), "Skins/Cat_Skin_0");
  Back();  // nothing else open: the quit question
  EXPECT_TRUE(Shown(Main_Menu::Quit_Question_Panel));
  // Argument 5 picks the close button of the quit question; closing it must not count as a request
  // to quit.
  ASSERT_TRUE(Click("Button_Close", "5"));
  EXPECT_FALSE(Shown(Main_Menu::Quit_Question_Panel));
  EXPECT_EQ(App->Quit_Requests, 0);
  Back();
  ASSERT_TRUE(Click("Button_Quit"));
  EXPECT_EQ(App->Quit_Requests, 1);
}

TEST_F(Main_Menu_Test, DeletingDataResetsEverythingAndStripsThePreview) {
  Create_Cat("Whiskers");
  // Puts on an item first, so that the reset to 0 after the deletion is a real change.
  Inventory().Equipped_Headwear = 3;
  // The same object is looked at again after the deletion: the preview is switched off, not
  // destroyed.
  Scene_Object* preview = Menu().Preview_Cat.Get();
  ASSERT_TRUE(preview->Active_Self());
  ASSERT_TRUE(Click("Button_Delete_Data"));
  EXPECT_TRUE(Shown(Main_Menu::Delete_Question_Panel));
  ASSERT_TRUE(Click("Button_Delete_Data_Yes"));
  engine->Step_Frames(20);
  EXPECT_FALSE(Shown(Main_Menu::Delete_Question_Panel));
  EXPECT_FALSE(Find_Widget<UI_Button>(*engine, "Button_Delete_Data")->Visible());
  EXPECT_FALSE(Stored_Save());
  EXPECT_EQ(Character().Character_Name, "NONAME");
  EXPECT_EQ(Inventory().Equipped_Headwear, 0);
  EXPECT_FALSE(preview->Active_Self());
  // Play now opens character creation again.
  ASSERT_TRUE(Click("Button_Play"));
  EXPECT_TRUE(Shown(Main_Menu::Character_Creation_Panel));
}

// Currency 0 starts 10 below the largest int, so a plain addition would overflow, which is
// undefined for signed numbers; the sum has to stop at INT_MAX. Currency 1 has room and grows as
// usual, 7 + 50000 = 50007.
TEST_F(Main_Menu_Test, TheCompensationSaturates) {
  Menu().Show_Panel(Main_Menu::Compensation_Panel, true);
  Inventory().Currencies[0] = INT_MAX - 10;
  Inventory().Currencies[1] = 7;
  ASSERT_TRUE(Click("Button_Claim_Compensation"));
  EXPECT_EQ(Inventory().Currencies[0], INT_MAX);
  EXPECT_EQ(Inventory().Currencies[1], 50007);
  EXPECT_FALSE(Shown(Main_Menu::Compensation_Panel));
}

TEST_F(Main_Menu_Test, AnAccountIsCompensatedOnce) {
  Hub()->Account_Id = "account-a";
  // The second claim on the same account still closes the panel but adds nothing.
  for (int shown = 0; shown < 2; ++shown) {
    Menu().Show_Panel(Main_Menu::Compensation_Panel, true);
    ASSERT_TRUE(Click("Button_Claim_Compensation"));
    EXPECT_FALSE(Shown(Main_Menu::Compensation_Panel));
  }
  EXPECT_EQ(Inventory().Currencies[1], Main_Menu::Compensation_Gems);
  Hub()->Account_Id = "account-b";
  Menu().Show_Panel(Main_Menu::Compensation_Panel, true);
  ASSERT_TRUE(Click("Button_Claim_Compensation"));
  // The inventory stays the same when the account changes, so the second account's gems come on
  // top of the first's.
  EXPECT_EQ(Inventory().Currencies[1], 2 * Main_Menu::Compensation_Gems);
}

TEST_F(Main_Menu_Test, AchievementsWithoutSignInShowAnAlertAndLinksOpenPages) {
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  ASSERT_TRUE(Click("Button_Show_Achievements"));
  ASSERT_EQ(Shown_Alerts->Queue.Open_Count(), 1u);
  EXPECT_EQ(Shown_Alerts->Queue.Top()->Title, "Cannot show achievements UI");
  EXPECT_EQ(Shown_Alerts->Queue.Top()->Text, "The user is not logged in to Game Center");
  ASSERT_EQ(Shown_Alerts->Queue.Top()->Buttons.size(), 1u);
  EXPECT_EQ(Shown_Alerts->Queue.Top()->Buttons[0].Label, "OK");
  // Set by hand in place of a real sign-in; the same button must now reach the game services.
  Hub()->Manager_Game_Services->Is_Signed_In = true;
  ASSERT_TRUE(Click("Button_Show_Achievements"));
  EXPECT_TRUE(Hub()->Manager_Game_Services->Calls.Count("Achievments_UI_Show") > 0);

  ASSERT_TRUE(Click("Button_Open_FB"));
  ASSERT_TRUE(Click("Button_Open_VK"));
  ASSERT_EQ(Links->Opened.size(), 2u);
  // Checks that both addresses have a form the opener accepts, without tying the test to the pages
  // themselves.
  for (const std::string& url : Links->Opened) EXPECT_TRUE(Is_Openable_Url(url)) << url;
}

// Covers two ways round the visible buttons: clicking a hidden widget directly and calling a
// handler by its name. Each has to be stopped by the button or the handler itself.
TEST_F(Main_Menu_Test, BadInputIsRefusedWithoutHarm) {
  Agree_And_Open_Creation();
  // A name of ten thousand characters keeps the field's sixteen.
  ASSERT_TRUE(Type("Input_Character_Name", std::string(10000, 'a')));
  EXPECT_EQ(Find_Widget<UI_Input_Field>(*engine, "Input_Character_Name")->Text, std::string(16, 'a'));
  // Control characters never reach the name.
  ASSERT_TRUE(Type("Input_Character_Name", "To\x01m\tCat"));
  EXPECT_EQ(Find_Widget<UI_Input_Field>(*engine, "Input_Character_Name")->Text, "TomCat");
  // A hidden button does nothing.
  EXPECT_FALSE(Click("Button_Delete_Data_Yes"));
  UI_Button* hidden = Find_Widget<UI_Button>(*engine, "Button_Delete_Data_Yes");
  ASSERT_NE(hidden, nullptr);
  // The helper above fails because it finds no usable button; this click goes to the widget
  // itself, which has to refuse as well.
  EXPECT_FALSE(hidden->Click());
  EXPECT_TRUE(Character().Character_Name == "NONAME");
  // Out-of-range choices sent by name are ignored with a log line.
  Log_Capture log;
  Menu().Object().Send_Message("Button_Character_Choose_Gender", 7);
  Menu().Object().Send_Message("Button_Character_Choose_Skin", -2);
  // Both stay at 0, the values Play set when creation opened, so neither 7 nor -2 was stored.
  EXPECT_EQ(Character().Gender, 0);
  EXPECT_EQ(Character().Skin, 0);
  EXPECT_TRUE(log.Contains("gender 7 is not a choice"));
  EXPECT_TRUE(log.Contains("skin -2 is not a choice"));
}

// The save mixes good and bad looks: headwear 99 does not exist, while skin 3 and glasses 2 do.
// The bad one alone falls back to nothing, and the others are still shown.
TEST_F(Main_Menu_Test, ASavedGameWithLooksOutOfRangeDressesThePreviewInZero) {
  ASSERT_TRUE(Click("Button_Privacy_Policy_Okay"));
  // Has to exist before the load, since the line about the headwear is written while the preview
  // is dressed.
  Log_Capture log;
  Hub()->Load_Data_From_Cloud_Continue(
      "{\"character_Data_Table\":{\"character_name\":\"Tom\", \"gender\":1, \"skin\":3, \"level\":2}, "
      "\"inventory_Data_Table\":{\"headwear\":99, \"glasses\":2}}");
  engine->Step_Frames(60);
  Scene_Object* preview = Menu().Preview_Cat.Get();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->Active_Self());
  EXPECT_TRUE(preview->Find_Child(Head_Point_Path)->Children().empty());
  ASSERT_EQ(preview->Find_Child(Eyes_Point_Path)->Children().size(), 1u);
  EXPECT_EQ(preview->Find_Child(Eyes_Point_Path)->Children()[0]->Name(), "Glasses_2");
  auto* mesh = preview->Get_Component_In_Children<Cat_Mesh_Renderer>(true);
  EXPECT_EQ(mesh->Texture_Path("_MainTex"), "Skins/Cat_Skin_3");
  // The save names no costume at all, and the preview then wears costume 0.
  EXPECT_EQ(mesh->Texture_Path("_CostumeTex"), "Costumes/Costume_0");
  EXPECT_FLOAT_EQ(preview->Local_Scale().y, 0.9f);
  EXPECT_TRUE(log.Contains("headwear 99 is not an item"));
}

}  // namespace
}  // namespace wh
