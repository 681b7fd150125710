// Moves the joints of a figure built from shapes as its animator plays, so a
// stand-in body reads as alive until authored animation exists: the legs
// swing while a walking state plays (quicker and wider with the gait, from a
// walk through a trot to a bounding run), the body lunges forward in an
// attack state with the reach at the clip's hit event, the legs tuck in a
// jump, the figure sits once it has rested a while, and it lies on its side
// while down. It only turns and shifts joints below the model's root, so the
// root stays where movement and physics put it.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"

namespace wh {

class Animator;

// Which states of the animator play which motion.
struct Figure_Motions {
  std::vector<std::string> Walk_States;
  std::string Gait_Parameter;  // a float, 0 slowest .. 1 running; empty: a walk
  std::string Attack_State;
  std::string Hit_Event;       // the attack clip's event at which the reach is longest
  std::string Jump_State;
  std::string Rest_State;
  float Sit_After_S = -1;      // [Units: s] of rest before sitting; negative: never sits
  std::string Down_State;      // lies while this plays (empty: only when knocked out)
};

enum class Figure_Motion { Stand, Walk, Lunge, Jump, Sit, Down };

class Figure_Pose : public Component {
 public:
  struct Leg {
    Object_Ref Joint;  // hangs the leg downwards at rest
    bool Front = true;
    bool Left = true;
  };

  Figure_Motions Motions;
  Object_Ref Body;  // the joint carrying the trunk, head and legs
  Object_Ref Head, Tail;
  std::vector<Leg> Legs;
  // The body joint's height over the ground and how low it lies when down.
  // [Units: m before the model's scale]
  float Body_Height = 0.25f;
  float Lying_Height = 0.08f;
  float Swing_Degrees = 35;  // the legs' widest swing, at a run [Limit: >= 0]
  // Lies down whatever plays (a knocked-out cat).
  bool Knocked_Out = false;

  // The motion that weighs most now.
  Figure_Motion Motion() const;

  void Start() override;
  void Late_Update() override;
  // One step of posing by `dt` seconds (Late_Update calls it with the frame time).
  void Pose(float dt);

 private:
  struct Rest {
    Object_Ref Joint;
    Vec3 Position;
    Quat Rotation;
  };
  void Take_Rest();
  float Hit_Share(const Animator& animator) const;

  std::vector<Rest> Rest_;  // body, head, tail, then the legs, as listed
  bool Rested_ = false;
  float Stride_ = 0;       // 0..1 of the widest swing
  float Phase_ = 0;        // of the stride, in turns
  float Sit_ = 0, Down_ = 0, Lunge_ = 0, Jump_ = 0;
  float Rest_Time_ = 0;    // [Units: s] in the rest state so far
  float Clock_ = 0;        // [Units: s] for the tail's sway
};

}  // namespace wh
