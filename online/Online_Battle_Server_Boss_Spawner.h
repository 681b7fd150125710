// The room's boss spawner, a networked object the master client makes: it
// carries the boss's calls (the hits, the prizes) and brings the fallen boss
// back 600.1 to 601 s after its fall, on the master's clock, and tells a
// player who joins whether the boss stands and with what health. Only the
// master's own spawner is heard.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "online/Manager_Multiplayer.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

class Online_Battle_Server_Boss;
struct Remote_Call;

class Online_Battle_Server_Boss_Spawner : public Component {
 public:
  static constexpr std::string_view Template = "Other/Boss_Spawner";
  static constexpr std::string_view Activate_Call = "Boss_Activate_RPC";
  // Whether the boss stands (byte) and its health, to one joining player.
  static constexpr std::string_view State_Call = "Boss_State_RPC";
  // The return delay is drawn from this range; below the floor it is not
  // drawn yet. [Units: s]
  static constexpr float Respawn_Min_S = 600.1f, Respawn_Max_S = 601, Respawn_Drawn_Floor_S = 599;

  View_Id View = No_View;
  Actor_Id Owner = No_Actor;
  Object_Ref Boss_Object;
  float Respawn_Delay = 0;

  void Start() override;
  void On_Destroy() override;

  // Arms the boss's return; acts only on the master client, once the delay
  // is drawn, and each call restarts the full delay.
  void Boss_Activate_By_Master();
  void Boss_Activate_RPC();
  // The master tells a player who joined what the boss is now.
  void Send_Boss_State(Actor_Id to);
  void Receive_Call(const Remote_Call& call);
  bool Is_Masters() const;
  Online_Battle_Server_Boss* Boss() const;

  int Refused_Calls = 0;

 private:
  Routine Boss_Respawn_Timer_Init();
  Routine Boss_Activate_After(float wait);
  void Refuse(const Remote_Call& call, std::string_view why);
  Routine_Id Pending_Activation_{};
  Remote_Call_View Calls_;
};

}  // namespace wh
