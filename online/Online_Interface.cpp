#include "online/Online_Interface.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"

namespace wh {
namespace {

// The cat of the player with that user id, as the room service knows it.
Player_Initialization_MP* Cat_Of_User(Engine& engine, const std::string& user_id) {
  Room_Client* client = engine.Service<Room_Client>();
  if (!client || user_id.empty()) return nullptr;
  for (Player_Initialization_MP* cat : engine.Find_Components<Player_Initialization_MP>()) {
    const Room_Player* player = client->Find_Player(cat->Owner);
    if (player && player->User_Id == user_id && !cat->Is_Mine()) return cat;
  }
  return nullptr;
}

}  // namespace

Online_Interface::Online_Interface(Online_Layout_Indices indices)
    : Index(indices),
      Panel_Shown(static_cast<std::size_t>(indices.Panels), false),
      Labels(static_cast<std::size_t>(indices.Labels)) {
  // The start-up cover stands over the heads-up display until the own cat comes.
  Show_Panel(Panel_HUD);
  Show_Panel(Panel_Cover);
}

bool Online_Interface::Is_Shown(int panel) const {
  return panel >= 0 && panel < static_cast<int>(Panel_Shown.size()) && Panel_Shown[static_cast<std::size_t>(panel)];
}

void Online_Interface::Show_Panel(int panel) {
  if (panel >= 0 && panel < static_cast<int>(Panel_Shown.size())) Panel_Shown[static_cast<std::size_t>(panel)] = true;
}

void Online_Interface::Hide_Panel(int panel) {
  if (panel >= 0 && panel < static_cast<int>(Panel_Shown.size())) Panel_Shown[static_cast<std::size_t>(panel)] = false;
}

void Online_Interface::Set_Label(int label, std::string text) {
  if (label < 0 || label >= static_cast<int>(Labels.size())) {
    Log::Error("Online interface: no label " + std::to_string(label));
    return;
  }
  Labels[static_cast<std::size_t>(label)] = std::move(text);
}

const std::string& Online_Interface::Label(int label) const {
  static const std::string none;
  return label >= 0 && label < static_cast<int>(Labels.size()) ? Labels[static_cast<std::size_t>(label)] : none;
}

void Online_Interface::Awake() {
  Record_Messages(*this, Calls,
                  {"Update_Player_HP", "Update_Food_Bonus_Indicators", "Show_Add_Friend_Button",
                   "Hide_Add_Friend_Button", "Interstitial_Ad_Close", "Rewarded_Ad_Closed", "On_Disconnected"});
  // The local cat's watch names the player it stands next to as "<user id>;<name>".
  Register_Message("Show_Add_Friend_Button", [this](const Message_Arg& a) {
    const std::string data = Arg_String(a);
    Calls.Add("Show_Add_Friend_Button " + data);
    const std::size_t split = data.find(';');
    Friend_Request_User_Id = data.substr(0, split);
    Friend_Request_Name = split == std::string::npos ? std::string() : data.substr(split + 1);
    Add_Friend_Button_Shown = true;
  });
  Register_Message("Hide_Add_Friend_Button", [this](const Message_Arg&) {
    Calls.Add("Hide_Add_Friend_Button");
    Add_Friend_Button_Shown = false;
  });
}

void Online_Interface::Button_Add_Player_To_Friend_List() {
  Calls.Add("Button_Add_Player_To_Friend_List");
  Player_Initialization_MP* cat = Cat_Of_User(Get_Engine(), Friend_Request_User_Id);
  if (!cat) return;
  switch (cat->Send_Friend_Request()) {
    case Player_Initialization_MP::Friend_Request_Result::Already_Friend:
      Show_Friend_Already_Added(Friend_Request_Name);
      break;
    case Player_Initialization_MP::Friend_Request_Result::No_Free_Slot: Show_No_Friend_Slots(); break;
    case Player_Initialization_MP::Friend_Request_Result::Not_Sent:
      Log::Warning("Online: the friend request could not be sent");
      break;
    case Player_Initialization_MP::Friend_Request_Result::Sent:
    case Player_Initialization_MP::Friend_Request_Result::Already_Open: break;
  }
}

void Online_Interface::Button_Emotion_Show(int emotion) {
  if (Time().Time < Emotion_Ready_At) return;
  Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine());
  if (!own) return;
  own->Send_Emote(emotion);
  Emotion_Ready_At = Time().Time + Get_Engine().Rng().Range_Float(Emotion_Pause_Min_S, Emotion_Pause_Max_S);
}

void Online_Interface::Button_Back() {
  Calls.Add("Button_Back");
  if (Friend_Request_Shown) Button_Friend_Request_Decline();
}

void Online_Interface::Show_Friend_Added(const std::string& name) { Calls.Add("Show_Friend_Added " + name); }

void Online_Interface::Show_Friend_Request(const std::string& question) {
  Friend_Request_Text = question;
  Friend_Request_Shown = true;
}

void Online_Interface::Hide_Friend_Request() {
  Friend_Request_Shown = false;
  Friend_Request_Text.clear();
}

void Online_Interface::Button_Friend_Request_Accept() {
  Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine());
  if (own && own->Friend_Requester) {
    own->Answer_Friend_Request(true);
    if (own->Friend_Requester) return;  // already friends: the question stays until declined
  }
  Hide_Friend_Request();
}

void Online_Interface::Button_Friend_Request_Decline() {
  if (Player_Initialization_MP* own = Player_Initialization_MP::Local_Cat(Get_Engine()); own && own->Friend_Requester)
    own->Answer_Friend_Request(false);
  Hide_Friend_Request();
}

}  // namespace wh
