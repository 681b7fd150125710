// The boss of the online battle server, fought by every player of the room.
// Every client runs its own copy: each picks a cat near it once a second and
// strikes it (30 to 50) when it stands within reach at the blow, and each
// takes every player's hit, since a hit goes to everybody, so all copies
// lose health together and fall on the same hit. At its fall a copy hides,
// arms the master's return timer and sends the prize to the owners of the
// cats beside it; a game takes one prize per fall, only when its own copy
// just fell with its own cat beside it, and then waits 600 s for the next.
// The boss's calls travel on the room's boss spawner, the master's object.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Call_Record.h"
#include "core/Scene_Names.h"
#include "engine/Component.h"
#include "online/Manager_Multiplayer.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "online/Online_Hit_Check.h"
#include "platform/rooms/Room_Types.h"

namespace wh {

struct Remote_Call;

class Online_Battle_Server_Boss : public Component {
 public:
  static constexpr std::string_view Boss_Tag = "Boss";
  static constexpr std::string_view Damage_Call = "Damage_RPC";
  static constexpr std::string_view Prize_Call = "Give_Prize";
  static constexpr int Start_HP = 3000;
  static constexpr int Max_Hit_Damage = 255;
  static constexpr int Damage_Min = 30, Damage_Max = 50;
  // Cats within this of the boss become its target, looked for once a
  // second; a target farther than the keep distance is let go. [Units: m, m²]
  static constexpr float Scan_Radius = 2;
  static constexpr double Scan_Period_S = 1;
  static constexpr float Keep_Target_Squared = 4.42f;
  // A blow lands on a target at most this far. [Units: m²]
  static constexpr float Blow_Reach_Squared = 4.41f;
  // One blow per attack motion. [Units: s]
  static constexpr double Attack_Period_S = 1.5;
  // The prize: the cats this near the fallen boss, what it brings, how
  // long a game waits for the next, and how soon after its own copy fell a
  // game takes it. [Units: m, s]
  static constexpr float Prize_Radius = 2.5f;
  static constexpr int Prize_Coins = 100, Prize_Gems = 10;
  static constexpr int Prize_Cooldown_S = 600;
  static constexpr double Prize_Window_S = 5;
  // The daily quest of defeating the boss.
  static constexpr int Boss_Quest_Kind = 1;

  // What the target panel shows of the boss of each map, in the order of the
  // map index.
  struct Title {
    std::string_view Name;
    std::string_view Level;
  };
  static constexpr std::array<Title, 7> Map_Titles{{{"Junkyard Hound", "20"},
                                                    {"Barn Bull", "25"},
                                                    {"Sewer Rat King", "30"},
                                                    {"Frost Yeti", "35"},
                                                    {"Giant Crab", "40"},
                                                    {"Ancient Bear", "45"},
                                                    {"Marsh Crocodile", "50"}}};
  static Title Title_For_Scene(std::string_view scene) {
    for (std::size_t map = 0; map < Map_Titles.size(); ++map)
      if (Online_Scene(static_cast<int>(map), Online_Mode::Battle) == scene) return Map_Titles[map];
    return Map_Titles[0];
  }

  int Boss_HP = Start_HP;
  int Boss_Max_HP = Start_HP;
  int Boss_Damage_Min = Damage_Min, Boss_Damage_Max = Damage_Max;
  int Prize_Cooldown = 0;  // [Units: s]
  Object_Ref Boss_Target;
  // The figure shown while the boss stands; hidden with its collider at the fall.
  Object_Ref Body;
  // The networked object the boss's calls travel on (the master's boss
  // spawner); a boss given one before it starts takes its calls itself.
  View_Id View = No_View;
  // The animator's state, as the boss's animations would read it.
  bool Fighting = false;
  float Attack_Type = 0, Idle_Variant = 0;

  void Start() override;
  void Update() override;
  void On_Destroy() override;

  bool Is_Alive() const;
  void Show();
  void Hide();
  // A player's hit (damage 0..255, kind 0 or 3), applied on every client.
  void Damage_RPC(int damage, int kind);
  // Another game's copy fell beside this player's cat.
  void Give_Prize(Actor_Id sender);
  // The moment of the blow, and the choice of the next attack.
  void Attack_Motion();
  void Attack_Type_Random();
  void Boss_Set_Idle();
  // One step of the target scan (the scan loop does one each second).
  void Scan_Step();
  void Receive_Call(const Remote_Call& call);

  Call_Record Calls;
  int Refused_Calls = 0;

 private:
  Routine Scan_Loop();
  Routine Prize_Cooldown_Tick();
  void Fight_Step();
  void Die();
  void Let_Go_Of_Boss();
  void Refuse(const Remote_Call& call, std::string_view why);
  Remote_Call_View Calls_;
  double Next_Blow_ = 0;
  // When this copy fell last and whether this game's own cat stood beside
  // it then; a prize is taken once per fall.
  double Fell_At_ = -1;
  bool Own_Cat_At_Fall_ = false;
  bool Prize_Taken_ = true;
  Online_Hit_Check Hit_Check_;
};

}  // namespace wh
