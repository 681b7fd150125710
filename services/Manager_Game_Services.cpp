/*
 * Signs the player in and settles which saved game the hub loads, as a chain of platform events.
 * Game_Services_Connect asks for sign-in, OnAuthStatusChange starts a cloud synchronisation, and
 * OnSynchronizeComplete picks the cloud copy, the local one or the EM_ chain, which opens and
 * reads the platform's saved game. Failed steps mostly end in Load_Local_Or_Show_Main_Panel.
 * Uploads finish through the same synchronise event, so Is_First_Sync_Handled and
 * Upload_Under_Way_ tell a first load from a later upload; without them an upload could reload the
 * game over a running scene.
 */
#include "services/Manager_Game_Services.h"

#include <cstdio>
#include <string>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Menu_Screen.h"
#include "core/Scene_Names.h"
#include "core/save/Saved_Game.h"
#include "core/save/Saved_Game_Store.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"

namespace wh {
namespace {

// Rows of the Texts_Main_Menu table.
constexpr int Sign_In_Failed_Row = 5, Connected_Row = 11, Connecting_Row = 31, Looking_Row = 33, Damaged_Row = 38;
// The label on the game-services button.
constexpr int Game_Services_Label_Slot = 30;

// Null where the platform does not offer the service, which callers must allow for.
template <class Service>
Service* Platform(const Engine& engine) {
  return engine.Service<Service>();
}

}  // namespace

std::string Id_For_Log(const std::string& id) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // The loop reads unsigned char so that bytes from 0x80 up are not sign-extended before the xor;
  // the multiplication wraps at 32 bits, as the hash expects. The result is "#" and eight hex
  // digits, and an empty id gives "#811c9dc5".
  for (unsigned char c : id) h = (h ^ c) * 16777619u;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%08x", h);
  return buffer;
}

// The cast lets the const helpers of this class hand out a hub that their callers can change.
Manager_DB* Manager_Game_Services::Hub() const { return const_cast<Manager_Game_Services*>(this)->Get_Component<Manager_DB>(); }

Menu_Screen* Manager_Game_Services::Menu() const {
  // Null outside the main menu, so code that tests the result leaves the interface of other scenes
  // alone.
  if (!In_Main_Menu()) return nullptr;
  Manager_DB* hub = Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  return gui ? gui->Get_Component<Menu_Screen>() : nullptr;
}

bool Manager_Game_Services::In_Main_Menu() const {
  const Manager_DB* hub = Hub();
  const Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  // The engine's active scene stands in while there is no scene manager or it has no scene name
  // yet.
  const std::string current = scenes && !scenes->Current_Scene_Name.empty() ? scenes->Current_Scene_Name
                                                                             : Get_Engine().Active_Scene();
  return current == Scene_Main_Menu;
}

std::optional<std::string> Manager_Game_Services::Local_Save() const {
  const Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>();
  // An absent key gives no value, while a stored empty text comes back as an empty string; callers
  // treat just the first as having no local save.
  if (!store || !store->Has(Manager_DB::Saved_Game_Key)) return std::nullopt;
  return store->Get_String(Manager_DB::Saved_Game_Key);
}

void Manager_Game_Services::Load(const std::string& saved_game) {
  Calls.Add("Load_Data");
  if (Manager_DB* hub = Hub()) hub->Load_Data_From_Cloud_Continue(saved_game);
}

void Manager_Game_Services::Load_Local_Or_Show_Main_Panel() {
  if (std::optional<std::string> local = Local_Save()) {
    Load(*local);
    return;
  }
  // With no local save and no menu on screen, nothing happens here.
  if (Menu_Screen* menu = Menu()) {
    menu->Show_Panel(Menu_Screen::Loading_Panel, false);
    menu->Show_Panel(Menu_Screen::Main_Buttons_Panel, true);
  }
}

void Manager_Game_Services::Start() {
  Object().Dont_Destroy_On_Load();
  Is_Cloud_Synchronized = false;
  Is_Signed_In = false;
}

void Manager_Game_Services::On_Enable() {
  // Cleared first so that enabling twice does not leave two handlers for one event. The handlers
  // capture this, which is why On_Disable clears the list too.
  Subscriptions_.clear();
  if (Game_Services* services = Platform<Game_Services>(Get_Engine())) {
    Subscriptions_.emplace_back(services->Auth_Status_Changed, [this](Auth_Event e) { OnAuthStatusChange(e); });
    Subscriptions_.emplace_back(services->View_Closed, [](std::string view) {
      if (view == "achievements") Log::Info("Achievements view closed");
    });
  }
  if (Cloud_Storage* cloud = Platform<Cloud_Storage>(Get_Engine())) {
    Subscriptions_.emplace_back(cloud->User_Changed, [this](std::string id) { OnUserChange(id); });
    Subscriptions_.emplace_back(cloud->Synchronize_Completed, [this](bool ok) { OnSynchronizeComplete(ok); });
  }
  if (Saved_Games* saved = Platform<Saved_Games>(Get_Engine())) {
    Subscriptions_.emplace_back(saved->Login_Succeeded, [this] { EM_On_User_Login_Succeeded(); });
    Subscriptions_.emplace_back(saved->Login_Failed, [this] { EM_On_User_Login_Failed(); });
    Subscriptions_.emplace_back(saved->Opened, [this](std::string name, std::string error) {
      EM_OpenSavedGameCallback(name, error);
    });
    Subscriptions_.emplace_back(saved->Read_Done, [this](std::string name, std::string bytes, std::string error) {
      EM_ReadSavedGameCallback(name, bytes, error);
    });
  }
}

void Manager_Game_Services::On_Disable() { Subscriptions_.clear(); }

// --- sign-in --------------------------------------------------------------------

void Manager_Game_Services::Game_Services_Connect() {
  Calls.Add("Game_Services_Connect");
  Manager_DB* hub = Hub();
  if (!hub) return;
  Game_Services* services = Platform<Game_Services>(Get_Engine());
  // Where sign-in is impossible or already done, no auth event would come to move the menu on, so
  // the local save is loaded straight away.
  if (hub->Is_Store_Without_Game_Services || !services || !services->Is_Available() || Is_Signed_In) {
    Load_Local_Or_Show_Main_Panel();
    return;
  }
  if (Menu_Screen* menu = Menu()) menu->Set_Text(Menu_Screen::Status_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Connecting_Row));
  // The answer arrives in OnAuthStatusChange.
  services->Authenticate();
}

void Manager_Game_Services::OnAuthStatusChange(const Auth_Event& event) {
  Manager_DB* hub = Hub();
  // The previous player's state is wiped before the event is looked at, so a failure or a sign-out
  // leaves no old id or signed-in flag behind.
  Local_Player.reset();
  Is_Cloud_Synchronized = false;
  Is_Signed_In = false;
  Signed_In_Id.clear();
  if (hub) hub->Account_Id = hub->Account_Id_Old = std::string(Manager_DB::No_Account_Id);
  Game_Services* services = Platform<Game_Services>(Get_Engine());
  if (event.Error.empty()) {
    Log::Info("Received auth status change event");
    Log::Info(std::string("Auth status: ") + Auth_Status_Name(event.Status));
    if (event.Status == Auth_Status::Authenticated && services) {
      Local_Player = services->Local_Player();
      Is_Signed_In = services->Is_Authenticated();
      // The platform's id stays here: the saved game and the online rooms
      // know the player by the game's own account id.
      if (Local_Player) Signed_In_Id = Local_Player->Id;
      Log::Info("Local player: " + (event.Player ? event.Player->Name : std::string()));
      if (event.Player) Log::Debug("Local player id: " + Id_For_Log(event.Player->Id));
      // Synchronising is limited to the main menu because its completion can load a saved game,
      // which must not happen in the middle of play.
      if (In_Main_Menu())
        if (Cloud_Storage* cloud = Platform<Cloud_Storage>(Get_Engine())) cloud->Synchronize();
      return;
    }
  } else {
    Log::Warning("Game services: sign-in failed: " + event.Error);
  }
  // Reached by an error and by any status other than a usable sign-in. The player sees the failure
  // message, and a local save is still loaded below, so the game can be played without the
  // services.
  if (Menu_Screen* menu = Menu()) {
    menu->Show_Game_Services_Look(false);
    menu->Set_Text(Menu_Screen::Message_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Sign_In_Failed_Row));
    menu->Show_Panel(Menu_Screen::Loading_Panel, false);
    menu->Show_Panel(Menu_Screen::Message_Panel, true);
  }
  if (std::optional<std::string> local = Local_Save()) Load(*local);
}

// --- the choice of a saved game -----------------------------------------------

long long Manager_Game_Services::Played_Time(const std::string& saved_game) {
  const std::optional<Json> main = save::Decode_Saved_Game(saved_game);
  // A text that does not decode counts as 0, the same as one with no play time, so a damaged local
  // save cannot win over the cloud copy.
  if (!main) return 0;
  const Json* account = main->Get(save::Account_Table);
  const Json* played = account && account->Is_Object() ? account->Get("played_time") : nullptr;
  return played && played->Is_Int() ? played->As_Int() : 0;
}

const std::string& Manager_Game_Services::Choose_Saved_Game(const std::string& cloud, const std::string& local) {
  // With 500 local and 300 in the cloud the local text wins; with 300 on both sides, or 0 on both,
  // the cloud's does. The result refers to one of the arguments, so both must outlive its use.
  return Played_Time(local) > Played_Time(cloud) ? local : cloud;
}

void Manager_Game_Services::OnSynchronizeComplete(bool success) {
  Log::Info(std::string("Received synchronize finish callback\nSynchronize status: ") + (success ? "True" : "False"));
  // Read and cleared in one step, whatever the outcome, so the flag describes this completion and
  // not the next one.
  const bool was_upload = std::exchange(Upload_Under_Way_, false);
  if (!success) {
    if (Is_User_Changed) return;
    // The running game holds what the upload tried to send; it goes again
    // with the next save, and nothing is reloaded over the scene.
    if (was_upload || Is_First_Sync_Handled) {
      Log::Warning("Cloud: the saved game could not be sent; it is sent again with the next save");
      return;
    }
    // The first synchronisation failed, so there is no cloud copy to compare and the local save
    // decides.
    Load_Local_Or_Show_Main_Panel();
    return;
  }
  const bool handled_before = Is_First_Sync_Handled;
  Is_Cloud_Synchronized = true;
  // Later completions belong to uploads or to repeated synchronising; choosing again would load a
  // saved game over the one being played.
  if (handled_before) return;
  if (Menu_Screen* menu = Menu()) {
    menu->Show_Game_Services_Look(true);
    menu->Set_Text(Game_Services_Label_Slot, Text(Get_Engine(), Table::Texts_Main_Menu, Connected_Row));
    menu->Set_Text(Menu_Screen::Status_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Looking_Row));
  }
  Cloud_Storage* cloud = Platform<Cloud_Storage>(Get_Engine());
  const std::optional<std::string> cloud_text = cloud ? cloud->Get_Bytes(Cloud_Key) : std::nullopt;
  // An empty cloud text counts as none, because Upload_Save_To_Cloud sends an empty one when there
  // is no local save.
  if (cloud_text && !cloud_text->empty()) {
    const std::optional<std::string> local = Local_Save();
    Load(local ? Choose_Saved_Game(*cloud_text, *local) : *cloud_text);
  } else if (!Is_User_Changed) {
    // No cloud copy and the same user: the local save comes next, and the platform's saved game is
    // tried only when that is missing too.
    if (std::optional<std::string> local = Local_Save())
      Load(*local);
    else
      EM_Init();
  }
  // Set whichever way the choice went, even if the EM_ chain is still waiting for its events.
  // OnUserChange clears it to have the choice made again.
  Is_First_Sync_Handled = true;
}

// --- the saved-games facility ----------------------------------------------------

void Manager_Game_Services::EM_Init() {
  // Starts the last resort. The steps are Initialize, the login event, Open, the opened event,
  // Read and the read event, and the callbacks turn to the local save when a step reports failure.
  Calls.Add("EM_Init");
  if (Saved_Games* saved = Platform<Saved_Games>(Get_Engine()))
    saved->Initialize();
  else
    Load_Local_Or_Show_Main_Panel();
}

void Manager_Game_Services::EM_On_User_Login_Failed() { Load_Local_Or_Show_Main_Panel(); }

void Manager_Game_Services::EM_On_User_Login_Succeeded() { EM_OpenSavedGame(); }

void Manager_Game_Services::EM_OpenSavedGame() {
  if (Saved_Games* saved = Platform<Saved_Games>(Get_Engine())) saved->Open(Saved_Game_Name);
}

void Manager_Game_Services::EM_OpenSavedGameCallback(const std::string& saved_game, const std::string& error) {
  if (error.empty()) {
    Log::Info("Saved game opened successfully!");
    EM_ReadSavedGame(saved_game);
    return;
  }
  Load_Local_Or_Show_Main_Panel();
  Log::Warning("Open saved game failed with error: " + error);
}

void Manager_Game_Services::EM_ReadSavedGame(const std::string& saved_game) {
  Saved_Games* saved = Platform<Saved_Games>(Get_Engine());
  // Reading needs an open saved game, so the state is checked again here even though the opened
  // event has just reported success.
  if (saved && saved->Is_Open(saved_game)) {
    saved->Read(saved_game);
    return;
  }
  // Asked before the fallback runs, so that loading cannot change the answer. The warning is for
  // the case where the player is left with no saved game.
  const bool local = Local_Save().has_value();
  Load_Local_Or_Show_Main_Panel();
  if (!local) Log::Warning("You must open the saved game before reading its data.");
}

void Manager_Game_Services::EM_ReadSavedGameCallback(const std::string&, const std::string& bytes,
                                                     const std::string& error) {
  const bool local = Local_Save().has_value();
  if (!error.empty()) {
    Load_Local_Or_Show_Main_Panel();
    if (!local) Log::Warning("Reading saved game data failed with error: " + error);
    return;
  }
  Log::Info("Saved game data has been retrieved successfully!");
  if (bytes.empty()) {
    Load_Local_Or_Show_Main_Panel();
    if (!local) Log::Info("The saved game has no data!");
    return;
  }
  // Decoding serves as a test only; the hub is given the text as it was read.
  if (save::Decode_Saved_Game(bytes)) {
    Load(bytes);
    return;
  }
  if (local) {
    Load_Local_Or_Show_Main_Panel();
    return;
  }
  // The saved game is damaged and there is no local one to replace it. The player gets the main
  // buttons back, with the compensation panel on top to explain.
  if (Menu_Screen* menu = Menu()) {
    menu->Set_Text(Menu_Screen::Compensation_Text, Text(Get_Engine(), Table::Texts_Main_Menu, Damaged_Row));
    menu->Show_Panel(Menu_Screen::Loading_Panel, false);
    menu->Show_Panel(Menu_Screen::Main_Buttons_Panel, true);
    menu->Show_Panel(Menu_Screen::Compensation_Panel, true);
  }
}

// --- a change of the cloud user --------------------------------------------------

void Manager_Game_Services::OnUserChange(const std::string& user_id) {
  Manager_DB* hub = Hub();
  // Counts only as a change in play: before the first choice is made, in the main menu, with
  // nobody signed in, or for the same id, the event is ignored.
  if (!hub || !Is_First_Sync_Handled || In_Main_Menu() || Signed_In_Id.empty() || user_id == Signed_In_Id) return;
  Log::Info("Cloud user changed; the progress on this device is kept aside and a new game begins");
  Log::Debug("User changed from " + Id_For_Log(Signed_In_Id) + " to " + Id_For_Log(user_id));
  Is_User_Changed = true;
  // Remembered at once, so a repeated event for the same new user stops at the test above and does
  // not wipe again.
  Signed_In_Id = user_id;
  // The wipe below deletes the local saved game; the text is kept aside
  // first, so nothing is lost for good.
  if (Key_Value_Store* store = Get_Engine().Service<Key_Value_Store>())
    if (store->Has(Manager_DB::Saved_Game_Key)) {
      store->Set_String(Replaced_User_Backup_Key, store->Get_String(Manager_DB::Saved_Game_Key));
      if (!store->Save()) Log::Error("Cloud: the backup of the local saved game could not be written yet");
    }
  hub->Delete_All_Progress();
  // Must be cleared before the synchronisation starts, so that its completion is handled as a
  // first one and looks for the new user's cloud copy.
  Is_First_Sync_Handled = false;
  if (Cloud_Storage* cloud = Platform<Cloud_Storage>(Get_Engine())) cloud->Synchronize();
  if (Manager_Scene* scenes = hub->Manager_Scene.Get()) scenes->Load_Level_Offline(std::string(Scene_Main_Menu));
}

// --- upload -------------------------------------------------------------------------

void Manager_Game_Services::Save_Data_To_Cloud() {
  Calls.Add("Save_Data_To_Cloud");
  // The text sent is the one already in the local store, so the local save has to be written
  // before this is called.
  if (!Is_Signed_In) return;  // no cloud to send to
  Start_Routine(Upload_Save_To_Cloud());
}

Routine Manager_Game_Services::Upload_Save_To_Cloud() {
  Cloud_Storage* cloud = Platform<Cloud_Storage>(Get_Engine());
  if (!cloud) co_return;
  // The text is taken now, before the wait, so a save written later in the frame is not part of
  // this upload.
  cloud->Set_Bytes(Cloud_Key, Local_Save().value_or(""));
  co_await Wait_End_Of_Frame();
  // Raised just before the request, so that OnSynchronizeComplete knows a failure belongs to an
  // upload and does not reload the game.
  Upload_Under_Way_ = true;
  // Looked up again because the service may have gone during the wait.
  if (Cloud_Storage* again = Platform<Cloud_Storage>(Get_Engine())) again->Synchronize();
}

// --- the platform's screens ---------------------------------------------------------

void Manager_Game_Services::Achievments_UI_Show() {
  Calls.Add("Achievments_UI_Show");
  if (Game_Services* services = Platform<Game_Services>(Get_Engine())) services->Show_Achievements();
}

void Manager_Game_Services::Leaderboard_Show(int leaderboard_num) {
  Calls.Add("Leaderboard_Show " + std::to_string(leaderboard_num));
  // Leaderboard 1 is the only one with an id here; other numbers are recorded in Calls but open
  // nothing.
  if (leaderboard_num != 1) return;
  if (Game_Services* services = Platform<Game_Services>(Get_Engine())) services->Show_Leaderboard(Leaderboard_1_Id);
}

void Manager_Game_Services::Leaderboard_Submit_Score(int score_to_report, int leaderboard_num) {
  // Unlike Leaderboard_Show, a refused score leaves no entry in Calls.
  if (!Is_Signed_In || leaderboard_num != 1) return;
  Calls.Add("Leaderboard_Submit_Score " + std::to_string(score_to_report));
  if (Game_Services* services = Platform<Game_Services>(Get_Engine())) services->Report_Score(Leaderboard_1_Id, score_to_report);
}

}  // namespace wh
