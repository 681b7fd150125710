#include "online/Online_Battleground_Server.h"

#include <algorithm>

#include "core/Manager_DB.h"
#include "core/Manager_Scene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Manager_Multiplayer.h"
#include "online/Online_Battleground_GUI.h"
#include "platform/rooms/Room_Client.h"

namespace wh {
namespace {

bool Is_Int(const Room_Value& v) { return v.Get_Type() == Room_Value::Type::Int; }

}  // namespace

int Team_Code_Of(const Room_Player* player) {
  if (!player) return 2;
  auto it = player->Properties.find(Team_Property);
  if (it == player->Properties.end() || it->second.Get_Type() != Room_Value::Type::Int) return 2;
  const std::int64_t team = it->second.As_Int();
  return team == 0 || team == 1 ? static_cast<int>(team) : 2;
}

void Online_Battleground_Server::Start() {
  Red_Team_Score = 0;
  Blue_Team_Score = 0;
  Target_Score = Target;
  if (Online_Battleground_GUI* gui = Interface(); gui && !gui->Score_Handler_Object)
    gui->Score_Handler_Object = Object_Ref(Object());
  Calls_.Open(*this, View, [this](const Remote_Call& call) { Receive_Call(call); });
}

void Online_Battleground_Server::On_Destroy() {
  Calls_.Close();
}

Online_Battleground_Server* Online_Battleground_Server::Current(Engine& engine) {
  for (Online_Battleground_Server* handler : engine.Find_Components<Online_Battleground_Server>())
    if (handler->Is_Masters_Handler()) return handler;
  return nullptr;
}

bool Online_Battleground_Server::Is_Masters_Handler() const {
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  return client && client->In_Room() && Owner != No_Actor && Owner == client->Master_Actor();
}

Online_Battleground_GUI* Online_Battleground_Server::Interface() const {
  Manager_DB* hub = Manager_DB::Find_Hub(Get_Engine());
  Scene_Object* gui = hub ? hub->Scene_GUI.Get() : nullptr;
  if (!gui) gui = Get_Engine().Find_With_Tag("GUI");
  return gui ? gui->Get_Component<Online_Battleground_GUI>() : nullptr;
}

void Online_Battleground_Server::Add_Score(int team) {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->In_Room()) return;
  if (client->Is_Master()) {
    Master_Add_Point(team, client->Local_Actor());
    return;
  }
  if (!client->Call(View, std::string(Point_Call), Rpc_Target::Master, {static_cast<std::int64_t>(team)}))
    Log::Warning("Battleground: the knock-out point could not be asked of the master");
}

// The master takes a point only from a player of a team, for the other
// team, and once per knock-out: a cat cannot fall again sooner.
void Online_Battleground_Server::Master_Add_Point(int team, Actor_Id from) {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->Is_Master() || !Is_Masters_Handler() || Winner >= 0) return;
  const int fallen_team = Team_Code_Of(client->Find_Player(from));
  if (fallen_team == 2 || team != 1 - fallen_team) {
    Log::Warning("Battleground: a point for team " + std::to_string(team) + " asked by player " +
                 std::to_string(from) + " of team " + std::to_string(fallen_team) + " is not taken");
    return;
  }
  const double now = Time().Time;
  if (auto it = Last_Point_At_.find(from); it != Last_Point_At_.end() && now - it->second < Min_Point_Interval_S) {
    ++Refused_Calls;
    Log::Warning("Battleground: player " + std::to_string(from) + " asked for a second point too soon");
    return;
  }
  Last_Point_At_[from] = now;
  if (team == 0) Red_Team_Score = std::min(Red_Team_Score + 1, Max_Score);
  if (team == 1) Blue_Team_Score = std::min(Blue_Team_Score + 1, Max_Score);
  Send_Scores(Red_Team_Score, Blue_Team_Score);
  int winner = -1;
  if (Red_Team_Score >= Target_Score)
    winner = 0;
  else if (Blue_Team_Score >= Target_Score)
    winner = 1;
  if (winner >= 0 && !client->Call(View, std::string(Winner_Call), Rpc_Target::All_Via_Server, {winner}))
    Log::Warning("Battleground: the winner could not be announced");
}

void Online_Battleground_Server::Set_Score(int red, int blue) {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->Is_Master() || !Is_Masters_Handler()) return;
  Send_Scores(std::clamp(red, 0, Max_Score), std::clamp(blue, 0, Max_Score));
}

void Online_Battleground_Server::Send_Scores(int red, int blue) {
  Room_Client* client = Get_Engine().Service<Room_Client>();
  if (!client || !client->Call(View, std::string(Update_Scores_Call), Rpc_Target::All_Via_Server, {red, blue}))
    Log::Warning("Battleground: the scores could not be sent");
}

void Online_Battleground_Server::Update_Scores_RPC(int red, int blue) {
  Red_Team_Score = std::max(Red_Team_Score, std::clamp(red, 0, Max_Score));
  Blue_Team_Score = std::max(Blue_Team_Score, std::clamp(blue, 0, Max_Score));
  if (Online_Battleground_GUI* gui = Interface()) gui->Update_GUI_Team_Scores(Red_Team_Score, Blue_Team_Score, Target_Score);
}

void Online_Battleground_Server::Anounce_Winner(int winner) {
  if (Winner >= 0) return;
  Winner = winner;
  if (Online_Battleground_GUI* gui = Interface()) gui->Show_Battle_Result(winner);
  if (Room_Client* client = Get_Engine().Service<Room_Client>(); client && client->Is_Connected()) client->Disconnect();
}

void Online_Battleground_Server::Refuse(const Remote_Call& call, std::string_view why) {
  ++Refused_Calls;
  Log::Warning("Battleground: \"" + call.Method + "\" from player " + std::to_string(call.Sender) + " dropped: " +
               std::string(why));
}

void Online_Battleground_Server::Receive_Call(const Remote_Call& call) {
  const Room_Client* client = Get_Engine().Service<Room_Client>();
  const bool from_master = client && call.Sender != No_Actor && call.Sender == client->Master_Actor();
  const bool from_handler = call.Sender == Owner;
  if (call.Method == Point_Call) {
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one team");
    if (!client || !client->Is_Master() || !Is_Masters_Handler()) return Refuse(call, "only the master keeps the score");
    const Room_Player* fallen = client->Find_Player(call.Sender);
    if (!fallen) return Refuse(call, "not from a player of the room");
    const int fallen_team = Team_Code_Of(fallen);
    if (fallen_team == 2 || call.Args[0].As_Int() != 1 - fallen_team)
      return Refuse(call, "a point goes only to the other team of a player in a team");
    Master_Add_Point(1 - fallen_team, call.Sender);
    return;
  }
  if (call.Method == Update_Scores_Call) {
    if (call.Args.size() != 2 || !Is_Int(call.Args[0]) || !Is_Int(call.Args[1])) return Refuse(call, "wants two scores");
    if (!from_master || !from_handler) return Refuse(call, "scores come only from the master's own handler");
    const std::int64_t red = call.Args[0].As_Int(), blue = call.Args[1].As_Int();
    if (red < 0 || red > Max_Score || blue < 0 || blue > Max_Score) return Refuse(call, "a score is not a byte");
    Update_Scores_RPC(static_cast<int>(red), static_cast<int>(blue));
    return;
  }
  if (call.Method == Winner_Call) {
    if (call.Args.size() != 1 || !Is_Int(call.Args[0])) return Refuse(call, "wants one team");
    if (!from_master || !from_handler) return Refuse(call, "the winner comes only from the master's own handler");
    const std::int64_t winner = call.Args[0].As_Int();
    if (winner != 0 && winner != 1) return Refuse(call, "the winner is no team");
    const int kept = winner == 0 ? Red_Team_Score : Blue_Team_Score;
    if (kept < Target_Score) return Refuse(call, "that team has not reached the target here");
    Anounce_Winner(static_cast<int>(winner));
    return;
  }
  Refuse(call, "no such call on the score handler");
}

}  // namespace wh
