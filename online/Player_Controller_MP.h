// Steers the player's cat in the online scenes. Every cat in a room carries
// it, but only the copy the local player owns reads input, moves, attacks and
// runs the timers; on the copies of other players' cats it only sets up the
// animator. Movement follows the offline controller's rules with the online
// constants. Targets are other players and the boss, hits travel as remote
// calls on the target's networked object at most once per cooldown, the
// battle modes show a panel of the target, and a watch offers the add-friend
// button while another cat stands close.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Hit_Roll.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "engine/Routine.h"
#include "player/Cat_Steering.h"

namespace wh {

class Animator;
class Character_Controller;
class Free_Look_Camera_Controller;
class Manager_DB;
class Player_Initialization_MP;
class Room_Client;
struct Animator_Controller;
struct Online_Target_Panel;

// Which online mode a scene is, by its name.
enum class Online_Scene_Kind { Other, Battle_Server, Battleground };
Online_Scene_Kind Online_Scene_Kind_Of(std::string_view scene);

class Player_Controller_MP : public Component {
 public:
  static constexpr float Target_Search_Radius = 1.45f;  // [Units: m]
  static constexpr float Target_Best_Start = 1.449f;    // [Units: m²] candidates must be nearer than this
  static constexpr float Hit_Distance_Squared = 2.105f;  // [Units: m²] a hit lands up to this
  static constexpr float Panel_Distance_Squared = 9;     // [Units: m²] the panel follows a target up to this
  static constexpr float Online_Turn_Rate = 120.1f;      // [Units: degrees per second at full stick]
  static constexpr float Online_Gravity = 9.809f;        // [Units: m/s²]
  static constexpr float Critical_Multiplier = 1.751f;
  static constexpr float Attack_Cooldown_S = 0.53f;  // [Units: s] between two sent hits
  static constexpr float Cooldown_Ready = 0.01f;     // [Units: s] at or below: a hit may go
  static constexpr int Players_Layer = 10;
  static constexpr int Jump_Quest_Kind = 3, Hit_Quest_Kind = 4;
  // The highest damage one hit can carry (one byte); a bigger hit is sent as this.
  static constexpr int Max_Hit_Damage = 255;
  static constexpr float Friend_Radius = 1;           // [Units: m]
  static constexpr double Friend_First_Wait_S = 1;    // [Units: s]
  static constexpr double Friend_Watch_Every_S = 0.5; // [Units: s]
  static constexpr std::string_view Show_Add_Friend_Message = "Show_Add_Friend_Button";
  static constexpr std::string_view Hide_Add_Friend_Message = "Hide_Add_Friend_Button";
  static constexpr std::string_view Health_Separator = " / ";
  // The seventh animator parameter: the emote played, 0 none.
  static constexpr std::string_view Action_Parameter = "Action";

  Component_Ref<Manager_DB> hub;
  Component_Ref<Animator> animator;
  Component_Ref<Character_Controller> character_controller;
  Component_Ref<Free_Look_Camera_Controller> camera_controller;

  float Turn_Input = 0;
  float Forward_Input = 0;
  float Gravity = 9.81f;   // [Units: m/s²] the online value on the owned copy
  float Turn_Rate = 120;   // [Units: degrees per second] the online value on the owned copy
  Vec3 Move_Velocity;      // [Units: m/s]
  Object_Ref Target;
  int Enemy_Layer_Mask = 2048;
  float Attack_Cooldown = 0;  // [Units: s]
  // With the game pad's named axes attacks start only while this holds; a
  // safe zone clears it while the cat stands inside.
  bool Is_Attack_Allowed = true;
  // The nearest other cat within reach, read by the interfaces to address a
  // friend request.
  Object_Ref Friend_Candidate;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Sets the move-speed and attack-speed multipliers from the local
  // character's factors (on every copy: each device shows all cats at the
  // local player's speeds).
  void Animator_Parameters_Update();
  // Each frame on the owned copy.
  void Update_Movement_And_Input();
  // Plays an emote while the cat stands still on the ground.
  void Action_Do(int action);
  void Action_Stop();
  // Faces the current target, or picks the nearest candidate of the mode.
  void Find_Attack_Target();
  // The nearest remote cat within reach of `point`; first found wins a tie.
  Scene_Object* Find_Nearest_Player(Vec3 point);
  // The attack animation's hit frame and its end.
  void Animation_Event_Attack();
  void Animation_Event_Attack_END() {}

  // One hit on a player: dodged when the dodge roll is below the target's
  // chance (0..100), else critical when the critical roll is at most the
  // attacker's chance (the damage multiplied, halves to even).
  static Hit_Roll Roll_Hit(int damage, int critical_roll, int dodge_roll, int critical_chance, int target_dodge);
  // One hit on the boss: never dodged.
  static Hit_Roll Roll_Boss_Hit(int damage, int critical_roll, int critical_chance);

  // The animator's parameters as last written (also without an animator).
  float Locomotion_Blend() const { return Pose_.Blend(); }
  bool Moving() const { return Pose_.Moving(); }
  bool Jumping() const { return Pose_.Jumping(); }
  int Action() const { return Action_; }
  bool Is_Mine() const;

  int Hits_Sent = 0;

 private:
  void Set_Up_Owned_Copy();
  void Grounded_Step(const Cat_Steering::Frame_Input& input);
  void Attack_Press();
  void Update_Target_Panel();
  bool Is_Candidate(Scene_Object& o, Online_Scene_Kind kind) const;
  void Send_Hit(Scene_Object& target);
  void Hide_Panel_If_Shown();
  Online_Target_Panel* Panel() const;
  Online_Scene_Kind Scene_Kind() const;
  Routine Add_Friend_Button_Watch();
  Manager_DB* Hub() const;
  Room_Client* Client() const;

  void Write_Action(int action);

  Cat_Steering::Pose Pose_;
  int Action_Id_ = 0;
  int Action_ = 0;
  bool Owned_Set_Up_ = false;
};

// The online cat's state machine: the offline cat's, with the action (emote)
// parameter.
std::shared_ptr<const Animator_Controller> Online_Cat_Animator_Controller();

}  // namespace wh
