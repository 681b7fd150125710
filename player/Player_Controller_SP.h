// Lets the player steer the cat in the offline scenes (tutorial, camp,
// adventures): it reads the stick or game pad, turns the cat and moves it
// through the physics character controller, makes it jump under gravity,
// picks an attack target and lands the hit when the attack animation reaches
// its hit frame. The cat is whichever family member the player controls, so
// the damage comes from the character manager or the family manager.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"
#include "player/Cat_Steering.h"

namespace wh {

class Animator;
class Character_Controller;
class Free_Look_Camera_Controller;
class Manager_DB;
struct Animator_Controller;

class Player_Controller_SP : public Component {
 public:
  // The fixed texts the scene, the animator and the interfaces share.
  static constexpr std::string_view Camera_Rig_Name = "Camera_Rig";
  static constexpr std::string_view Target_Lost_Message = "Hide_Enemy_HP";
  static constexpr std::string_view Move_Speed_Parameter = Cat_Steering::Move_Speed_Parameter;
  static constexpr std::string_view Attack_Speed_Parameter = Cat_Steering::Attack_Speed_Parameter;
  static constexpr std::string_view Moving_Parameter = Cat_Steering::Moving_Parameter;
  static constexpr std::string_view Blend_Parameter = Cat_Steering::Blend_Parameter;
  static constexpr std::string_view Jump_Parameter = Cat_Steering::Jump_Parameter;
  static constexpr std::string_view Attack_Parameter = Cat_Steering::Attack_Parameter;
  // The buttons of the on-screen controls and the game pad's named axes.
  static constexpr std::string_view Jump_Button = Cat_Steering::Jump_Button;
  static constexpr std::string_view Attack_Button = Cat_Steering::Attack_Button;
  static constexpr std::string_view Turn_Axis = Cat_Steering::Turn_Axis;
  static constexpr std::string_view Forward_Axis = Cat_Steering::Forward_Axis;
  static constexpr std::string_view Jump_Axis = Cat_Steering::Jump_Axis;
  static constexpr std::string_view Attack_Axis = Cat_Steering::Attack_Axis;

  static constexpr float Turn_Rate = 120;            // [Units: degrees per second at full stick]
  static constexpr float Attack_Reach = 1.2f;        // [Units: m] radius of the target search
  static constexpr float Hit_Reach_Squared = 1.62f;  // [Units: m²] a hit lands up to this
  static constexpr float Retarget_Reach_Squared = 1.6f;  // [Units: m²] a miss picks targets nearer than this
  static constexpr float Critical_Factor = 1.75f;
  static constexpr float Combat_Time = 2;            // [Units: s] companions join while it runs
  static constexpr int Jump_Quest_Kind = 3, Hit_Quest_Kind = 4;
  static constexpr int Animal_Layer = 11;

  Component_Ref<Manager_DB> hub;
  Component_Ref<Animator> animator;
  Component_Ref<Character_Controller> character_controller;
  Component_Ref<Free_Look_Camera_Controller> camera_controller;

  float Turn_Input = 0;     // -1..1
  float Forward_Input = 0;  // quantised: -1, 0.5, 1, or a creep between -0.15 and 0.15
  float Combat_Timer = 0;   // [Units: s]
  float Gravity = 9.81f;    // [Units: m/s²]
  Vec3 Move_Velocity;       // [Units: m/s] world velocity handed to the character controller
  Object_Ref Target;        // the current attack target
  int Enemy_Layer_Mask = 2048;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Starts Apply_Animator_Multipliers again (after a speed upgrade or food).
  void Animator_Parameters_Update();
  // The attack animation's hit frame and its end.
  void Animation_Event_Attack();
  void Animation_Event_Attack_END() {}
  // After a miss: faces the current target, or picks the nearest living one.
  void Find_Attack_Target();

  // The locomotion blend and moving flag as last written (also without an animator).
  float Locomotion_Blend() const { return Pose_.Blend(); }
  bool Moving() const { return Pose_.Moving(); }
  bool Jumping() const { return Pose_.Jumping(); }

 private:
  using Frame_Input = Cat_Steering::Frame_Input;
  Frame_Input Read_Input();
  void Turn_And_Blend(float dt);
  void Grounded_Step(const Frame_Input& input);
  void Attack_Press();
  void Face(const Scene_Object& target);
  Routine Apply_Animator_Multipliers();
  Manager_DB* Hub();

  Cat_Steering::Pose Pose_;
  Routine_Id Multipliers_;
};

// The cat's state machine: idle, locomotion (blended by Locomotion_Blend and
// sped by the move-speed multiplier), jump and the attack, whose clip calls
// Animation_Event_Attack at its hit frame and Animation_Event_Attack_END at
// its end.
std::shared_ptr<const Animator_Controller> Cat_Animator_Controller();

}  // namespace wh
