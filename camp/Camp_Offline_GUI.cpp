#include "camp/Camp_Offline_GUI.h"

#include <algorithm>

#include "camp/Name_Colors.h"
#include "camp/Stats_Panel.h"
#include "camp/family/Manager_Cats_Family.h"
#include "camp/shops/Camp_Offline_Barbershop.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "core/Manager_Quests.h"
#include "core/Manager_Scene.h"
#include "core/Scene_Names.h"
#include "core/Tags.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "engine/Scene_Object.h"
#include "engine/ui/UI_Image.h"
#include "engine/ui/Widgets.h"
#include "localisation/Text_Tables.h"
#include "platform/Url_Opener.h"
#include "platform/rooms/Room_Client.h"
#include "services/Friend_List_Creator.h"
#include "services/Manager_Ads.h"
#include "services/Manager_Friends.h"
#include "services/Manager_Game_Services.h"
#include "services/Manager_IAP.h"

namespace wh {
namespace {

constexpr int Locations_Per_Map = 3;
constexpr int Adventure_Location_Count = 21;  // seven maps, three locations each
constexpr int Map_Count = 7;
constexpr const char* Map_List_Names[3] = {"Peaceful_Maps", "Battle_Maps", "Battleground_Maps"};

}  // namespace

void Camp_Offline_GUI::Awake() {
  Record_Messages(*this, Calls, {"Update_Player_Money", "Update_Food_Bonus_Indicators", "Disable_Controls"});
  // Both refresh the whole stats panel.
  for (const char* name : {"Update_Player_HP", "Update_Player_EXP_And_Level"})
    Register_Message_Void(name, [this, name] {
      Calls.Add(name);
      Set_Character_Name_And_Level();
    });
  Register_Message("Rewarded_Ad_Closed", [this](const Message_Arg& a) { Rewarded_Ad_Closed(Arg_String(a)); });
  Register_Message("Watch_Rewarded_Ad", [this](const Message_Arg& a) { Watch_Rewarded_Ad(Arg_Int(a)); });
  Register_Message_Void("Button_Daily_Quest_Change", [this] { Button_Daily_Quest_Change(); });
  Register_Message("IAP_Buy", [this](const Message_Arg& a) { IAP_Buy(Arg_String(a)); });
  Register_Message_Void("Hide_Processing_Panel", [this] { Hide_Processing_Panel(); });
  Register_Message_Void("Show_Rating_Panel", [this] { Show_Rating_Panel(); });
  Register_Message_Void("Leaderboard_Station_Entered", [this] { Leaderboard_Station_Entered(); });
  Register_Message("Button_Leaderboard_Show", [this](const Message_Arg& a) { Button_Leaderboard_Show(Arg_Int(a)); });
  Register_Message_Void("Button_Rate_Game_Yes", [this] { Button_Rate_Game_Yes(); });
  Register_Message_Void("Interstitial_Ad_Close", [this] { Interstitial_Ad_Close(); });
  Register_Message("Button_Load_Level", [this](const Message_Arg& a) { Button_Load_Level(Arg_Int(a)); });
  Register_Message_Void("Button_Online_Open", [this] { Button_Online_Open(); });
  Register_Message_Void("Button_Peaceful_Server", [this] { Button_Online_Mode(0); });
  Register_Message_Void("Button_Battle_Server", [this] { Button_Online_Mode(1); });
  Register_Message_Void("Button_Battleground_Server", [this] { Button_Online_Mode(2); });
  Register_Message_Void("Button_Friend_List_Open", [this] { Button_Friend_List_Open(); });
  Register_Message(Friend_List_Creator::Connect_Handler,
                   [this](const Message_Arg& a) { Button_Friend_List_Friend_Connect(Arg_Int(a)); });
  Register_Message(Friend_List_Creator::Delete_Handler,
                   [this](const Message_Arg& a) { Button_Friend_List_Friend_Delete(Arg_Int(a)); });
  Register_Message_Void("Button_Back", [this] { Button_Back(); });
  Register_Message_Void("Name_Color_ReLoad", [this] { Name_Color_ReLoad(); });
  // The two language toggles are a pair: turning one on turns the other off.
  Register_Message("Toggle_Language_Any", [this](const Message_Arg& a) { Set_Language_Toggles(!Arg_Bool(a)); });
  Register_Message("Toggle_Language_Own", [this](const Message_Arg& a) { Set_Language_Toggles(Arg_Bool(a)); });
  Register_Message_Void("Hide_Loading_Indicator", [this] { Hide_Loading_Indicator(); });
  Register_Message("Show_Message_Panel", [this](const Message_Arg& a) { Show_Message_Panel(Arg_String(a)); });
  Register_Message_Void("Show_Friend_List_Panel", [this] { Show_Friend_List_Panel(); });
}

void Camp_Offline_GUI::Start() {
  Bind();
  Set_Character_Name_And_Level();
  Name_Color_ReLoad();
}

void Camp_Offline_GUI::Name_Color_ReLoad() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  auto label = [this](const char* path) -> UI_Text* {
    Scene_Object* o = Object().Find_Child(path);
    return o ? o->Get_Component<UI_Text>() : nullptr;
  };
  Color_Controlled_Name(*hub, {label("Main_Interface/Text_Name"), label(Camp_Offline_Barbershop::Name_Preview_Path)});
}

void Camp_Offline_GUI::Set_Character_Name_And_Level() {
  Calls.Add("Set_Character_Name_And_Level");
  Bind();
  Manager_DB* hub = Hub_.Get();
  std::optional<Stats_Panel_Values> panel = hub ? Stats_Panel_Of(*hub) : std::nullopt;
  if (!panel) return;
  auto text = [this](const char* name, const std::string& value) {
    if (Scene_Object* o = Object().Find_Child(std::string("Main_Interface/") + name))
      if (auto* t = o->Get_Component<UI_Text>()) t->Text = value;
  };
  auto bar = [this](const char* name, float fill) {
    if (Scene_Object* o = Object().Find_Child(std::string("Main_Interface/") + name))
      if (auto* image = o->Get_Component<UI_Image>()) image->Set_Fill_Amount(fill);
  };
  text("Text_Name", panel->Name);
  text("Text_Health", panel->Health);
  text("Text_Experience", panel->Experience);
  bar("Bar_Health", panel->Health_Fill);
  bar("Bar_Experience", panel->Experience_Fill);
}

// The hub and the windows are found once; a button pressed before the first
// frame of the camp finds them as well.
void Camp_Offline_GUI::Bind() {
  if (!Hub_)
    if (Scene_Object* o = Find_With_Tag(Hub_Tag)) Hub_ = o->Get_Component<Manager_DB>();
  auto find = [this](Object_Ref& ref, const char* path) {
    if (!ref) ref = Object_Ref(Object().Find_Child(path));
  };
  find(Main_Interface, "Main_Interface");
  find(Loading_Window, "Loading");
  find(Loading_Text, "Loading/Text_Loading");
  find(Message_Window, "Message");
  find(Message_Text, "Message/Text_Message");
  find(Processing_Window, "Processing");
  find(Processing_Text, "Processing/Text_Processing");
  find(Rating_Window, "Rating");
  find(Leaderboard_Window, "Leaderboard");
  find(Online_Window, "Online_Window");
  find(Mode_List, "Online_Window/Mode_List");
  find(Toggle_Any_Language, "Online_Window/Mode_List/Toggle_Language_Any");
  find(Toggle_Own_Language, "Online_Window/Mode_List/Toggle_Language_Own");
  find(Friend_List, "Online_Window/Friend_List");
  for (int m = 0; m < 3; ++m) find(Map_Lists[m], (std::string("Online_Window/") + Map_List_Names[m]).c_str());
}

void Camp_Offline_GUI::Show(const Object_Ref& o, bool shown) {
  if (Scene_Object* p = o.Get()) p->Set_Active(shown);
}

bool Camp_Offline_GUI::Shown(const Object_Ref& o) {
  const Scene_Object* p = o.Get();
  return p && p->Active_In_Hierarchy();
}

int Camp_Offline_GUI::Area_Tier_For_Location(int location_code) {
  if (location_code < 1 || location_code > Adventure_Location_Count) return 0;
  return (location_code - 1) % Locations_Per_Map + 1;
}

std::string Camp_Offline_GUI::Online_Scene_For_Location(int location_code) {
  for (int row = 0; row < 3; ++row) {
    const int first = Peaceful_Codes + 10 * row;
    if (location_code >= first && location_code < first + Map_Count)
      return Online_Scene(location_code - first, Online_Modes[static_cast<std::size_t>(row)]);
  }
  return Online_Scene(0, Online_Mode::Peaceful);
}

int Camp_Offline_GUI::Room_Size_For_Location(int location_code) {
  return location_code >= Battleground_Codes && location_code < Battleground_Codes + Map_Count
             ? Battleground_Room_Size
             : Server_Room_Size;
}

void Camp_Offline_GUI::Button_Load_Level(int location_code) {
  Bind();
  Calls.Add("Button_Load_Level " + std::to_string(location_code));
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  Chosen_Location = location_code;
  Manager_Scene* scenes = hub->Manager_Scene.Get();
  if (scenes) scenes->Area_Tier = Area_Tier_For_Location(location_code);
  hub->Save_Data(false);
  if (!scenes) return;
  if (location_code >= 1 && location_code <= Adventure_Location_Count) {
    int map = (location_code - 1) / Locations_Per_Map;
    scenes->Load_Level_Offline(std::string(Offline_Map_Scenes[static_cast<std::size_t>(map)]));
    return;
  }
  if (location_code < Peaceful_Codes) return;  // no control passes such a code
  // Going online: the loading window stays up until the room's scene comes
  // or the connection answers; an interstitial that is due comes first.
  Manager_Ads* ads = hub->Manager_Ads.Get();
  if (ads && ads->Interstitial_Due()) {
    Show_Loading(Text(Table::Texts_Main_Menu, 1));
    Waiting_For_Ad_ = true;
    Start_Routine(Show_Interstitial_Then_Load(Manager_Ads::Ad_Delay_S));
    return;
  }
  Show_Loading(Text(Table::Texts_Main_Menu, 0));
  Start_Routine(Load_Level_Delayed(Manager_Ads::Change_Delay_S));
}

Routine Camp_Offline_GUI::Show_Interstitial_Then_Load(double wait_s) {
  co_await Wait_Seconds(wait_s);
  Manager_DB* hub = Hub_.Get();
  Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  if (ads) {
    ads->Interstitial_Ad_Show();
    co_return;
  }
  Interstitial_Ad_Close();  // no advert service: go on as if it had closed
}

void Camp_Offline_GUI::Interstitial_Ad_Close() {
  Calls.Add("Interstitial_Ad_Close");
  // Only a load that waited for the advert goes on.
  if (!Waiting_For_Ad_) return;
  Waiting_For_Ad_ = false;
  Show_Loading(Text(Table::Texts_Main_Menu, 0));
  Start_Routine(Load_Level_Delayed(Manager_Ads::After_Ad_Delay_S));
}

void Camp_Offline_GUI::Watch_Rewarded_Ad(int currency) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr;
  if (!ads) return;
  const int kind = currency == 0 ? Manager_Ads::Rewarded_Coins : Manager_Ads::Rewarded_Gems;
  if (!ads->Rewarded_Ready(kind)) {
    Show_Message_Panel(Text(Table::Texts_Interface, 62));
    return;
  }
  Show_Loading(Text(Table::Texts_Main_Menu, 1));
  ads->Rewarded_Video_Ad_Show(kind);
}

// The quest's progress stays until the video was watched: a skipped or
// missing video leaves the day's quest as it was.
void Camp_Offline_GUI::Button_Daily_Quest_Change() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (Manager_Ads* ads = hub ? hub->Manager_Ads.Get() : nullptr) ads->Rewarded_Video_Ad_Show(Manager_Ads::Rewarded_Daily_Quest);
}

void Camp_Offline_GUI::IAP_Buy(const std::string& purchase_key) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_IAP* iap = hub ? hub->Manager_IAP.Get() : nullptr;
  if (!iap || !iap->Can_Make_Payments()) return;
  if (auto* t = Processing_Text ? Processing_Text->Get_Component<UI_Text>() : nullptr)
    t->Text = Text(Table::Texts_Interface, 61);
  Show(Processing_Window, true);
  iap->Purchase_Product(purchase_key);
}

void Camp_Offline_GUI::Hide_Processing_Panel() {
  Bind();
  Show(Processing_Window, false);
}

void Camp_Offline_GUI::Leaderboard_Station_Entered() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  const Manager_Game_Services* services = hub ? hub->Manager_Game_Services.Get() : nullptr;
  if (!services || !services->Is_Signed_In) {
    Show_Message_Panel(Text(Table::Texts_Interface, 70));
    return;
  }
  Show(Main_Interface, false);
  Show(Leaderboard_Window, true);
}

void Camp_Offline_GUI::Button_Leaderboard_Show(int leaderboard_num) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (Manager_Game_Services* services = hub ? hub->Manager_Game_Services.Get() : nullptr)
    services->Leaderboard_Show(leaderboard_num);
}

void Camp_Offline_GUI::Show_Rating_Panel() {
  Bind();
  Show(Main_Interface, false);
  Show(Rating_Window, true);
}

void Camp_Offline_GUI::Button_Rate_Game_Yes() {
  Bind();
  Show(Rating_Window, false);
  Show(Main_Interface, true);
  if (auto* opener = Get_Engine().Service<Url_Opener>()) opener->Open_Url(Store_Page_Link);
}

void Camp_Offline_GUI::Rewarded_Ad_Closed(const std::string& outcome) {
  Bind();
  Calls.Add("Rewarded_Ad_Closed " + outcome);
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  const bool coins = outcome == Manager_Ads::Success_Coins, gems = outcome == Manager_Ads::Success_Gems,
             daily = outcome == Manager_Ads::Success_Daily_Quest;
  if (!coins && !gems && !daily) {
    Show(Loading_Window, false);
    Show_Message_Panel(Text(Table::Texts_Interface, 68));
    return;
  }
  Show(Loading_Window, false);
  Show_Message_Panel(Text(Table::Texts_Interface, 67));
  if (Manager_Inventory* inventory = hub->Manager_Inventory.Get()) {
    if (coins) inventory->Currencies[Manager_Inventory::Coins] += Rewarded_Coins_Amount;
    if (gems) inventory->Currencies[Manager_Inventory::Gems] += Rewarded_Gems_Amount;
  }
  if (daily)
    if (Manager_Quests* quests = hub->Manager_Quests.Get()) quests->Quest_Daily_Change(true);
  hub->Save_Data(true);
}

Routine Camp_Offline_GUI::Load_Level_Delayed(double wait_s) {
  co_await Wait_Seconds(wait_s);
  Manager_DB* hub = Hub_.Get();
  Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  if (!scenes) co_return;
  if (Chosen_Location == Friend_Code) {
    scenes->Join_To_Friend(Chosen_Friend);
    co_return;
  }
  scenes->Load_Level_Online(Online_Scene_For_Location(Chosen_Location), Room_Size_For_Location(Chosen_Location));
}

void Camp_Offline_GUI::Show_Loading(const std::string& text) {
  if (auto* t = Loading_Text ? Loading_Text->Get_Component<UI_Text>() : nullptr) t->Text = text;
  Show(Loading_Window, true);
}

void Camp_Offline_GUI::Button_Online_Open() {
  Bind();
  Manager_DB* hub = Hub_.Get();
  if (!hub) return;
  const Manager_Cats_Family* family = hub->Manager_Cats_Family.Get();
  const Manager_Character* character = hub->Manager_Character.Get();
  // Only the own cat needs the level; a partner or kitten goes at any level.
  if ((!family || family->Controlled_Character == 0) && character && character->Level < Online_Level) {
    Show_Message_Panel(Text(Table::Texts_Interface, 28) + std::to_string(Online_Level) + "+");
    return;
  }
  Show(Main_Interface, false);
  Show(Online_Window, true);
  Show(Mode_List, true);
  for (const Object_Ref& list : Map_Lists) Show(list, false);
  Show(Friend_List, false);
  auto* store = Get_Engine().Service<Key_Value_Store>();
  const bool own = store && store->Has(Preference_Key) && store->Get_Int(Preference_Key, 0) != 0;
  if (store && !store->Has(Preference_Key)) store->Set_Int(Preference_Key, 0);
  Set_Language_Toggles(own);
}

void Camp_Offline_GUI::Set_Language_Toggles(bool own) {
  Bind();
  if (auto* t = Toggle_Any_Language ? Toggle_Any_Language->Get_Component<UI_Toggle>() : nullptr) t->Is_On = !own;
  if (auto* t = Toggle_Own_Language ? Toggle_Own_Language->Get_Component<UI_Toggle>() : nullptr) t->Is_On = own;
}

// The device's back key works as the windows' back buttons do.
void Camp_Offline_GUI::Update() {
  if (Get_Engine().Get_Input().Back_Pressed()) Button_Back();
}

void Camp_Offline_GUI::Store_Language_Preference() {
  auto* store = Get_Engine().Service<Key_Value_Store>();
  const auto* any = Toggle_Any_Language ? Toggle_Any_Language->Get_Component<UI_Toggle>() : nullptr;
  if (store) store->Set_Int(Preference_Key, !any || any->Is_On ? 0 : 1);
}

void Camp_Offline_GUI::Button_Online_Mode(int mode) {
  Bind();
  if (mode < 0 || mode > 2) return;
  Show(Mode_List, false);
  Show(Map_Lists[mode], true);
  Store_Language_Preference();
}

void Camp_Offline_GUI::Button_Friend_List_Open() {
  Bind();
  Show_Loading(Text(Table::Texts_Friends, 4));
  Show(Mode_List, false);
  if (Manager_DB* hub = Hub_.Get())
    if (Manager_Scene* scenes = hub->Manager_Scene.Get()) scenes->Friend_List_Load();
  Store_Language_Preference();
}

void Camp_Offline_GUI::Button_Friend_List_Friend_Connect(int slot) {
  Bind();
  Chosen_Friend = slot;
  if (Manager_DB* hub = Hub_.Get())
    if (Manager_Friends* friends = hub->Manager_Friends.Get()) friends->Update_Friend_List();
  Button_Load_Level(Friend_Code);
}

void Camp_Offline_GUI::Button_Friend_List_Friend_Delete(int slot) {
  Bind();
  Manager_DB* hub = Hub_.Get();
  Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  if (!friends || slot < 0 || slot >= Manager_Friends::Slot_Count) return;
  const std::string id = friends->Slot_Ids[static_cast<std::size_t>(slot)];
  // The stored lists stay paired: the id and the name at its place go together.
  auto it = std::find(friends->Friend_Ids.begin(), friends->Friend_Ids.end(), id);
  if (it != friends->Friend_Ids.end()) {
    const auto at = static_cast<std::size_t>(it - friends->Friend_Ids.begin());
    friends->Friend_Ids.erase(it);
    if (at < friends->Friend_Names.size()) friends->Friend_Names.erase(friends->Friend_Names.begin() + static_cast<std::ptrdiff_t>(at));
  }
  friends->Slot_Ids[static_cast<std::size_t>(slot)] = "0";
  friends->Slot_Names[static_cast<std::size_t>(slot)] = "NONE";
  if (auto* rows = Friend_List ? Friend_List->Get_Component_In_Children<Friend_List_Creator>(true) : nullptr)
    rows->Delete_Row(slot);
  hub->Save_Data(false);
}

void Camp_Offline_GUI::Button_Back() {
  Bind();
  if (Shown(Loading_Window)) return;  // a load in progress is not interrupted
  if (Shown(Message_Window)) {
    Show(Message_Window, false);
    return;
  }
  for (const Object_Ref* window : {&Rating_Window, &Leaderboard_Window})
    if (Shown(*window)) {
      Show(*window, false);
      Show(Main_Interface, true);
      return;
    }
  if (!Shown(Online_Window)) return;
  for (const Object_Ref& list : Map_Lists)
    if (Shown(list)) {
      Show(list, false);
      Show(Mode_List, true);
      return;
    }
  if (Shown(Friend_List)) {
    if (auto* client = Get_Engine().Service<Room_Client>()) client->Disconnect();
    if (auto* rows = Friend_List->Get_Component_In_Children<Friend_List_Creator>(true)) rows->Clear_Rows();
    if (Manager_DB* hub = Hub_.Get())
      if (Manager_Friends* friends = hub->Manager_Friends.Get()) friends->Update_Friend_List();
    Show(Friend_List, false);
    Show(Mode_List, true);
    return;
  }
  Show(Online_Window, false);
  Show(Main_Interface, true);
  Store_Language_Preference();
}

void Camp_Offline_GUI::Hide_Loading_Indicator() {
  Bind();
  Calls.Add("Hide_Loading_Indicator");
  Show(Loading_Window, false);
}

void Camp_Offline_GUI::Show_Message_Panel(const std::string& text) {
  Bind();
  Calls.Add("Show_Message_Panel " + text);
  if (auto* t = Message_Text ? Message_Text->Get_Component<UI_Text>() : nullptr) t->Text = text;
  Show(Message_Window, true);
}

void Camp_Offline_GUI::Show_Friend_List_Panel() {
  Bind();
  Calls.Add("Show_Friend_List_Panel");
  Show(Online_Window, true);
  Show(Mode_List, false);
  Show(Friend_List, true);
}

}  // namespace wh
