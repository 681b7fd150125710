/*
 * Takes the local player into a battleground match through a chain of timed routines:
 * Read_Team_Members counts both teams, Join_Smaller_Team picks one, and Spawn_Team_Player opens
 * that team's own base and asks the cat spawner for the cat. Each routine starts the next, so the
 * team is settled before a cat exists. Update then compares the team kept here with the one the
 * room lists and, on the master, evens out the teams. Score handlers are made by the master and
 * found by the other games a moment later, while the interface's kept scores carry the match over
 * to a new handler.
 */
#include "online/Online_Battleground_Spawner.h"

#include <algorithm>

#include "core/Manager_DB.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "online/Online_Battleground_GUI.h"
#include "online/Online_Battleground_Server.h"
#include "online/Online_Cat_Spawner.h"
#include "online/Online_Respawn_Points.h"
#include "online/Player_Initialization_MP.h"
#include "platform/rooms/Room_Client.h"

namespace wh {

Online_Battleground_GUI* Online_Battleground_Spawner::Battleground_Interface() const {
  Online_Interface* gui = Interface();
  return gui ? gui->Get_Component<Online_Battleground_GUI>() : nullptr;
}

void Online_Battleground_Spawner::Start() {
  Online_Mode_Spawner::Start();
  Start_Routine(Read_Team_Members(Read_Wait_S));
}

Routine Online_Battleground_Spawner::Read_Team_Members(float wait) {
  co_await Wait_Seconds(wait);
  // Without the hub the routine starts itself afresh and ends, so it tries again after each wait;
  // neither team is read nor joined until the hub is found.
  if (!Hub) {
    Hub = Manager_DB::Find_Hub(Get_Engine());
    Start_Routine(Read_Team_Members(Read_Wait_S));
    co_return;
  }
  // The lists are a snapshot for the choice that follows. Players with team code 2 go into neither
  // list and do not count.
  Red_Team_Players.clear();
  Blue_Team_Players.clear();
  if (Room_Client* client = Client())
    for (const Room_Player& p : client->Players()) {
      const int team = Team_Code_Of(&p);
      if (team == 0) Red_Team_Players.push_back(p.Actor);
      if (team == 1) Blue_Team_Players.push_back(p.Actor);
    }
  Start_Routine(Join_Smaller_Team(Join_Wait_S));
}

Routine Online_Battleground_Spawner::Join_Smaller_Team(float wait) {
  co_await Wait_Seconds(wait);
  // With 2 red and 3 blue, 2 < 3 gives team 0; with 3 red and 2 blue it gives team 1.
  const int team = Smaller_Team(Red_Team_Players.size(), Blue_Team_Players.size());
  if (Room_Client* client = Client(); client && client->In_Room()) client->Set_Team(client->Local_Actor(), team);
  Start_Routine(Spawn_Team_Player(team, Spawn_Wait_S));
}

Routine Online_Battleground_Spawner::Spawn_Team_Player(int team, float wait) {
  co_await Wait_Seconds(wait);
  Team = team;
  // Only here: the other team's guards stay, so a cat of this team walking
  // into the other base is sent home on its own game.
  Set_Own_Base_Colliders(team, false);
  co_await Wait_End_Of_Frame();
  if (Online_Cat_Spawner* cats = Cats()) {
    // Set before Spawn, because the cat spawner prefers this value to the team listed by the room
    // when it picks the base.
    cats->Spawn_Team = team;
    cats->Spawn();
  }
}

void Online_Battleground_Spawner::Set_Own_Base_Colliders(int team, bool enabled) {
  if (team != 0 && team != 1) return;
  // Guards alternate between the teams, so stepping by two from the team's number stays with one
  // team: team 1 visits places 1 and 3. The early return keeps team 2, meaning none chosen, from
  // touching red's place 2.
  for (std::size_t place = static_cast<std::size_t>(team); place < Team_Base_Colliders.size(); place += 2)
    if (Scene_Object* guard = Team_Base_Colliders[place].Get()) guard->Set_Active(enabled);
}

void Online_Battleground_Spawner::Master_Duty() {
  Room_Client* client = Client();
  Scene_Object* cat = Local_Player.Get();
  auto* presence = cat ? cat->Get_Component<Player_Initialization_MP>() : nullptr;
  // The cat can be hurt from now on, also for players who join later.
  if (client && presence)
    client->Call(presence->View, std::string(Player_Initialization_MP::Invulnerable_Call), Rpc_Target::All_Buffered,
                 {0});
  if (presence) presence->Team = Team;
  if (client && client->Is_Master()) {
    if (client->Instantiate(std::string(Online_Battleground_Server::Template), Duty_Place, Quat{}) == No_View)
      Log::Warning("Battleground: the score handler could not be made");
    Start_Routine(Master_Resend_Scores_Later());
  } else {
    Start_Routine(Find_Score_Handler_Later());
  }
}

// The handler that counts is the one the current master owns, so a new master needs its own. That
// one starts at 0 to 0 and gets the kept scores from the delayed resend.
void Online_Battleground_Spawner::On_Master_Switched(Actor_Id new_master) {
  Room_Client* client = Client();
  if (client && new_master == client->Local_Actor()) {
    if (client->Instantiate(std::string(Online_Battleground_Server::Template), Duty_Place, Quat{}) == No_View)
      Log::Warning("Battleground: the score handler could not be made");
    Start_Routine(Master_Resend_Scores_Later());
  } else {
    Start_Routine(Find_Score_Handler_Later());
  }
}

void Online_Battleground_Spawner::On_Player_Joined(const Room_Player&) { Start_Routine(Master_Resend_Scores_Later()); }

Routine Online_Battleground_Spawner::Master_Resend_Scores_Later() {
  co_await Wait_Seconds(Duty_Wait_S);
  Room_Client* client = Client();
  // Checked after the wait, since the room or the master may have changed meanwhile. A join starts
  // this routine on every game in the room, and this test lets the master alone send.
  if (!client || !client->In_Room() || !client->Is_Master()) co_return;
  Online_Battleground_Server* handler = Online_Battleground_Server::Current(Get_Engine());
  Online_Battleground_GUI* gui = Battleground_Interface();
  if (handler && gui) handler->Set_Score(gui->Kept_Red_Team_Score, gui->Kept_Blue_Team_Score);
}

Routine Online_Battleground_Spawner::Find_Score_Handler_Later() {
  co_await Wait_Seconds(Duty_Wait_S);
  Online_Battleground_Server* handler = Online_Battleground_Server::Current(Get_Engine());
  if (Online_Battleground_GUI* gui = Battleground_Interface())
    gui->Score_Handler_Object = handler ? Object_Ref(handler->Object()) : Object_Ref();
}

bool Online_Battleground_Spawner::Is_Duty_Template(std::string_view prefab) const {
  return prefab == Online_Battleground_Server::Template;
}

void Online_Battleground_Spawner::Make_Duty_Object(Scene_Object& object, const Room_Object& room_object) {
  auto& handler = object.Add_Component<Online_Battleground_Server>();
  handler.View = room_object.View;
  handler.Owner = room_object.Owner;
  // The master's own new handler is the one its interface shows from now on.
  if (Room_Client* client = Client(); client && room_object.Owner == client->Local_Actor())
    if (Online_Battleground_GUI* gui = Battleground_Interface()) gui->Score_Handler_Object = Object_Ref(object);
}

void Online_Battleground_Spawner::Update() {
  Online_Mode_Spawner::Update();
  Follow_Own_Team();
  Room_Client* client = Client();
  if (!client || !client->In_Room() || !client->Is_Master() || Time().Time < Next_Balance_Check_) return;
  Next_Balance_Check_ = Time().Time + Balance_Check_S;
  Keep_Teams_Even();
}

// Players choose their team themselves from counts a second old, so two who
// come at once may pick the same one; the master moves the latest comer of
// a team two ahead.
void Online_Battleground_Spawner::Keep_Teams_Even() {
  // Uses the client without a null test: Update has already checked it, the room and the master
  // role before calling.
  Room_Client* client = Client();
  std::vector<Actor_Id> teams[2];
  for (const Room_Player& p : client->Players()) {
    const int team = Team_Code_Of(&p);
    if (team != 2) teams[team].push_back(p.Actor);
  }
  for (int big = 0; big < 2; ++big) {
    auto& members = teams[big];
    // Acts on a lead of two: 4 against 2 moves one player and gives 3 against 3, while 3 against 2
    // stays, as a move would only turn the lead round. One player at most is moved in a call.
    if (members.size() < teams[1 - big].size() + 2) continue;
    // The highest actor number stands for the latest comer. The list cannot be empty here, since
    // the test above needs at least two members.
    const Actor_Id latest = *std::max_element(members.begin(), members.end());
    Log::Info("Battleground: player " + std::to_string(latest) + " moves to team " + std::to_string(1 - big) +
              " to keep the teams even");
    client->Set_Team(latest, 1 - big);
    return;
  }
}

// The master moved this player to the other team: the cat goes to its new base.
void Online_Battleground_Spawner::Follow_Own_Team() {
  Room_Client* client = Client();
  Scene_Object* cat = Local_Player.Get();
  // Team is still 2 until Spawn_Team_Player has run, so a listing made earlier by
  // Join_Smaller_Team is not mistaken for a move.
  if (!client || !client->In_Room() || !cat || Team == 2) return;
  const int listed = Team_Code_Of(client->Find_Player(client->Local_Actor()));
  if (listed == 2 || listed == Team) return;
  // The old base is closed again before Team is overwritten, as its number is needed to find those
  // guards. Otherwise both bases would stand open to this cat.
  Set_Own_Base_Colliders(Team, true);
  Team = listed;
  Set_Own_Base_Colliders(Team, false);
  if (auto* presence = cat->Get_Component<Player_Initialization_MP>()) presence->Team = Team;
  if (std::optional<Respawn_Place> base = Battleground_Respawn(Get_Engine().Active_Scene(), Team)) {
    cat->Set_Position(base->Position);
    cat->Set_Rotation(base->Rotation());
  }
}

}  // namespace wh
