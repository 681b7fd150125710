// What an online cat does between players besides fighting: dressing from the
// received look, emotes, the knock-out's frag reward, friend requests and
// their answers, and complaints. Every rule a receiver holds a peer to is in
// the class comment of Player_Initialization_MP.
#include <algorithm>
#include <string>

#include "core/Manager_Account_Status.h"
#include "core/Manager_DB.h"
#include "core/Manager_Inventory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "localisation/Text_Tables.h"
#include "online/Online_Interface.h"
#include "online/Online_Respawn_Points.h"
#include "online/Player_Initialization_MP.h"
#include "platform/Alerts.h"
#include "platform/rooms/Room_Client.h"
#include "player/Cat_Model.h"
#include "player/Cat_Wardrobe.h"
#include "player/Floating_Text_Style.h"
#include "services/Manager_Friends.h"

namespace wh {
namespace {

bool Is_Int(const Room_Value& v) { return v.Get_Type() == Room_Value::Type::Int; }

bool Is_Friend(const Manager_Friends& friends, const std::string& user_id) {
  return std::find(friends.Friend_Ids.begin(), friends.Friend_Ids.end(), user_id) != friends.Friend_Ids.end();
}

bool Has_Free_Slot(const Manager_Friends& friends) {
  return friends.Friend_Ids.size() < static_cast<std::size_t>(Manager_Friends::Slot_Count);
}

// Takes the user id out of the friend lists (with the name kept beside it);
// true when it was there.
bool Remove_Friend(Manager_Friends& friends, const std::string& user_id) {
  // Walks from the end, since erase moves the later entries down by one: the indexes still to be
  // visited stay valid, and an id listed twice goes both times.
  bool removed = false;
  for (std::size_t i = friends.Friend_Ids.size(); i-- > 0;) {
    if (friends.Friend_Ids[i] != user_id) continue;
    friends.Friend_Ids.erase(friends.Friend_Ids.begin() + static_cast<std::ptrdiff_t>(i));
    // The name list can be shorter than the id list: with three ids and one name, removing index 2
    // finds no name to erase.
    if (i < friends.Friend_Names.size())
      friends.Friend_Names.erase(friends.Friend_Names.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (removed) friends.Update_Friend_List();
  return removed;
}

Online_Interface* Interface_Of(Manager_DB* hub) {
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  return gui ? gui->Get_Component<Online_Interface>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ dressing

void Player_Initialization_MP::Dress(const Cat_Look& look) {
  // Only a cat with a model of its own is dressed (the spawners give every
  // online cat one); a bare presence keeps the look as data.
  if (!Object().Get_Component_In_Children<Cat_Mesh_Renderer>(true)) return;
  const std::string whose = "online player \"" + Player_Name + "\"";
  // A wardrobe on the same cat keeps the worn items: dressing through its
  // slots means the cat never wears two of a category.
  Cat_Wardrobe* wardrobe = Get_Component<Cat_Wardrobe>();
  // References, not copies: an item put on below is kept in the wardrobe's own fields when there
  // is one, else in this cat's.
  Object_Ref& head = wardrobe ? wardrobe->Head_Point : Head_Point;
  Object_Ref& eyes = wardrobe ? wardrobe->Eyes_Point : Eyes_Point;
  Object_Ref& neck = wardrobe ? wardrobe->Neck_Point : Neck_Point;
  Object_Ref& back = wardrobe ? wardrobe->Back_Point : Back_Point;
  // The search runs only while all four points are empty; one point already set is enough to skip
  // it.
  if (!head && !eyes && !neck && !back) Keep_Points(Find_Cat_Points(Object(), Neck_Place::Neck_Joint), head, eyes, neck, back);
  const Cat_Points points = Points_Of(Object(), head, eyes, neck, back);
  for (Look_Category c : All_Look_Categories()) {
    if (Look_Info(c).Kind == Look_Kind::Texture) {
      Apply_Look_Texture(Object(), c, look[c], whose);
    } else {
      Object_Ref& slot = wardrobe ? wardrobe->Worn(c) : Worn.Of(c);
      Put_On_Item(Get_Engine(), points, c, look[c], slot, whose);
    }
  }
}

// ------------------------------------------------------------------- emotes

void Player_Initialization_MP::Send_Emote(int index) {
  Room_Client* client = Client();
  const Rpc_Target target =
      Is_Battleground_Server_Scene(Get_Engine().Active_Scene()) ? Rpc_Target::All : Rpc_Target::All_Via_Server;
  // An index out of range goes out as the nearest valid one, so -1 is sent as 0.
  if (!client || !client->Call(View, std::string(Emote_Call), target, {std::clamp(index, 0, Emote_Count - 1)}))
    Log::Warning("Online: the emote could not be sent");
}

void Player_Initialization_MP::Show_Emote(std::int64_t index) {
  // An emote that comes in during the cooldown is dropped without a log line, so a flood of calls
  // cannot pile up objects. The cooldown starts before the template lookup, so an index with no
  // template uses it up too.
  if (Emote_Cooldown > Emote_Ready_Below_S) return;
  Emote_Cooldown = Emote_Cooldown_S;
  // Clamped while still 64 bits wide and narrowed afterwards. The other way round 4294967297 would
  // wrap to 1; this way it becomes Emote_Count - 1.
  const int shown = static_cast<int>(std::clamp<std::int64_t>(index, 0, Emote_Count - 1));
  const std::string path = std::string(Emote_Path_Prefix) + std::to_string(shown);
  Engine& engine = Get_Engine();
  if (!engine.Get_Resources().Has(path)) {
    Log::Warning("Online: no emote template \"" + path + "\"; nothing is shown");
    return;
  }
  // The old emote goes only once the new template is known to exist, so a missing template leaves
  // it in place.
  if (Scene_Object* old = Shown_Emote.Get()) engine.Destroy(old);
  Scene_Object* emote =
      engine.Get_Resources().Instantiate(engine, path, Object().Position() + Vec3(0, Emote_Lift, 0), Quat::Identity());
  if (!emote) return;
  emote->Set_Parent(&Object(), true);
  Shown_Emote = Object_Ref(emote);
}

// ------------------------------------------------------------- frag reward

void Player_Initialization_MP::Note_Own_Hit_On(Actor_Id victim) {
  // The time is noted on the local player's cat, whichever cat this is called on, because
  // Receive_Frag_Reward runs there and looks the victim up. A later hit overwrites the earlier
  // time, so the window counts from the last one.
  Room_Client* client = Client();
  if (!client) return;
  if (Player_Initialization_MP* own = Cat_Of(client->Local_Actor())) own->Own_Hits_At_[victim] = Time().Time;
}

// Has to run on the knocked-out player's side: the receiver looks the sender up among the cats it
// hit, so a reward sent by a third player is refused. The call goes through the killer's view and
// to the killer alone.
void Player_Initialization_MP::Send_Frag_Reward(Actor_Id attacker) {
  Room_Client* client = Client();
  Player_Initialization_MP* killer = Cat_Of(attacker);
  if (!client || !killer || !client->Find_Player(attacker)) return;
  const int meat = Frag_Meat_For_Roll(Get_Engine().Rng().Range_Int(1, 101));
  // Sent also with no meat: the knock-out scores for the killer on its own side.
  if (!client->Call(killer->View, std::string(Frag_Call), Rpc_Target::Player, {meat}, attacker))
    Log::Warning("Online: the frag reward could not be sent");
}

void Player_Initialization_MP::Receive_Frag_Reward(const Remote_Call& call) {
  if (!Is_Mine()) return Refuse(call, "a frag reward goes to the killer's own cat");
  if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one amount");
  const std::int64_t meat = call.Args[0].As_Int();
  // Checked before the amount is narrowed to a byte for the inventory, where 300 would turn into
  // 44.
  if (meat < 0 || meat > Max_Frag_Meat) return Refuse(call, "more meat than a frag gives");
  // Own_Hits_At_ is keyed by victim, and the sender of a reward is the victim. No entry and an
  // entry older than Frag_Window_S are refused alike.
  auto hit = Own_Hits_At_.find(call.Sender);
  if (hit == Own_Hits_At_.end() || Time().Time - hit->second > Frag_Window_S)
    return Refuse(call, "this player's cat did not hit that player's cat just now");
  Own_Hits_At_.erase(hit);  // one reward per knock-out
  // The score comes before the test for zero meat, so a knock-out that gives no meat still counts
  // in a battle server scene.
  if (Room_Client* client = Client(); client && Is_Battle_Server_Scene(Get_Engine().Active_Scene()))
    client->Add_Score(No_Actor, 1);
  if (meat == 0) return;
  Manager_DB* hub = Find_Hub();
  if (Manager_Inventory* inventory = hub ? hub->Manager_Inventory.Get() : nullptr)
    inventory->Add_Meat_For_Frag(static_cast<std::uint8_t>(meat));
  Show_Text(Style_Meat, std::string(Reward_Prefix) + std::to_string(meat));
}

// ---------------------------------------------------------- friend requests

bool Player_Initialization_MP::Has_Open_Friend_Request(Actor_Id asked) const {
  auto it = Open_Friend_Requests_.find(asked);
  // The limit is inclusive: a request exactly Friend_Request_Open_S old is still open. Old entries
  // are not removed here; they simply stop counting until an answer erases them or a new request
  // overwrites them.
  return it != Open_Friend_Requests_.end() && Time().Time - it->second <= Friend_Request_Open_S;
}

// Called on the other player's cat, whose Owner is the one asked. The open request is kept on the
// local player's own cat instead, because that is where Receive_Friend_Response will look for it.
Player_Initialization_MP::Friend_Request_Result Player_Initialization_MP::Send_Friend_Request() {
  Room_Client* client = Client();
  Player_Initialization_MP* own = client ? Cat_Of(client->Local_Actor()) : nullptr;
  const Room_Player* asked = client ? client->Find_Player(Owner) : nullptr;
  Manager_DB* hub = Find_Hub();
  Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  if (!own || own == this || !asked || !friends) return Friend_Request_Result::Not_Sent;
  // The order decides the result the caller sees: with a full list, asking someone already in it
  // gives Already_Friend, not No_Free_Slot.
  if (Is_Friend(*friends, asked->User_Id)) return Friend_Request_Result::Already_Friend;
  if (!Has_Free_Slot(*friends)) return Friend_Request_Result::No_Free_Slot;
  if (own->Has_Open_Friend_Request(Owner)) return Friend_Request_Result::Already_Open;
  if (!client->Call(View, std::string(Friend_Request_Call), Rpc_Target::Player, {1}, Owner))
    return Friend_Request_Result::Not_Sent;
  // Noted only after the call went out, so a failed send can be tried again at once. Without this
  // entry the other player's answer would be refused.
  own->Open_Friend_Requests_[Owner] = Time().Time;
  return Friend_Request_Result::Sent;
}

void Player_Initialization_MP::Receive_Friend_Request(const Remote_Call& call) {
  if (!Is_Mine()) return Refuse(call, "a friend request goes to the asked player's own cat");
  if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one byte");
  if (call.Sender == Owner) return Refuse(call, "a player does not befriend itself");
  // From here on a well-formed request that comes at a bad moment is dropped without a refusal.
  // The asker gets no answer, and the request runs out on its side.
  if (Hit_Timer > Friend_Request_Hit_Limit_S) return;  // just hit: no questions now
  if (!Is_Online_Mode_Scene(Get_Engine().Active_Scene())) return;
  Online_Interface* gui = Interface_Of(Find_Hub());
  // One question at a time: a second request would replace Friend_Requester while the first name
  // is still on the screen, and the answer would go to the wrong player.
  if (!gui || gui->Is_Friend_Request_Shown()) return;
  Room_Client* client = Client();
  const Room_Player* asker = client ? client->Find_Player(call.Sender) : nullptr;
  Player_Initialization_MP* asker_cat = Cat_Of(call.Sender);
  if (!asker || !asker_cat) return Refuse(call, "the asking player has no cat here");
  // Answer_Friend_Request finds the asker again through this reference, so it must be set whenever
  // the question is shown.
  Friend_Requester = Object_Ref(&asker_cat->Object());
  gui->Show_Friend_Request(Friend_Request_Question(Text(Get_Engine(), Table::Texts_Friends, 13), Escape_Rich_Text(asker->Nickname)));
}

std::string Player_Initialization_MP::Friend_Request_Question(const std::string& row, const std::string& name) {
  // Only the row is searched, so a question mark in the player's name does not count. The row
  // "Add? " with "Tom" gives "Add? Tom", while "Add " gives "Add Tom" followed by the suffix.
  const bool asked = row.find('?') != std::string::npos;
  return row + name + (asked ? std::string() : std::string(Friend_Request_Suffix));
}

void Player_Initialization_MP::Answer_Friend_Request(bool accept) {
  Room_Client* client = Client();
  Scene_Object* requester_object = Friend_Requester.Get();
  auto* requester = requester_object ? requester_object->Get_Component<Player_Initialization_MP>() : nullptr;
  Manager_DB* hub = Find_Hub();
  Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  Online_Interface* gui = Interface_Of(hub);
  const Room_Player* player = client && requester ? client->Find_Player(requester->Owner) : nullptr;
  if (accept && friends && player && Is_Friend(*friends, player->User_Id)) {
    // Already friends: say so, and the question stays until declined.
    if (gui) gui->Show_Friend_Already_Added(player->Nickname);
    return;
  }
  // Cleared before the answer is sent, so a question is answered at most once, even when the call
  // fails.
  Friend_Requester.Reset();
  if (!client || !requester) return;
  if (!client->Call(requester->View, std::string(Friend_Response_Call), Rpc_Target::Player, {accept ? 1 : 0},
                    requester->Owner)) {
    Log::Warning("Online: the answer to the friend request could not be sent");
    // Without a delivered answer the asker would not add this player, so nothing is added here
    // either.
    return;
  }
  // Each side fills its own list: this one here, the asker's in Receive_Friend_Response.
  if (!accept || !friends || !player) return;
  if (!Has_Free_Slot(*friends)) {
    if (gui) gui->Show_No_Friend_Slots();
    return;
  }
  Add_Friend(player->User_Id, player->Nickname);
}

void Player_Initialization_MP::Receive_Friend_Response(const Remote_Call& call) {
  if (!Is_Mine()) return Refuse(call, "a friend answer goes to the asking player's own cat");
  if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one byte");
  // Only an answer to a request of ours that is still open counts; any answer closes it.
  const bool open = Has_Open_Friend_Request(call.Sender);
  Open_Friend_Requests_.erase(call.Sender);
  if (!open) return Refuse(call, "no friend request to that player is open");
  // Any value other than 0 counts as a yes.
  if (call.Args[0].As_Int() == 0) return;
  if (!Is_Online_Mode_Scene(Get_Engine().Active_Scene())) return;
  Room_Client* client = Client();
  const Room_Player* player = client ? client->Find_Player(call.Sender) : nullptr;
  Manager_DB* hub = Find_Hub();
  Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  if (!player || !friends) return;
  // Tested again although Send_Friend_Request did so, since the list may have filled up while the
  // request was open.
  if (!Has_Free_Slot(*friends)) {
    if (Online_Interface* gui = Interface_Of(hub)) gui->Show_No_Friend_Slots();
    return;
  }
  Add_Friend(player->User_Id, player->Nickname);
}

void Player_Initialization_MP::Add_Friend(const std::string& user_id, const std::string& name) {
  Manager_DB* hub = Find_Hub();
  Manager_Friends* friends = hub ? hub->Manager_Friends.Get() : nullptr;
  if (!friends) return;
  // A player already in the list is not added or saved a second time, but the message below is
  // still shown.
  if (!Is_Friend(*friends, user_id)) {
    // The name is kept as the service gave it, plain text; it is escaped
    // wherever it goes into rich text.
    friends->Friend_Names.resize(friends->Friend_Ids.size(), "NONE");  // keep the two lists side by side
    // After the resize both lists have the same length, so the two pushes land on the same index.
    // With three ids and one name, two "NONE" entries are filled in first and the new friend
    // becomes index 3 in both.
    friends->Friend_Ids.push_back(user_id);
    friends->Friend_Names.push_back(name);
    friends->Update_Friend_List();
    Save_With_Cloud();
  }
  if (Online_Interface* gui = Interface_Of(hub)) gui->Show_Friend_Added(name);
}

void Player_Initialization_MP::Save_With_Cloud() {
  if (Manager_DB* hub = Find_Hub()) hub->Save_Data(true);
}

// ---------------------------------------------------------------- reports

bool Player_Initialization_MP::Send_Report() {
  Room_Client* client = Client();
  const Room_Player* reported = client ? client->Find_Player(Owner) : nullptr;
  Manager_DB* hub = Find_Hub();
  Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  // A missing room, player or account status and a report on oneself all end here, before anything
  // is sent or changed.
  if (!reported || !status || Is_Mine()) return false;
  auto& done = status->Reported_Ids;
  if (std::find(done.begin(), done.end(), reported->User_Id) != done.end()) return false;  // once per run
  if (!client->Call(View, std::string(Report_Call), Rpc_Target::Player, {1}, Owner)) return false;
  // Recorded only after the call went out, so a failed report can be sent again.
  done.push_back(reported->User_Id);
  auto& muted = status->Muted_Players;
  // Muted_Players is searched separately, so a player muted before the report is not listed twice.
  if (std::find(muted.begin(), muted.end(), reported->User_Id) == muted.end()) muted.push_back(reported->User_Id);
  // The hub needs no test of its own: status came from it and is not null here.
  if (Manager_Friends* friends = hub->Manager_Friends.Get()) Remove_Friend(*friends, reported->User_Id);
  Save_With_Cloud();
  return true;
}

void Player_Initialization_MP::Receive_Report(const Remote_Call& call) {
  if (!Is_Mine()) return Refuse(call, "a complaint goes to the reported player's own cat");
  if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one byte");
  if (call.Sender == Owner) return Refuse(call, "a player does not report itself");
  Room_Client* client = Client();
  const Room_Player* reporter = client ? client->Find_Player(call.Sender) : nullptr;
  Manager_DB* hub = Find_Hub();
  Manager_Account_Status* status = hub ? hub->Manager_Account_Status.Get() : nullptr;
  // Complaints are counted by user id, so a reporter without one cannot be told apart from others
  // and is refused.
  if (!reporter || reporter->User_Id.empty()) return Refuse(call, "the reporter is not in the room");
  if (!status) return;
  // Add_Report returns only whether play is restricted, so a newly counted reporter is recognised
  // by the list having changed size.
  const std::size_t counted_before = status->Reporter_Ids.size();
  // Whatever weight was sent, one complaint counts one point.
  const bool restricted = status->Add_Report(reporter->User_Id, 1);
  const bool counted = status->Reporter_Ids.size() != counted_before;
  if (restricted) {
    Log::Info("Online: too many complaints; online play is restricted");
    if (auto* alerts = Get_Engine().Service<Alerts>())
      alerts->Show(Alert{Text(Get_Engine(), Table::Texts_Chat, 10), Text(Get_Engine(), Table::Texts_Chat, 11), {{std::string(Alert_Close_Text), {}}}});
  }
  bool unfriended = false;
  // The friendship ends on both sides: the reporter drops this player in Send_Report, and this
  // player drops the reporter here.
  if (Manager_Friends* friends = hub->Manager_Friends.Get()) unfriended = Remove_Friend(*friends, reporter->User_Id);
  // A repeated complaint from the same player changes nothing and saves nothing.
  if (counted || unfriended) Save_With_Cloud();
}

}  // namespace wh
