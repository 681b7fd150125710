// The presence of one cat in an online room: every client holds one copy per
// player. The owner's copy (the local cat) sends the steered family member's
// look, name and stats to everybody once, buffered for later joiners; every
// copy dresses its cat from that and writes the name label. Damage,
// invulnerability and health travel as remote calls on the cat's networked
// object; each receiver decides with the sender the room service verified,
// so a peer can speak only for its own cat.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/Room_Types.h"
#include "player/Cat_Look.h"

namespace wh {

class Manager_DB;
class Manager_Multiplayer;

// What the owner sends of its cat, in the order of the call's arguments.
struct Online_Appearance {
  Cat_Look Look;
  int Name_Color = 0;
  int Level = 1;
  std::string Name;
  int Current_HP = 100;
  int HP_Cap = 100;
  int Dodge_Chance = 0;
  int Team = 2;  // 0 red, 1 blue, 2 none
  bool operator==(const Online_Appearance&) const = default;
};

class Player_Initialization_MP : public Component {
 public:
  static constexpr std::string_view Appearance_Call = "Load_Appearance_RPC";
  static constexpr std::string_view Damage_Call = "Damage_RPC";
  static constexpr std::string_view HP_Refresh_Call = "HP_Refresh";
  static constexpr std::string_view HP_Refresh_Safe_Zone_Call = "HP_Refresh_Safe_Zone";
  static constexpr std::string_view Invulnerable_Call = "Invulnerable_Change";
  static constexpr std::string_view Balloon_Call = "Show_Speech_Balloon_RPC";
  // A balloon longer than this, or holding a blocked fragment (markup, a
  // link), shows the replacement instead. [Units: characters]
  static constexpr int Balloon_Length_Limit = 128;
  static constexpr std::string_view Balloon_Blocked_Markup = "<";
  static constexpr std::string_view Balloon_Blocked_Link = "://";
  static constexpr std::string_view Balloon_Replacement = "***";
  static constexpr std::string_view Muted_Replacement = "...";
  // Short balloons stay this long; longer ones a tenth of a second per
  // character. [Units: s]
  static constexpr int Balloon_Short_S = 2;
  static constexpr int Balloon_Short_Length = 20;
  // What the owner's copy sends its interface when its health changes.
  static constexpr std::string_view HP_Message = "Update_Player_HP";
  static constexpr std::string_view Local_Tag = "Player_Local";
  static constexpr std::string_view Remote_Tag = "Player";
  // The cat's object is named this prefix and the name.
  static constexpr std::string_view Object_Name_Prefix = "Player_";
  // Sent instead of a name that could break the label or offend.
  static constexpr std::string_view Unfit_Name = "!@#$%";
  static constexpr std::string_view Unknown_Name = "%PLAYER_NAME%";
  static constexpr int Appearance_Arg_Count = 16;
  static constexpr int Hit_Normal = 0;
  static constexpr int Hit_Critical = 3;
  // [Units: s] friend requests wait this long after any damage.
  static constexpr float Hit_Block_S = 3;
  // The attacker's reach as its controller measures it, with room for the
  // two cats' positions being a send interval old. [Units: squared m]
  static constexpr float Hit_Distance_Squared = 2.105f;
  static constexpr float Hit_Reach_Slack = 1.5f;
  // An attacker's hits come at most once per this; a little below its own
  // cooldown, as calls arrive with jitter. [Units: s]
  static constexpr double Min_Hit_Interval_S = 0.45;
  // Health when the steered member is unknown.
  static constexpr int Default_HP = 100;

  // Set by whoever makes the cat: its networked object and owner.
  View_Id View = No_View;
  Actor_Id Owner = No_Actor;

  Component_Ref<Manager_DB> Hub;
  int Name_Length_Limit = 16;
  bool Is_Invulnerable = false;
  int Current_HP = 0;
  int HP_Cap = 0;
  int Level = 0;
  int Dodge_Chance = 0;
  int Team = 2;
  std::string Player_Name;
  std::string Name_Label;
  int Name_Color = 0;
  Cat_Look Look;
  float Hit_Timer = 0;
  bool Appearance_Received = false;

  void Start() override;
  void Update() override;
  void On_Destroy() override;

  bool Is_Mine() const;

  // The owner's record of the steered member (the look checked against the
  // categories, the name replaced when unfit).
  static Online_Appearance Gather_Appearance(Manager_DB& hub, Engine& engine, std::string_view scene,
                                             int local_team);
  // Whether a name may be shown as it is.
  static bool Is_Fit_Name(std::string_view name, bool own_name_has_bad_word, int limit);
  static Room_Args Encode(const Online_Appearance& a);
  // None (the reason in `error`) when the arguments are not the record.
  // Indices are clamped to their categories and stats to their ranges.
  static std::optional<Online_Appearance> Decode(const Room_Args& args, std::string& error);
  // "Tom Lv 3", with the team after it in the battleground.
  static std::string Label_For(const std::string& name, int level, int team);
  // Text the game may put into rich text: markup brackets are escaped.
  static std::string Escape_Rich_Text(std::string_view text);
  static bool Is_Battleground_Scene(std::string_view scene);

  struct Balloon {
    std::string Text;
    int Seconds = 0;
  };
  // What a balloon shows and for how long. A muted sender's text is not shown.
  static Balloon Balloon_For(std::string_view text, bool muted);
  // Sends the balloon to everybody through the server.
  void Chat_Speech_Balloon(const std::string& text);
  // The balloon object (with a Speech_Balloon_Hide) and what it shows now.
  Object_Ref Speech_Balloon;
  std::string Balloon_Text;
  int Balloon_Seconds = 0;

  // A remote call on this cat, with the sender the service verified.
  void Receive_Call(const Remote_Call& call);
  // The boss hits the local cat directly (no sender, no score).
  void Damage_From_Boss(int damage);

  // What this copy did with calls, for the mode interfaces and tests.
  int Refused_Calls = 0;

 private:
  Routine Appearance_Routine();
  void Apply_Appearance(const Online_Appearance& a);
  void Show_Balloon(const std::string& text, Actor_Id sender);
  void Apply_Damage(int damage, int kind, Actor_Id attacker);
  // Null when the hit may land, else why not.
  const char* Attacker_May_Hit(Actor_Id attacker);
  void Refuse(const Remote_Call& call, std::string_view why);
  Room_Client* Client() const;
  Manager_Multiplayer* Multiplayer() const;
  Player_Initialization_MP* Cat_Of(Actor_Id actor) const;

  std::map<Actor_Id, double> Last_Hit_At_;
  bool Registered_ = false;
};

}  // namespace wh
