// What the offline and the online cat controllers share of steering: reading
// the on-screen controls or the game pad's named axes, turning the cat and
// quantising the forward stick to three gaits, the ground speed of each gait,
// the animator parameters of the cat's pose, facing a target and coupling the
// follow camera to the cat's movement. Each controller keeps its own
// constants and calls these steps in its own order.
#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace wh {

class Animator;
class Input;
class Manager_Character;
class Scene_Object;
class Free_Look_Camera_Controller;

namespace Cat_Steering {

// The buttons of the on-screen controls (and the driver's `tap`).
inline constexpr std::string_view Jump_Button = "jump";
inline constexpr std::string_view Attack_Button = "attack";
// The named axes read while the on-screen controls are off; the game pad's
// left stick drives the turn and forward axes, its buttons jump and attack.
inline constexpr std::string_view Turn_Axis = "Horizontal";
inline constexpr std::string_view Forward_Axis = "Vertical";
inline constexpr std::string_view Jump_Axis = "Jump";
inline constexpr std::string_view Attack_Axis = "Attack";

// The cat animator's parameters that both controllers write.
inline constexpr std::string_view Move_Speed_Parameter = "Move_Speed_Multiplier";
inline constexpr std::string_view Attack_Speed_Parameter = "Attack_Speed_Multiplier";
inline constexpr std::string_view Moving_Parameter = "Is_Moving";
inline constexpr std::string_view Blend_Parameter = "Locomotion_Blend";
inline constexpr std::string_view Jump_Parameter = "Is_Jumping";
inline constexpr std::string_view Attack_Parameter = "Attack";
// Its states, and the attack clip's event at the moment the paw lands.
inline constexpr std::string_view Idle_State = "Idle";
inline constexpr std::string_view Locomotion_State = "Locomotion";
inline constexpr std::string_view Jump_State = "Jump";
inline constexpr std::string_view Attack_State = "A_punch_R";
inline constexpr std::string_view Hit_Event = "Animation_Event_Attack";

struct Frame_Input {
  float Turn = 0;     // -1..1
  float Forward = 0;  // -1..1, as read
  bool Jump = false, Attack = false;
  // True when the on-screen controls gave this frame's input, false for the
  // named axes of a game pad or keyboard.
  bool On_Screen = true;
};

// This frame's input. A device other than touch in use switches the
// on-screen controls off. On screen, jump and attack are the buttons' first
// frame; with the named axes they count on every frame they are held.
Frame_Input Read_Input(Input& input);

struct Gait {
  float Forward = 0;            // -1 backwards, 0.5 trot, 1 run, or a creep as read
  std::optional<float> Blend;   // the locomotion blend to write; none: leave it
};
// At most -0.15 walks backwards, 0.15 to 0.75 trots, above 0.75 runs; in
// between the stick creeps as read and the blend stays.
Gait Quantise_Forward(float forward);

// The ground velocity of a quantised forward input along `forward_dir`:
// backwards at walk speed, a trot at twice the trot speed, a run at run speed,
// a creep unscaled (so also without a character manager).
Vec3 Ground_Velocity(Vec3 forward_dir, float forward, const Manager_Character* character);

// The cat's pose as its animator is told it: the parameter ids, hashed once,
// and the values last written (kept also without an animator).
class Pose {
 public:
  void Hash();
  // The move-speed and attack-speed multipliers from the character's factors.
  void Set_Multipliers(Animator* animator, const Manager_Character& character) const;
  void Write_Moving(Animator* animator, bool moving);
  void Write_Blend(Animator* animator, float blend);
  void Write_Jump(Animator* animator, bool jump);
  void Trigger_Attack(Animator* animator) const;
  // With the stick at rest: not moving, false. Otherwise turns `cat` by
  // `turn` x `rate` x `dt` degrees about the vertical, sets moving, quantises
  // `forward` and writes its blend; true.
  bool Turn_And_Blend(Scene_Object& cat, Animator* animator, float turn, float& forward, float rate, float dt);

  float Blend() const { return Blend_; }
  bool Moving() const { return Moving_; }
  bool Jumping() const { return Jump_; }

 private:
  int Move_Speed_Id_ = 0, Attack_Speed_Id_ = 0, Moving_Id_ = 0, Blend_Id_ = 0, Jump_Id_ = 0, Attack_Id_ = 0;
  float Blend_ = 0;
  bool Moving_ = false;
  bool Jump_ = false;
};

// Turns `cat` to look at `target`, keeping the cat's own height.
void Face(Scene_Object& cat, const Scene_Object& target);

// Switches the rig's automatic follow on if it is off.
void Switch_Auto_Camera_On(Free_Look_Camera_Controller* camera);
// Standing still frees the camera; moving makes it follow and locks out the
// right stick.
void Couple_Camera(Free_Look_Camera_Controller* camera, Vec3 move_velocity);

}  // namespace Cat_Steering
}  // namespace wh
