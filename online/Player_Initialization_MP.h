// The presence of one cat in an online room: every client holds one copy per
// player. The owner's copy (the local cat) sends the steered family member's
// look, name and stats to everybody once, buffered for later joiners; every
// copy dresses its cat from that and writes the name label. Damage,
// invulnerability, health, emotes, knock-outs and their rewards, friend
// requests and complaints travel as remote calls on the cat's networked
// object; each receiver decides with the sender the room service verified,
// so a peer can speak only for its own cat.
//
// Rules a receiver holds a peer to:
// - a hit carries at most the attacker's highest possible hit, which its owner
//   publishes as a buffered call on its own cat (so nobody else can send it)
//   from its damage range and the critical multiplier, after its look and
//   again whenever it rises; an attacker that published nothing is held to a
//   new cat's highest hit;
// - a frag reward is taken only from a player whose cat this player's own cat
//   hit (for real damage) in the last few seconds, once per such hit streak,
//   and only 0 to 3 meat; it also scores the knock-out for this player on the
//   battle server (the room lets players write only their own score);
// - a friend answer counts only for a request this player sent to that player
//   and that is still open (answered or timed out closes it);
// - a complaint counts with weight 1, once per reporter's user id and run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Hit_Roll.h"
#include "engine/Component.h"
#include "online/Manager_Multiplayer.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "online/Online_Hit_Check.h"
#include "platform/rooms/Room_Client.h"
#include "platform/rooms/Room_Types.h"
#include "player/Cat_Dresser.h"
#include "player/Cat_Look.h"

namespace wh {

class Manager_DB;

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
  static constexpr std::string_view Emote_Call = "Emotion_Show";
  static constexpr std::string_view Frag_Call = "Add_Meat_For_Frag";
  static constexpr std::string_view Friend_Request_Call = "Friend_Add_Request_RPC";
  static constexpr std::string_view Friend_Response_Call = "Friend_Add_Request_Response_RPC";
  static constexpr std::string_view Report_Call = "Report_Player_RPC";
  // The owner's highest possible hit, one whole number, sent once, buffered.
  static constexpr std::string_view Max_Hit_Call = "Max_Hit_RPC";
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
  // The cat's object is named this prefix and the name.
  static constexpr std::string_view Object_Name_Prefix = "Player_";
  // Sent instead of a name that could break the label or offend.
  static constexpr std::string_view Unfit_Name = "!@#$%";
  static constexpr std::string_view Unknown_Name = "%PLAYER_NAME%";
  static constexpr int Appearance_Arg_Count = 16;
  // [Units: s] friend requests wait this long after any damage.
  static constexpr float Hit_Block_S = 3;
  // The attacker's reach as its controller measures it, with room for the
  // two cats' positions being a send interval old. [Units: squared m]
  static constexpr float Hit_Distance_Squared = 2.105f;
  static constexpr float Hit_Reach_Slack = 1.5f;
  // An attacker's hits come at most once per this; a little below its own
  // cooldown, as calls arrive with jitter. [Units: s]
  static constexpr double Min_Hit_Interval_S = 0.45;
  // How often the owner looks whether its highest hit rose (a level gained
  // online). [Units: s]
  static constexpr double Max_Hit_Check_S = 1;
  // The owner tells the other copies its health after hits at most this
  // often. [Units: s]
  static constexpr double Health_Sync_Interval_S = 0.25;
  // Health when the steered member is unknown.
  static constexpr int Default_HP = 100;
  // The highest hit allowed from an attacker that published none: a new
  // cat's (damage 8 to 12) critical hit. [Units: health points]
  static constexpr int Default_Max_Hit = 21;
  static constexpr int Max_Hit_Damage = 255;
  // How far out of a safe zone a cat may stand, as another game last saw
  // it, and still take the zone's invulnerability or heal. [Units: m]
  static constexpr float Zone_Slack = 2;

  // Emotes: templates "Emotes/Emote_<index>", shown 0.75 above the cat; a
  // cat shows one at most every 3 s, a new one counting once the cooldown is
  // down to 0.1 s.
  static constexpr std::string_view Emote_Path_Prefix = "Emotes/Emote_";
  static constexpr int Emote_Count = 12;
  static constexpr float Emote_Lift = 0.75f;          // [Units: m]
  static constexpr float Emote_Cooldown_S = 3;        // [Units: s]
  static constexpr float Emote_Ready_Below_S = 0.1f;  // [Units: s]

  // Friend requests are taken while Hit_Timer is at most this. [Units: s]
  static constexpr float Friend_Request_Hit_Limit_S = 0.02f;
  // A sent friend request waits this long for its answer. [Units: s]
  static constexpr double Friend_Request_Open_S = 60;
  static constexpr std::string_view Friend_Request_Suffix = "?";
  // The question a friend request shows: the language's row, the asker's
  // name and the question mark, which a language whose row already asks the
  // whole question (the name below it) does without.
  static std::string Friend_Request_Question(const std::string& row, const std::string& name);

  // A frag reward is taken within this of this player's last hit on the
  // knocked-out cat. [Units: s]
  static constexpr double Frag_Window_S = 5;
  static constexpr int Max_Frag_Meat = 3;
  static constexpr std::string_view Reward_Prefix = "+";
  static constexpr std::string_view Damage_Prefix = "-";
  static constexpr std::string_view Alert_Close_Text = "OK";

  // Set by whoever makes the cat: its networked object and owner.
  View_Id View = No_View;
  Actor_Id Owner = No_Actor;

  Component_Ref<Manager_DB> Hub;
  // Attachment points of the worn items; found below the cat's model at the
  // first dressing when not set.
  Object_Ref Head_Point, Eyes_Point, Neck_Point, Back_Point;
  // Where the hit, critical, heal and death effects appear; the cat itself when unset.
  Object_Ref Effect_Point;
  // Set by the battle server's safe zone the cat entered last.
  Object_Ref Respawn_Point;
  // Effect templates spawned through the object pool; empty: none.
  std::string Hit_Effect, Critical_Effect, Heal_Effect, Death_Effect;
  // The cat of the player whose friend request is shown (owner's copy only).
  Object_Ref Friend_Requester;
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
  Color Name_Label_Color{1, 1, 1, 1};
  float Hit_Timer = 0;
  float Emote_Cooldown = 0;
  // The owner's published highest hit; -1 until it arrives.
  int Max_Hit = -1;
  bool Appearance_Received = false;
  // What the cat wears, when it has a model of its own to dress.
  Worn_Items Worn;
  // The emote shown now (destroyed when the next one comes).
  Object_Ref Shown_Emote;

  void Awake() override;
  void Start() override;
  void Update() override;
  void On_Destroy() override;

  bool Is_Mine() const;
  // The cat of a player in this scene (its own or a copy), or null.
  static Player_Initialization_MP* Cat_Of_Player(const Engine& engine, Actor_Id actor);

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
  static std::string Label_For(Engine& engine, const std::string& name, int level, int team);
  // Text the game may put into rich text: markup brackets are escaped.
  static std::string Escape_Rich_Text(std::string_view text);
  static bool Is_Battleground_Scene(std::string_view scene);
  // The name label's colour of a colour index.
  void Name_Color_ReLoad(int index);
  // Meat of a frag reward roll of 1 to 100.
  static int Frag_Meat_For_Roll(int roll);
  // The highest hit the steered member can deal: its highest damage, critical.
  static int Highest_Hit(const Manager_DB& hub);
  // This game's own cat; null when there is none.
  static Player_Initialization_MP* Local_Cat(Engine& engine);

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

  // --- what this player does to other cats (local operations) ---
  // Shows an emote on this (own) cat for everybody.
  void Send_Emote(int index);
  // Asks this (other player's) cat's owner to become friends. The request
  // stays open for Friend_Request_Open_S or until answered.
  enum class Friend_Request_Result { Sent, Already_Friend, No_Free_Slot, Already_Open, Not_Sent };
  Friend_Request_Result Send_Friend_Request();
  // Answers the request of Friend_Requester (on the own cat); an accepted
  // request adds the asking player here as well.
  void Answer_Friend_Request(bool accept);
  // Complains about this (other player's) cat's owner, once per run: the
  // owner is muted and leaves the friend list. False when not sent.
  bool Send_Report();
  // Whether a friend request to that player is open now.
  bool Has_Open_Friend_Request(Actor_Id asked) const;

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
  void Knock_Out(Actor_Id attacker);
  void Respawn();
  void Send_Frag_Reward(Actor_Id attacker);
  void Dress(const Cat_Look& look);
  void Show_Emote(std::int64_t index);
  void Show_Text(int style, std::string_view text);
  void Spawn_Effect(const std::string& effect);
  void Tell_Interface_HP();
  // Publishes the steered member's highest hit when it is above the last one.
  void Publish_Max_Hit();
  void Sync_Health();
  // The calls received only on the owner's copy.
  void Receive_Frag_Reward(const Remote_Call& call);
  void Receive_Friend_Request(const Remote_Call& call);
  void Receive_Friend_Response(const Remote_Call& call);
  void Receive_Report(const Remote_Call& call);
  void Note_Own_Hit_On(Actor_Id victim);
  void Add_Friend(const std::string& user_id, const std::string& name);
  void Save_With_Cloud();
  Manager_DB* Find_Hub() const;
  // Null when the hit may land, else why not.

  void Refuse(const Remote_Call& call, std::string_view why);
  Room_Client* Client() const;
  Player_Initialization_MP* Cat_Of(Actor_Id actor) const { return Cat_Of_Player(Get_Engine(), actor); }

  Online_Hit_Check Hit_Check_;
  // On the own cat: this player's last real hit on each player's cat.
  std::map<Actor_Id, double> Own_Hits_At_;
  // On the own cat: friend requests sent, by the asked player, and when.
  std::map<Actor_Id, double> Open_Friend_Requests_;
  Remote_Call_View Calls_;
  // The highest hit this (own) cat published last; -1 none yet.
  int Published_Max_Hit_ = -1;
  bool Appearance_Sent_ = false;
  double Next_Max_Hit_Check_ = 0;
  bool Health_Sync_Due_ = false;
  double Next_Health_Sync_ = 0;
};

}  // namespace wh
