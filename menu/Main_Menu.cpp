/*
 * Drives the main menu: consent, loading a save, making a cat, settings and the smaller dialogs.
 * Buttons, toggles and the slider reach it as named messages registered in Awake, and each handler
 * works on the managers found through the hub, then shows or hides entries of the panel and marker
 * lists. Start picks the first panel by whether consent is stored, and a timed routine offers a
 * way out of a long cloud load. The status text is shared state: it also tells that routine
 * whether a level is already loading. Hub, managers and scene references may be null, so handlers
 * check them before use.
 */
#include "menu/Main_Menu.h"

#include <cstdio>
#include <string>

#include "camp/family/Manager_Cats_Family.h"
#include "core/Character_Name_Rules.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Settings.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "environment/Manager_Sky_System.h"
#include "localisation/Text_Tables.h"
#include "menu/Main_Menu_Layout.h"
#include "platform/Alerts.h"
#include "platform/App_Control.h"
#include "platform/System_Info.h"
#include "platform/Url_Opener.h"
#include "player/Cat_Dresser.h"
#include "player/Player_Inventory_Dummy.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Game_Services.h"

namespace wh {
namespace {

// Main-menu texts by their rows.
constexpr int Loading_Level_Row = 0;
constexpr int Sign_In_Failed_Row = 5;
constexpr int Version_Row = 7;
constexpr int Selected_Row = 10;
constexpr int Connecting_Row = 31;
constexpr int Disconnecting_Row = 32;
constexpr int Draw_Distance_Row = 50;
constexpr int Set_Password_Row = 54;
constexpr int Enter_Password_Row = 55;
constexpr int Damaged_Save_Text_Row = 38;
// Where the damaged-save message goes on the compensation panel.
constexpr const char* Damaged_Save_Text_Object = "Message";

// The alert shown when achievements are asked for without a sign-in.
constexpr int Achievements_Alert_Title_Row = 176, Achievements_Alert_Text_Row = 177;
// The accounts (by a short hash of their ids) that had the compensation for a damaged save.
constexpr const char* Compensation_Claimed_Key = "Compensation_Claimed";
// Not read from the text tables, so it is the same in every language.
constexpr const char* Achievements_Alert_Button = "OK";

// Settings are kept as the texts On and Off, not as bools; Manager_Settings::Is_On turns them
// back.
std::string Bool_Text(bool on) { return std::string(on ? Manager_Settings::On : Manager_Settings::Off); }

// May be null when the engine has no such service, so callers test it before reading or writing.
Key_Value_Store* Store_Of(const Component& c) { return c.Get_Engine().Service<Key_Value_Store>(); }

}  // namespace

void Main_Menu::Awake() {
  // The names here are the link between the scene's controls and this class: a control that sends
  // another name does not reach its handler.
  Register_Message_Void("Button_Privacy_Policy_Okay", [this] { Button_Privacy_Policy_Okay(); });
  Register_Message_Void("Button_Personalized_Ads_Disable", [this] { Button_Personalized_Ads_Disable(); });
  Register_Message_Void("Button_Game_Services_Connect_Disconnect",
                        [this] { Button_Game_Services_Connect_Disconnect(); });
  Register_Message_Void("Button_Play", [this] { Button_Play(); });
  // The fallback of -1 is not a valid gender, skin or panel, so a message without a number changes
  // nothing: the choices log a warning and Show_Entry ignores the index.
  Register_Message("Button_Character_Choose_Gender",
                   [this](const Message_Arg& a) { Button_Character_Choose_Gender(Arg_Int(a, -1)); });
  Register_Message("Button_Character_Choose_Skin",
                   [this](const Message_Arg& a) { Button_Character_Choose_Skin(Arg_Int(a, -1)); });
  Register_Message_Void("Button_Character_Done", [this] { Button_Character_Done(); });
  Register_Message_Void("Button_Settings_Open", [this] { Button_Settings_Open(); });
  // The index is captured by value, so each handler keeps its own toggle number after the loop
  // ends.
  for (int i = 0; i < Toggle_Count; ++i)
    Register_Message(Main_Menu_Layout::Toggle_Handlers[static_cast<std::size_t>(i)],
                     [this, i](const Message_Arg& a) { Toggle_Changed(i, Arg_Bool(a)); });
  Register_Message("Slider_Draw_Distance_Change",
                   [this](const Message_Arg& a) { Slider_Draw_Distance_Change(Arg_Float(a)); });
  Register_Message_Void("Button_Parental_Lock_Password_Ok", [this] { Button_Parental_Lock_Password_Ok(); });
  Register_Message_Void("Button_Delete_Data", [this] { Button_Delete_Data(); });
  Register_Message_Void("Button_Delete_Data_Yes", [this] { Button_Delete_Data_Yes(); });
  Register_Message_Void("Button_Cancel_Cloud_Data_Loading", [this] { Button_Cancel_Cloud_Data_Loading(); });
  Register_Message_Void("Button_Claim_Compensation", [this] { Button_Claim_Compensation(); });
  Register_Message_Void("Button_Show_Achievements", [this] { Button_Show_Achievements(); });
  // The address is copied into a string owned by the handler, which therefore does not depend on
  // the loop's reference.
  for (const Menu_Link& link : Main_Menu_Layout::Links)
    Register_Message_Void(std::string(link.Handler), [this, url = std::string(link.Url)] { Button_Open_Link(url); });
  Register_Message_Void("Button_Quit", [this] { Button_Quit(); });
  Register_Message_Void("Button_Load_Cloud_Data", [this] { Button_Load_Cloud_Data(); });
  Register_Message("Button_Close", [this](const Message_Arg& a) { Button_Close(Arg_Int(a, -1)); });
  Register_Message_Void("Button_Back", [this] { Button_Back(); });
}

void Main_Menu::Start() {
  // A hub set from outside is kept; the search runs just when none was given.
  if (!Hub) Hub = Manager_DB::Find_Hub(Get_Engine());
  if (!Hub) Log::Error("Main menu: no hub tagged \"Manager_DB\"");
  Manager_DB* hub = Hub.Get();
  Key_Value_Store* store = Store_Of(*this);
  // Only the presence of the key counts here, not its value. Button_Privacy_Policy_Okay writes it,
  // so the question comes back on each start until it is answered.
  if (store && store->Has(Consent_Key)) {
    Show_Panel(Loading_Panel, true);
    // There is no cloud to wait for in such a store, so the local save is tried at once and no
    // timeout is started.
    if (hub && hub->Is_Store_Without_Game_Services) {
      Load_Local_Save_Or_Show_Buttons();
    } else {
      if (hub)
        if (auto* scenes = hub->Manager_Scene.Get()) scenes->Main_Menu_Connect_Method();
      // Started even without a hub, so the loading panel can still get its cancel button.
      Start_Routine(Cloud_Load_Timeout(Cloud_Wait_Seconds));
    }
  } else {
    Show_Panel(Privacy_Panel, true);
  }
  // Runs on both paths, since the privacy panel needs its texts as much as the menu does.
  Start_Routine(Setup_Menu_Texts());
}

void Main_Menu::Update() {
  if (Get_Engine().Get_Input().Back_Pressed()) Button_Back();
}

// --- panels and texts ---------------------------------------------------------

namespace {

// An index outside the list or an empty reference is ignored, so callers can pass on numbers that
// came from a message unchecked.
template <std::size_t N>
void Show_Entry(const std::array<Object_Ref, N>& list, int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(N)) return;
  if (Scene_Object* o = list[static_cast<std::size_t>(index)].Get()) o->Set_Active(shown);
}

// A missing entry counts as hidden. Button_Back relies on this when it asks about panels that a
// scene may not have set.
template <std::size_t N>
bool Entry_Shown(const std::array<Object_Ref, N>& list, int index) {
  if (index < 0 || index >= static_cast<int>(N)) return false;
  Scene_Object* o = list[static_cast<std::size_t>(index)].Get();
  return o && o->Active_Self();
}

}  // namespace

void Main_Menu::Show_Panel(int panel, bool shown) { Show_Entry(Panels, panel, shown); }
bool Main_Menu::Panel_Shown(int panel) const { return Entry_Shown(Panels, panel); }
void Main_Menu::Show_Second_Panel(int panel, bool shown) { Show_Entry(Second_Panels, panel, shown); }
bool Main_Menu::Second_Panel_Shown(int panel) const { return Entry_Shown(Second_Panels, panel); }
void Main_Menu::Show_Marker(int marker, bool shown) { Show_Entry(Markers, marker, shown); }

void Main_Menu::Set_Text(int slot, const std::string& text) {
  if (slot < 0 || slot >= Text_Count) return;
  if (UI_Text* t = Texts[static_cast<std::size_t>(slot)].Get()) t->Text = text;
}

// A missing slot reads as an empty text. In Cloud_Load_Timeout that differs from the level-loading
// text, so the cancel button may still appear.
std::string Main_Menu::Get_Text(int slot) const {
  if (slot < 0 || slot >= Text_Count) return {};
  UI_Text* t = Texts[static_cast<std::size_t>(slot)].Get();
  return t ? t->Text : std::string();
}

void Main_Menu::Show_Message(const std::string& text) {
  Set_Text(Message_Text, text);
  Show_Panel(Message_Panel, true);
}

// The pieces are joined with nothing between them: a distance of 80 gives the row's text, then
// "80", then the suffix, so any blank has to be in the row or the suffix.
void Main_Menu::Write_Draw_Distance_Label(int distance) {
  Set_Text(Draw_Distance_Text,
           Text(Get_Engine(), Table::Texts_Main_Menu, Draw_Distance_Row) + std::to_string(distance) + std::string(Draw_Distance_Suffix));
}

Routine Main_Menu::Setup_Menu_Texts() {
  for (const Menu_Label& label : Main_Menu_Layout::Labels) Set_Text(label.Slot, Text(Get_Engine(), Table::Texts_Main_Menu, label.Row));
  std::string version;
  if (auto* info = Get_Engine().Service<System_Info>()) version = info->App_Version();
  // Without the System_Info service the version stays empty and the label shows the row's text
  // alone.
  Set_Text(Main_Menu_Layout::Version_Slot, Text(Get_Engine(), Table::Texts_Main_Menu, Version_Row) + version);
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  // Without settings the label and the slider both show the default, so the two agree.
  int distance = settings ? settings->Draw_Distance : Manager_Settings::Draw_Distance_Default;
  Write_Draw_Distance_Label(distance);
  if (UI_Slider* slider = Draw_Distance_Slider.Get()) slider->Value = static_cast<float>(distance);
  co_await Wait_End_Of_Frame();
  // The hub is looked up again rather than carrying the earlier pointer across the wait, in which
  // the object may have gone.
  hub = Hub.Get();
  bool without_services = hub && hub->Is_Store_Without_Game_Services;
  bool variant = hub && hub->Build_Variant_Flag;
  // A store without services shows A and hides B and the badge. With services, the variant build
  // shows B alone, and the ordinary build shows A, B and the badge. A missing hub counts as the
  // ordinary build with services.
  Show_Marker(Store_Button_A, without_services || !variant);
  Show_Marker(Store_Button_B, !without_services);
  Show_Second_Panel(Cloud_Badge_Group, !without_services && !variant);
}

Routine Main_Menu::Cloud_Load_Timeout(double seconds) {
  co_await Wait_Seconds(seconds);
  // By now the load may have ended, or Button_Play may have put up the same panel for a level. The
  // status text tells the two apart: cancelling is offered for a cloud load but not once a level
  // is loading.
  if (Panel_Shown(Loading_Panel) && Get_Text(Status_Text) != Text(Get_Engine(), Table::Texts_Main_Menu, Loading_Level_Row))
    Show_Marker(Cancel_Loading_Button, true);
}

// --- consent, sign-in and loading --------------------------------------------

void Main_Menu::Load_Local_Save() {
  // Does nothing without a store, a hub or a saved game. The stored text goes through the hub's
  // Load_Data_From_Cloud_Continue, so that method must accept local saves as well.
  Key_Value_Store* store = Store_Of(*this);
  Manager_DB* hub = Hub.Get();
  if (store && hub && store->Has(Manager_DB::Saved_Game_Key))
    hub->Load_Data_From_Cloud_Continue(store->Get_String(Manager_DB::Saved_Game_Key));
}

void Main_Menu::Load_Local_Save_Or_Show_Buttons() {
  Key_Value_Store* store = Store_Of(*this);
  // With a save the loading panel is left as it is; without one there is nothing to load, so the
  // menu opens for a new player.
  if (store && store->Has(Manager_DB::Saved_Game_Key)) {
    Load_Local_Save();
  } else {
    Show_Panel(Loading_Panel, false);
    Show_Panel(Main_Buttons_Panel, true);
  }
}

void Main_Menu::Button_Privacy_Policy_Okay() {
  Show_Panel(Privacy_Panel, false);
  Show_Panel(Loading_Panel, true);
  Show_Panel(Main_Buttons_Panel, true);
  // Consent is written before the hub is looked at, so the answer is kept even when there are no
  // managers to act on it.
  if (Key_Value_Store* store = Store_Of(*this)) {
    store->Set_String(Consent_Key, Consent_Value);
    store->Save();
  }
  Manager_DB* hub = Hub.Get();
  if (!hub) return;
  if (auto* ads = hub->Manager_Ads.Get()) ads->Initialize_Ads(true);
  if (auto* services = hub->Manager_Game_Services.Get()) services->Game_Services_Connect();
  // The connection may never answer, so the same timeout as in Start is set going here.
  if (!hub->Is_Store_Without_Game_Services) Start_Routine(Cloud_Load_Timeout(Cloud_Wait_Seconds));
}

void Main_Menu::Button_Personalized_Ads_Disable() {
  if (Manager_DB* hub = Hub.Get())
    if (auto* ads = hub->Manager_Ads.Get()) ads->Revoke_User_Consent();
}

void Main_Menu::Button_Game_Services_Connect_Disconnect() {
  Manager_DB* hub = Hub.Get();
  auto* services = hub ? hub->Manager_Game_Services.Get() : nullptr;
  if (!services) return;
  if (services->Is_Signed_In) {
    Set_Text(Status_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Disconnecting_Row));
    Show_Panel(Loading_Panel, true);
    services->Is_Signed_In = false;
  } else {
    // Text and panel are set before the call, so a result that arrives during the call is not
    // overwritten by "connecting".
    Set_Text(Status_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Connecting_Row));
    Show_Panel(Loading_Panel, true);
    services->Game_Services_Connect();
  }
}

void Main_Menu::Show_Game_Services_Look(bool synchronised) {
  // Green means synchronised and red means not. A missing button or one without an image is left
  // alone.
  if (Scene_Object* button = Markers[Game_Services_Button].Get())
    if (auto* image = button->Get_Component<UI_Image>()) image->Colour = synchronised ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
}

void Main_Menu::Button_Cancel_Cloud_Data_Loading() {
  Show_Game_Services_Look(false);
  // The message is written before its panel is shown, so no older text appears in it.
  Set_Text(Message_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Sign_In_Failed_Row));
  Show_Panel(Loading_Panel, false);
  Show_Panel(Message_Panel, true);
  // Giving up on the cloud falls back to the save on this device; if there is none, this call
  // changes nothing.
  Load_Local_Save();
  Show_Marker(Cancel_Loading_Button, false);
}

// --- play and character creation ----------------------------------------------

void Main_Menu::Button_Play() {
  Manager_DB* hub = Hub.Get();
  auto* character = hub ? hub->Manager_Character.Get() : nullptr;
  if (!character) {
    Log::Error("Main menu: no character state; play is not possible");
    return;
  }
  // A character without a name has not been made yet, so Play opens the creation panel instead of
  // a level.
  if (character->Character_Name == Manager_Character::No_Name) {
    Show_Panel(Main_Buttons_Panel, false);
    Show_Panel(Character_Creation_Panel, true);
    if (Scene_Object* preview = Preview_Cat.Get()) preview->Set_Active(true);
    // Both first choices go through the normal handlers, so the stored state, the labels and the
    // preview start out in agreement, whatever an earlier, abandoned attempt left in the
    // character.
    Button_Character_Choose_Gender(0);
    Button_Character_Choose_Skin(0);
    return;
  }
  Show_Panel(Loading_Panel, true);
  Show_Marker(Cancel_Loading_Button, false);
  // Cloud_Load_Timeout compares against exactly this row; another text here would let the cancel
  // button appear over a level that is loading.
  Set_Text(Status_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Loading_Level_Row));
  if (UI_Image* backdrop = Loading_Backdrop.Get()) backdrop->Colour = Color{0, 0, 0, 1};
  auto* quests = hub->Manager_Quests.Get();
  // A missing quest manager counts as an unfinished tutorial, so the player is sent to the
  // tutorial and not to the camp.
  bool tutorial_done = quests && quests->Tutorial_Complete;
  if (auto* scenes = hub->Manager_Scene.Get())
    scenes->Load_Level_Offline(std::string(tutorial_done ? Scene_Camp : Scene_Tutorial));
}

void Main_Menu::Button_Character_Choose_Gender(int gender) {
  if (gender != 0 && gender != 1) {
    Log::Warning("Main menu: gender " + std::to_string(gender) + " is not a choice; ignored");
    return;
  }
  Manager_DB* hub = Hub.Get();
  // The choice is stored at once, not when the panel is confirmed, because Button_Character_Done
  // reads it back from the character.
  if (auto* character = hub ? hub->Manager_Character.Get() : nullptr) character->Gender = gender;
  // Every label is rewritten, so the old mark goes as the new one comes: choosing 1 puts the
  // "selected" text on label 1 and empties label 0.
  for (std::size_t i = 0; i < Gender_Labels.size(); ++i)
    if (UI_Text* label = Gender_Labels[i].Get())
      label->Text = static_cast<int>(i) == gender ? Text(Get_Engine(), Table::Texts_Main_Menu, Selected_Row) : std::string();
  if (Scene_Object* preview = Preview_Cat.Get())
    preview->Set_Local_Scale(Vec3::One() * (gender == 1 ? Female_Preview_Scale : 1.0f));
}

void Main_Menu::Button_Character_Choose_Skin(int skin) {
  // Valid skins run from 0 to Skin_Choices - 1; anything else leaves the character and the preview
  // untouched.
  if (skin < 0 || skin >= Skin_Choices) {
    Log::Warning("Main menu: skin " + std::to_string(skin) + " is not a choice; ignored");
    return;
  }
  Manager_DB* hub = Hub.Get();
  if (auto* character = hub ? hub->Manager_Character.Get() : nullptr) {
    character->Skin = skin;
    // Eyes go back to 0 with each skin, which matches the one eye entry that Button_Character_Done
    // marks as owned.
    character->Eyes = 0;
  }
  if (Scene_Object* preview = Preview_Cat.Get()) Apply_Look_Texture(*preview, Look_Category::Skin, skin, "the preview cat");
  for (std::size_t i = 0; i < Skin_Labels.size(); ++i)
    if (UI_Text* label = Skin_Labels[i].Get())
      label->Text = static_cast<int>(i) == skin ? Text(Get_Engine(), Table::Texts_Main_Menu, Selected_Row) : std::string();
}

void Main_Menu::Button_Character_Done() {
  Manager_DB* hub = Hub.Get();
  auto* character = hub ? hub->Manager_Character.Get() : nullptr;
  if (!character) {
    Log::Error("Main menu: no character state; the cat cannot be made");
    return;
  }
  UI_Input_Field* field = Name_Field.Get();
  // A missing field gives an empty name, which goes through the same check as a typed one.
  std::string name = field ? field->Text : std::string();
  // The check comes before the name or any ownership is written, so a refusal leaves the character
  // nameless and the panel open for another try.
  Name_Verdict verdict =
      Character_Name_Rules::Check(character->Gender, character->Skin, name, &Game_Bad_Word_Filter(Get_Engine()));
  if (verdict != Name_Verdict::Accepted) {
    std::string message = Text(Get_Engine(), Table::Texts_Main_Menu, Character_Name_Rules::Refusal_Text(verdict));
    // This verdict alone gets a fixed detail added to the translated text.
    if (verdict == Name_Verdict::Cannot_Check) message += Character_Name_Rules::Cannot_Check_Detail;
    Show_Message(message);
    return;
  }
  character->Character_Name = name;
  if (hub->Account_Type != Manager_DB::Basic_Account) hub->Account_Type = Manager_DB::Basic_Account;
  // An id is drawn just when there is none, so an account that already has one keeps it.
  if (hub->Account_Id == Manager_DB::No_Account_Id) hub->Account_Id = Get_Engine().Rng().Guid_V4();
  if (auto* inventory = hub->Manager_Inventory.Get()) {
    // Marks an entry as owned by writing 1. An index outside the list is skipped, so the list
    // never grows here.
    auto mark = [](std::vector<int>& owned, int index) {
      if (index >= 0 && static_cast<std::size_t>(index) < owned.size()) owned[static_cast<std::size_t>(index)] = 1;
    };
    mark(inventory->Owned_Skins, character->Skin);
    mark(inventory->Owned_Eyes, 0);
  }
  // The level has to be in place before the variables are calculated, and both before the save, so
  // that what is stored is the finished cat.
  character->Level = 1;
  character->Calculate_All_Variables();
  hub->Save_Data(true);
  Show_Panel(Main_Buttons_Panel, true);
  Show_Panel(Character_Creation_Panel, false);
}

void Main_Menu::Close_Character_Creation() {
  Show_Panel(Character_Creation_Panel, false);
  Show_Panel(Main_Buttons_Panel, true);
  // Clears what was typed and marked, but not the gender and skin already stored in the character;
  // Button_Play resets those to 0 when it opens the panel again.
  for (auto& label : Gender_Labels)
    if (UI_Text* t = label.Get()) t->Text.clear();
  for (auto& label : Skin_Labels)
    if (UI_Text* t = label.Get()) t->Text.clear();
  if (UI_Input_Field* field = Name_Field.Get()) field->Text.clear();
  if (Scene_Object* preview = Preview_Cat.Get()) Apply_Look_Texture(*preview, Look_Category::Skin, 0, "the preview cat");
}

// --- settings and the parental lock -------------------------------------------

void Main_Menu::Set_Toggles_From_Settings() {
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  if (!settings) return;
  // Place i is written to Toggles[i], so the order here must be that of the indices Toggle_Changed
  // switches on. A new toggle needs an entry here and a case there.
  const std::string* values[Toggle_Count] = {&settings->Audio,          &settings->Realtime_Shadows,
                                             &settings->Day_Night_Cycle, &settings->Fixed_Joystick,
                                             &settings->Parental_Lock,   &settings->FPS_Boost,
                                             &settings->Post_Processing};
  for (int i = 0; i < Toggle_Count; ++i)
    if (UI_Toggle* toggle = Toggles[static_cast<std::size_t>(i)].Get())
      toggle->Is_On = Manager_Settings::Is_On(*values[i]);
}

void Main_Menu::Button_Settings_Open() {
  Show_Panel(Settings_Panel, true);
  // Toggles are read from the settings at each opening, so they follow values that a load or a
  // reset changed since the last time.
  Set_Toggles_From_Settings();
  Close_Parental_Lock_Panel();
}

void Main_Menu::Toggle_Changed(int toggle, bool on) {
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  if (!settings) return;
  std::string value = Bool_Text(on);
  switch (toggle) {
    case Sound_Toggle: settings->Toggle_Audio(value); break;
    case Shadows_Toggle: settings->Toggle_Realtime_Shadows(value); break;
    case Day_Night_Toggle:
      // The setting is changed first, and the sky system is asked to update its light after it.
      settings->Toggle_Day_Night_Cycle(value);
      if (auto* sky = hub->Manager_Sky_System.Get()) sky->Update_Light_Settings();
      break;
    case Fixed_Joystick_Toggle: settings->Toggle_Fixed_Joystick(value); break;
    // The one toggle that changes no setting by itself: it opens the password box, and
    // Button_Parental_Lock_Password_Ok decides.
    case Parental_Lock_Toggle: Open_Parental_Lock_Panel(); break;
    case FPS_Boost_Toggle: settings->Toggle_FPS_Boost(value); break;
    case Post_Processing_Toggle: settings->Toggle_Post_Processing(value); break;
    default: break;
  }
}

void Main_Menu::Slider_Draw_Distance_Change(float value) {
  // The fraction is cut off, not rounded: 79.9 becomes 79. Label and setting use the same whole
  // number.
  int distance = static_cast<int>(value);
  Write_Draw_Distance_Label(distance);
  if (Manager_DB* hub = Hub.Get())
    if (auto* settings = hub->Manager_Settings.Get()) settings->Change_Draw_Distance(distance);
}

void Main_Menu::Open_Parental_Lock_Panel() {
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  // Decides between asking for the stored password and asking for a new one. Missing settings
  // count as having no password.
  bool has_password = settings && !settings->Lock_Password.empty();
  Set_Text(Parental_Lock_Title_Text, Text(Get_Engine(), Table::Texts_Main_Menu, has_password ? Enter_Password_Row : Set_Password_Row));
  Show_Second_Panel(Parental_Lock_Panel, true);
}

void Main_Menu::Close_Parental_Lock_Panel() {
  Show_Second_Panel(Parental_Lock_Panel, false);
  if (UI_Input_Field* field = Password_Field.Get()) field->Text.clear();
  // The toggle shows the lock as it is, whatever was clicked meanwhile.
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  // Undoes a click that was not confirmed: with the lock on, a click turns the toggle off, and
  // closing the box without the password turns it on again.
  if (UI_Toggle* toggle = Toggles[Parental_Lock_Toggle].Get(); toggle && settings)
    toggle->Is_On = Manager_Settings::Is_On(settings->Parental_Lock);
}

void Main_Menu::Button_Parental_Lock_Password_Ok() {
  UI_Input_Field* field = Password_Field.Get();
  // An empty box is ignored and the panel stays open.
  if (!field || field->Text.empty()) return;
  Manager_DB* hub = Hub.Get();
  Manager_Settings* settings = hub ? hub->Manager_Settings.Get() : nullptr;
  UI_Toggle* toggle = Toggles[Parental_Lock_Toggle].Get();
  if (settings && toggle) {
    // The click that opened the box has already flipped the toggle, so it holds the state the
    // player wants. It must be read before the panel closes, because closing sets the toggle back
    // to the stored lock.
    std::string wanted = Bool_Text(toggle->Is_On);
    if (!Manager_Settings::Is_On(settings->Parental_Lock)) {
      // The typed text becomes the password (kept only as a hash).
      settings->Toggle_Parental_Lock(wanted);
    } else if (settings->Lock_Password_Matches(field->Text)) {
      settings->Toggle_Parental_Lock(wanted);
    } else {
      // A wrong password also falls through to the close below, which clears the box and resets
      // the toggle; the player has to click the toggle again to retry.
      Log::Info("Parental lock: the password typed is not the stored one; the lock stays");
    }
  }
  Close_Parental_Lock_Panel();
}

// --- delete, compensation, achievements, links, quit ---------------------------

void Main_Menu::Button_Delete_Data() { Show_Panel(Delete_Question_Panel, true); }

void Main_Menu::Button_Delete_Data_Yes() {
  Show_Panel(Delete_Question_Panel, false);
  // The delete button goes before the reset runs, so this menu does not offer a second one
  // straight away.
  Show_Marker(Delete_Data_Button, false);
  // The full reset of every manager; in the menu it also strips the preview.
  if (Manager_DB* hub = Hub.Get()) hub->Delete_All_Progress();
}

void Main_Menu::Show_Loaded_Cat() {
  if (Scene_Object* preview = Preview_Cat.Get()) {
    preview->Set_Active(true);
    // Sent by name and marked optional, unlike Redress_Preview_Defaults, which finds the component
    // and calls it directly.
    preview->Send_Message("Equip_Items", false, Message_Need::Optional);
  }
}

void Main_Menu::Show_Damaged_Save_Message() {
  Show_Panel(Loading_Panel, false);
  Show_Panel(Main_Buttons_Panel, true);
  Show_Panel(Compensation_Panel, true);
  Scene_Object* panel = Panels[Compensation_Panel].Get();
  if (!panel) return;
  // The text object is looked up by name and made under the panel when absent, so showing the
  // message again reuses it instead of adding a second one.
  Scene_Object* holder = panel->Find_Child(Damaged_Save_Text_Object);
  if (!holder) holder = &Get_Engine().Create_Object(Damaged_Save_Text_Object, panel);
  UI_Text* text = holder->Get_Component<UI_Text>();
  if (!text) text = &holder->Add_Component<UI_Text>();
  text->Text = Text(Get_Engine(), Table::Texts_Main_Menu, Damaged_Save_Text_Row);
}

void Main_Menu::Redress_Preview_Defaults() {
  Scene_Object* preview = Preview_Cat.Get();
  if (!preview) return;
  // Passes true where Show_Loaded_Cat sends false; a preview without this component is left as it
  // is.
  if (auto* dummy = preview->Get_Component<Player_Inventory_Dummy>()) dummy->Equip_Items(true);
}

void Main_Menu::Button_Claim_Compensation() {
  // The panel closes first, so it goes away even when nothing is paid out below.
  Show_Panel(Compensation_Panel, false);
  Manager_DB* hub = Hub.Get();
  auto* inventory = hub ? hub->Manager_Inventory.Get() : nullptr;
  if (!inventory) return;
  // Once per account: a save damaged again, or the panel shown again, pays nothing more.
  Key_Value_Store* store = Store_Of(*this);
  // The line break ends each entry, so the stored value is a list with one account per line and a
  // new claim is simply appended.
  const std::string account = Id_For_Log(hub->Account_Id) + "\n";
  std::string claimed = store ? store->Get_String(Compensation_Claimed_Key) : std::string();
  if (claimed.find(account) != std::string::npos) {
    Log::Info("Main menu: this account has had its compensation already");
    return;
  }
  // The claim is saved before the money is added: if the game stops in between, the account misses
  // a payment but cannot collect it twice.
  if (store) {
    store->Set_String(Compensation_Claimed_Key, claimed + account);
    store->Save();
  }
  inventory->Add_Currency(Manager_Inventory::Coins, Compensation_Coins);
  inventory->Add_Currency(Manager_Inventory::Gems, Compensation_Gems);
}

void Main_Menu::Button_Show_Achievements() {
  Manager_DB* hub = Hub.Get();
  auto* services = hub ? hub->Manager_Game_Services.Get() : nullptr;
  if (services && services->Is_Signed_In) {
    services->Achievments_UI_Show();
    return;
  }
  // The alert names the platform's own game service, in the player's language.
  const std::string title = Text(Get_Engine(), Table::Texts_Interface, Achievements_Alert_Title_Row);
  // Both texts are copies, so the title can still be logged after the alert has been moved away.
  const std::string text = Text(Get_Engine(), Table::Texts_Interface, Achievements_Alert_Text_Row);
  Log::Info(title + ": " + text + ".");
  // The single button carries an empty action, since there is nothing to do beyond closing the
  // alert.
  Alert alert{title, text, {{Achievements_Alert_Button, {}}}};
  if (auto* alerts = Get_Engine().Service<Alerts>()) alerts->Show(std::move(alert));
  else Log::Warning("Alert (nowhere to show it): " + title);
}

void Main_Menu::Button_Open_Link(const std::string& link) {
  // Without an opener the link is logged and the menu carries on.
  if (auto* opener = Get_Engine().Service<Url_Opener>()) opener->Open_Url(link);
  else Log::Warning("Main menu: no link opener; \"" + link + "\" is not opened");
}

void Main_Menu::Button_Quit() {
  if (auto* app = Get_Engine().Service<App_Control>()) app->Request_Quit();
  else Log::Warning("Main menu: quitting is not possible here");
}

void Main_Menu::Button_Close(int panel) {
  // Two panels need more than hiding: character creation clears its choices, and settings also
  // closes the password box, which belongs to the second list and would keep its typed text.
  if (panel == Character_Creation_Panel) Close_Character_Creation();
  else if (panel == Settings_Panel) {
    Close_Parental_Lock_Panel();
    Show_Panel(Settings_Panel, false);
  }
  else Show_Panel(panel, false);
}

void Main_Menu::Button_Back() {
  // Back does nothing while one of these is shown; they have to be answered, or to finish, by
  // their own means.
  if (Panel_Shown(Privacy_Panel) || Panel_Shown(Loading_Panel) || Panel_Shown(Dialog_8_Panel) ||
      Panel_Shown(Compensation_Panel))
    return;
  // Each press closes one layer, the innermost first. With the password box open over the
  // settings, the first press closes the box, the second the settings, and a third asks whether to
  // quit if nothing else is open.
  if (Panel_Shown(Delete_Question_Panel)) Show_Panel(Delete_Question_Panel, false);
  else if (Second_Panel_Shown(Parental_Lock_Panel)) Close_Parental_Lock_Panel();
  else if (Panel_Shown(Settings_Panel)) Show_Panel(Settings_Panel, false);
  else if (Panel_Shown(Message_Panel)) Show_Panel(Message_Panel, false);
  else if (Panel_Shown(Character_Creation_Panel)) Close_Character_Creation();
  else Show_Panel(Quit_Question_Panel, true);
}

}  // namespace wh
