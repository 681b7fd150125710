// The score of a battleground match: two teams, and the first to 30 points
// wins. It lives on the room's score handler, a networked object that the
// master client makes; every game holds a copy of it. The master keeps the
// score: a game whose cat was knocked out asks the master for the other
// team's point, once per knock-out, and the master adds it and sends both
// scores to everybody, then the winner when a team reached the target. A
// copy takes scores and the winner only from the master's own handler, a
// winner only for a team it saw at the target, and a team's score never
// falls on a handler (a new match is a new handler).
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/Component.h"
#include "online/Manager_Multiplayer.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Engine;
class Online_Battleground_GUI;
struct Remote_Call;

class Online_Battleground_Server : public Component {
 public:
  // The template the master makes, and the tag its object carries.
  static constexpr std::string_view Template = "Other/Score_Handler";
  static constexpr std::string_view Update_Scores_Call = "Update_Scores_RPC";
  static constexpr std::string_view Winner_Call = "Anounce_Winner";
  // What a game asks of the master for the other team when its cat falls.
  static constexpr std::string_view Point_Call = "Knock_Out_Point_RPC";
  static constexpr int Target = 30;
  // Scores travel as single bytes. [Limit: 0..255]
  static constexpr int Max_Score = 255;
  // A player's cat cannot fall twice within this: it comes back at its own
  // base, where no player of the other team may stand. [Units: s]
  static constexpr double Min_Point_Interval_S = 2;

  View_Id View = No_View;
  Actor_Id Owner = No_Actor;
  int Red_Team_Score = 0;   // team 0
  int Blue_Team_Score = 0;  // team 1
  int Target_Score = Target;
  int Winner = -1;  // -1 until announced

  void Start() override;
  void On_Destroy() override;

  // The handler that counts: the one the room's current master owns.
  static Online_Battleground_Server* Current(Engine& engine);

  // This game's cat fell: one point for `team` (the other team), asked of
  // the master (added at once on the master itself).
  void Add_Score(int team);
  // The master sends the given scores to everybody, announcing nothing.
  void Set_Score(int red, int blue);

  void Update_Scores_RPC(int red, int blue);
  void Anounce_Winner(int winner);
  void Receive_Call(const Remote_Call& call);

  // Calls refused from the room (for tests and the fuzz target).
  int Refused_Calls = 0;

 private:
  bool Is_Masters_Handler() const;
  void Master_Add_Point(int team, Actor_Id from);
  void Send_Scores(int red, int blue);
  void Refuse(const Remote_Call& call, std::string_view why);
  Online_Battleground_GUI* Interface() const;
  // On the master: when each player's last point was taken. [Units: s]
  std::map<Actor_Id, double> Last_Point_At_;
  Remote_Call_View Calls_;
};

// A player's team in the room: 0 red, 1 blue, 2 none (no team, or a value
// that is not a team).
int Team_Code_Of(const Room_Player* player);

}  // namespace wh
