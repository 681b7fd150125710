/*
 * Drives online play from the camp: it signs in to the room service, finds, creates or joins a
 * room, loads that room's scene and hands incoming remote calls to the objects they name.
 * Load_Level_Online and Friend_List_Load only store what is wanted in the scene manager and
 * connect; the rest follows from the client's callbacks, with Find_Or_Create_Room running after a
 * short delay. Join_Stage, Friend_List_Mode and Pending_ carry the state between those callbacks,
 * so they must be set before the request that leads to them. Remote calls are routed by view id,
 * and those that arrive before their object has registered wait in a bounded queue.
 */
#include "online/Manager_Multiplayer.h"

#include "camp/family/Manager_Cats_Family.h"
#include "core/Manager_Character.h"
#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "core/Manager_Version.h"
#include "core/Scene_Names.h"
#include "engine/Engine.h"
#include "engine/Key_Value_Store.h"
#include "engine/Log.h"
#include "localisation/Manager_Localization.h"
#include "localisation/Text_Tables.h"
#include "platform/rooms/Room_Client.h"
#include "services/Friend_List_Creator.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

// The friend list's row states.
constexpr int Row_Free = 0;
constexpr int Row_Online = 1;
// Also given to a named friend who is online but in no room, since there is nothing to join.
constexpr int Row_Offline = 2;
// A friend slot with no friend in it.
constexpr std::string_view No_Friend_Name = "NONE";

}  // namespace

void Manager_Multiplayer::Start() {
  // The service may be absent or be replaced later; Connect_To_Service hooks the current client
  // again if it is not this one.
  if (Room_Client* client = Client()) Hook_Callbacks(*client);
}

void Manager_Multiplayer::On_Destroy() {
  // The callbacks capture this component, so they must be cleared before it goes. The pointer is
  // compared with the current service before it is used; a client that has been replaced is left
  // alone.
  if (!Hooked_ || Hooked_ != Client()) return;
  auto& cb = Hooked_->Callbacks;
  cb.Connected = nullptr;
  cb.Disconnected = nullptr;
  cb.Joined_Room = nullptr;
  cb.Join_Failed = nullptr;
  cb.Friends_Updated = nullptr;
  cb.Remote_Call_Received = nullptr;
  Hooked_ = nullptr;
}

// The connection, the matchmaking and the remote calls, which go on to the
// component registered for their object.
void Manager_Multiplayer::Hook_Callbacks(Room_Client& client) {
  auto& cb = client.Callbacks;
  cb.Connected = [this] { On_Connected(); };
  cb.Disconnected = [this](Disconnect_Cause cause, const std::string&) { On_Disconnected(cause); };
  cb.Joined_Room = [this] { On_Joined_Room(); };
  cb.Join_Failed = [this](Join_Failure failure, const std::string& reason) { On_Join_Failed(failure, reason); };
  cb.Friends_Updated = [this](const std::vector<Friend_Presence>& friends) { On_Friends_Updated(friends); };
  cb.Remote_Call_Received = [this](const Remote_Call& call) { On_Remote_Call(call); };
  Hooked_ = &client;
}

Room_Client* Manager_Multiplayer::Client() const { return Get_Engine().Service<Room_Client>(); }

Manager_Scene* Manager_Multiplayer::Scenes() const { return Get_Component<Manager_Scene>(); }

Manager_DB* Manager_Multiplayer::Hub() const {
  // The hub on this object is preferred; the search through the engine is only for when the two
  // are apart.
  if (auto* hub = Get_Component<Manager_DB>()) return hub;
  return Manager_DB::Find_Hub(Get_Engine());
}

// Builds the value by which rooms are matched, so two players meet only if both scene and language
// id agree. Scene_From_Match_Text undoes this by cutting two characters, which requires the
// separator and the id to take two characters together.
std::string Manager_Multiplayer::Match_Text(std::string_view scene, std::int32_t language_id) {
  return std::string(scene) + Match_Separator + std::to_string(language_id);
}

// Compares the name with the scene of each map in each online mode; only an exact match counts.
bool Manager_Multiplayer::Is_Online_Scene(std::string_view scene) {
  for (Online_Mode mode : Online_Modes)
    for (int map = 0; map < static_cast<int>(Map_Names.size()); ++map)
      if (Online_Scene(map, mode) == scene) return true;
  return false;
}

std::optional<std::string> Manager_Multiplayer::Scene_From_Match_Text(std::string_view match_text) {
  // Guards the subtraction below: with an unsigned size, a text of one character would give a huge
  // length instead of a negative one.
  if (match_text.size() < 2) return std::nullopt;
  std::string scene(match_text.substr(0, match_text.size() - 2));
  if (!Is_Online_Scene(scene)) return std::nullopt;
  return scene;
}

// Picks the name of the cat being played: 0 is the player's own cat, 1 the partner, and 2 upwards
// the kittens, so 3 gives kitten slot 1. Where the hub, the character or the slot is missing, the
// name passed in comes back unchanged.
std::string Manager_Multiplayer::Controlled_Nickname(const std::string& current) const {
  Manager_DB* hub = Hub();
  if (!hub) return current;
  Manager_Cats_Family* family = hub->Manager_Cats_Family.Get();
  const int controlled = family ? family->Controlled_Character : 0;
  if (controlled == 0) {
    Manager_Character* character = hub->Manager_Character.Get();
    return character ? character->Character_Name : current;
  }
  if (!family) return current;
  if (controlled == 1) return family->Partner_Name;
  const int kitten = controlled - 2;
  if (kitten >= 0 && kitten < Manager_Cats_Family::Kitten_Slots)
    return family->Kitten_Names[static_cast<std::size_t>(kitten)];
  return current;
}

void Manager_Multiplayer::Load_Level_Online(const std::string& scene, std::int32_t max_players) {
  Manager_Scene* scenes = Scenes();
  if (!scenes) {
    Log::Error("Online: no scene manager beside the multiplayer manager; not going online");
    return;
  }
  auto* store = Get_Engine().Service<Key_Value_Store>();
  // Rooms are split by language only if the player has set this option. Otherwise the id is 0,
  // which puts everyone without the option in the same pool.
  const bool own_language = store && store->Get_Int(Online_Language_Key, 0) != 0;
  scenes->Room_Language_Id = own_language ? Game_Texts::Of(Get_Engine()).Language : 0;
  scenes->Friend_List_Mode = false;
  // Clamped before the narrowing to eight bits: 300 becomes 255 here, where a bare cast would wrap
  // it to 44.
  scenes->Max_Players = static_cast<std::uint8_t>(std::clamp(max_players, 0, 255));
  scenes->Online_Scene_Name = scene;
  Connect_To_Service();
}

// Takes the same connection path as a level request; the flag set here makes Find_Or_Create_Room
// ask for friends instead of a random room.
void Manager_Multiplayer::Friend_List_Load() {
  Manager_Scene* scenes = Scenes();
  if (!scenes) return;
  scenes->Friend_List_Mode = true;
  Connect_To_Service();
}

void Manager_Multiplayer::Connect_To_Service() {
  Room_Client* client = Client();
  Manager_DB* hub = Hub();
  if (!client || !hub) {
    Log::Error("Online: no room service in this game; not going online");
    return;
  }
  if (Hooked_ != client) Hook_Callbacks(*client);
  // A new request starts a new connection; the old one ends as asked for.
  if (client->State() != Room_Client_State::Disconnected) client->Disconnect();
  // A wait left over from the previous connection would otherwise start matchmaking on the new one
  // too early. Pending_ is cleared for the same reason, so that an old request does not decide how
  // a new failure is handled.
  if (Matchmaking_Routine_) Stop_Routine(Matchmaking_Routine_);
  Matchmaking_Routine_ = {};
  Pending_ = Pending_Join::None;

  // A cat made in this session has no account identifiers until a saved game
  // is loaded; "NONE" is nobody's user id, so they are made (and kept) now.
  if (hub->Ensure_Account_Ids()) hub->Save_Data(false);
  // The previous nickname is the fallback, so it survives when the current cat's name cannot be
  // found.
  Nickname_ = Controlled_Nickname(Nickname_);
  Manager_Version* version = hub->Manager_Version.Get();
  Room_Client_Config config;
  // The user id signs in with the token the service gave it on its first
  // connect (the client's default token store keeps it), so nobody else can
  // speak under this id.
  config.User_Id = hub->Account_Id_Old;
  config.Nickname = Nickname_;
  config.Game_Version = std::string(Version_Prefix) + std::to_string(version ? version->App_Version : 0);
  // A send rate of zero or less counts as not set and becomes 10.
  if (Manager_Scene* scenes = Scenes()) config.Send_Rate_Hz = scenes->Send_Rate > 0 ? scenes->Send_Rate : 10;
  if (!client->Connect(config)) Log::Error("Online: the connect request could not be sent");
}

void Manager_Multiplayer::On_Connected() {
  // Each new connection begins by trying to join; On_Join_Failed clears the flag to switch to
  // creating a room.
  if (Manager_Scene* scenes = Scenes()) scenes->Join_Stage = true;
  Matchmaking_Routine_ = Start_Routine(Matchmaking_Delayed());
}

Routine Manager_Multiplayer::Matchmaking_Delayed() {
  co_await Wait_Seconds(Matchmaking_Delay_S);
  // The handle is cleared before the call, so that a disconnect started from within it does not
  // try to stop the routine that is still running.
  Matchmaking_Routine_ = {};
  Find_Or_Create_Room();
}

// Runs once after the connection delay and again when a random join fails. The create stage is
// tested first; after that the mode decides between the friend list and a random join.
void Manager_Multiplayer::Find_Or_Create_Room() {
  Manager_Scene* scenes = Scenes();
  Room_Client* client = Client();
  if (!scenes || !client || !client->Is_Connected()) return;
  const std::string match = Match_Text(scenes->Online_Scene_Name, scenes->Room_Language_Id);
  const std::string key(Room_Match_Key);
  if (!scenes->Join_Stage) {
    Room_Options options;
    options.Max_Players = scenes->Max_Players;
    options.Visible = true;
    options.Open = true;
    // The room carries the same key and value that Join_Random asks for, so later players with the
    // same scene and language can find it.
    options.Properties = {{key, match}};
    options.Lobby_Properties = {key};
    Pending_ = Pending_Join::Create;
    if (!client->Create_Room("", options)) Join_Failed_In_Camp();
    return;
  }
  if (scenes->Friend_List_Mode) {
    Manager_DB* hub = Hub();
    Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
    if (friends && !friends->Friend_Ids.empty()) {
      // The answer arrives in On_Friends_Updated, which fills the rows and shows the list.
      if (!client->Find_Friends(friends->Friend_Ids)) Log::Error("Online: the friend presence request could not be sent");
      return;
    }
    // With no friends there is nothing to ask the service, so each row is filled with a
    // placeholder and the list is shown at once.
    for (std::size_t i = 0; i < scenes->Friend_Room_Names.size(); ++i)
      Add_Friend_Row(std::string(Placeholder_Id), std::string(Placeholder_Name), Row_Free, static_cast<int>(i));
    Show_Friend_List();
    return;
  }
  // Set before the request, so that On_Join_Failed can tell a random join from the others.
  Pending_ = Pending_Join::Random;
  client->Join_Random({{key, match}}, scenes->Max_Players);
}

void Manager_Multiplayer::On_Join_Failed(Join_Failure failure, const std::string& reason) {
  // Taken and cleared first, because Find_Or_Create_Room sets Pending_ anew. A failed random join
  // leads to Create; if that fails too, the pending value is no longer Random and the player gets
  // the message, so the two steps cannot loop.
  const Pending_Join pending = Pending_;
  Pending_ = Pending_Join::None;
  if (pending == Pending_Join::Random) {
    // Whatever the cause, the next step makes a room of our own.
    if (Manager_Scene* scenes = Scenes()) scenes->Join_Stage = false;
    Find_Or_Create_Room();
    return;
  }
  Log::Warning(std::string("Online: joining a room failed (") + Join_Failure_Name(failure) + "): " + reason);
  Join_Failed_In_Camp();
}

// The friend's room is gone or full, or no room could be made: the player
// stays in the camp with a message, and the connection is closed.
void Manager_Multiplayer::Join_Failed_In_Camp() {
  // The message has to be sent from here: the disconnect below is reported as the client's own
  // request, for which On_Disconnected stays silent.
  Show_Camp_Message(Text(Get_Engine(), Table::Texts_Interface, 13));
  if (Room_Client* client = Client(); client && client->Is_Connected()) client->Disconnect();
}

// The index is a row of the friend list, whose room name On_Friends_Updated stored under the same
// number.
void Manager_Multiplayer::Join_To_Friend(std::int32_t index) {
  Manager_Scene* scenes = Scenes();
  Room_Client* client = Client();
  if (!scenes || !client) return;
  if (index < 0 || index >= static_cast<std::int32_t>(scenes->Friend_Room_Names.size())) {
    Log::Error("Online: no friend row " + std::to_string(index) + " to join");
    return;
  }
  Pending_ = Pending_Join::By_Name;
  // False means the request did not go out, so it is handled here at once; a refusal by the
  // service comes later through On_Join_Failed.
  if (!client->Join_Room(scenes->Friend_Room_Names[static_cast<std::size_t>(index)])) {
    Pending_ = Pending_Join::None;
    Join_Failed_In_Camp();
  }
}

void Manager_Multiplayer::Lobby_Leave() {
  if (Room_Client* client = Client()) client->Leave_Lobby();
}

void Manager_Multiplayer::On_Joined_Room() {
  Pending_ = Pending_Join::None;
  // Calls still waiting come from before this room. If kept, they could reach an object that
  // registers here under the same view id.
  Waiting_Calls_.clear();
  Manager_Scene* scenes = Scenes();
  Room_Client* client = Client();
  if (!scenes || !client) return;
  std::string level = scenes->Online_Scene_Name;
  if (scenes->Friend_List_Mode) {
    // The friend's room names its scene; only one of the online scenes is
    // ever loaded from what another player's room says.
    const auto& props = client->Room_Props();
    auto it = props.find(std::string(Room_Match_Key));
    std::optional<std::string> scene;
    if (it != props.end()) scene = Scene_From_Match_Text(it->second.As_String());
    if (!scene) {
      Log::Warning("Online: the friend's room names no online scene; leaving it");
      Join_Failed_In_Camp();
      return;
    }
    level = *scene;
  }
  if (!Get_Engine().Load_Scene(level)) Log::Error("Online: the room's scene \"" + level + "\" could not be loaded");
}

// The clean-up runs for every cause. Only a connection that was lost or refused is then told to
// the player: as a message in the camp, or as a message to the interface object in other scenes.
void Manager_Multiplayer::On_Disconnected(Disconnect_Cause cause) {
  Pending_ = Pending_Join::None;
  Waiting_Calls_.clear();
  if (Matchmaking_Routine_) Stop_Routine(Matchmaking_Routine_);
  Matchmaking_Routine_ = {};
  if (cause == Disconnect_Cause::Client_Request) return;
  Manager_DB* hub = Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) return;
  if (Get_Engine().Active_Scene() == Scene_Camp) {
    Show_Camp_Message(cause == Disconnect_Cause::Server_Full ? Text(Get_Engine(), Table::Texts_Interface, 124)
                                                             : Text(Get_Engine(), Table::Texts_Interface, 13));
    return;
  }
  gui->Send_Message(On_Disconnected_Message);
}

// Record i is paired with slot name i, so the answer must keep the order of the ids that were
// asked for. More records than rows are cut off: 12 records for 10 rows use the first 10.
void Manager_Multiplayer::On_Friends_Updated(const std::vector<Friend_Presence>& friends) {
  Manager_Scene* scenes = Scenes();
  Manager_DB* hub = Hub();
  if (!scenes || !hub) return;
  if (friends.empty()) {
    Show_Friend_List();
    return;
  }
  Manager_Friends* manager = hub->Manager_Friends.Get();
  const std::size_t rows = scenes->Friend_Room_Names.size();
  const std::size_t records = std::min(friends.size(), rows);
  for (std::size_t i = 0; i < records; ++i) {
    const Friend_Presence& f = friends[i];
    const std::string name = manager && i < manager->Slot_Names.size() ? manager->Slot_Names[i] : std::string(No_Friend_Name);
    const int row = static_cast<int>(i);
    if (f.Online && !f.Room.empty()) {
      Add_Friend_Row(f.User_Id, name, Row_Online, row);
      // Stored for Join_To_Friend, which joins by row number.
      scenes->Friend_Room_Names[i] = f.Room;
    } else {
      Add_Friend_Row(f.User_Id, name, name != No_Friend_Name ? Row_Offline : Row_Free, row);
    }
    Show_Friend_List();
  }
  for (std::size_t i = 0; i < rows - records; ++i)
    Add_Friend_Row(std::string(Placeholder_Id), std::string(Placeholder_Name), Row_Free, static_cast<int>(i));
}

// Looks for the list under the scene's interface object first, then anywhere in the engine;
// without one the row is dropped with a warning.
void Manager_Multiplayer::Add_Friend_Row(const std::string& id, const std::string& name, int status, int row) {
  Manager_DB* hub = Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  Friend_List_Creator* list = gui ? gui->Get_Component_In_Children<Friend_List_Creator>(true) : nullptr;
  if (!list) list = Get_Engine().Find_Component<Friend_List_Creator>();
  if (!list) {
    Log::Warning("Online: no friend list in this scene for row " + std::to_string(row));
    return;
  }
  list->Button_Create(id, name, status, row);
}

void Manager_Multiplayer::Show_Friend_List() {
  Manager_DB* hub = Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) return;
  gui->Send_Message(Hide_Loading_Message);
  gui->Send_Message(Show_Friend_List_Message);
}

void Manager_Multiplayer::Show_Camp_Message(const std::string& text) {
  Manager_DB* hub = Hub();
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui || Get_Engine().Active_Scene() != Scene_Camp) return;
  gui->Send_Message(Hide_Loading_Message);
  gui->Send_Message(Show_Message_Message, text);
}

// Makes the receiver the only one for this view and hands it the calls that arrived before it. The
// ticket is new for each registration, so an earlier holder can no longer remove the entry that
// replaced its own.
Manager_Multiplayer::View_Ticket Manager_Multiplayer::Register_View(View_Id view, Call_Receiver receiver,
                                                                    Component* owner) {
  const View_Ticket ticket = ++Last_Ticket_;
  Receivers_[view] = Receiver{std::move(receiver), Component_Ref<Component>(owner), owner != nullptr, ticket};
  // The due calls are moved out in order of arrival before any is delivered, because a receiver
  // may change the queue while it runs. They are delivered before the ticket is returned, so the
  // caller does not hold it yet during these calls.
  std::vector<Remote_Call> due;
  for (auto it = Waiting_Calls_.begin(); it != Waiting_Calls_.end();) {
    if (it->View == view) {
      due.push_back(std::move(*it));
      it = Waiting_Calls_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Remote_Call& call : due) On_Remote_Call(call);
  return ticket;
}

// Removes whichever receiver is registered now, whoever made it; the form with a ticket removes
// only its own.
void Manager_Multiplayer::Unregister_View(View_Id view) { Receivers_.erase(view); }

void Manager_Multiplayer::Unregister_View(View_Id view, View_Ticket ticket) {
  auto it = Receivers_.find(view);
  // If one object registers a view with ticket 1 and another takes it over with ticket 2, the
  // first one closing with ticket 1 leaves the second in place.
  if (it != Receivers_.end() && it->second.Ticket == ticket) Receivers_.erase(it);
}

// Reaches the manager through the hub's scene manager, which must be on the same object; null if
// any of them is missing.
Manager_Multiplayer* Manager_Multiplayer::Of(Engine& engine) {
  Manager_DB* hub = Manager_DB::Find_Hub(engine);
  Manager_Scene* scenes = hub ? hub->Manager_Scene.Get() : nullptr;
  return scenes ? scenes->Object().Get_Component<Manager_Multiplayer>() : nullptr;
}

void Manager_Multiplayer::On_Remote_Call(const Remote_Call& call) {
  auto it = Receivers_.find(call.View);
  // Has_Owner tells a receiver registered without an owner, which stays valid, from one whose
  // owner has since been destroyed and whose function must not run.
  if (it != Receivers_.end() && it->second.Has_Owner && !it->second.Owner) {
    Log::Warning("Online: the receiver of object " + std::to_string(call.View) + " is gone; \"" + call.Method +
                 "\" dropped");
    Receivers_.erase(it);
    return;
  }
  if (it != Receivers_.end()) {
    // A copy: the receiver may unregister itself while it runs.
    Call_Receiver receiver = it->second.Call;
    receiver(call);
    return;
  }
  // A call to the room as a whole is not kept, since no object's registration is awaited for it.
  if (call.View == No_View) {
    Log::Warning("Online: a room call \"" + call.Method + "\" has no receiver; dropped");
    return;
  }
  // The queue is bounded, so calls for objects that never appear cannot pile up; the oldest makes
  // room for the newest.
  if (Waiting_Calls_.size() >= Max_Waiting_Calls) {
    Log::Warning("Online: too many calls wait for objects not made here; dropped \"" +
                 Waiting_Calls_.front().Method + "\" for object " + std::to_string(Waiting_Calls_.front().View));
    Waiting_Calls_.pop_front();
  }
  Waiting_Calls_.push_back(call);
}

bool Remote_Call_View::Open(Component& owner, View_Id view, Manager_Multiplayer::Call_Receiver receive) {
  // Closing first keeps this view to one registration at most, and leaves it closed when the id is
  // No_View or no manager is found.
  Close();
  Manager_Multiplayer* online = view == No_View ? nullptr : Manager_Multiplayer::Of(owner.Get_Engine());
  return online && Open(*online, owner, view, std::move(receive));
}

bool Remote_Call_View::Open(Manager_Multiplayer& online, Component& owner, View_Id view,
                            Manager_Multiplayer::Call_Receiver receive) {
  Close();
  if (view == No_View) return false;
  Online_ = Component_Ref<Manager_Multiplayer>(&online);
  View_ = view;
  // The manager and the view id are stored before this line because registering may deliver
  // waiting calls at once.
  Ticket_ = online.Register_View(view, std::move(receive), &owner);
  return true;
}

void Remote_Call_View::Close() {
  // The reference is empty once the manager is gone or the view is closed, so closing twice does
  // nothing more. The ticket protects a receiver that has since taken over the same id.
  if (Manager_Multiplayer* online = Online_.Get()) online->Unregister_View(View_, Ticket_);
  Online_.Reset();
  View_ = No_View;
  Ticket_ = 0;
}

}  // namespace wh
